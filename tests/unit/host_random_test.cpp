#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "host/platform/random.h"

namespace vorbix::host {
namespace {

// The first draws glibc's rand gives after srand(seed): 0 is taken as 1, and
// seeds past 2^31 are read as negative words.
struct Known {
  uint32_t seed;
  int32_t draws[4];
};
constexpr Known kKnown[] = {
    {0, {1804289383, 846930886, 1681692777, 1714636915}},
    {1, {1804289383, 846930886, 1681692777, 1714636915}},
    {42, {71876166, 708592740, 1483128881, 907283241}},
    {1767225600, {575639922, 140812144, 1200143584, 1789523529}},
    {2147483648u, {1336741213, 1210407648, 1447044896, 337392383}},
    {4294967295u, {254925627, 1205188300, 366127624, 1401405153}},
};

TEST(HostRandom, GivesGlibcSequenceForKnownSeeds) {
  for (const Known& known : kKnown) {
    Random random(known.seed);
    for (int32_t draw : known.draws) EXPECT_EQ(random.next(), draw) << "seed " << known.seed;
  }
}

// The program's rand and srand are the host's on every C library (the
// browser's included), so the game's choices match between hosts.
TEST(HostRandom, ReplacesTheCLibrarysRand) {
  for (const Known& known : kKnown) {
    srand(known.seed);
    for (int32_t draw : known.draws) EXPECT_EQ(rand(), draw) << "seed " << known.seed;
  }
}

}  // namespace
}  // namespace vorbix::host
