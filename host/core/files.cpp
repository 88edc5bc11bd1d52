/*
 * Gives the phone numbered file handles and stored attributes on top of one host directory. Paths
 * from the phone pass through resolve(), which converts them to UTF-8, checks each name and
 * confirms that the result stays beneath the drive's directory; only then is the host's file
 * touched. open() puts the stream in a slot of open_, whose index is the handle that seek(),
 * read(), write() and close() look up through find(). Attributes live apart from the handles, in a
 * text file that is read afresh for each query and rewritten whole for each change.
 */
#include "host/core/files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/vm.h"

namespace vorbix::host {
namespace {

namespace fs = std::filesystem;

char upper(char c) {
  // The cast matters for bytes from 0x80 up: toupper() is undefined for a negative char other than
  // EOF.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upper(x) == upper(y); });
}

bool is_device_name(const std::string& component) {
  // Extension and trailing blanks do not count, so "nul.txt" and "COM1 .log" are device names too,
  // while "COM10" is not.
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
  // Windows drops a trailing dot or blank, so "a." would reach the file "a" under a second name.
  if (component.back() == '.' || component.back() == ' ') return false;
  for (unsigned char c : component) {
    if (c < 0x20 ||
        std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  // Refusing the store's own name keeps the phone from opening or overwriting its attributes as a
  // file.
  return !is_device_name(component) && !equal_ignoring_case(component, kAttributeStore);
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
      // Three bytes for the rest: 0x20ac becomes e2 82 ac.
      out += static_cast<char>(0xe0 | unit >> 12);
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (unit & 0x3f));
    }
  }
  // All 260 units were used without a NUL, so the longest text accepted has 259.
  return std::nullopt;
}

using AttributeMap = std::map<std::string, int>;

// Each line is the value in decimal, a tab and the relative path, as in "33", tab, "dir/name". A
// store that does not exist yields an empty map, lines without a tab are skipped, and the last
// line for a path wins.
AttributeMap read_store(const fs::path& store) {
  AttributeMap attributes;
  std::ifstream in(store);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    attributes[line.substr(tab + 1)] = std::atoi(line.substr(0, tab).c_str()) & 0xff;
  }
  return attributes;
}

bool write_store(const fs::path& store, const AttributeMap& attributes) {
  std::ofstream out(store, std::ios::trunc);
  for (const auto& [relative, value] : attributes) out << value << '\t' << relative << '\n';
  // The stream remembers an earlier failed write, so this one test covers opening, writing and
  // flushing.
  return static_cast<bool>(out.flush());
}

}  // namespace

Files::Files(char drive, std::filesystem::path directory)
    : drive_(upper(drive)), directory_(std::move(directory)) {}

Files::~Files() = default;

std::string Files::to_utf8(const uint16_t* text) {
  return ucs2_to_utf8(text).value_or("<not a path>");
}

// For drive C, "C:\dir\name" gives directory_/dir/name as the host path and "dir/name" as the
// attribute key. The drive letter matches in either case; "C:\" alone is too short and is refused.
std::optional<Files::Resolved> Files::resolve(const uint16_t* path) const {
  if (directory_.empty()) return std::nullopt;
  const auto text = ucs2_to_utf8(path);
  if (!text || text->size() < 4 || upper((*text)[0]) != drive_ || (*text)[1] != ':' ||
      (*text)[2] != '\\') {
    return std::nullopt;
  }
  Resolved resolved{directory_, {}};
  std::stringstream rest(text->substr(3));
  std::string component;
  // A trailing backslash leaves an empty last name, which getline drops.
  if (text->back() == '\\') return std::nullopt;
  while (std::getline(rest, component, '\\')) {
    // A doubled backslash yields an empty name here and is refused with the rest.
    if (!is_plain_component(component)) return std::nullopt;
    resolved.host /= component;
    resolved.relative += (resolved.relative.empty() ? "" : "/") + component;
  }
  // Names are plain, but a symbolic link inside the drive could still lead out.
  std::error_code error;
  const fs::path root = fs::canonical(directory_, error);
  if (error) return std::nullopt;
  // The weak form accepts a last part that does not exist yet, which creating a file needs.
  const fs::path real = fs::weakly_canonical(resolved.host, error);
  if (error) return std::nullopt;
  // Compares whole path components, not characters, so a root of /a/drive does not take in
  // /a/drive2.
  const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (end != root.end()) return std::nullopt;
  return resolved;
}

