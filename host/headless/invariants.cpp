/*
 * Judges the game between events by setting the host's counters against the game's own account of
 * itself, and returns the first mismatch in words. The public checks take a fresh probe of the
 * game and hand it to overloads that do the work, so one check sees a single snapshot of the game.
 * The heap comparison serves both expect-no-leaks and the menu rule. It reads the mark stored in
 * the run, which callers must know to be set.
 */
#include "host/headless/invariants.h"

#include "app/vorbix_probe.h"

namespace vorbix::headless {

namespace {

bool is_known_screen(int32_t screen) {
  return screen == PROBE_SCREEN_MAIN_MENU || screen == PROBE_SCREEN_LEARN_ABC ||
         screen == PROBE_SCREEN_FIND_WORDS || screen == PROBE_SCREEN_PLAY_WITH_COLORS ||
         screen == PROBE_SCREEN_WELCOME;
}

// The two font strips stay decoded; any other canvas lives inside one draw.
constexpr int kCanvasesBetweenEvents = 2;
constexpr int kMostTimers = 2;

// The word name and the letter outline stay allocated when their screen is
// left, until its next entry replaces them.
bool kept_by_a_screen(const GameProbe& game, const void* block) {
  // An empty slot in kept_blocks is null, so without the first test a block with no address would
  // count as kept.
  return block != nullptr && (block == game.kept_blocks[0] || block == game.kept_blocks[1]);
}

std::string describe(const host::HeapBlock& block) {
  return "  #" + std::to_string(block.number) + " " + std::to_string(block.size) + " bytes " +
         block.what + "\n";
}

}  // namespace

// The bound is exclusive: with after = 56 the first block listed can be #57.
std::string live_since(const host::Platform& platform, uint64_t after) {
  std::string lines;
  for (const auto& block : platform.live_blocks()) {
    if (block.number > after) lines += describe(block);
  }
  return lines;
}

namespace {

std::optional<std::string> heap_off_mark(const RunContext& run, const GameProbe& game) {
  const auto& mark = *run.heap_mark;
  const host::Stats stats = run.platform.stats();
  // The quick way out: same bytes and no newer allocation. Otherwise the blocks have to be looked
  // at, since a newer allocation may already be freed.
  if (stats.heap_in_use == mark.in_use && stats.allocations == mark.last) return std::nullopt;
  // With a mark of 1000 bytes at #40, a kept #41 of 6 bytes raises the expected level to 1006. A
  // live #42 of 20 bytes is listed as a leak and leaves the heap at 1026.
  std::size_t expected = mark.in_use;
  std::string leaks;
  for (const auto& block : run.platform.live_blocks()) {
    if (block.number <= mark.last) continue;
    if (kept_by_a_screen(game, block.block)) {
      expected += block.size;
    } else {
      leaks += describe(block);
    }
  }
  // Both tests are needed. A block from before the mark that is now freed shifts the level with no
  // leak to list, and a leak of the same size as such a block leaves the level equal.
  if (stats.heap_in_use == expected && leaks.empty()) return std::nullopt;
  std::string why = "the heap holds " + std::to_string(stats.heap_in_use) + " bytes, " +
                    std::to_string(expected) + " expected from the heap-mark";
  if (!leaks.empty()) {
    // Drops the newline that describe puts after each block, so the message does not end in one.
    leaks.pop_back();
    why += "; live blocks made since:\n" + leaks;
  }
  return why;
}

GameProbe probe() {
  GameProbe game;
  vorbix_probe(&game);
  return game;
}

}  // namespace

std::optional<std::string> heap_off_mark(const RunContext& run) {
  return heap_off_mark(run, probe());
}

std::optional<std::string> broken_invariant(const RunContext& run) {
  return broken_invariant(run, probe());
}

std::optional<std::string> broken_invariant(const RunContext& run, const GameProbe& game) {
  // Before the start and after the exit there is no running game to judge.
  if (!run.started || run.platform.exited()) return std::nullopt;
  const host::Stats stats = run.platform.stats();
  const int32_t screen = game.screen;
  if (!is_known_screen(screen)) return "screen " + std::to_string(screen) + " is no screen";
  if (run.hidden && stats.layers != 0) {
    return std::to_string(stats.layers) + " layers while hidden";
  }
  // Shown with no layer is allowed as long as screen_layer is negative too, as after a refused
  // layer. One layer with screen_layer at -1 fails, and so does none with it at 0.
  if (!run.hidden && (stats.layers > 1 || (stats.layers == 1) != (game.screen_layer >= 0))) {
    return std::to_string(stats.layers) + " layers while shown, screen_layer " +
           std::to_string(game.screen_layer);
  }
  if (stats.timers > kMostTimers) return std::to_string(stats.timers) + " timers";
  if (stats.timers != 0 && run.hidden) return std::to_string(stats.timers) + " timers while hidden";
  if (stats.timers != 0 && (screen == PROBE_SCREEN_MAIN_MENU || screen == PROBE_SCREEN_WELCOME)) {
    return std::to_string(stats.timers) + " timers on screen " + std::to_string(screen);
  }
  // A cloud shows only on a layer: without one (refused at the show) the
  // next show with a layer draws a new question.
  if (screen == PROBE_SCREEN_FIND_WORDS && game.screen_layer >= 0 && game.input_enabled == 0 &&
      (game.status_timer < 0 || stats.timers == 0)) {
    // Both sides are asked about the timer: the game may hold no id, or hold one while the host
    // counts no timers at all.
    return std::string("the feedback cloud shows with no timer to end it");
  }
  if (stats.canvases > kCanvasesBetweenEvents) {
    return std::to_string(stats.canvases) + " canvases between events";
  }
  // Other screens are not held to the mark, nor is the menu while no mark is set, which also keeps
  // heap_off_mark from reading an empty one.
  if (run.heap_mark && screen == PROBE_SCREEN_MAIN_MENU) {
    if (auto off = heap_off_mark(run, game)) return "back on the menu, " + *off;
  }
  return std::nullopt;
}

}  // namespace vorbix::headless
