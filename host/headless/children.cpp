#include "host/headless/children.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

namespace {

// The child's folder to remove should it have to end on its own, opened.
int own_folder = -1;
char own_folder_path[4096];

// Removes the child's folder (its files only: a drive holds no folders) with
// calls a signal handler may make, then ends of the signal.
void remove_own_folder_and_end(int signal) {
  if (own_folder >= 0) {
    char entries[4096];
    for (long count;
         (count = ::syscall(SYS_getdents64, own_folder, entries, sizeof entries)) > 0;) {
      for (long at = 0; at < count;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        ::unlinkat(own_folder, entry->d_name, 0);  // "." and ".." refuse, harmlessly
        at += entry->d_reclen;
      }
    }
    ::rmdir(own_folder_path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

pid_t ChildSignals::fork_child(const std::filesystem::path* folder) {
  const Blocked blocked;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    restore_signals();
    // A child with a folder of the parent's to remove is told of the
    // parent's death with SIGTERM, which it handles by removing the folder;
    // any other is killed outright.
    int death = SIGKILL;
    if (folder && folder->native().size() < sizeof own_folder_path) {
      own_folder = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      std::strcpy(own_folder_path, folder->c_str());
      struct sigaction action {};
      action.sa_handler = remove_own_folder_and_end;
      ::sigaction(SIGTERM, &action, nullptr);
      death = SIGTERM;
    }
    // If the parent is already gone, the request came too late to fire.
    if (::prctl(PR_SET_PDEATHSIG, death) != 0 || ::getppid() != parent) _exit(2);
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
