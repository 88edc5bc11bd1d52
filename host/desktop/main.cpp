// SPDX-License-Identifier: Apache-2.0
// vorbix: the game in a desktop window, with the keypad, the pen (the mouse),
// real time and real sound.
//
// Exit status: 0 when the game ended, 1 when it could not start, 2 for a bad
// command line, 3 when no window can be opened (no display).
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/folders.h"
#include "host/desktop/options.h"
#include "host/desktop/player.h"
#include "host/desktop/recorder.h"
#include "host/desktop/synth_output.h"
#include "host/desktop/window.h"
#include "host/kit/drive_files.h"
#include "host/kit/fresh_game.h"
#include "host/kit/local_time.h"
#include "host/platform/platform.h"
#include "host/soft_keys/soft_keys.h"
#include "platform/vm.h"

namespace vorbix::desktop {
namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoDisplay = 3;

// The --log and --trace files, opened once: a kiosk's games follow one
// another in them.
struct OutputFiles {
  std::unique_ptr<std::ofstream> log;
  std::unique_ptr<std::ofstream> trace;
};

std::unique_ptr<std::ofstream> open_output(const std::optional<std::filesystem::path>& file) {
  if (!file) return nullptr;
  auto out = std::make_unique<std::ofstream>(*file, std::ios::binary | std::ios::trunc);
  if (!*out) throw std::runtime_error(file->string() + ": cannot write");
  return out;
}

host::Config game_config(const Options& options, const OutputFiles& files) {
  host::Config config = host::session_config(
      options.session, {default_package(), default_drive(), host::local_time_now()});
  config.entry_point = vm_main;
  if (std::ofstream* log = files.log.get()) {
    config.log = [log](std::string_view line) {
      log->write(line.data(), static_cast<std::streamsize>(line.size())).flush();
    };
  }
  if (std::ofstream* trace = files.trace.get()) {
    config.trace = [trace](std::string_view line) { host::write_trace_line(*trace, line); };
  }
  return config;
}

// The player as it was started, for a kiosk that starts it again.
std::filesystem::path self;
char** self_argv = nullptr;

// A kiosk whose display failed under it (its window destroyed from outside,
// say) starts the player again: a new connection, a new window, under its
// own name, as the child left it.
[[noreturn]] void start_again() {
  std::fflush(nullptr);
  if (!self.empty()) ::execv(self.c_str(), self_argv);
  std::perror("vorbix: cannot start the game again");
  ::_exit(kExitFailed);
}

void play(Options options) {
  const OutputFiles files{open_output(options.session.log), open_output(options.session.trace)};
  host::Config config = game_config(options, files);
  if (config.package.empty()) {
    throw std::runtime_error("the game's package is not beside the player: name it with --package");
  }
  if (config.system_drive_dir.empty()) {
    throw std::runtime_error("no HOME or XDG_DATA_HOME: name a --drive DIR");
  }
  std::filesystem::create_directories(config.system_drive_dir);

  // Declared first so it outlives the platform, which may stop the tune as
  // it shuts down.
  std::unique_ptr<SynthOutput> sound;
  std::optional<host::Platform> platform;
  platform.emplace(config);
  SdlVideo video;
  if (options.kiosk) SdlVideo::on_display_lost(start_again);
  Window window(options.scale, options.fullscreen || options.kiosk);

  Recorder recorder;
  if (!options.record.empty()) {
    // The replay starts at the clock this session started at, given or not.
    options.session.time = config.start_time;
    recorder = Recorder(options.record,
                        {config.start_time, runner_beside_player(), replay_options(options),
                         host::read_drive_files(config.system_drive_dir)});
  }

  PlayerSettings settings;
  settings.kiosk = options.kiosk;
  settings.shots = options.shots.empty() ? pictures_folder() : options.shots;
  if (settings.shots.empty()) settings.shots = std::filesystem::current_path();
  settings.soft_keys = soft_key::current;
  // The synthesiser and its soundfont take longer to load than the welcome
  // screen takes to show, and the welcome screen is silent: they are opened
  // once the first frame is on the display, and kept for every game a kiosk
  // plays after it.
  bool sound_tried = options.mute;
  settings.after_first_frame = [&] {
    if (!sound_tried) {
      sound_tried = true;
      std::string why;
      sound = SynthOutput::open(options.soundfont.empty() ? default_soundfont() : options.soundfont,
                                why);
      if (!sound) std::fprintf(stderr, "vorbix: %s; the game plays silently\n", why.c_str());
    }
    platform->set_midi_output(sound.get());
  };
  for (;;) {
    if (Player(*platform, window, recorder, settings).run() != Player::Ending::kRestart) return;
    // A kiosk's game ended: a fresh game in the same window, which keeps
    // the screen and the grabs, so the desktop never shows in between.
    platform.reset();
    if (!host::fresh_game_globals()) start_again();
    platform.emplace(game_config(options, files));
  }
}

}  // namespace
}  // namespace vorbix::desktop

int main(int argc, char** argv) {
  using namespace vorbix::desktop;
  Options options;
  try {
    options = parse_options({argv + 1, argv + argc});
  } catch (const vorbix::host::OptionError& e) {
    // The error, and where the options are unless it says so already.
    std::fprintf(stderr, "vorbix: %s\n", e.what());
    if (std::string_view(e.what()).find("--help") == std::string_view::npos) {
      std::fputs("Try 'vorbix --help' for the options.\n", stderr);
    }
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("vorbix " VORBIX_VERSION);
    return 0;
  }
  std::error_code error;
  self = std::filesystem::read_symlink("/proc/self/exe", error);
  self_argv = argv;
  {
    // SDL's own shutdown (its D-Bus connection, the libraries it loaded)
    // after everything play() made is gone.
    struct SdlShutdown {
      ~SdlShutdown() { SDL_Quit(); }
    } sdl_shutdown;
    try {
      play(options);
    } catch (const WindowError& e) {
      std::fprintf(stderr, "vorbix: %s\n", e.what());
      return kExitNoDisplay;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vorbix: %s\n", e.what());
      return kExitFailed;
    }
  }
  return 0;
}
