// SPDX-License-Identifier: Apache-2.0
// Built without coverage instrumentation: the counters' bounds are named
// here, and in an instrumented file the coverage pass would take these names
// as its own and register no counters at all.
#include "tests/fuzz/fresh_process.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The inline 8-bit counters of -fsanitize=fuzzer; the linker defines their bounds.
extern "C" uint8_t __start___sancov_cntrs[] __attribute__((visibility("hidden")));
extern "C" uint8_t __stop___sancov_cntrs[] __attribute__((visibility("hidden")));

namespace vorbix::fuzz {

void in_fresh_process(const std::function<void()>& body) {
  const auto size = static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
  static auto* shared = static_cast<uint8_t*>(
      mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (shared == MAP_FAILED) std::abort();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    body();
    std::memcpy(shared, __start___sancov_cntrs, size);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) std::abort();
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "fuzz: the child process %s %d\n",
                 WIFSIGNALED(status) ? "died of signal" : "exited with",
                 WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    std::abort();
  }
  // The child began with this process's counters, so its own are the total.
  std::memcpy(__start___sancov_cntrs, shared, size);
}

}  // namespace vorbix::fuzz
