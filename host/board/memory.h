// SPDX-License-Identifier: Apache-2.0
// Where the firmware's RAM goes, for the high-water marks printed at the end
// of a run: the C heap (everything malloc and new hand out, the game's heap
// and the package included) and the supervisor stack.
#pragma once

#include <cstddef>

namespace vorbix::host {
class Arena;
}

namespace vorbix::board {

// Where malloc and new take their blocks (c_heap.cpp).
host::Arena& c_heap();
// How far into its room the C heap has ever reached, in bytes.
std::size_t c_heap_peak();
// The deepest the stack has reached, from the paint start-up left on it.
std::size_t stack_peak();
std::size_t stack_size();
// RAM from the image's end to the end of RAM, where the C heap grows.
std::size_t c_heap_room();
// The image's bytes in RAM (code, constant data, data, zero-filled data),
// from where QEMU loads it to where the C heap begins.
std::size_t image_size();
// RAM below the image: the vectors and the stacks.
std::size_t low_memory_size();

}  // namespace vorbix::board
