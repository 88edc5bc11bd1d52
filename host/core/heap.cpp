/*
 * Keeps one byte budget over two kinds of memory: blocks from the C allocator, recorded by address
 * with their sizes, and host memory that is merely counted. Both pass the same admission test
 * before they raise the usage and its peak. Blocks still recorded at destruction are freed then.
 */
#include "host/core/heap.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vorbix::host {

Heap::Heap(std::size_t limit) : limit_(limit) {}

Heap::~Heap() {
  for (auto& [block, size] : blocks_) std::free(block);
}

// The countdown steps even for a request too big to fit. After fail_nth(2), the first call leaves
// 1 and goes on to the size test, the second reaches 0 and fails, and later calls skip the
// countdown. Subtracting from the limit avoids the wrap-around that adding a huge size to in_use_
// could cause.
bool Heap::admit(std::size_t size) {
  if (fail_countdown_ > 0 && --fail_countdown_ == 0) return false;
  return size <= limit_ - in_use_;
}

void* Heap::allocate(std::size_t size, bool zero) {
  if (!admit(size)) return nullptr;
  // A zero-byte block still gets an address of its own, so an empty
  // resource is told apart from a missing one.
  void* block = zero ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
  if (!block) return nullptr;
  blocks_.emplace(block, size);
  in_use_ += size;
  if (in_use_ > peak_) peak_ = in_use_;
  return block;
}

bool Heap::release(void* block) {
  if (!block) return true;
  auto found = blocks_.find(block);
  if (found == blocks_.end()) {
    report("vm_free of a block the heap did not hand out, or already freed");
    return false;
  }
  in_use_ -= found->second;
  std::free(block);
  blocks_.erase(found);
  return true;
}

bool Heap::charge(std::size_t bytes) {
  if (!admit(bytes)) return false;
  in_use_ += bytes;
  if (in_use_ > peak_) peak_ = in_use_;
  return true;
}

void Heap::discharge(std::size_t bytes) {
  if (bytes > in_use_) {
    report("heap discharge of more bytes than are in use");
    bytes = in_use_;
  }
  in_use_ -= bytes;
}

std::size_t Heap::in_use() const {
  return in_use_;
}
std::size_t Heap::peak() const {
  return peak_;
}
std::size_t Heap::limit() const {
  return limit_;
}

void Heap::fail_nth(int nth) {
  fail_countdown_ = nth > 0 ? nth : 0;
}

void Heap::set_reporter(std::function<void(std::string_view)> reporter) {
  reporter_ = std::move(reporter);
}

void Heap::report(std::string_view what) {
  if (reporter_) reporter_(what);
}

}  // namespace vorbix::host
