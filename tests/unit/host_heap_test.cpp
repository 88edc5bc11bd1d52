#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/core/heap.h"

namespace vorbix::host {
namespace {

TEST(HostHeap, CountsBytesInUseAndPeakAndRefusesPastTheLimit) {
  Heap heap(1000);
  void* a = heap.allocate(600, false);
  void* b = heap.allocate(300, true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(heap.in_use(), 900u);
  EXPECT_EQ(heap.allocate(101, false), nullptr);  // would pass the limit
  void* c = heap.allocate(100, false);            // exactly fills it
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(heap.release(a));
  EXPECT_EQ(heap.in_use(), 400u);
  EXPECT_EQ(heap.peak(), 1000u);
  EXPECT_FALSE(heap.charge(601));
  EXPECT_TRUE(heap.charge(600));
  heap.discharge(600);
  EXPECT_EQ(heap.in_use(), 400u);
  EXPECT_EQ(heap.limit(), 1000u);
}

TEST(HostHeap, CallocZeroFillsAndAnEmptyBlockIsStillABlock) {
  Heap heap(1 << 20);
  // Dirty the memory malloc may hand back again.
  void* dirty = heap.allocate(4096, false);
  std::memset(dirty, 0xab, 4096);
  heap.release(dirty);
  auto* zeroed = static_cast<unsigned char*>(heap.allocate(4096, true));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(zeroed, zeroed + 4096), std::vector<unsigned char>(4096, 0));

  void* empty1 = heap.allocate(0, false);
  void* empty2 = heap.allocate(0, false);
  EXPECT_NE(empty1, nullptr);
  EXPECT_NE(empty1, empty2);
  EXPECT_TRUE(heap.release(empty1));
}

TEST(HostHeap, InjectedFailureHitsTheNthAllocationOnceAndChargesCount) {
  Heap heap(1 << 20);
  heap.fail_nth(3);
  void* first = heap.allocate(8, false);
  EXPECT_TRUE(heap.charge(8));                 // the second
  EXPECT_EQ(heap.allocate(8, true), nullptr);  // the third fails
  void* after = heap.allocate(8, false);       // and only that one
  EXPECT_NE(first, nullptr);
  EXPECT_NE(after, nullptr);
  EXPECT_EQ(heap.in_use(), 24u);

  heap.fail_nth(1);
  EXPECT_FALSE(heap.charge(1));
  heap.fail_nth(2);
  heap.fail_nth(0);  // cancelled
  EXPECT_NE(heap.allocate(1, false), nullptr);
  EXPECT_NE(heap.allocate(1, false), nullptr);
}

TEST(HostHeap, ForeignAndDoubleFreesAreReportedAndChangeNothing) {
  Heap heap(1 << 20);
  std::vector<std::string> reports;
  heap.set_reporter([&](std::string_view what) { reports.emplace_back(what); });
  void* block = heap.allocate(64, false);
  int on_stack = 0;
  EXPECT_FALSE(heap.release(&on_stack));
  EXPECT_TRUE(heap.release(block));
  EXPECT_FALSE(heap.release(block));
  EXPECT_TRUE(heap.release(nullptr));
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(heap.in_use(), 0u);
}

}  // namespace
}  // namespace vorbix::host
