#include "host/headless/run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "host/headless/children.h"
#include "host/headless/commands.h"
#include "host/headless/invariants.h"
#include "host/headless/scenario.h"
#include "host/kit/session.h"
#include "host/kit/temporary_directory.h"
#include "platform/vm.h"

namespace vorbix::headless {

namespace {

namespace fs = std::filesystem;

// Appends to a --log or --trace file that run_all emptied before the first
// scenario, so several scenarios add up to one file.
std::unique_ptr<std::ofstream> open_append(const std::optional<fs::path>& file) {
  // A null pointer means the option was not given, and the callbacks in run_steps test for that.
  if (!file) return nullptr;
  auto out = std::make_unique<std::ofstream>(*file, std::ios::binary | std::ios::app);
  if (!*out) throw BadScenario(file->string() + ": cannot write");
  return out;
}

int run_steps(const Options& options, const fs::path& file) {
  const std::vector<Step> steps = compile_scenario(file);

  std::optional<host::TemporaryDirectory> temporary;
  if (!options.session.drive) {
    try {
      temporary.emplace("vorbix-drive-");
    } catch (const std::runtime_error& e) {
      throw BadScenario(e.what());
    }
  }
  const auto log_file = open_append(options.session.log);
  const auto trace_file = open_append(options.session.trace);

  std::vector<std::string> log_lines;
  host::Config config =
      session_config(options, options.session.drive ? *options.session.drive : temporary->path());
  config.entry_point = vm_main;
  config.log = [&log_lines, &log_file](std::string_view line) {
    log_lines.emplace_back(line);
    if (log_file) log_file->write(line.data(), static_cast<std::streamsize>(line.size())).flush();
  };
  if (trace_file) {
    config.trace = [&trace_file](std::string_view line) {
      host::write_trace_line(*trace_file, line);
    };
  }

  std::optional<host::Platform> platform;
  try {
    platform.emplace(config);
  } catch (const std::exception& e) {
    throw BadScenario(std::string("cannot start the host: ") + e.what());
  }
  RunContext run{*platform, options, {}, {}, log_lines};
  // A fresh game is a fresh session: nothing held, the pen up.
  std::optional<host::Session> session;
  auto remake = platform_remaker(platform, config);
  run.remake_platform = [&] {
    remake();
    if (options.player_rules) run.session = &session.emplace(*platform);
  };
  if (options.player_rules) run.session = &session.emplace(*platform);
  for (const Step& step : steps) {
    run.where = step.where;
    step.action(run);
  }
  if (run.heap_mark) {
    const std::string leaks = live_since(*platform, run.heap_mark->last);
    if (!leaks.empty()) {
      std::fprintf(stderr, "vorbix-run: %s: live at the end, made since the heap-mark:\n%s",
                   file.c_str(), leaks.c_str());
    }
  }
  return kExitPassed;
}

}  // namespace

// The handlers are tried in order, so the two specific types must stand before std::exception. Any
// other standard exception that escapes a step counts as a failure, not as a bad scenario.
int run_scenario(const Options& options, const fs::path& file) {
  try {
    return run_steps(options, file);
  } catch (const BadScenario& e) {
    std::fprintf(stderr, "vorbix-run: error: %s\n", e.what());
    return kExitBad;
  } catch (const ExpectationFailed& e) {
    std::fprintf(stderr, "vorbix-run: FAILED %s\n", e.what());
    return kExitFailed;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorbix-run: FAILED %s: %s\n", file.c_str(), e.what());
    return kExitFailed;
  }
}

int run_all(const Options& options) {
  for (const auto& file : {options.session.log, options.session.trace}) {
    if (file && !std::ofstream(*file, std::ios::binary | std::ios::trunc)) {
      std::fprintf(stderr, "vorbix-run: %s: cannot write\n", file->c_str());
      return kExitBad;
    }
  }
#ifdef __EMSCRIPTEN__
  // No fork under node: the process itself is the fresh one, so it takes
  // exactly one file.
  if (options.scenarios.size() != 1) {
    std::fprintf(stderr, "vorbix-run: this build runs one scenario file per call\n");
    return kExitBad;
  }
  return run_scenario(options, options.scenarios.front());
#else
  int worst = kExitPassed;
  ChildSignals signals;
  for (const fs::path& file : options.scenarios) {
    // The child's temporary drive is made and removed here, so it goes
    // also when the child is ended by a signal.
    Options child_options = options;
    std::optional<host::TemporaryDirectory> drive;
    if (!options.session.drive) {
      try {
        drive.emplace("vorbix-drive-");
      } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "vorbix-run: error: %s\n", e.what());
        worst = kExitBad;
        continue;
      }
      child_options.session.drive = drive->path();
    }
    std::fflush(nullptr);  // the child must not print the parent's buffered output again
    const pid_t child = signals.fork_child(drive ? &drive->path() : nullptr);
    if (child < 0) {
      std::perror("vorbix-run: fork");
      return kExitBad;
    }
    if (child == 0) std::exit(run_scenario(child_options, file));

    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) {
        std::perror("vorbix-run: waitpid");
        return kExitBad;
      }
    }
    signals.forget(child);
    if (signals.received() != 0) break;
    int result = kExitFailed;
    if (WIFEXITED(status)) {
      result = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      std::fprintf(stderr, "vorbix-run: FAILED %s: the run died of signal %d\n", file.c_str(),
                   WTERMSIG(status));
    }
    // Any other status (a crash reported by a sanitizer, say) is a failure.
    if (result != kExitPassed && result != kExitBad) result = kExitFailed;
    if (result > worst) worst = result;
  }
  // The drives are gone: end as the signal would have ended the runner.
  signals.end_if_signalled();
  return worst;
#endif
}

}  // namespace vorbix::headless
