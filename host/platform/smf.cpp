/*
 * Checks a Standard MIDI File and works out how long it plays, without making any sound. parse_smf
 * reads the header and passes each track chunk to walk_track, which returns the track's length in
 * ticks and adds its tempo changes to one shared list. Only when every track has been walked can
 * ticks_to_ms turn the longest length into milliseconds, since a change found in one track applies
 * to the whole tune. Malformed data met on the way throws SmfError.
 */
#include "host/platform/smf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/platform/wide_math.h"

namespace vorbix::host {
namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note: 120 bpm

struct TempoChange {
  uint64_t tick;
  uint32_t tempo;
};

// A cursor over borrowed bytes, which must outlive it. Reads go through need() first, so running
// off the end throws an error naming the part being read.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, std::string what)
      : bytes_(bytes), what_(std::move(what)) {}

  bool at_end() const { return pos_ == bytes_.size(); }
  std::size_t left() const { return bytes_.size() - pos_; }
  uint8_t peek() const {
    need(1);
    return bytes_[pos_];
  }
  uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }
  uint32_t be(int count) {
    need(count);
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes_[pos_++];
    return value;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  uint32_t vlq() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t byte = u8();
      // Seven bits a byte, high part first: 0x81 0x48 gives 1 * 128 + 72 = 200.
      value = value << 7 | (byte & 0x7f);
      if (!(byte & 0x80)) return value;
    }
    throw SmfError(what_ + ": variable-length number longer than four bytes");
  }
  std::span<const uint8_t> take(std::size_t count) {
    need(count);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  void need(std::size_t count) const {
    // Comparing with what is left, rather than adding to pos_, cannot overflow for a huge count.
    if (count > left()) throw SmfError(what_ + ": cut off by the end of the data");
  }
  std::span<const uint8_t> bytes_;
  std::string what_;
  std::size_t pos_ = 0;
};

int channel_data_bytes(uint8_t status) {
  const uint8_t kind = status & 0xf0;
  // Program change and channel pressure carry one data byte, the other channel messages two.
  return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

// The track's length in ticks; its tempo changes are added to `tempo`.
uint64_t walk_track(std::span<const uint8_t> chunk, int number, std::vector<TempoChange>& tempo) {
  const std::string what = "track " + std::to_string(number);
  Reader in(chunk, what);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (!in.at_end()) {
    tick += in.vlq();
    // Only peeked at: under running status this is already the first data byte and must stay for
    // the loop below.
    uint8_t status = in.peek();
    if (status & 0x80) {
      in.u8();
    } else if (running) {
      status = running;
    } else {
      throw SmfError(what + ": data byte without a status (no running status)");
    }
    if (status == 0xff) {
      // Meta and system exclusive events cancel running status, so the next event needs its own
      // status byte.
      running = 0;
      const uint8_t type = in.u8();
      const auto data = in.take(in.vlq());
      if (type == 0x2f) return tick;  // end of track
      if (type == 0x51) {
        if (data.size() != 3) throw SmfError(what + ": tempo event of the wrong length");
        // Big-endian, so 07 A1 20 gives 500000.
        const uint32_t value = uint32_t{data[0]} << 16 | uint32_t{data[1]} << 8 | data[2];
        if (value == 0) throw SmfError(what + ": tempo of zero");
        tempo.push_back({tick, value});
      }
    } else if (status == 0xf0 || status == 0xf7) {
      running = 0;
      in.take(in.vlq());
    } else if (status >= 0xf0) {
      throw SmfError(what + ": system message " + std::to_string(status) + " inside a file");
    } else {
      running = status;
      for (int i = channel_data_bytes(status); i > 0; --i) {
        if (in.u8() & 0x80) throw SmfError(what + ": status byte where a data byte belongs");
      }
    }
  }
  // Many writers leave out the end-of-track event; the chunk's end ends it.
  return tick;
}

uint64_t ticks_to_ms(uint64_t length, std::vector<TempoChange>& tempo, uint16_t division) {
  if (division & 0x8000) {
    // Time code: frames a second times ticks a frame; tempo does not apply.
    const int fps = -static_cast<int8_t>(division >> 8);
    // Division 0xE728 has the high byte -25 and the low byte 40: 25 * 40 = 1000 ticks a second, so
    // 1000 ticks last 1000 ms.
    const int per_frame = division & 0xff;
    if (fps <= 0 || per_frame == 0) throw SmfError("header: bad time-code division");
    const Wide us = wide_multiply(length, 1000000);
    return saturated(
        wide_divide(wide_add(wide_divide(us, static_cast<uint64_t>(fps * per_frame)), 500), 1000));
  }
  if (division == 0) throw SmfError("header: zero ticks a quarter note");
  // Changes arrive track by track and must be merged by time. Stability keeps the order found for
  // equal ticks, so the last one found takes effect.
  std::stable_sort(tempo.begin(), tempo.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  // Tempo times ticks, summed per segment: exact, divided once at the end.
  Wide scaled;
  uint64_t tick = 0;
  uint32_t current = kDefaultTempo;
  for (const auto& change : tempo) {
    // A change at or after the end affects nothing, and stopping here keeps `length - tick` from
    // wrapping below zero.
    if (change.tick >= length) break;
    scaled = wide_add(scaled, wide_multiply(change.tick - tick, current));
    tick = change.tick;
    current = change.tempo;
  }
  scaled = wide_add(scaled, wide_multiply(length - tick, current));
  // Adding 500 rounds to the nearest millisecond. With division 480, 480 ticks at 500000 and 480
  // at 250000 sum to 360000000, which is 750000 microseconds or 750 ms.
  return saturated(wide_divide(wide_add(wide_divide(scaled, division), 500), 1000));
}

}  // namespace

SmfInfo parse_smf(std::span<const uint8_t> bytes) {
  Reader in(bytes, "header");
  if (bytes.size() < 14 || in.be(4) != 0x4d546864) throw SmfError("not a MIDI file (no MThd)");
  const uint32_t header_length = in.be(4);
  if (header_length < 6) throw SmfError("header: shorter than six bytes");
  SmfInfo info;
  info.format = static_cast<int>(in.be(2));
  info.tracks = static_cast<int>(in.be(2));
  const auto division = static_cast<uint16_t>(in.be(2));
  // A longer header is allowed; its extra bytes are skipped so that the next read starts at a
  // chunk.
  in.take(header_length - 6);
  if (info.format > 1)
    throw SmfError("header: format " + std::to_string(info.format) + " is not played");
  if (info.tracks == 0) throw SmfError("header: no tracks");
  if (info.format == 0 && info.tracks != 1) throw SmfError("header: format 0 with several tracks");

  std::vector<TempoChange> tempo;
  int found = 0;
  // Only track chunks count towards the header's number, and whatever follows the last of them is
  // not read.
  while (found < info.tracks) {
    if (in.left() < 8) {
      throw SmfError("track " + std::to_string(found + 1) + " of " + std::to_string(info.tracks) +
                     " missing");
    }
    const uint32_t type = in.be(4);
    const uint32_t length = in.be(4);
    if (length > in.left()) {
      throw SmfError("track " + std::to_string(found + 1) +
                     ": chunk runs past the end of the file");
    }
    const auto chunk = in.take(length);
    if (type != 0x4d54726b) continue;  // chunks of other kinds are skipped, as the format says
    ++found;
    // Tracks sound together, so the longest one sets the length, not their sum.
    info.length_ticks = std::max(info.length_ticks, walk_track(chunk, found, tempo));
  }
  info.duration_ms = ticks_to_ms(info.length_ticks, tempo, division);
  return info;
}

}  // namespace vorbix::host
