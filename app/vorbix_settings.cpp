// SPDX-License-Identifier: Apache-2.0
// DMFileHandler: the settings file "zanto_lrng.dat" in the root of the
// system drive, one 159-byte record. Every operation opens, works and closes.
#include "app/vorbix_settings.h"

#include <cstdio>
#include <cstring>

#include "app/vorbix.h"
#include "controls/vorbix_log.h"

namespace {

// Keeps the game's settings record in a hidden file, opened anew for each operation. The
// operations share common_file_path: check_for_common_file_in_ram builds the path there and the
// load and the write both read it, so the check has to come first. The load fills the global
// menu_settings, while the write takes its record from the caller. Both return 0 or a negative
// code; the check instead returns a handle that is already closed, useful only for its sign.
const char FILE_NAME[] = "zanto_lrng.dat";
const int32_t PATH_UNITS = COMMON_FILE_PATH_SIZE;  // UCS-2 units: 100 bytes
const uint32_t RECORD_BYTES = MENU_SETTINGS_SIZE;
const uint32_t RECORD_COUNT = 1;

struct WidePath {
  uint16_t units[PATH_UNITS];
};

// The struct around the array lets the widened path be returned by value. The conversion is given
// its room in bytes, 100, not in units.
WidePath wide(const char* path) {
  WidePath result;
  memset(&result, 0, sizeof result);
  vm_gb2312_to_ucs2(result.units, sizeof result.units, path);
  return result;
}

}  // namespace

int32_t check_for_common_file_in_ram(void) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "[DMFileHandler-Entry check_for_common_file_in_ram]");
  char prefix[12];
  memset(prefix, 0, sizeof prefix);
  // The low byte of the driver call is the drive letter: 'C' gives "C:\" and then
  // "C:\zanto_lrng.dat", 17 characters, well inside the 50 bytes kept.
  snprintf(prefix, sizeof prefix, "%c:\\", static_cast<char>(vm_get_system_driver() & 0xFF));
  char path[52];
  memset(path, 0, sizeof path);
  snprintf(path, sizeof path, "%s%s", prefix, FILE_NAME);
  const WidePath file = wide(path);
  memcpy(common_file_path, path, COMMON_FILE_PATH_SIZE);
  common_file_path[COMMON_FILE_PATH_SIZE - 1] = '\0';

  int32_t handle = vm_file_open(file.units, VM_FILE_MODE_READ, VM_FILE_BINARY);
  vm_file_set_attributes(file.units, VM_FILE_ATTR_HIDDEN);
  int32_t result = handle;
  if (handle < 0) {
    // A file that is there but will not read is kept: creating would
    // truncate it. It counts as existing, so nothing is written at start and
    // the next toggle writes a whole record.
    handle = vm_file_open(file.units, VM_FILE_MODE_WRITE, VM_FILE_BINARY);
    result = handle;
  }
  if (handle < 0) {
    // Not there yet: create it empty; the caller writes the first record.
    handle = vm_file_open(file.units, VM_FILE_MODE_CREATE_WRITE, VM_FILE_BINARY);
    vm_file_set_attributes(file.units, VM_FILE_ATTR_HIDDEN);
    // From here result and handle differ: -1 tells the caller the file is new even when creating
    // it succeeded, while handle still holds the open file for the close below.
    result = -1;
  }
  VORBIX_LOG(VORBIX_LOG_TRACE, "[DMFileHandler] settings file %s", common_file_path);
  if (handle >= 0) vm_file_close(handle);
  return result;
}

int32_t load_menu_settings_in_ram(void) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "[DMFileHandler-Entry load_menu_settings_in_ram]");
  const WidePath file = wide(common_file_path);
  const int32_t handle = vm_file_open(file.units, VM_FILE_MODE_READ, VM_FILE_BINARY);
  if (handle < 0) {
    VORBIX_LOG(VORBIX_LOG_ERROR, "Error in Opening Menu Common File");
    return -2;
  }
  uint32_t done = 0;
  vm_file_seek(handle, 0, VM_FILE_SEEK_BEGIN);
  vm_file_read(handle, menu_settings, RECORD_BYTES, &done);
  vm_file_close(handle);
  // A short read is reported but not undone: whatever bytes arrived stay in menu_settings. An
  // empty file, as the check creates it, ends here with 0 of 159 bytes.
  if (done < RECORD_BYTES) {
    VORBIX_LOG(VORBIX_LOG_ERROR,
               "Error in Common File Read (Setting Details) - \n READ BYTES: %d ACTUAL READ "
               "BYTES: %d",
               static_cast<int>(RECORD_BYTES), static_cast<int>(done));
    return -3;
  }
  return 0;
}

int32_t add_entry_to_menu_settings_file(uint32_t index, uint8_t* record) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "[DMFileHandler-Entry add_entry_to_menu_settings_file]");
  // With one record only index 0 passes; the index is unsigned, so a negative argument turns into
  // a huge one and is refused too.
  if (index >= RECORD_COUNT) {
    VORBIX_LOG(VORBIX_LOG_ERROR, "Incorrect Setting Index: %d, Max allowed: %d",
               static_cast<int>(index), static_cast<int>(RECORD_COUNT));
    return -1;
  }
  if (record == nullptr) return -1;
  const WidePath file = wide(common_file_path);
  const int32_t handle = vm_file_open(file.units, VM_FILE_MODE_WRITE, VM_FILE_BINARY);
  if (handle < 0) {
    VORBIX_LOG(VORBIX_LOG_ERROR, "Error in Opening Menu Common File");
    return -2;
  }
  uint32_t done = 0;
  vm_file_seek(handle, static_cast<int32_t>(index * RECORD_BYTES), VM_FILE_SEEK_BEGIN);
  vm_file_write(handle, record, RECORD_BYTES, &done);
  vm_file_close(handle);
  // The file is closed before the count is judged, so a failed write leaks no handle.
  if (done < RECORD_BYTES) {
    VORBIX_LOG(VORBIX_LOG_ERROR,
               "Error in Common File Write (Setting Details) - \n WRITE BYTES: %d ACTUAL WRITE "
               "BYTES: %d",
               static_cast<int>(RECORD_BYTES), static_cast<int>(done));
    return -4;
  }
  return 0;
}
