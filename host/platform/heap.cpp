/*
 * Keeps one byte budget for two kinds of entry: blocks it allocates itself, and charges, which
 * only count memory held elsewhere. Both pass admit, which numbers the request and may refuse it,
 * and then take, which adds the size. Giving either back subtracts the size recorded for it.
 */
#include "host/platform/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vorbix::host {

Heap::Heap(std::size_t limit) : limit_(limit) {}

Heap::~Heap() {
  for (auto& [block, record] : blocks_) std::free(block);
}

bool Heap::admit(std::size_t size) {
  // Counted before any test, so refused requests use up a number too.
  ++sequence_;
  if (fail_nth_.fires()) return false;
  if (fail_over_ && size > *fail_over_) return false;
  // in_use_ never passes limit_, so this cannot wrap, whereas in_use_ + size could. With a limit
  // of 100 and 70 in use, 30 fits and 31 does not.
  return size <= limit_ - in_use_;
}

void Heap::take(std::size_t size) {
  in_use_ += size;
  peak_ = std::max(peak_, in_use_);
}

void* Heap::allocate(std::size_t size, bool zero, std::string_view what) {
  if (!admit(size)) return nullptr;
  // A zero-byte block still gets an address of its own, so an empty
  // resource is told apart from a missing one.
  void* block = zero ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
  if (!block) return nullptr;
  // Records the size asked for, so a zero-byte block counts as 0.
  blocks_.emplace(block, Record{sequence_, size, std::string(what)});
  take(size);
  return block;
}

bool Heap::release(void* block) {
  if (!block) return true;
  auto found = blocks_.find(block);
  if (found == blocks_.end()) {
    report("vm_free of a block the heap did not hand out, or already freed");
    return false;
  }
  in_use_ -= found->second.size;
  std::free(block);
  blocks_.erase(found);
  return true;
}

uint64_t Heap::charge(std::size_t bytes, std::function<std::string()> what) {
  if (!admit(bytes)) return 0;
  // Numbers start at 1, which leaves 0 free to mean refused.
  charges_.emplace(sequence_, Charge{sequence_, bytes, std::move(what)});
  take(bytes);
  return sequence_;
}

uint64_t Heap::charge(std::size_t bytes, std::string_view what) {
  // The text is copied because the view may not outlive this call.
  return charge(bytes, [text = std::string(what)] { return text; });
}

void Heap::discharge(uint64_t number) {
  const auto found = charges_.find(number);
  if (found == charges_.end()) {
    report("heap discharge of a charge that is not held");
    return;
  }
  in_use_ -= found->second.size;
  charges_.erase(found);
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
  fail_nth_.arm(nth);
}

void Heap::fail_over(std::optional<std::size_t> bytes) {
  fail_over_ = bytes;
}

std::vector<HeapBlock> Heap::live() const {
  std::vector<HeapBlock> all;
  for (const auto& [block, r] : blocks_) all.push_back({r.number, r.size, r.what, block});
  for (const auto& [number, c] : charges_) all.push_back({c.number, c.size, c.what(), nullptr});
  // The block map has no order; numbers are unique across both kinds, as they share one sequence.
  std::sort(all.begin(), all.end(),
            [](const HeapBlock& a, const HeapBlock& b) { return a.number < b.number; });
  return all;
}

void Heap::set_reporter(std::function<void(std::string_view)> reporter) {
  reporter_ = std::move(reporter);
}

void Heap::report(std::string_view what) {
  if (reporter_) reporter_(what);
}

std::string numbered_since(const Heap& heap, uint64_t before) {
  // If several requests were made since `before`, only the last is named: from 4 to 6 gives " #6".
  if (heap.sequence() == before) return {};
  return " #" + std::to_string(heap.sequence());
}

}  // namespace vorbix::host
