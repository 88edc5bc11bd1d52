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

// Where a log line is written from. Its call formats one line in a fixed
// 260-byte buffer (a longer line is cut) and hands it to vm_app_log.
struct VorbixLogAt {
  const char* file;
  int32_t line;
  void operator()(int32_t level, const char* format, ...) const
      __attribute__((format(printf, 3, 4)));
};

// VORBIX_LOG(level, format, ...). Not a function-like macro: the __LINE__ of
// one that spans lines is its first line to GCC and its last to clang, so
// the page's log would name other lines than the desktop's. Here __LINE__
// stands where the name does, the call's first line with either.
#define VORBIX_LOG (VorbixLogAt{__FILE__, __LINE__})

#endif  // VORBIX_CONTROLS_VORBIX_LOG_H
