// SPDX-License-Identifier: Apache-2.0
// The phone's file system: drive letters mapped to host directories.
//
// A path ("C:\dir\name", UCS-2) is confined to its drive's directory: a
// parent step, an empty or device name, a character the phone's file system
// refuses or another drive fails to open, and the host resolves the names
// beneath the directory with no symbolic link followed (beneath.h), so a
// link planted in the drive leads nowhere. Only regular files open; writes
// go straight to the file (no buffer that could fail later) and report what
// it took. Attributes are kept in a store file inside the drive's directory
// that no phone path can name, replaced whole on every change, so they
// survive from one run to the next and a full disk leaves the old store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/beneath.h"
#include "host/platform/countdown.h"
#include "host/platform/platform_types.h"

namespace vorbix::host {

inline constexpr const char* kAttributeStore = ".vorbix-attributes";
// The next store, written whole before it replaces the store.
inline constexpr const char* kAttributeStoreNext = ".vorbix-attributes.next";
inline constexpr int kMaxOpenFiles = 16;
inline constexpr int kMaxPathUnits = 260;  // NUL included

class Files {
 public:
  // An empty `directory` means the drive is unavailable: every open fails.
  Files(char drive, std::filesystem::path directory);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  char system_drive() const { return drive_; }

  // A handle >= 0 (the lowest free one, so 0 first), negative on failure.
  int32_t open(const uint16_t* path, uint32_t mode, uint32_t binary);
  int32_t seek(int32_t handle, int32_t offset, int32_t base);
  // The count done (also through `done`), negative on failure.
  int32_t read(int32_t handle, void* data, uint32_t length, uint32_t* done);
  int32_t write(int32_t handle, const void* data, uint32_t length, uint32_t* done);
  // 0; -1 for a handle that is not open, -2 when the close reported that
  // written data was not stored.
  int32_t close(int32_t handle);
  int32_t set_attributes(const uint16_t* path, uint8_t attributes);

  // The attributes stored for `relative` (a path inside the drive's
  // directory, '/'-separated), 0 when none were set.
  uint8_t attributes(const std::string& relative) const;
  int open_count() const;

  // The nth `operation` from now (1 = the next) fails as a failing drive
  // would: an open returns a negative handle, a read or write does nothing
  // and returns a negative count. 0 cancels.
  void fail_nth(FileOperation operation, int nth);

  // The UCS-2 text as UTF-8 (at most kMaxPathUnits units), for traces.
  static std::string to_utf8(const uint16_t* text);

 private:
  // The path's names joined by '/': where it lies beneath the drive's
  // directory, and its key in the attribute store.
  std::optional<std::string> resolve(const uint16_t* path) const;
  // The drive's directory, opened for the names beneath it.
  Fd open_directory() const;
  bool write_store(int directory, const std::string& text) const;

  struct OpenFile {
    Fd fd;
    bool reading;
  };
  OpenFile* find(int32_t handle);
  // True when an injected fault makes this `operation` fail.
  bool injected(FileOperation operation);

  char drive_;
  std::filesystem::path directory_;
  std::vector<std::optional<OpenFile>> open_;
  Countdown faults_[3];  // by FileOperation
};

}  // namespace vorbix::host
