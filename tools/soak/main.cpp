// SPDX-License-Identifier: Apache-2.0
// vorbix-soak: random play through the whole game, many streams at once,
// the invariants checked after every event. A stream that fails is left in
// the output folder as a scenario that replays the failure.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/children.h"
#include "host/headless/errors.h"
#include "host/headless/options.h"
#include "host/headless/run.h"
#include "host/kit/temporary_directory.h"
#include "tools/soak/options.h"
#include "tools/soak/stream.h"

namespace {

using vorbix::host::OptionError;
using vorbix::soak::Settings;

struct Outcome {
  uint64_t events = 0;
  uint64_t restarts = 0;
  bool failed = true;
};

struct Running {
  uint32_t seed;
  int pipe;
  // Made and removed here, so it goes also when the stream is ended by a
  // signal.
  std::unique_ptr<vorbix::host::TemporaryDirectory> drive;
};

// The child's report comes through a pipe; a child that died says nothing.
Outcome collect(const Running& child, int status) {
  Outcome outcome;
  vorbix::soak::StreamResult result;
  const bool reported = ::read(child.pipe, &result, sizeof result) == sizeof result;
  ::close(child.pipe);
  if (reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome = {result.events, result.restarts, result.failed};
  } else if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "vorbix-soak: seed %u died of signal %d\n", child.seed, WTERMSIG(status));
  } else if (!reported || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vorbix-soak: seed %u ended with status %d\n", child.seed,
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return outcome;
}

// The child writes this path and replay() reads it back, so both must get it from here.
std::filesystem::path stream_file(const Settings& s, uint32_t seed) {
  return s.out / ("soak-" + std::to_string(seed) + ".scn");
}

// The runner built beside this program, as a path from the current folder
// (where the user stands); its plain name when it is not there.
std::filesystem::path runner_path() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto runner = (self.parent_path() / VORBIX_RUNNER_FROM_SOAK).lexically_normal();
    if (std::filesystem::is_regular_file(runner, error)) {
      return std::filesystem::proximate(runner, error);
    }
  }
  return "vorbix-run";
}

// The command that replays a kept stream, from where the user stands.
std::vector<std::string> replay_command(const Settings& s, uint32_t seed) {
  std::vector<std::string> command = {runner_path().string()};
  if (s.package_named) command.insert(command.end(), {"--package", s.package.string()});
  command.push_back(stream_file(s, seed).string());
  return command;
}

// Runs a failed stream's file through the scenario runner, as a reader of
// the report would, and says whether it fails there too.
void replay(const Settings& s, uint32_t seed) {
  const auto file = stream_file(s, seed);
  if (!std::filesystem::exists(file)) return;
  vorbix::headless::Options options;
  options.session.package = s.package;
  options.scenarios = {file};
  const int status = vorbix::headless::run_all(options);
  std::fprintf(stderr, "vorbix-soak: seed %u: vorbix-run %s %s\n", seed, file.c_str(),
               status == vorbix::headless::kExitFailed ? "fails there too"
                                                       : "does NOT fail: the replay differs");
}

[[noreturn]] void play_child(const Settings& s, uint32_t seed, const std::filesystem::path& drive,
                             int pipe) {
  int code = 0;
  try {
    const auto result = vorbix::soak::play_stream(
        {seed, s.events, s.package, drive, stream_file(s, seed), replay_command(s, seed)});
    if (::write(pipe, &result, sizeof result) != sizeof result) code = 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorbix-soak: seed %u: %s\n", seed, error.what());
    code = 2;
  }
  // _Exit skips exit handlers and static destructors and need not flush stdio, so buffered output
  // is flushed by hand first.
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    vorbix::host::parse_command_line<Settings>(vorbix::soak::option_rows(), args, s, nullptr);
  } catch (const OptionError& error) {
    std::fprintf(stderr, "vorbix-soak: %s\n", error.what());
    return 2;
  }
  if (s.help) {
    std::printf("vorbix-soak [options]\n%s",
                vorbix::host::option_help<Settings>(vorbix::soak::option_rows()).c_str());
    return 0;
  }
  std::filesystem::create_directories(s.out);

  const auto began = std::chrono::steady_clock::now();
  uint64_t events = 0, streams = 0, restarts = 0, failures = 0;
  vorbix::headless::ChildSignals signals;
  std::map<pid_t, Running> running;
  const auto reap_one = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) return;  // a signal came: looked at by the caller
    signals.forget(pid);
    const auto found = running.find(pid);
    if (found == running.end()) return;
    const Running child = std::move(found->second);
    running.erase(found);
    // Streams ended by a signal sent to the soak are no failures of theirs:
    // nothing of them is kept.
    if (signals.received() != 0) {
      ::close(child.pipe);
      std::error_code ignored;
      std::filesystem::remove(stream_file(s, child.seed), ignored);
      return;
    }
    const Outcome outcome = collect(child, status);
    if (outcome.failed) replay(s, child.seed);
    ++streams;
    events += outcome.events;
    restarts += outcome.restarts;
    failures += outcome.failed ? 1 : 0;
  };
  for (uint64_t seed = s.first_seed; seed <= s.last_seed && signals.received() == 0; ++seed) {
    while (static_cast<int>(running.size()) >= s.jobs) reap_one();
    if (signals.received() != 0) break;
    Running child{static_cast<uint32_t>(seed), -1, nullptr};
    try {
      child.drive = std::make_unique<vorbix::host::TemporaryDirectory>("vorbix-soak-");
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "vorbix-soak: %s\n", error.what());
      return 2;
    }
    int ends[2];
    if (::pipe(ends) != 0) {
      std::perror("vorbix-soak: pipe");
      return 2;
    }
    std::fflush(nullptr);
    const pid_t pid = signals.fork_child(&child.drive->path());
    if (pid < 0) {
      std::perror("vorbix-soak: fork");
      return 2;
    }
    if (pid == 0) {
      ::close(ends[0]);
      play_child(s, child.seed, child.drive->path(), ends[1]);
    }
    ::close(ends[1]);
    child.pipe = ends[0];
    running.emplace(pid, std::move(child));
  }
  while (!running.empty()) reap_one();
  // Every stream's drive is gone: end as the signal would have ended the soak.
  signals.end_if_signalled();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "vorbix-soak: %llu streams, %llu events, %llu restarts after the game ended, %llu "
      "failed; %.1f s, %.0f events/s\n",
      static_cast<unsigned long long>(streams), static_cast<unsigned long long>(events),
      static_cast<unsigned long long>(restarts), static_cast<unsigned long long>(failures), seconds,
      seconds > 0 ? static_cast<double>(events) / seconds : 0.0);
  return failures == 0 ? 0 : 1;
}
