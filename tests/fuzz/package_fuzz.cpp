// SPDX-License-Identifier: Apache-2.0
// Any bytes either parse as a package whose entries all lie inside the file,
// or are refused with a PackageError; a valid package rebuilds to the same
// table.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/platform/package.h"

using vorbix::host::Package;
using vorbix::host::PackageError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Package package;
  try {
    package = Package::parse(std::vector<uint8_t>(data, data + size));
  } catch (const PackageError&) {
    return 0;
  }
  std::vector<std::pair<std::string, std::vector<uint8_t>>> resources;
  for (const auto& entry : package.entries()) {
    if (package.find(entry.name) != &entry) std::abort();
    const auto bytes = package.bytes_of(entry);
    if (bytes.size() != entry.size) std::abort();
    resources.emplace_back(entry.name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  const Package rebuilt = Package::parse(Package::build(resources));
  if (rebuilt.entries().size() != package.entries().size()) std::abort();
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const auto bytes = rebuilt.bytes_of(rebuilt.entries()[i]);
    if (rebuilt.entries()[i].name != resources[i].first ||
        !std::equal(bytes.begin(), bytes.end(), resources[i].second.begin(),
                    resources[i].second.end())) {
      std::abort();
    }
  }
  return 0;
}
