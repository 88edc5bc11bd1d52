/*
 * Carries out file operations, the command line and the end of a run by trapping to the debugger
 * host. Each function packs its arguments into an array of 32-bit words and hands the array's
 * address to call(), which raises the trap and returns the host's answer. The file functions turn
 * a refusal into -1 through failed(), which asks the host for its errno, so no other host call may
 * come between the two.
 */
#include "host/board/semihosting.h"

#include <cerrno>
#include <cstring>

namespace vorbix::board::semihosting {
namespace {

enum Operation : uint32_t {
  kOpen = 0x01,
  kClose = 0x02,
  kWrite = 0x05,
  kRead = 0x06,
  kSeek = 0x0A,
  kLength = 0x0C,
  kRemove = 0x0E,
  kRename = 0x0F,
  kErrno = 0x13,
  kCommandLine = 0x15,
  kExitExtended = 0x20,
};
constexpr uint32_t kApplicationExit = 0x20026;

// The operation goes in r0 and the address of the argument words in r1; the answer comes back in
// r0. The memory clobber makes the compiler store the words before the trap and reload buffers the
// host has filled.
long call(uint32_t operation, const void* arguments) {
  register uint32_t r0 asm("r0") = operation;
  register const void* r1 asm("r1") = arguments;
  asm volatile("svc 0x123456" : "+r"(r0) : "r"(r1) : "memory");
  return static_cast<long>(r0);
}

long failed() {
  errno = static_cast<int>(call(kErrno, nullptr));
  return -1;
}

}  // namespace

int open(const char* path, Mode mode) {
  const uint32_t args[] = {reinterpret_cast<uint32_t>(path), static_cast<uint32_t>(mode),
                           std::strlen(path)};
  const long handle = call(kOpen, args);
  return handle < 0 ? static_cast<int>(failed()) : static_cast<int>(handle);
}

int close(int handle) {
  const uint32_t args[] = {static_cast<uint32_t>(handle)};
  return call(kClose, args) == 0 ? 0 : static_cast<int>(failed());
}

// Both answer the bytes NOT moved.
long read(int handle, void* data, std::size_t size) {
  const uint32_t args[] = {static_cast<uint32_t>(handle), reinterpret_cast<uint32_t>(data), size};
  const long left = call(kRead, args);
  // With size 100 and 30 left this answers 70. At the end of the file all 100 are left and it
  // answers 0, not an error.
  return left < 0 || static_cast<std::size_t>(left) > size ? failed()
                                                           : static_cast<long>(size) - left;
}

long write(int handle, const void* data, std::size_t size) {
  const uint32_t args[] = {static_cast<uint32_t>(handle), reinterpret_cast<uint32_t>(data), size};
  const long left = call(kWrite, args);
  if (left < 0 || static_cast<std::size_t>(left) > size) return failed();
  // A short write is how the host says the disk took no more.
  if (left > 0 && static_cast<std::size_t>(left) == size) return failed();
  return static_cast<long>(size) - left;
}

int seek(int handle, long position) {
  const uint32_t args[] = {static_cast<uint32_t>(handle), static_cast<uint32_t>(position)};
  return call(kSeek, args) == 0 ? 0 : static_cast<int>(failed());
}

long length(int handle) {
  const uint32_t args[] = {static_cast<uint32_t>(handle)};
  const long size = call(kLength, args);
  return size < 0 ? failed() : size;
}

int remove(const char* path) {
  const uint32_t args[] = {reinterpret_cast<uint32_t>(path), std::strlen(path)};
  return call(kRemove, args) == 0 ? 0 : static_cast<int>(failed());
}

int rename(const char* from, const char* to) {
  const uint32_t args[] = {reinterpret_cast<uint32_t>(from), std::strlen(from),
                           reinterpret_cast<uint32_t>(to), std::strlen(to)};
  return call(kRename, args) == 0 ? 0 : static_cast<int>(failed());
}

const char* command_line() {
  static char text[512];
  // Not const, since the host writes the text's length back into the second word.
  uint32_t args[] = {reinterpret_cast<uint32_t>(text), sizeof text};
  if (call(kCommandLine, args) != 0) text[0] = '\0';
  return text;
}

void exit(int status) {
  const uint32_t args[] = {kApplicationExit, static_cast<uint32_t>(status)};
  call(kExitExtended, args);
  // Keeps the noreturn promise should the trap come back.
  for (;;) {
  }
}

}  // namespace vorbix::board::semihosting
