// SPDX-License-Identifier: Apache-2.0
// Real sound: the game's tunes rendered by FluidSynth into an SDL audio
// device. The platform still decides when a tune ends (its clock); this only
// makes it audible.
#pragma once

#include <SDL.h>
#include <fluidsynth.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/platform/platform.h"

namespace vorbix::desktop {

class SynthOutput final : public host::MidiOutput {
 public:
  // Opens the audio device and loads `soundfont`; null when either fails,
  // with the reason in `why`.
  static std::unique_ptr<SynthOutput> open(const std::filesystem::path& soundfont,
                                           std::string& why);
  ~SynthOutput() override;
  SynthOutput(const SynthOutput&) = delete;
  SynthOutput& operator=(const SynthOutput&) = delete;

  void start(int32_t handle, std::span<const uint8_t> smf, int32_t repeats) override;
  void stop(int32_t handle) override;

 private:
  struct Deleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
  };

  SynthOutput() = default;
  // SDL's audio thread: renders the next `length` bytes of sound.
  static void render(void* self, Uint8* stream, int length);
  void close_device();

  bool audio_subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<fluid_settings_t, Deleter> settings_;
  std::unique_ptr<fluid_synth_t, Deleter> synth_;
  // Touched by both threads: only with the device locked.
  std::unique_ptr<fluid_player_t, Deleter> player_;
  int32_t playing_ = -1;       // handle of the tune the player holds
  std::vector<uint8_t> tune_;  // the bytes the player reads from
};

}  // namespace vorbix::desktop
