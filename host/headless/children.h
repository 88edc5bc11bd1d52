// SPDX-License-Identifier: Apache-2.0
// Child processes that never outlive the tool that started them.
//
// A tool that runs its work in children (vorbix-run, one per scenario;
// vorbix-soak, one per stream) keeps a ChildSignals while they run: SIGTERM,
// SIGINT or SIGHUP sent to the tool alone (not its process group) is passed
// on to every child, so each ends, and the tool then removes what it made
// for them and ends of the same signal. A child also asks the kernel for its
// death when the tool dies, so even a tool killed with SIGKILL leaves no
// child running, nor the folder the tool made for it. One may live inside another (the soak replays
// a failed stream through the runner): the outermost one decides the ending.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace vorbix::headless {

class ChildSignals {
 public:
  ChildSignals();
  ~ChildSignals();
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;

  // Like fork(2). In the child the signals act as before and the child is
  // sent SIGKILL when this process ends, or, given the `folder` this
  // process made for it (a folder of files only), SIGTERM, on which the
  // child removes the folder before it ends. In this process the child is
  // passed every signal from now until forget(pid), which follows its reap.
  pid_t fork_child(const std::filesystem::path* folder = nullptr);
  void forget(pid_t child);

  // The signal that came (the last of them), 0 when none.
  int received() const;
  // When a signal came: ends this process of it, as it would have ended
  // had nothing caught it. Call once the children are reaped and what they
  // used is removed.
  void end_if_signalled() const;
};

}  // namespace vorbix::headless