int32_t Files::open(const uint16_t* path, uint32_t mode, uint32_t binary) {
  if (binary > VM_FILE_BINARY) return -1;
  const char* how = mode == VM_FILE_MODE_READ           ? "rb"
                    : mode == VM_FILE_MODE_WRITE        ? "r+b"
                    : mode == VM_FILE_MODE_CREATE_WRITE ? "wb"
                                                        : nullptr;
  if (!how) return -1;
  const auto resolved = resolve(path);
  if (!resolved) return -1;
  std::error_code error;
  // Reading and writing need an existing regular file; "r+b" keeps its contents, while "wb"
  // creates the file or empties it.
  if (mode != VM_FILE_MODE_CREATE_WRITE && !fs::is_regular_file(resolved->host, error)) return -1;
  if (fs::is_directory(resolved->host, error)) return -1;
  // Reuses the lowest free slot and grows the table only when there is none. The table never
  // shrinks or shifts, so handles already given out keep their numbers. A slot added before
  // fopen() fails stays empty for the next open.
  auto slot = std::find_if(open_.begin(), open_.end(), [](const auto& f) { return !f; });
  if (slot == open_.end()) {
    if (open_.size() >= kMaxOpenFiles) return -1;
    slot = open_.insert(open_.end(), std::nullopt);
  }
  std::FILE* file = std::fopen(resolved->host.c_str(), how);
  if (!file) return -1;
  slot->emplace(OpenFile{{file, &std::fclose}, mode == VM_FILE_MODE_READ});
  return static_cast<int32_t>(slot - open_.begin());
}

Files::OpenFile* Files::find(int32_t handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= open_.size() || !open_[handle]) {
    return nullptr;
  }
  // The pointer holds only until the handle is closed or an open() grows the table.
  return &*open_[handle];
}

int32_t Files::seek(int32_t handle, int32_t offset, int32_t base) {
  OpenFile* open = find(handle);
  if (!open || base != VM_FILE_SEEK_BEGIN || offset < 0) return -1;
  return std::fseek(open->file.get(), offset, SEEK_SET) == 0 ? 0 : -1;
}

int32_t Files::read(int32_t handle, void* data, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  OpenFile* open = find(handle);
  // The count is returned as int32_t with negatives meaning failure, hence the limit on length. A
  // handle opened for writing cannot read, and write() refuses the reverse.
  if (!open || !open->reading || (!data && length) || length > INT32_MAX) return -1;
  const auto count = static_cast<uint32_t>(std::fread(data, 1, length, open->file.get()));
  if (done) *done = count;
  return static_cast<int32_t>(count);
}

int32_t Files::write(int32_t handle, const void* data, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  OpenFile* open = find(handle);
  if (!open || open->reading || (!data && length) || length > INT32_MAX) return -1;
  const auto count = static_cast<uint32_t>(std::fwrite(data, 1, length, open->file.get()));
  std::fflush(open->file.get());
  if (done) *done = count;
  return static_cast<int32_t>(count);
}

bool Files::close(int32_t handle) {
  if (!find(handle)) return false;
  // Destroying the entry runs fclose() and frees the slot for the next open().
  open_[handle].reset();
  return true;
}

int32_t Files::set_attributes(const uint16_t* path, uint8_t attributes) {
  const auto resolved = resolve(path);
  std::error_code error;
  if (!resolved || !fs::is_regular_file(resolved->host, error)) return -1;
  const fs::path store = directory_ / kAttributeStore;
  // The whole store is read first, because write_store() truncates it and would otherwise drop the
  // other files' attributes.
  auto all = read_store(store);
  all[resolved->relative] = attributes;
  return write_store(store, all) ? 0 : -1;
}

uint8_t Files::attributes(const std::string& relative) const {
  if (directory_.empty()) return 0;
  const auto all = read_store(directory_ / kAttributeStore);
  // The key must be spelled as resolve() builds it, letter case included.
  const auto found = all.find(relative);
  return found == all.end() ? 0 : static_cast<uint8_t>(found->second);
}

int Files::open_count() const {
  return static_cast<int>(
      std::count_if(open_.begin(), open_.end(), [](const auto& f) { return f.has_value(); }));
}

}  // namespace vorbix::host
