// SPDX-License-Identifier: Apache-2.0
// The vm_* calls that are not drawing or text: thin shims onto the current
// Platform, each traced in one line when tracing is on.
#include <cinttypes>
#include <string_view>

#include "host/platform/platform_pieces.h"
#include "platform/vm.h"

using vorbix::host::Files;
using vorbix::host::numbered_since;
using vorbix::host::Platform;

namespace {

Platform& host() {
  return Platform::current();
}
vorbix::host::PlatformPieces& pieces() {
  return pieces_of(Platform::current());
}

// Stands in for an address in trace lines, since addresses can differ from run to run and would
// make two traces hard to compare.
const char* outcome(const void* pointer) {
  return pointer ? "block" : "null";
}

}  // namespace

extern "C" {

void vm_reg_sysevt_callback(vm_sysevt_callback_t callback) {
  host().trace("vm_reg_sysevt_callback(%s)", callback ? "set" : "null");
  pieces().events.set_sysevt_callback(callback);
}

void vm_reg_keyboard_callback(vm_key_callback_t callback) {
  host().trace("vm_reg_keyboard_callback(%s)", callback ? "set" : "null");
  pieces().events.set_key_callback(callback);
}

void vm_reg_pen_callback(vm_pen_callback_t callback) {
  host().trace("vm_reg_pen_callback(%s)", callback ? "set" : "null");
  pieces().events.set_pen_callback(callback);
}

void vm_exit_app(void) {
  // Traced first, so this line stands ahead of any that exit() or stop_all() may write.
  host().trace("vm_exit_app()");
  pieces().events.exit();
  pieces().midi.stop_all();
}

void* vm_malloc(int32_t size) {
  // Refused before the cast, which would turn -1 into the largest size_t. The heap is not asked,
  // so this line has no sequence number.
  if (size < 0) {
    host().trace("vm_malloc(%d) -> null", size);
    return nullptr;
  }
  void* block = pieces().heap.allocate(static_cast<std::size_t>(size), false, "vm_malloc");
  // The sequence is read after allocate, so the number printed belongs to this request and not to
  // the one before.
  host().trace("vm_malloc(%d) -> %s #%" PRIu64, size, outcome(block), pieces().heap.sequence());
  return block;
}

void* vm_calloc(int32_t size) {
  if (size < 0) {
    host().trace("vm_calloc(%d) -> null", size);
    return nullptr;
  }
  // The flag and the name are all that differ from the vm_malloc path; keep the two functions in
  // step.
  void* block = pieces().heap.allocate(static_cast<std::size_t>(size), true, "vm_calloc");
  host().trace("vm_calloc(%d) -> %s #%" PRIu64, size, outcome(block), pieces().heap.sequence());
  return block;
}

void vm_free(void* ptr) {
  host().trace("vm_free(%s)", outcome(ptr));
  pieces().heap.release(ptr);
}

int32_t vm_create_timer(uint32_t period_ms, vm_timer_callback_t callback) {
  const int32_t id = pieces().timers.create(period_ms, callback);
  // Refusals are traced too: a zero period or a null callback shows as -1.
  host().trace("vm_create_timer(%" PRIu32 ") -> %d", period_ms, id);
  return id;
}

int32_t vm_delete_timer(int32_t timer_id) {
  const int32_t result = pieces().timers.remove(timer_id);
  host().trace("vm_delete_timer(%d) -> %d", timer_id, result);
  return result;
}

int32_t vm_get_time(vm_time_t* time) {
  // Tested before the clock is read, as the result is written through this pointer.
  if (!time) {
    host().trace("vm_get_time(null) -> -1");
    return -1;
  }
  const auto now = pieces().clock.local_time();
  *time = vm_time_t{now.year, now.month, now.day, now.hour, now.minute, now.second};
  // Fields are padded to two digits, so month 3 prints as 03 and the lines keep one width.
  host().trace("vm_get_time() -> %d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
               now.hour, now.minute, now.second);
  return 0;
}

uint8_t* vm_load_resource(const char* name, int32_t* size) {
  // Taken before the load, so that numbered_since can compare the heap's sequence from before and
  // after it.
  const uint64_t before = pieces().heap.sequence();
  uint8_t* bytes = pieces().resources.load(name, size);
  // The size is read after load has run, and a null pointer for it prints as 0.
  host().trace("vm_load_resource(\"%s\") -> %s %d%s", name ? name : "(null)", outcome(bytes),
               size ? *size : 0, numbered_since(pieces().heap, before).c_str());
  return bytes;
}

void vm_reg_res_provider(vm_res_provider_t provider) {
  host().trace("vm_reg_res_provider(%s)", provider ? "set" : "null");
  pieces().resources.set_provider(provider);
}

int32_t vm_midi_play(int32_t res_id, int32_t repeats, vm_midi_callback_t callback) {
  // Stays -1 unless a provider is set, returns bytes and reports a positive size; only then is a
  // tune started.
  int32_t handle = -1;
  if (auto provider = pieces().resources.provider()) {
    // Starts at 0, so a provider that never writes the size counts as having no tune.
    int32_t size = 0;
    const uint8_t* bytes = provider(res_id, &size);
    if (bytes && size > 0) {
      handle = pieces().midi.play({bytes, static_cast<std::size_t>(size)}, repeats, callback);
    }
  }
  host().trace("vm_midi_play(%d, %d) -> %d", res_id, repeats, handle);
  return handle;
}

void vm_midi_stop(int32_t handle) {
  host().trace("vm_midi_stop(%d)", handle);
  pieces().midi.stop(handle);
}

int32_t vm_get_system_driver(void) {
  const char drive = pieces().files.system_drive();
  host().trace("vm_get_system_driver() -> '%c'", drive);
  // Going through uint8_t keeps the result from 0 to 255: where char is signed, a byte of 0xC3
  // would otherwise come back as -61, not 195.
  return static_cast<uint8_t>(drive);
}

int32_t vm_file_open(const uint16_t* path, uint32_t mode, uint32_t binary) {
  const int32_t handle = pieces().files.open(path, mode, binary);
  // The UTF-8 copy of the path is for the trace only; open() gets the application's own text.
  host().trace("vm_file_open(\"%s\", %" PRIu32 ", %" PRIu32 ") -> %d", Files::to_utf8(path).c_str(),
               mode, binary, handle);
  return handle;
}

int32_t vm_file_seek(int32_t handle, int32_t offset, int32_t base) {
  const int32_t result = pieces().files.seek(handle, offset, base);
  host().trace("vm_file_seek(%d, %d, %d) -> %d", handle, offset, base, result);
  return result;
}

int32_t vm_file_read(int32_t handle, void* data, uint32_t length, uint32_t* done) {
  const int32_t count = pieces().files.read(handle, data, length, done);
  host().trace("vm_file_read(%d, %" PRIu32 ") -> %d", handle, length, count);
  return count;
}

int32_t vm_file_write(int32_t handle, void* data, uint32_t length, uint32_t* done) {
  const int32_t count = pieces().files.write(handle, data, length, done);
  host().trace("vm_file_write(%d, %" PRIu32 ") -> %d", handle, length, count);
  return count;
}

void vm_file_close(int32_t handle) {
  const int32_t result = pieces().files.close(handle);
  // The call returns nothing to the application, so this line is where a failed close shows: -1
  // reads as not open, any other nonzero result as data not stored.
  host().trace("vm_file_close(%d)%s", handle,
               result == 0    ? ""
               : result == -1 ? " -> not open"
                              : " -> data not stored");
}

int32_t vm_file_set_attributes(const uint16_t* path, uint8_t attributes) {
  const int32_t result = pieces().files.set_attributes(path, attributes);
  host().trace("vm_file_set_attributes(\"%s\", %d) -> %d", Files::to_utf8(path).c_str(), attributes,
               result);
  return result;
}

void vm_app_log(const char* line) {
  if (!line) return;
  if (host().tracing()) {
    // Trims a view and leaves the text itself alone: "score\r\n" is traced as "score", while log()
    // below still gets the line ending.
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // The precision is needed because the trimmed view has no NUL at its new end.
    host().trace("vm_app_log(\"%.*s\")", static_cast<int>(text.size()), text.data());
  }
  host().log(line);
}

}  // extern "C"
