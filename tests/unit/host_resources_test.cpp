/*
 * Checks resource loading through the vm_* calls, against packages written into a scratch
 * directory. Those calls take no host argument: constructing a Platform is what makes them work,
 * so each test keeps one alive around them and reads the heap charge from its stats.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/platform/package.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "host/platform/resources.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

// Each case with the package held in memory and with only its table held
// (the resources read from the file at each load, as on the board).
class HostResources : public ::testing::TestWithParam<bool> {
 protected:
  // Writes the package file anew and returns a Config that points at it. The file lies in dir_,
  // which lives as long as the test, because the on-storage mode still reads it after the Platform
  // has started.
  Config config_with(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& items) {
    Config config;
    config.package_on_storage = GetParam();
    config.package = dir_.path() / "game.pkg";
    test::write_bytes(config.package, Package::build(items));
    return config;
  }
  test::ScratchDir dir_;
};

TEST_P(HostResources, LoadReturnsAFreshHeapCopyThatVmFreeReleases) {
  Platform host(config_with({{"a.gif", {1, 2, 3}}, {"empty.dat", {}}}));
  int32_t size = -1;
  uint8_t* first = vm_load_resource("a.gif", &size);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::vector<uint8_t>(first, first + 3), (std::vector<uint8_t>{1, 2, 3}));
  // The charge is the payload alone, 3 bytes for 3.
  EXPECT_EQ(host.stats().heap_in_use, 3u);
  first[0] = 99;  // the copy is the caller's own
  uint8_t* second = vm_load_resource("a.gif", &size);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second[0], 1);
  vm_free(first);
  vm_free(second);
  EXPECT_EQ(host.stats().heap_in_use, 0u);

  // An empty resource exists: a block, size 0.
  size = -1;
  // A block that is not null keeps an empty resource distinct from a missing one, as both report
  // size 0.
  uint8_t* empty = vm_load_resource("empty.dat", &size);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(size, 0);
  vm_free(empty);
}

TEST_P(HostResources, MissingWithheldOrUnaffordableResourcesAreNull) {
  Config config = config_with({{"a.gif", {1, 2, 3}}, {"b.gif", {4}}});
  // The package still holds b.gif; naming it here makes it load as if it were missing.
  config.without = {"b.gif"};
  Platform host(config);
  int32_t size = -1;
  EXPECT_EQ(vm_load_resource("nothere.gif", &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vm_load_resource("b.gif", &size), nullptr);
  EXPECT_EQ(vm_load_resource("A.GIF", &size), nullptr);  // names match exactly
  EXPECT_EQ(vm_load_resource(nullptr, &size), nullptr);
  // Refuses the next allocation only: the load after it fails, and the one after that succeeds,
  // with a null size pointer as well.
  host.fail_allocation(1);
  EXPECT_EQ(vm_load_resource("a.gif", &size), nullptr);
  EXPECT_NE(vm_load_resource("a.gif", nullptr), nullptr);
}

TEST_P(HostResources, NoPackageMeansNoResourcesAndABadOneRefusesToStart) {
  {
    Platform host(Config{});
    int32_t size = 0;
    EXPECT_EQ(vm_load_resource("a.gif", &size), nullptr);
  }
  Config bad;
  bad.package_on_storage = GetParam();
  bad.package = dir_.path() / "bad.pkg";
  test::write_bytes(bad.package, {'a', 0, 1});
  // Both modes throw from the constructor, so a bad table is noticed at the start even when the
  // resources stay in the file.
  EXPECT_THROW(Platform{bad}, std::runtime_error);
  bad.package = dir_.path() / "missing.pkg";
  EXPECT_THROW(Platform{bad}, std::runtime_error);
}

TEST_P(HostResources, AResourceTheFileNoLongerHoldsIsNullAndChargesNothing) {
  Config config = config_with({{"a.gif", {1, 2, 3}}});
  Platform host(config);
  // Empties the file after the Platform has read its table, so the entry is still known but its
  // bytes are gone.
  test::write_bytes(config.package, {});
  int32_t size = -1;
  uint8_t* copy = vm_load_resource("a.gif", &size);
  if (GetParam()) {
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(size, 0);
  } else {
    EXPECT_EQ(size, 3);  // held in memory since the start
  }
  // In the on-storage case copy is null here, and the heap must end at zero in both.
  vm_free(copy);
  EXPECT_EQ(host.stats().heap_in_use, 0u);
}

uint8_t tune[] = {1, 2, 3};
// Only its address is compared; no test here calls it.
uint8_t* provider(int32_t id, int32_t* size) {
  *size = id;
  return tune;
}

TEST_P(HostResources, TheRegisteredProviderIsKept) {
  Platform host(Config{});
  EXPECT_EQ(pieces_of(host).resources.provider(), nullptr);
  vm_reg_res_provider(provider);
  EXPECT_EQ(pieces_of(host).resources.provider(), &provider);
}

// Bool() runs every test with false, the package in memory, and with true, the package on storage.
INSTANTIATE_TEST_SUITE_P(HeldAndOnStorage, HostResources, ::testing::Bool());

}  // namespace
}  // namespace vorbix::host
