/*
 * Turns drive-letter paths into files beneath one host directory and hands out small integer
 * handles for them. A UCS-2 path becomes UTF-8, is checked name by name and joined with '/'; that
 * form both opens the file and keys its attributes. Handles index a table of optional entries, and
 * open() reuses closed slots. Attributes have no copy in memory: a lookup reads the store from
 * disk, and a change rewrites it.
 */
#include "host/platform/files.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/vm.h"

namespace vorbix::host {
namespace {

char upper(char c) {
  // std::toupper is undefined for a negative char, which a UTF-8 byte can be, hence the cast.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upper(x) == upper(y); });
}

// Judges the part before the first dot, less its trailing spaces: "con.txt" and "NUL .log" count
// as devices, and so does "COM1", but "COM10" is too long.
bool is_device_name(const std::string& component) {
  std::string stem = component.substr(0, component.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"}) {
    if (equal_ignoring_case(stem, device)) return true;
  }
  return stem.size() == 4 &&
         (equal_ignoring_case(stem.substr(0, 3), "COM") ||
          equal_ignoring_case(stem.substr(0, 3), "LPT")) &&
         std::isdigit(static_cast<unsigned char>(stem[3]));
}

// A name the phone's file system can hold and the host cannot misread.
bool is_plain_component(const std::string& component) {
  if (component.empty() || component == "." || component == "..") return false;
  if (component.back() == '.' || component.back() == ' ') return false;
  for (unsigned char c : component) {
    if (c < 0x20 ||
        std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  // The attribute store and its next copy are the host's, never the phone's.
  const std::string store = kAttributeStore;
  // Comparing only the first store.size() characters refuses the store, its next copy and any
  // other name that begins the same, in either case.
  return !is_device_name(component) &&
         !equal_ignoring_case(component.substr(0, store.size()), store);
}

// Converts UCS-2 to UTF-8; nullopt without a NUL within kMaxPathUnits or
// with a surrogate unit (UCS-2 has none).
std::optional<std::string> ucs2_to_utf8(const uint16_t* text) {
  if (!text) return std::nullopt;
  std::string out;
  for (int i = 0; i < kMaxPathUnits; ++i) {
    const uint16_t unit = text[i];
    if (unit == 0) return out;
    if (unit >= 0xd800 && unit <= 0xdfff) return std::nullopt;
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xc0 | unit >> 6);
      out += static_cast<char>(0x80 | (unit & 0x3f));
    } else {
      // Shifts bind tighter than |, so 0x20ac gives 0xe2, 0x82, 0xac.
      out += static_cast<char>(0xe0 | unit >> 12);
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (unit & 0x3f));
    }
  }
  return std::nullopt;
}

// The pieces of `text` between `separator`s as std::getline gives them (a
// separator at the very end starts no empty piece), without a stream: the
// streams bring C++'s locales, 140 KB of the board's firmware.
std::vector<std::string> pieces(const std::string& text, char separator) {
  std::vector<std::string> out;
  // An empty piece in the middle is kept, so a doubled backslash in a path reaches
  // is_plain_component and is refused.
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::min(text.find(separator, start), text.size());
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

using AttributeMap = std::map<std::string, int>;

AttributeMap parse_store(const std::string& text) {
  AttributeMap attributes;
  for (const auto& line : pieces(text, '\n')) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // The key is whatever follows the first tab. Resolved names hold no byte below 0x20, so no tab
    // or newline in a name can break a line; a repeated key takes its last value.
    attributes[line.substr(tab + 1)] = std::atoi(line.substr(0, tab).c_str()) & 0xff;
  }
  return attributes;
}

std::string format_store(const AttributeMap& attributes) {
  std::string text;
  for (const auto& [relative, value] : attributes) {
    text += std::to_string(value) + '\t' + relative + '\n';
  }
  return text;
}

// The store's attributes; none when it is missing or is not a regular file.
AttributeMap read_store(int directory) {
  const Fd fd = open_regular_beneath(directory, kAttributeStore, O_RDONLY);
  if (!fd) return {};
  std::string text;
  char chunk[4096];
  for (std::size_t count; (count = read_all(fd.get(), chunk, sizeof chunk)) > 0;) {
    text.append(chunk, count);
    if (count < sizeof chunk) break;
  }
  return parse_store(text);
}

}  // namespace

Files::Files(char drive, std::filesystem::path directory)
    : drive_(upper(drive)), directory_(std::move(directory)) {}

Files::~Files() = default;

std::string Files::to_utf8(const uint16_t* text) {
  return ucs2_to_utf8(text).value_or("<not a path>");
}

// With drive C, "c:\dir\name" gives "dir/name". The drive letter matches in either case, but names
// keep theirs, so names differing only in case are separate keys in the store.
std::optional<std::string> Files::resolve(const uint16_t* path) const {
  if (directory_.empty()) return std::nullopt;
  const auto text = ucs2_to_utf8(path);
  if (!text || text->size() < 4 || upper((*text)[0]) != drive_ || (*text)[1] != ':' ||
      (*text)[2] != '\\') {
    return std::nullopt;
  }
  // A trailing backslash leaves an empty last name, which pieces() drops.
  if (text->back() == '\\') return std::nullopt;
  std::string relative;
  for (const auto& component : pieces(text->substr(3), '\\')) {
    if (!is_plain_component(component)) return std::nullopt;
    relative += (relative.empty() ? "" : "/") + component;
  }
  return relative;
}

Fd Files::open_directory() const {
  if (directory_.empty()) return Fd();
  return vorbix::host::open_directory(directory_.c_str());
}

