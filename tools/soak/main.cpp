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
#include <string>
#include <vector>

#include "host/headless/errors.h"
#include "host/headless/options.h"
#include "host/headless/run.h"
#include "host/kit/option_table.h"
#include "tools/soak/stream.h"

namespace {

using vorbix::host::Option;
using vorbix::host::OptionError;

struct Settings {
  uint32_t first_seed = 1;
  uint32_t last_seed = 4;
  uint64_t events = 10'000;
  int jobs = 1;
  std::filesystem::path out = "out/soak";
  std::filesystem::path package = vorbix::headless::default_package();
  bool help = false;
};

void set_seeds(Settings& s, const std::string& value) {
  const auto dots = value.find("..");
  const std::string first = value.substr(0, dots);
  const std::string last = dots == std::string::npos ? first : value.substr(dots + 2);
  s.first_seed = static_cast<uint32_t>(vorbix::host::int_value(first, 0, UINT32_MAX));
  s.last_seed = static_cast<uint32_t>(vorbix::host::int_value(last, s.first_seed, UINT32_MAX));
}

const Option<Settings> kOptions[] = {
    {"--seeds", "FIRST..LAST", "the streams' seeds, one stream each (default 1..4; or one seed)",
     set_seeds},
    {"--events", "N", "random events per stream (default 10000)",
     [](Settings& s, const std::string& v) {
       s.events = static_cast<uint64_t>(vorbix::host::int_value(v, 1, INT64_MAX));
     }},
    {"--jobs", "N", "streams played at once, each in a process of its own (default 1)",
     [](Settings& s, const std::string& v) {
       s.jobs = static_cast<int>(vorbix::host::int_value(v, 1, 256));
     }},
    {"--out", "DIR", "where a failing stream is written as SEED.scn (default out/soak)",
     [](Settings& s, const std::string& v) { s.out = v; }},
    {"--package", "FILE", "the game's package (default: the build's)",
     [](Settings& s, const std::string& v) { s.package = v; }},
    {"--help", nullptr, "prints this", [](Settings& s, const std::string&) { s.help = true; },
     "-h"},
};

struct Outcome {
  uint64_t events = 0;
  bool exited = false;
  bool failed = true;
};

struct Running {
  uint32_t seed;
  int pipe;
};

// The child's report comes through a pipe; a child that died says nothing.
Outcome collect(const Running& child, int status) {
  Outcome outcome;
  vorbix::soak::StreamResult result;
  const bool reported = ::read(child.pipe, &result, sizeof result) == sizeof result;
  ::close(child.pipe);
  if (reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome = {result.events, result.exited, result.failed};
  } else if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "vorbix-soak: seed %u died of signal %d\n", child.seed, WTERMSIG(status));
  } else if (!reported || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vorbix-soak: seed %u ended with status %d\n", child.seed,
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return outcome;
}

std::filesystem::path stream_file(const Settings& s, uint32_t seed) {
  return s.out / ("soak-" + std::to_string(seed) + ".scn");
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

[[noreturn]] void play_child(const Settings& s, uint32_t seed, int pipe) {
  int code = 0;
  try {
    const auto scenario = stream_file(s, seed);
    const auto result = vorbix::soak::play_stream(seed, s.events, s.package, scenario);
    if (::write(pipe, &result, sizeof result) != sizeof result) code = 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorbix-soak: seed %u: %s\n", seed, error.what());
    code = 2;
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    vorbix::host::parse_command_line<Settings>(kOptions, args, s, nullptr);
  } catch (const OptionError& error) {
    std::fprintf(stderr, "vorbix-soak: %s\n", error.what());
    return 2;
  }
  if (s.help) {
    std::printf("vorbix-soak [options]\n%s", vorbix::host::option_help<Settings>(kOptions).c_str());
    return 0;
  }
  std::filesystem::create_directories(s.out);

  const auto began = std::chrono::steady_clock::now();
  uint64_t events = 0, streams = 0, exits = 0, failures = 0;
  std::map<pid_t, Running> running;
  const auto reap_one = [&] {
    int status = 0;
    const pid_t pid = ::wait(&status);
    if (pid < 0) return;
    const Running child = running.at(pid);
    running.erase(pid);
    const Outcome outcome = collect(child, status);
    if (outcome.failed) replay(s, child.seed);
    ++streams;
    events += outcome.events;
    exits += outcome.exited ? 1 : 0;
    failures += outcome.failed ? 1 : 0;
  };
  for (uint64_t seed = s.first_seed; seed <= s.last_seed; ++seed) {
    while (static_cast<int>(running.size()) >= s.jobs) reap_one();
    int ends[2];
    if (::pipe(ends) != 0) {
      std::perror("vorbix-soak: pipe");
      return 2;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("vorbix-soak: fork");
      return 2;
    }
    if (pid == 0) {
      ::close(ends[0]);
      play_child(s, static_cast<uint32_t>(seed), ends[1]);
    }
    ::close(ends[1]);
    running[pid] = Running{static_cast<uint32_t>(seed), ends[0]};
  }
  while (!running.empty()) reap_one();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "vorbix-soak: %llu streams, %llu events, %llu ended by the game, %llu failed; %.1f s, "
      "%.0f events/s\n",
      static_cast<unsigned long long>(streams), static_cast<unsigned long long>(events),
      static_cast<unsigned long long>(exits), static_cast<unsigned long long>(failures), seconds,
      seconds > 0 ? static_cast<double>(events) / seconds : 0.0);
  return failures == 0 ? 0 : 1;
}
