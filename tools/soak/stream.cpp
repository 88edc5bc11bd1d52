#include "tools/soak/stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/vorbix_probe.h"
#include "host/headless/commands.h"
#include "host/headless/invariants.h"
#include "host/headless/scenario.h"
#include "host/kit/recording_header.h"
#include "host/platform/beneath.h"
#include "host/platform/platform.h"
#include "platform/vm.h"
#include "tools/soak/random_play.h"

namespace vorbix::soak {

namespace {

using headless::RunContext;

// Lines reach the file at once: a crash must not lose the last ones.
class ScenarioFile {
 public:
  explicit ScenarioFile(const std::filesystem::path& path)
      : path_(path), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    if (!fd_) throw std::runtime_error("cannot write " + path.string());
  }
  void add(const std::string& line) { add_text(line + "\n"); }
  void add_text(const std::string& text) {
    if (host::write_all(fd_.get(), text.data(), text.size()) != text.size()) {
      throw std::runtime_error("cannot write " + path_.string());
    }
  }
  void remove() {
    fd_.close();
    std::filesystem::remove(path_);
  }

 private:
  std::filesystem::path path_;
  host::Fd fd_;
};

}  // namespace

StreamResult play_stream(const StreamSettings& stream) {
  ScenarioFile file(stream.scenario);
  file.add_text(host::recording_header(
      "Soak stream " + std::to_string(stream.seed) + ", kept because it failed.", stream.replay));

  std::vector<std::string> log_lines;
  headless::Options options;
  options.session.package = stream.package;
  host::Config config;
  config.entry_point = vm_main;
  config.package = stream.package;
  config.system_drive_dir = stream.drive;
  config.log = [&log_lines](std::string_view line) {
    // Kept short: only expect-log reads them, and a soak has none.
    if (log_lines.size() > 64) log_lines.clear();
    log_lines.emplace_back(line);
  };
  std::optional<host::Platform> platform;
  platform.emplace(config);
  RunContext run{*platform, options, {}, {}, log_lines};
  run.remake_platform = headless::platform_remaker(platform, config);

  // Runs one line exactly as vorbix-run would run it from the file.
  const auto play = [&](const std::string& line) {
    file.add(line);
    const auto steps =
        headless::compile_lines(headless::split_lines(line, stream.scenario.string()));
    for (const auto& step : steps) step.action(run);
  };

  StreamResult result;
  RandomPlay input(stream.seed);
  play("start");
  for (; result.events < stream.events; ++result.events) {
    // The game ended: started again as a fresh load, as a kiosk does.
    if (run.platform.exited()) {
      play("restart");
      ++result.restarts;
    }
    // The level the heap must come back to on the menu: as it stands when
    // the menu is first shown after a start.
    GameProbe game;
    vorbix_probe(&game);
    if (!run.heap_mark && game.screen == PROBE_SCREEN_MAIN_MENU && !run.hidden) play("heap-mark");
    play(input.next(run.hidden));
    if (auto broken = headless::broken_invariant(run)) {
      file.add("expect-invariants");
      std::fprintf(stderr, "vorbix-soak: seed %u, event %llu: %s\n  stream: %s\n", stream.seed,
                   static_cast<unsigned long long>(result.events + 1), broken->c_str(),
                   stream.scenario.c_str());
      result.failed = true;
      return result;
    }
  }
  file.remove();
  return result;
}

}  // namespace vorbix::soak
