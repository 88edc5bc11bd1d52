// The application heap: what vm_malloc hands out, plus host memory that a
// handset would take from the same heap (decoded canvases).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace vorbix::host {

class Heap {
 public:
  explicit Heap(std::size_t limit);
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  // Null when the block would pass the limit or a failure is injected.
  void* allocate(std::size_t size, bool zero);
  // False (and reported) for a pointer this heap did not hand out, or one
  // already released; null is accepted and ignored.
  bool release(void* block);

  // Counts `bytes` of host-owned memory against the limit; false when it
  // does not fit or a failure is injected. Counts as one allocation.
  bool charge(std::size_t bytes);
  void discharge(std::size_t bytes);

  std::size_t in_use() const;
  std::size_t peak() const;
  std::size_t limit() const;
  // The nth allocation or charge from now (1 = the next) fails; 0 cancels.
  void fail_nth(int nth);

  // Where misuse (a foreign or double free, an over-discharge) is reported.
  void set_reporter(std::function<void(std::string_view)> reporter);

 private:
  // True when this allocation may go ahead: consumes one injected-fault step.
  bool admit(std::size_t size);
  void report(std::string_view what);

  std::size_t limit_;
  std::size_t in_use_ = 0;
  std::size_t peak_ = 0;
  int fail_countdown_ = 0;
  std::unordered_map<void*, std::size_t> blocks_;
  std::function<void(std::string_view)> reporter_;
};

}  // namespace vorbix::host
