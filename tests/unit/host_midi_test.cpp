/*
 * Checks the reading of standard MIDI files and the playing of tunes in virtual time. Small files
 * are built byte by byte; the parser tests read them directly, while the playing tests put one in
 * a global that a resource provider hands to vm_midi_play. Time moves when a test calls advance,
 * and the finished callback notes the handle and the virtual time in another global. The callback
 * and the provider are plain functions that can capture nothing, so the fixture resets this shared
 * state before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/platform/platform.h"
#include "host/platform/smf.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds one chunk: four type characters, the body's length with the high byte first, then the
// body. The length is taken from the body, so a test that wants a false one must patch the bytes
// afterwards.
Bytes chunk(const char* type, const Bytes& body) {
  const auto n = static_cast<uint32_t>(body.size());
  Bytes out{uint8_t(type[0]), uint8_t(type[1]), uint8_t(type[2]), uint8_t(type[3]),
            uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8),  uint8_t(n)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The body is six bytes: format, track count and division, two bytes each. The first two have a
// fixed zero high byte, so they must stay below 256; a division of 480 becomes 0x01, 0xe0.
Bytes header(int format, int tracks, int division) {
  return chunk("MThd",
               {0, uint8_t(format), 0, uint8_t(tracks), uint8_t(division >> 8), uint8_t(division)});
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Format 0, 480 ticks a quarter, default tempo (120 bpm): 1440 ticks, 1500 ms.
// Uses running status, a sysex and a text event on the way.
Bytes format0() {
  // Delta times carry seven bits a byte, with the high bit set on all but the last: 0x83 0x60 is 3
  // * 128 + 96 = 480, and 0x87 0x40 is 7 * 128 + 64 = 960. Together they make the 1440 ticks,
  // three quarters of 500 ms.
  return join({header(0, 1, 480), chunk("MTrk", {0x00, 0x90, 0x3c, 0x40,  // note on
                                                 0x83, 0x60, 0x3c, 0x00,  // +480, running status
                                                 0x00, 0xf0, 0x03, 0x7e, 0x7f, 0xf7,  // sysex
                                                 0x00, 0xff, 0x01, 0x02, 'h',  'i',   // text
                                                 0x87, 0x40, 0xc0, 0x05,  // +960, program change
                                                 0x00, 0xff, 0x2f, 0x00})});
}

// Format 1: a tempo track going from 120 to 60 bpm at tick 960, a foreign
// chunk, and a note track 1920 ticks long: 1000 ms + 2000 ms.
Bytes format1() {
  // The note track's delta 0x8f 0x00 is 15 * 128 = 1920 ticks. It holds no tempo of its own, so
  // its length comes out right only if the first track's tempo change is applied to it too.
  return join({header(1, 2, 480),
               chunk("MTrk", {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,        // 500000 us
                              0x87, 0x40, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40,  // 1000000 us
                              0x00, 0xff, 0x2f, 0x00}),
               chunk("XFIH", {1, 2, 3}),
               chunk("MTrk", {0x00, 0x90, 0x40, 0x64, 0x8f, 0x00, 0x80, 0x40, 0x00, 0x00, 0xff,
                              0x2f, 0x00})});
}

TEST(HostSmf, LengthOfFormat0AndOfFormat1WithATempoChange) {
  const auto zero = parse_smf(format0());
  EXPECT_EQ(zero.format, 0);
  EXPECT_EQ(zero.length_ticks, 1440u);
  EXPECT_EQ(zero.duration_ms, 1500u);
  const auto one = parse_smf(format1());
  EXPECT_EQ(one.format, 1);
  // The foreign chunk between the two tracks is passed over and not counted.
  EXPECT_EQ(one.tracks, 2);
  EXPECT_EQ(one.length_ticks, 1920u);
  EXPECT_EQ(one.duration_ms, 3000u);
  // Time-code division: 25 frames of 40 ticks a second; 1440 ticks is 1.44 s.
  Bytes smpte = format0();
  // The division sits at bytes 12 and 13, after 8 bytes of chunk head and 4 of format and track
  // count. A negative high byte selects time code, 25 * 40 = 1000 ticks a second, and tempo no
  // longer matters.
  smpte[12] = 0xe7;  // -25
  smpte[13] = 40;
  EXPECT_EQ(parse_smf(smpte).duration_ms, 1440u);
}

TEST(HostSmf, BadBytesAreRefusedWithAReason) {
  // A delta of 0 and the end-of-track event: the shortest valid track, so a case using it can fail
  // only for the fault it names.
  const Bytes track_end = {0x00, 0xff, 0x2f, 0x00};
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"not MThd", join({chunk("RIFF", {0, 0, 0, 1, 1, 0xe0}), chunk("MTrk", track_end)})},
      {"header cut short", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1}},
      {"format 2", join({header(2, 1, 480), chunk("MTrk", track_end)})},
      {"format 0 with two tracks",
       join({header(0, 2, 480), chunk("MTrk", track_end), chunk("MTrk", track_end)})},
      {"track missing", join({header(1, 2, 480), chunk("MTrk", track_end)})},
      {"chunk past the end",
       [&] {
         Bytes b = join({header(0, 1, 480), chunk("MTrk", track_end)});
         // The header chunk takes 14 bytes and the track's type 4 more, so its length is at 18 to
         // 21. Setting the low byte claims 50 bytes where 4 follow.
         b[21] = 50;
         return b;
       }()},
      {"no running status", join({header(0, 1, 480), chunk("MTrk", {0x00, 0x3c, 0x40})})},
      {"event cut off", join({header(0, 1, 480), chunk("MTrk", {0x00, 0x90, 0x3c})})},
      {"status as data", join({header(0, 1, 480), chunk("MTrk", {0x00, 0x90, 0x3c, 0x90})})},
      {"five-byte delta",
       join({header(0, 1, 480), chunk("MTrk", {0x81, 0x81, 0x81, 0x81, 0x01, 0xff, 0x2f, 0x00})})},
      {"tempo of two bytes",
       join({header(0, 1, 480), chunk("MTrk", {0x00, 0xff, 0x51, 0x02, 1, 2})})},
      {"meta longer than the track",
       join({header(0, 1, 480), chunk("MTrk", {0x00, 0xff, 0x01, 0x09, 'a'})})},
      {"zero division", join({header(0, 1, 0), chunk("MTrk", {0x60, 0xff, 0x2f, 0x00})})},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_THROW(parse_smf(bytes), SmfError) << what;
  }
}

// The tune offered under id 55, as the game does.
Bytes offered;
// Returns a pointer into `offered` itself, so assigning to that vector may leave an earlier
// pointer stale. Any other id gives null and leaves the size unwritten.
uint8_t* provider(int32_t id, int32_t* size) {
  if (id != 55) return nullptr;
  *size = static_cast<int32_t>(offered.size());
  return offered.data();
}

std::vector<std::pair<int32_t, uint64_t>> finished;  // (handle, time)
bool restart = false;
// Takes the time from the platform while the callback runs, so a test sees the moment at which the
// tune ended and not the end of the whole advance. With `restart` set it starts the next tune from
// inside the callback.
void on_midi(int32_t handle, int32_t event) {
  EXPECT_EQ(event, VM_MIDI_EVENT_FINISHED);
  finished.emplace_back(handle, Platform::current().elapsed_ms());
  if (restart) vm_midi_play(55, 1, on_midi);
}

// Writes down starts and stops as text in the order they come, with the file's size standing for
// its bytes.
struct RecordingOutput : MidiOutput {
  void start(int32_t handle, std::span<const uint8_t> smf, int32_t repeats) override {
    calls.push_back("start " + std::to_string(handle) + " " + std::to_string(smf.size()) + " " +
                    std::to_string(repeats));
  }
  void stop(int32_t handle) override { calls.push_back("stop " + std::to_string(handle)); }
  std::vector<std::string> calls;
};

class HostMidi : public ::testing::Test {
 protected:
  HostMidi() {
    offered = format0();
    finished.clear();
    restart = false;
    // The platform member is built before this body runs, so the registration has a current
    // platform to go to.
    vm_reg_res_provider(provider);
  }
  Platform host_{Config{}};
};

TEST_F(HostMidi, OneFinishedCallbackWhenTheRepeatsHavePlayed) {
  // Starting at 100 instead of 0 tells absolute time from time since the start: two plays of 1500
  // ms end at 3100.
  host_.advance(100);
  const int32_t handle = vm_midi_play(55, 2, on_midi);
  ASSERT_GE(handle, 0);
  EXPECT_TRUE(host_.stats().tune_playing);
  EXPECT_EQ(host_.next_due_in_ms(), 3000u);
  // One millisecond short of the end, so nothing may be reported yet.
  host_.advance(2999);
  EXPECT_TRUE(finished.empty());
  // Goes far past the end; the callback must still run at 3100, and once, not once for each
  // repeat.
  host_.advance(10000);
  EXPECT_EQ(finished, (std::vector<std::pair<int32_t, uint64_t>>{{handle, 3100}}));
  EXPECT_FALSE(host_.stats().tune_playing);
  EXPECT_EQ(host_.stats().midi_plays, 1);
}

TEST_F(HostMidi, ACallbackThatRestartsTheTuneLoopsItInVirtualTime) {
  restart = true;
  const int32_t first = vm_midi_play(55, 1, on_midi);
  // One advance has to stop at 1500, 3000 and 4500, since each callback creates the next end. The
  // last restart comes at 4500, making four plays for three finishes.
  host_.advance(4500);
  ASSERT_EQ(finished.size(), 3u);
  EXPECT_EQ(finished[0], std::make_pair(first, uint64_t{1500}));
  EXPECT_EQ(finished[1].second, 3000u);
  EXPECT_EQ(finished[2].second, 4500u);
  EXPECT_NE(finished[1].first, first);
  EXPECT_EQ(host_.stats().midi_plays, 4);
}

TEST_F(HostMidi, StopQueuesNothingAndAnUnknownHandleIsIgnored) {
  RecordingOutput output;
  host_.set_midi_output(&output);
  const int32_t handle = vm_midi_play(55, 1, on_midi);
  vm_midi_stop(handle + 100);
  EXPECT_TRUE(host_.stats().tune_playing);
  host_.advance(500);
  vm_midi_stop(handle);
  host_.advance(10000);
  EXPECT_TRUE(finished.empty());
  EXPECT_FALSE(host_.stats().tune_playing);
  // The stop with the unknown handle is counted as well, though it left the tune playing and does
  // not reach the output.
  EXPECT_EQ(host_.stats().midi_stops, 2);
  // A second play ends the first tune: one tune at a time.
  const int32_t a = vm_midi_play(55, 1, on_midi);
  const int32_t b = vm_midi_play(55, 1, on_midi);
  host_.advance(10000);
  // 500 and 10000 ms have passed when both plays start, so the second ends at 10500 + 1500 =
  // 12000. The first is cut off and never reported.
  EXPECT_EQ(finished, (std::vector<std::pair<int32_t, uint64_t>>{{b, 12000}}));
  const auto size = std::to_string(format0().size());
  // The output is told to stop a replaced tune before the next one starts, and also when a tune
  // reaches its natural end.
  EXPECT_EQ(
      output.calls,
      (std::vector<std::string>{
          "start " + std::to_string(handle) + " " + size + " 1", "stop " + std::to_string(handle),
          "start " + std::to_string(a) + " " + size + " 1", "stop " + std::to_string(a),
          "start " + std::to_string(b) + " " + size + " 1", "stop " + std::to_string(b)}));
}

TEST_F(HostMidi, NoRepeatCountPlaysUntilStoppedAndExitEndsTheTune) {
  ASSERT_GE(vm_midi_play(55, 0, on_midi), 0);
  // A tune without an end has nothing to wait for, so no due time is given.
  EXPECT_EQ(host_.next_due_in_ms(), std::nullopt);
  host_.advance(100000);
  EXPECT_TRUE(host_.stats().tune_playing);
  // Replaces the endless tune with one that would finish after 1500 ms, so the empty list below
  // shows that the exit cancelled a callback that was really due.
  vm_midi_play(55, 1, on_midi);
  vm_exit_app();
  EXPECT_FALSE(host_.stats().tune_playing);
  host_.advance(100000);
  EXPECT_TRUE(finished.empty());
}

TEST_F(HostMidi, UnplayableBytesOrNoProviderGiveANegativeHandle) {
  offered = {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'};
  EXPECT_LT(vm_midi_play(55, 1, on_midi), 0);
  // A well-formed file whose one track ends at tick 0; a tune of no length is refused like
  // unreadable bytes.
  offered = join({header(0, 1, 480), chunk("MTrk", {0x00, 0xff, 0x2f, 0x00})});  // silent
  EXPECT_LT(vm_midi_play(55, 1, on_midi), 0);
  // Playable bytes again, so the next two refusals can come only from the provider.
  offered = format1();
  EXPECT_LT(vm_midi_play(54, 1, on_midi), 0);  // the provider has no such id
  vm_reg_res_provider(nullptr);
  EXPECT_LT(vm_midi_play(55, 1, on_midi), 0);
  EXPECT_EQ(host_.stats().midi_plays, 0);
  EXPECT_FALSE(host_.stats().tune_playing);
}

}  // namespace
}  // namespace vorbix::host
