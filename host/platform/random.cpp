#include "host/platform/random.h"

namespace vorbix::host {

void Random::seed_with(uint32_t seed) {
  // glibc: a seed of 0 is taken as 1, the table is filled by the minimal
  // standard generator (16807 * x mod 2^31 - 1, Schrage's method on a signed
  // word), and the first 310 outputs are thrown away.
  int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
  state_[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < kDegree; ++i) {
    const int64_t hi = word / 127773;
    const int64_t lo = word % 127773;
    word = static_cast<int32_t>(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    state_[i] = static_cast<uint32_t>(word);
  }
  front_ = kSeparation;
  rear_ = 0;
  for (int i = 0; i < 10 * kDegree; ++i) next();
}

int32_t Random::next() {
  state_[front_] += state_[rear_];
  const auto result = static_cast<int32_t>(state_[front_] >> 1);
  front_ = (front_ + 1) % kDegree;
  rear_ = (rear_ + 1) % kDegree;
  return result;
}

namespace {
Random& generator() {
  static Random random;
  return random;
}
}  // namespace

}  // namespace vorbix::host

// The C library's own rand and srand are replaced for the whole program. No
// C library header is included here, so these are the only declarations.
extern "C" int rand(void) {
  return vorbix::host::generator().next();
}
extern "C" void srand(unsigned seed) {
  vorbix::host::generator().seed_with(seed);
}
