// SPDX-License-Identifier: Apache-2.0
// The game's debug log lines, shared by the shell, the controls and the text
// panel: date and time, level, source file and line, then the text, written
// through the platform log.
#ifndef VORBIX_CONTROLS_VORBIX_LOG_H
#define VORBIX_CONTROLS_VORBIX_LOG_H

#include <cstdint>

enum {
  VORBIX_LOG_ERROR = 2,  // settings-file failures
  VORBIX_LOG_INFO = 4,   // successful font loads
  VORBIX_LOG_TRACE = 5,  // entry and exit traces
};

// Formats one line in a fixed 260-byte buffer (a longer line is cut) and
// hands it to vm_app_log.
void vorbix_log(const char* file, int32_t line, int32_t level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define VORBIX_LOG(level, ...) vorbix_log(__FILE__, __LINE__, (level), __VA_ARGS__)

#endif  // VORBIX_CONTROLS_VORBIX_LOG_H