int32_t Files::open(const uint16_t* path, uint32_t mode, uint32_t binary) {
  if (binary > VM_FILE_BINARY) return -1;
  const int flags = mode == VM_FILE_MODE_READ           ? O_RDONLY
                    : mode == VM_FILE_MODE_WRITE        ? O_WRONLY
                    : mode == VM_FILE_MODE_CREATE_WRITE ? O_WRONLY | O_CREAT | O_TRUNC
                                                        : -1;
  if (flags < 0) return -1;
  const auto relative = resolve(path);
  // A path that resolve() refuses never reaches the countdown, so it does not use up fail_nth's
  // count.
  if (!relative || injected(FileOperation::open)) return -1;
  auto slot = std::find_if(open_.begin(), open_.end(), [](const auto& f) { return !f; });
  // A full table is refused before the file is opened, since O_TRUNC would already have emptied
  // it.
  if (slot == open_.end() && open_.size() >= kMaxOpenFiles) return -1;
  const Fd directory = open_directory();
  if (!directory) return -1;
  Fd fd = open_regular_beneath(directory.get(), *relative, flags);
  if (!fd) return -1;
  // The table grows only once the file is open, so a failed open leaves it as it was.
  if (slot == open_.end()) slot = open_.insert(open_.end(), std::nullopt);
  slot->emplace(OpenFile{std::move(fd), mode == VM_FILE_MODE_READ});
  return static_cast<int32_t>(slot - open_.begin());
}

// The pointer holds only until open_ grows, since inserting can move the entries.
Files::OpenFile* Files::find(int32_t handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= open_.size() || !open_[handle]) {
    return nullptr;
  }
  return &*open_[handle];
}

int32_t Files::seek(int32_t handle, int32_t offset, int32_t base) {
  OpenFile* open = find(handle);
  if (!open || base != VM_FILE_SEEK_BEGIN || offset < 0) return -1;
  return seek_to(open->fd.get(), offset) ? 0 : -1;
}

int32_t Files::read(int32_t handle, void* data, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  OpenFile* open = find(handle);
  // INT32_MAX is the ceiling because the count goes back as an int32_t, where negative means
  // failure. Null data passes only with length 0.
  if (!open || !open->reading || (!data && length) || length > INT32_MAX) return -1;
  if (injected(FileOperation::read)) return -1;
  const auto count = static_cast<uint32_t>(read_all(open->fd.get(), data, length));
  if (done) *done = count;
  return static_cast<int32_t>(count);
}

int32_t Files::write(int32_t handle, const void* data, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  OpenFile* open = find(handle);
  if (!open || open->reading || (!data && length) || length > INT32_MAX) return -1;
  if (injected(FileOperation::write)) return -1;
  // Unbuffered: the count is what the file took, so a full disk shows here.
  const auto count = static_cast<uint32_t>(write_all(open->fd.get(), data, length));
  if (done) *done = count;
  return static_cast<int32_t>(count);
}

int32_t Files::close(int32_t handle) {
  OpenFile* open = find(handle);
  if (!open) return -1;
  const bool stored = open->fd.close();
  // The slot is freed even when the close fails, so the handle is gone after -2 too. The empty
  // entry stays in the vector, which keeps the other handles' numbers valid.
  open_[handle].reset();
  return stored ? 0 : -2;
}

bool Files::write_store(int directory, const std::string& text) const {
  // A crash may have left a next store behind; unlinking removes a link
  // planted under its name, never what it points to.
  remove_beneath(directory, kAttributeStoreNext);
  Fd next = open_regular_beneath(directory, kAttributeStoreNext, O_WRONLY | O_CREAT | O_EXCL);
  if (!next) return false;
  // The data must be whole, synced and closed before the rename, or a crash could leave the
  // store's name on a partial file. A short write ends the chain early, and the destructor of
  // `next` then closes it.
  const bool written = write_all(next.get(), text.data(), text.size()) == text.size() &&
                       sync_to_storage(next.get()) && next.close();
  // rename replaces the store's name itself, so a link there is replaced, not
  // followed.
  if (written && replace_beneath(directory, kAttributeStoreNext, kAttributeStore)) return true;
  remove_beneath(directory, kAttributeStoreNext);
  return false;
}

int32_t Files::set_attributes(const uint16_t* path, uint8_t attributes) {
  const auto relative = resolve(path);
  if (!relative) return -1;
  const Fd directory = open_directory();
  if (!directory || !is_regular_beneath(directory.get(), *relative)) return -1;
  // The whole store is rewritten below, so the other files' attributes survive only by being read
  // back first.
  auto all = read_store(directory.get());
  all[*relative] = attributes;
  return write_store(directory.get(), format_store(all)) ? 0 : -1;
}

// Expects the form resolve() returns and does not check it: another spelling is simply not found.
// 0 can also mean a stored 0 or a drive directory that did not open.
uint8_t Files::attributes(const std::string& relative) const {
  const Fd directory = open_directory();
  if (!directory) return 0;
  const auto all = read_store(directory.get());
  const auto found = all.find(relative);
  return found == all.end() ? 0 : static_cast<uint8_t>(found->second);
}

void Files::fail_nth(FileOperation operation, int nth) {
  // Each operation has its own countdown, so arming a read fault leaves opens and writes alone.
  // FileOperation's values must stay within the three entries of faults_.
  faults_[static_cast<int>(operation)].arm(nth);
}

bool Files::injected(FileOperation operation) {
  return faults_[static_cast<int>(operation)].fires();
}

int Files::open_count() const {
  // Counts filled slots, because open_.size() does not shrink when files close.
  return static_cast<int>(
      std::count_if(open_.begin(), open_.end(), [](const auto& f) { return f.has_value(); }));
}

}  // namespace vorbix::host
