#include "controls/vorbix_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/vm.h"

namespace {

const int32_t LOG_LINE_BYTES = 260;
// Room kept for the CR LF that ends every line, even a cut one.
const int32_t LINE_END_BYTES = 2;

const char* base_name(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

// snprintf reports what it would have written; clamp to what the buffer took.
int32_t advance(int32_t used, int written, int32_t room) {
  if (written < 0) return used;
  return (written >= room) ? used + room - 1 : used + written;
}

}  // namespace

void VorbixLogAt::operator()(int32_t level, const char* format, ...) const {
  char buffer[LOG_LINE_BYTES];
  const int32_t text_room = LOG_LINE_BYTES - LINE_END_BYTES;
  vm_time_t now;
  memset(&now, 0, sizeof now);
  vm_get_time(&now);

  // The stamp is kept exactly as log readers expect it, including the zero
  // flags beside precisions that the compiler calls redundant.
  int32_t used = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  used = advance(
      used,
      snprintf(buffer, text_room, "%d-%02.2d-%02.2d %02.2d:%02.2d:%02.2d\t%d\t%s:%d\t",
               static_cast<int>(now.year), static_cast<int>(now.mon), static_cast<int>(now.day),
               static_cast<int>(now.hour), static_cast<int>(now.min), static_cast<int>(now.sec),
               static_cast<int>(level), base_name(file), static_cast<int>(line)),
      text_room);
#pragma GCC diagnostic pop
  va_list args;
  va_start(args, format);
  used = advance(used, vsnprintf(buffer + used, text_room - used, format, args), text_room - used);
  va_end(args);
  buffer[used] = '\r';
  buffer[used + 1] = '\n';
  buffer[used + 2] = '\0';
  vm_app_log(buffer);
}
