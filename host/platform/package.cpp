/*
 * Reads, checks and writes resource packages. open and open_table both go through open_whole,
 * which reads the file and hands its bytes to parse; parse walks the table once to collect
 * entries, then checks each entry's range against the table's end and the file's size. Lookups by
 * name and by entry rely on those checks and do not repeat them. build writes the same layout and
 * applies the same name rules, so parse accepts its names.
 */
#include "host/platform/package.h"

#include <cstring>

#include "host/platform/read_file.h"

namespace vorbix::host {
namespace {

uint32_t read_le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void write_le32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Entries are counted from 1 in messages: index 0 with the name a gives entry 1 "a", then the
// fault.
[[noreturn]] void fail(std::size_t index, const std::string& name, const std::string& fault) {
  std::string where = "entry " + std::to_string(index + 1);
  if (!name.empty()) where += " \"" + name + "\"";
  throw PackageError(where + ": " + fault);
}

}  // namespace

std::string resource_name_fault(const std::string& name) {
  if (name.empty()) return "empty name";
  if (name.size() > kMaxResourceName)
    return "name longer than " + std::to_string(kMaxResourceName) + " bytes";
  // Space is allowed. A NUL inside a name is refused too, since parse would take it as the name's
  // end.
  for (unsigned char c : name) {
    if (c < 0x20 || c > 0x7e) return "name holds a byte that is not printable ASCII";
  }
  return {};
}

Package Package::parse(std::vector<uint8_t> bytes) {
  Package package;
  const std::size_t file_size = bytes.size();
  std::size_t pos = 0;
  for (std::size_t index = 0;; ++index) {
    if (pos == file_size) fail(index, "", "table ends without its terminating entry");
    const auto* start = bytes.data() + pos;
    const auto* nul = static_cast<const uint8_t*>(std::memchr(start, 0, file_size - pos));
    if (!nul) fail(index, "", "name runs to the end of the file (truncated table)");
    std::string name(reinterpret_cast<const char*>(start), static_cast<std::size_t>(nul - start));
    const auto name_fault = resource_name_fault(name);
    // A faulty name is left out of messages, as it may hold unprintable bytes or be very long.
    const std::string shown = name_fault.empty() ? name : "";
    pos += name.size() + 1;
    if (file_size - pos < 8) fail(index, shown, "offset and length cut off (truncated table)");
    const uint32_t offset = read_le32(bytes.data() + pos);
    const uint32_t size = read_le32(bytes.data() + pos + 4);
    pos += 8;
    // The empty name is tested before name_fault is raised, because here it marks the end of the
    // table and is no error.
    if (name.empty()) {
      if (offset != 0 || size != 0) fail(index, "", "terminator's offset or length is not zero");
      break;
    }
    if (!name_fault.empty()) fail(index, "", name_fault);
    if (package.index_.contains(name)) fail(index, name, "duplicate name");
    package.index_.emplace(name, package.entries_.size());
    package.entries_.push_back({std::move(name), offset, size});
  }
  package.table_size_ = pos;
  // Ranges wait for a second pass because the table's end is known only now. The offset is checked
  // first so that file_size - entry.offset cannot wrap below zero.
  for (std::size_t index = 0; index < package.entries_.size(); ++index) {
    const auto& entry = package.entries_[index];
    if (entry.offset > file_size) fail(index, entry.name, "offset past the end of the file");
    if (entry.size > file_size - entry.offset)
      fail(index, entry.name, "length runs past the end of the file");
    if (entry.offset < pos) fail(index, entry.name, "bytes overlap the table");
  }
  package.bytes_ = std::move(bytes);
  return package;
}

Package Package::open(const std::filesystem::path& file) {
  Fd source;
  return open_whole(file, source);
}

// The entries and the index survive; only the contents are dropped, so callers read them through
// source at each entry's offset.
Package Package::open_table(const std::filesystem::path& file, Fd& source) {
  Package package = open_whole(file, source);
  package.bytes_ = std::vector<uint8_t>();  // its memory given back, not only emptied
  return package;
}

Package Package::open_whole(const std::filesystem::path& file, Fd& source) {
  std::vector<uint8_t> bytes;
  try {
    source = open_to_read(file, "the package");
    bytes = read_open_file(source.get(), file, "the package");
  } catch (const std::runtime_error& e) {
    throw PackageError(e.what());
  }
  // Separate from the read above, so the file's path is put in front of parse faults only and a
  // read error keeps its message as it is.
  try {
    return parse(std::move(bytes));
  } catch (const PackageError& error) {
    throw PackageError(file.string() + ": " + error.what());
  }
}

std::vector<uint8_t> Package::build(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& resources) {
  // The terminator takes 9 bytes: one NUL and two 4-byte zeros. Each entry adds its name plus 9,
  // so a single resource named a makes a table of 19 bytes and its contents start at offset 19.
  std::size_t table = 9;
  std::map<std::string, int, std::less<>> seen;
  for (std::size_t index = 0; index < resources.size(); ++index) {
    const auto& name = resources[index].first;
    if (const auto fault = resource_name_fault(name); !fault.empty()) fail(index, "", fault);
    if (!seen.emplace(name, 0).second) fail(index, name, "duplicate name");
    table += name.size() + 9;
  }
  std::vector<uint8_t> out;
  uint64_t offset = table;
  for (const auto& [name, contents] : resources) {
    // Summed in 64 bits, so a total past what the 4-byte fields can hold is seen before it is cut
    // down.
    if (offset + contents.size() > UINT32_MAX) throw PackageError("package larger than 4 GiB");
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    write_le32(out, static_cast<uint32_t>(offset));
    write_le32(out, static_cast<uint32_t>(contents.size()));
    offset += contents.size();
  }
  out.insert(out.end(), 9, 0);
  // The contents follow in the same order in which the offsets were given out above.
  for (const auto& resource : resources) {
    out.insert(out.end(), resource.second.begin(), resource.second.end());
  }
  return out;
}

// The index holds positions, not pointers, so it stays right while entries_ grows or a Package is
// copied. The result points into entries_ and must not outlive the package.
const PackageEntry* Package::find(const std::string& name) const {
  auto found = index_.find(name);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

// The entry has to come from this package, as its range is not checked again. After open_table
// there are no bytes to slice, hence the early return.
std::span<const uint8_t> Package::bytes_of(const PackageEntry& entry) const {
  if (bytes_.empty()) return {};
  return std::span<const uint8_t>(bytes_).subspan(entry.offset, entry.size);
}

}  // namespace vorbix::host
