// SPDX-License-Identifier: Apache-2.0
// The package format: a table of entries, each a NUL-terminated name and two
// little-endian uint32 values (offset from the start of the file, length);
// an entry with an empty name and both values zero ends the table; the
// resources' bytes follow. The host's resources and vorbix-pack both read
// packages through this one parser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/platform/beneath.h"

namespace vorbix::host {

// What is wrong with a package, naming the entry and the fault.
class PackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackageEntry {
  std::string name;
  uint32_t offset = 0;
  uint32_t size = 0;
};

inline constexpr std::size_t kMaxResourceName = 255;

class Package {
 public:
  Package() = default;  // no resources

  // Validates everything once; throws PackageError on the first fault.
  static Package parse(std::vector<uint8_t> bytes);
  static Package open(const std::filesystem::path& file);
  // Validated as open() does, but only the table is kept: the resources'
  // bytes stay in the file, left open in `source` for reading them, and
  // bytes_of is empty for every entry.
  static Package open_table(const std::filesystem::path& file, Fd& source);

  // The file's bytes for a list of (name, contents), in the given order.
  // Throws PackageError for a name the format cannot hold or a duplicate.
  static std::vector<uint8_t> build(
      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& resources);

  // Entries in table order.
  const std::vector<PackageEntry>& entries() const { return entries_; }
  // Null when there is no such resource.
  const PackageEntry* find(const std::string& name) const;
  std::span<const uint8_t> bytes_of(const PackageEntry& entry) const;
  // Bytes the table takes, terminator included.
  std::size_t table_size() const { return table_size_; }

 private:
  static Package open_whole(const std::filesystem::path& file, Fd& source);

  std::vector<uint8_t> bytes_;
  std::vector<PackageEntry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::size_t table_size_ = 0;
};

// Why a name cannot be a resource name, or empty when it can.
std::string resource_name_fault(const std::string& name);

}  // namespace vorbix::host
