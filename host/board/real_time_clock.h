// SPDX-License-Identifier: Apache-2.0
// The PL031 real-time clock: seconds since 1970 (UTC), which the board reads
// once at start-up for the date the game sees at elapsed 0.
#pragma once

#include "host/platform/date_time.h"

namespace vorbix::board {

host::DateTime read_real_time_clock();

}  // namespace vorbix::board
