/*
 * Checks the host's heap as a bookkeeper: real blocks from allocate and bare byte counts from
 * charge draw on one limit, one peak and one sequence of numbers. Blocks go back through release
 * by pointer, charges through discharge by the number that charge returned. Failures can be
 * injected by position or by size, and both kinds of request obey them. Each test builds its own
 * heap, so counts start from zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/platform/heap.h"

namespace vorbix::host {
namespace {

TEST(HostHeap, CountsBytesInUseAndPeakAndRefusesPastTheLimit) {
  Heap heap(1000);
  void* a = heap.allocate(600, false, "test");
  void* b = heap.allocate(300, true, "test");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(heap.in_use(), 900u);
  // 900 bytes are in use, so 101 more would make 1001, one past the limit; the 100 below make
  // exactly 1000, which is allowed.
  EXPECT_EQ(heap.allocate(101, false, "test"), nullptr);  // would pass the limit
  void* c = heap.allocate(100, false, "test");            // exactly fills it
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(heap.release(a));
  // 1000 less the 600 released. The peak stays at 1000, and a charge of 601 would again reach
  // 1001.
  EXPECT_EQ(heap.in_use(), 400u);
  EXPECT_EQ(heap.peak(), 1000u);
  EXPECT_FALSE(heap.charge(601, "test"));
  // A charge counts bytes without handing out memory. Its result is the number needed to discharge
  // it, so 0 is free to mean refused.
  const uint64_t charge = heap.charge(600, "test");
  EXPECT_NE(charge, 0u);
  heap.discharge(charge);
  EXPECT_EQ(heap.in_use(), 400u);
  EXPECT_EQ(heap.limit(), 1000u);
}

TEST(HostHeap, CallocZeroFillsAndAnEmptyBlockIsStillABlock) {
  Heap heap(1 << 20);
  // Dirty the memory malloc may hand back again.
  void* dirty = heap.allocate(4096, false, "test");
  std::memset(dirty, 0xab, 4096);
  heap.release(dirty);
  auto* zeroed = static_cast<unsigned char*>(heap.allocate(4096, true, "test"));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(zeroed, zeroed + 4096), std::vector<unsigned char>(4096, 0));

  void* empty1 = heap.allocate(0, false, "test");
  void* empty2 = heap.allocate(0, false, "test");
  // Two live blocks of no bytes still need addresses of their own, so that each can be released by
  // its pointer.
  EXPECT_NE(empty1, nullptr);
  EXPECT_NE(empty1, empty2);
  EXPECT_TRUE(heap.release(empty1));
}

TEST(HostHeap, InjectedFailureHitsTheNthAllocationOnceAndChargesCount) {
  Heap heap(1 << 20);
  heap.fail_nth(3);
  void* first = heap.allocate(8, false, "test");
  EXPECT_TRUE(heap.charge(8, "test"));                 // the second
  EXPECT_EQ(heap.allocate(8, true, "test"), nullptr);  // the third fails
  void* after = heap.allocate(8, false, "test");       // and only that one
  EXPECT_NE(first, nullptr);
  EXPECT_NE(after, nullptr);
  // Three requests of 8 bytes succeeded; the one that failed adds nothing to the count.
  EXPECT_EQ(heap.in_use(), 24u);

  // The count starts afresh when it is armed, so 1 means the very next request, whatever came
  // before.
  heap.fail_nth(1);
  EXPECT_FALSE(heap.charge(1, "test"));
  heap.fail_nth(2);
  heap.fail_nth(0);  // cancelled
  EXPECT_NE(heap.allocate(1, false, "test"), nullptr);
  EXPECT_NE(heap.allocate(1, false, "test"), nullptr);
}

TEST(HostHeap, RequestsAreNumberedAndTheLiveOnesListedWithTheirMaker) {
  Heap heap(1000);
  void* a = heap.allocate(10, false, "vm_malloc");
  EXPECT_EQ(heap.sequence(), 1u);
  EXPECT_EQ(heap.allocate(2000, false, "too big"), nullptr);  // refused, still numbered
  const uint64_t pixels = heap.charge(20, "picture 2x5, 1 frame");
  EXPECT_EQ(pixels, 3u);
  void* b = heap.allocate(30, true, "vm_calloc");
  heap.release(a);
  // Number 1 was released and number 2 refused, which leaves 3 and 4, listed in the order of their
  // numbers.
  const auto live = heap.live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].number, 3u);
  EXPECT_EQ(live[0].size, 20u);
  EXPECT_EQ(live[0].what, "picture 2x5, 1 frame");
  EXPECT_EQ(live[1].number, 4u);
  EXPECT_EQ(live[1].what, "vm_calloc");
  heap.discharge(pixels);
  heap.release(b);
  EXPECT_TRUE(heap.live().empty());
  // The newest number is 4, so nothing is later than it; the next allocation becomes #5 and is
  // then reported.
  EXPECT_EQ(numbered_since(heap, 4), "");
  heap.allocate(1, false, "x");
  EXPECT_EQ(numbered_since(heap, 4), " #5");
}

TEST(HostHeap, RequestsOverASizeFailUntilCancelled) {
  Heap heap(1 << 20);
  heap.fail_over(100);
  // The limit itself still passes: requests fail from 101 bytes on.
  EXPECT_NE(heap.allocate(100, false, "test"), nullptr);
  EXPECT_EQ(heap.allocate(101, false, "test"), nullptr);
  EXPECT_EQ(heap.charge(5000, "test"), 0u);
  EXPECT_EQ(heap.allocate(101, false, "test"), nullptr);  // every time, not once
  heap.fail_over(std::nullopt);
  EXPECT_NE(heap.allocate(101, false, "test"), nullptr);
}

TEST(HostHeap, ForeignAndDoubleFreesAreReportedAndChangeNothing) {
  Heap heap(1 << 20);
  std::vector<std::string> reports;
  heap.set_reporter([&](std::string_view what) { reports.emplace_back(what); });
  void* block = heap.allocate(64, false, "test");
  int on_stack = 0;
  EXPECT_FALSE(heap.release(&on_stack));
  EXPECT_TRUE(heap.release(block));
  EXPECT_FALSE(heap.release(block));
  // Releasing null succeeds and is not reported, as with free, which is why two reports are
  // expected from four calls.
  EXPECT_TRUE(heap.release(nullptr));
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(heap.in_use(), 0u);
}

}  // namespace
}  // namespace vorbix::host
