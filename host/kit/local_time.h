// SPDX-License-Identifier: Apache-2.0
// The machine's local date and time now: where a front end's phone clock
// starts when no --time says otherwise. The only reader of the wall clock's
// date in the host; headless runs never call it.
#pragma once

#include "host/platform/date_time.h"

namespace vorbix::host {

DateTime local_time_now();

}  // namespace vorbix::host
