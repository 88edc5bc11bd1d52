// SPDX-License-Identifier: Apache-2.0
// The application heap: what vm_malloc hands out, plus host memory that a
// handset would take from the same heap (decoded canvases).
//
// Every allocation and every charge is numbered from 1 in the order asked
// for, refused ones included, so the trace can name each one and a fault
// can be aimed at it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/platform/countdown.h"
#include "host/platform/platform_types.h"

namespace vorbix::host {

class Heap {
 public:
  explicit Heap(std::size_t limit);
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  // Null when the block would pass the limit or a failure is injected.
  // `what` says what made it, for the list of live blocks.
  void* allocate(std::size_t size, bool zero, std::string_view what);
  // False (and reported) for a pointer this heap did not hand out, or one
  // already released; null is accepted and ignored.
  bool release(void* block);

  // Counts `bytes` of host-owned memory against the limit; its number, or 0
  // when it does not fit or a failure is injected. A picture is charged on
  // every draw, so `what` is worded only when the live blocks are listed.
  uint64_t charge(std::size_t bytes, std::function<std::string()> what);
  uint64_t charge(std::size_t bytes, std::string_view what);
  // Gives back the charge numbered `number`.
  void discharge(uint64_t number);

  std::size_t in_use() const;
  std::size_t peak() const;
  std::size_t limit() const;
  // The number the latest allocation or charge got (0 before the first).
  uint64_t sequence() const { return sequence_; }

  // The nth allocation or charge from now (1 = the next) fails; 0 cancels.
  void fail_nth(int nth);
  // Every allocation or charge of more than `bytes` fails; nullopt cancels.
  void fail_over(std::optional<std::size_t> bytes);

  // Every block and charge not yet given back, oldest first.
  std::vector<HeapBlock> live() const;

  // Where misuse (a foreign or double free, an unknown discharge) is reported.
  void set_reporter(std::function<void(std::string_view)> reporter);

 private:
  // Numbers the request; true when it may go ahead.
  bool admit(std::size_t size);
  void take(std::size_t size);
  void report(std::string_view what);

  struct Record {
    uint64_t number;
    std::size_t size;
    std::string what;
  };
  struct Charge {
    uint64_t number;
    std::size_t size;
    std::function<std::string()> what;
  };

  std::size_t limit_;
  std::size_t in_use_ = 0;
  std::size_t peak_ = 0;
  uint64_t sequence_ = 0;
  Countdown fail_nth_;
  std::optional<std::size_t> fail_over_;
  std::unordered_map<void*, Record> blocks_;
  std::map<uint64_t, Charge> charges_;
  std::function<void(std::string_view)> reporter_;
};

// For a trace line: " #N", N the number of the latest request, when the heap
// numbered one since it stood at `before`; empty otherwise.
std::string numbered_since(const Heap& heap, uint64_t before);

}  // namespace vorbix::host
