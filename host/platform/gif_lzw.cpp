#include "host/platform/gif_lzw.h"

#include <cstdint>

namespace vorbix::host {
namespace {

constexpr int kMaxBits = 12;
constexpr uint32_t kCodes = 1u << kMaxBits;

// The codes as a bit stream that runs on from one sub-block into the next.
// A byte is taken only when a code needs it, so data that ends right after
// the last code the image needs is whole.
class Bits {
 public:
  explicit Bits(std::span<const uint8_t> blocks)
      : at_(blocks.data()), block_end_(at_), end_(blocks.data() + blocks.size()) {}

  bool read(int width, uint32_t& code) {
    while (held_ < width) {
      if (at_ == block_end_ && !next_block()) return false;
      bits_ |= static_cast<uint32_t>(*at_++) << held_;
      held_ += 8;
    }
    code = bits_ & ((1u << width) - 1);
    bits_ >>= width;
    held_ -= width;
    return true;
  }

 private:
  bool next_block() {
    if (at_ == end_ || *at_ == 0 || end_ - at_ - 1 < *at_) return false;
    block_end_ = at_ + 1 + *at_;
    ++at_;
    return true;
  }

  const uint8_t* at_;
  const uint8_t* block_end_;
  const uint8_t* end_;
  uint32_t bits_ = 0;
  int held_ = 0;
};

}  // namespace

GifLzw::GifLzw() : strings_(kCodes), length_(kCodes) {}

bool GifLzw::decode(std::span<const uint8_t> data, uint8_t* out, std::size_t count) {
  if (data.empty() || data[0] > 8) return false;
  const int min_bits = data[0];
  const uint32_t clear = 1u << min_bits, end = clear + 1;
  // Locals, not members: the index stores may alias any memory, and would
  // make the compiler reload the tables after every one.
  uint32_t* const strings = strings_.data();
  uint16_t* const length = length_.data();
  for (uint32_t c = 0; c < clear; ++c) {
    strings[c] = c | c << 8;
    length[c] = 1;
  }
  Bits bits(data.subspan(1));
  // The code width grows when `running`, which counts codes as the format's
  // reference decoder does, passes `limit`; at 12 bits it stays, until a
  // clear code.
  int width = min_bits + 1;
  uint32_t running = end + 1, limit = 1u << width;
  uint32_t next = end + 1;     // the code the next string gets
  uint32_t previous = kCodes;  // none since the last clear
  uint8_t* to = out;
  uint8_t* const last = out + count;
  while (to != last) {
    uint32_t code = 0;
    if (!bits.read(width, code)) return false;
    if (++running > limit) {
      if (width < kMaxBits) {
        limit <<= 1;
        ++width;
      } else {
        limit = UINT32_MAX;
      }
    }
    if (code >= clear) {
      if (code == clear) {
        width = min_bits + 1;
        running = end + 1;
        limit = 1u << width;
        next = end + 1;
        previous = kCodes;
        continue;
      }
      // Past the end code a string's, known or (one past them) being
      // defined; never the first after a clear.
      if (code == end || code > next || previous == kCodes) return false;
    } else if (previous == kCodes) {
      *to++ = static_cast<uint8_t>(code);
      previous = code;
      continue;
    }
    if (next < kCodes) {
      // The previous string and the first index of this one, which for the
      // code being defined right now is the previous string's own first.
      const uint32_t first = strings[previous] & 0xFF00;
      strings[next] =
          (strings[code == next ? previous : code] >> 8 & 0xFF) | first | previous << 16;
      length[next] = static_cast<uint16_t>(length[previous] + 1);
      ++next;
    }
    previous = code;
    if (code < clear) {
      *to++ = static_cast<uint8_t>(code);
      continue;
    }
    // Written from its last index back; only what fits the image.
    std::size_t n = length[code];
    for (; n > static_cast<std::size_t>(last - to); --n) code = strings[code] >> 16;
    uint8_t* at = to + n;
    to = at;
    do {
      const uint32_t entry = strings[code];
      *--at = static_cast<uint8_t>(entry);
      code = entry >> 16;
    } while (--n != 0);
  }
  return true;
}

}  // namespace vorbix::host
