#include "host/platform/resources.h"

#include <cstring>
#include <utility>

#include "host/platform/heap.h"

namespace vorbix::host {

Resources::Resources(const std::filesystem::path& package, Heap& heap,
                     std::set<std::string> without)
    : package_(package.empty() ? Package() : Package::open(package)),
      heap_(heap),
      without_(std::move(without)) {}

uint8_t* Resources::load(const char* name, int32_t* size) {
  if (size) *size = 0;
  if (!name) return nullptr;
  const PackageEntry* entry = package_.find(name);
  if (!entry || without_.contains(entry->name) || entry->size > INT32_MAX) return nullptr;
  auto* copy = static_cast<uint8_t*>(
      heap_.allocate(entry->size, false, "vm_load_resource(\"" + entry->name + "\")"));
  if (!copy) return nullptr;
  const auto bytes = package_.bytes_of(*entry);
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  if (size) *size = static_cast<int32_t>(entry->size);
  return copy;
}

}  // namespace vorbix::host
