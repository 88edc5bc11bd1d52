/*
 * Hands out heap copies of package resources by name. The constructor opens the package either
 * whole or as a table, with its file held in source_. A load then finds the entry, takes a heap
 * block and has copy_out fill it from whichever of the two holds the bytes.
 */
#include "host/platform/resources.h"

#include <cstring>
#include <utility>

#include "host/platform/heap.h"

namespace vorbix::host {
namespace {

Package open_package(const std::filesystem::path& package, bool on_storage, Fd& source) {
  if (package.empty()) return Package();
  return on_storage ? Package::open_table(package, source) : Package::open(package);
}

}  // namespace

// source_ is declared before package_, so it already exists when open_package fills it in.
Resources::Resources(const std::filesystem::path& package, Heap& heap,
                     std::set<std::string> without, bool on_storage)
    : package_(open_package(package, on_storage, source_)),
      heap_(heap),
      without_(std::move(without)) {}

uint8_t* Resources::load(const char* name, int32_t* size) {
  if (size) *size = 0;
  if (!name) return nullptr;
  const PackageEntry* entry = package_.find(name);
  // The length is reported as an int32_t, so a larger entry counts as missing.
  if (!entry || without_.contains(entry->name) || entry->size > INT32_MAX) return nullptr;
  auto* copy = static_cast<uint8_t*>(
      heap_.allocate(entry->size, false, "vm_load_resource(\"" + entry->name + "\")"));
  if (!copy) return nullptr;
  if (!copy_out(*entry, copy)) {
    // A failed read must not leave its block charged to the heap.
    heap_.release(copy);
    return nullptr;
  }
  if (size) *size = static_cast<int32_t>(entry->size);
  return copy;
}

bool Resources::copy_out(const PackageEntry& entry, uint8_t* copy) const {
  if (source_) {
    return seek_to(source_.get(), entry.offset) &&
           read_all(source_.get(), copy, entry.size) == entry.size;
  }
  const auto bytes = package_.bytes_of(entry);
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  return true;
}

}  // namespace vorbix::host
