#include "host/headless/children.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

namespace vorbix::headless {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// At most this many children at once (vorbix-soak --jobs is at most 256).
constexpr int kMaxChildren = 256;

// Read and written by the handler, so only sig_atomic_t.
volatile sig_atomic_t children[kMaxChildren];
volatile sig_atomic_t received_signal = 0;
struct sigaction saved[sizeof kSignals / sizeof kSignals[0]];

void pass_on(int signal) {
  received_signal = signal;
  for (int i = 0; i < kMaxChildren; ++i) {
    if (children[i] > 0) ::kill(static_cast<pid_t>(children[i]), signal);
  }
}

void restore_signals() {
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    ::sigaction(kSignals[i], &saved[i], nullptr);
  }
}

// Blocks the signals for the life of the object, so the handler never sees
// a half-updated table.
class Blocked {
 public:
  Blocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals) sigaddset(&set, signal);
    ::sigprocmask(SIG_BLOCK, &set, &before_);
  }
  ~Blocked() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  Blocked(const Blocked&) = delete;
  Blocked& operator=(const Blocked&) = delete;

 private:
  sigset_t before_;
};

// ChildSignals alive now: only the outermost installs and ends.
int depth = 0;

}  // namespace

ChildSignals::ChildSignals() {
  if (++depth > 1) return;
  struct sigaction action {};
  action.sa_handler = pass_on;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  // No SA_RESTART: a wait for a child returns EINTR and looks again.
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    ::sigaction(kSignals[i], nullptr, &saved[i]);
    // An ignored signal (SIGHUP under nohup) stays ignored, for the children too.
    if (saved[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
  }
}

ChildSignals::~ChildSignals() {
  if (--depth == 0) restore_signals();
}

pid_t ChildSignals::fork_child() {
  const Blocked blocked;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    restore_signals();
    // If the parent is already gone, the request came too late to fire.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) _exit(2);
    // A signal that came before the fork is the child's too.
    if (received_signal != 0) ::raise(received_signal);
    return 0;
  }
  if (child > 0) {
    for (auto& slot : children) {
      if (slot == 0) {
        slot = child;
        break;
      }
    }
    if (received_signal != 0) ::kill(child, received_signal);
  }
  return child;
}

void ChildSignals::forget(pid_t child) {
  const Blocked blocked;
  for (auto& slot : children) {
    if (slot == child) slot = 0;
  }
}

int ChildSignals::received() const {
  return received_signal;
}

void ChildSignals::end_if_signalled() const {
  const int signal = received_signal;
  if (signal == 0 || depth > 1) return;
  std::fflush(nullptr);
  restore_signals();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace vorbix::headless
