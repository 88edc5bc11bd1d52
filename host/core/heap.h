// The application heap: what vm_malloc hands out, plus host memory that a
// handset would take from the same heap (decoded canvases).
#pragma once

#include <cstddef>

namespace vorbix::host {

class Heap {
 public:
  explicit Heap(std::size_t limit);
  ~Heap();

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
  // The nth allocation or charge from now (1 = the next) fails.
  void fail_nth(int nth);
};

}  // namespace vorbix::host
