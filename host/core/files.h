// The phone's file system: drive letters mapped to host directories.
//
// A path ("C:\dir\name", UCS-2) is confined to its drive's directory: a
// parent step, an empty or device name, a character the phone's file system
// refuses, another drive or a symbolic link leading out all fail to open.
// Attributes are kept in a store file inside the drive's directory that no
// phone path can name, so they survive from one run to the next.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorbix::host {

inline constexpr const char* kAttributeStore = ".vorbix-attributes";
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
  // False for a handle that is not open.
  bool close(int32_t handle);
  int32_t set_attributes(const uint16_t* path, uint8_t attributes);

  // The attributes stored for `relative` (a path inside the drive's
  // directory, '/'-separated), 0 when none were set.
  uint8_t attributes(const std::string& relative) const;
  int open_count() const;

  // The UCS-2 text as UTF-8 (at most kMaxPathUnits units), for traces.
  static std::string to_utf8(const uint16_t* text);

 private:
  struct Resolved {
    std::filesystem::path host;
    std::string relative;  // the key in the attribute store
  };
  std::optional<Resolved> resolve(const uint16_t* path) const;

  struct OpenFile {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file;
    bool reading;
  };
  OpenFile* find(int32_t handle);

  char drive_;
  std::filesystem::path directory_;
  std::vector<std::optional<OpenFile>> open_;
};

}  // namespace vorbix::host
