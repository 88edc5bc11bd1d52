/*
 * Measures elapsed time and sets wake-ups with two down-counting timers. Clock adds up what its
 * shots have counted: now_us(), wake_in() and expired() go through settle() first, which moves the
 * counted ticks into the total. Stopwatch has the second timer to itself and raises no interrupt.
 */
#include "host/board/timer.h"

#include <algorithm>

#include "host/board/mmio.h"

namespace vorbix::board {
namespace {

// Timer 0 at kTimers, timer 1 0x20 above it.
constexpr uintptr_t kShot = kTimers;
constexpr uintptr_t kWatch = kTimers + 0x20;
constexpr uintptr_t kLoad = 0x00;
constexpr uintptr_t kValue = 0x04;
constexpr uintptr_t kControl = 0x08;
constexpr uintptr_t kClear = 0x0C;
constexpr uint32_t kEnable = 1u << 7;
constexpr uint32_t kInterrupt = 1u << 5;
constexpr uint32_t kWide = 1u << 1;  // 32-bit counter
constexpr uint32_t kOneShot = 1u << 0;
// One shot at most, so a long wait wakes now and then to re-arm.
constexpr uint32_t kLongestShot = 3600u * 1000 * 1000;

}  // namespace

void Clock::settle() const {
  if (armed_ == 0) return;
  counted_us_ += armed_ - reg(kShot, kValue);
  armed_ = reg(kShot, kValue);
  if (armed_ == 0) reg(kShot, kControl) = 0;
}

uint64_t Clock::now_us() const {
  settle();
  return counted_us_;
}

void Clock::wake_in(uint64_t us) {
  // Must come before the reload, which would lose the old shot's ticks: armed for 1000 with 400
  // left, 600 go into the total.
  settle();
  reg(kShot, kControl) = 0;
  reg(kShot, kClear) = 1;
  armed_ = static_cast<uint32_t>(std::min<uint64_t>(us, kLongestShot));
  if (armed_ == 0) return;
  reg(kShot, kLoad) = armed_;
  reg(kShot, kControl) = kEnable | kInterrupt | kWide | kOneShot;
}

void Clock::expired() {
  settle();
  reg(kShot, kClear) = 1;
}

void Stopwatch::start() {
  reg(kWatch, kControl) = 0;
  reg(kWatch, kLoad) = UINT32_MAX;
  reg(kWatch, kControl) = kEnable | kWide | kOneShot;
}

uint64_t Stopwatch::stop() {
  const uint32_t left = reg(kWatch, kValue);
  reg(kWatch, kControl) = 0;
  // The counter runs down from UINT32_MAX, so the difference is the time elapsed.
  return UINT32_MAX - left;
}

}  // namespace vorbix::board
