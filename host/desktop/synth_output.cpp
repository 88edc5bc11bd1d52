#include "host/desktop/synth_output.h"

#include <dlfcn.h>

namespace vorbix::desktop {
namespace {

// The tune rendered at 44.1 kHz has its energy above 11 kHz 40 dB down on
// the rest (TimGM6mb's samples carry little there), and synthesis at half
// the rate takes half the processor time: under 1 % of a core for the tune.
constexpr int kSampleRate = 22050;
constexpr int kChannels = 2;
constexpr Uint16 kFrames = 1024;  // about 23 ms a buffer
constexpr double kGain = 0.5;

// The device lock for a scope: the audio thread renders under the same lock.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA's own error printer writes its probing (the card it cannot find, each
// name it could not evaluate) to stderr: eight lines before the one line the
// player prints for the same failure, with SDL's reason in it. SDL loads
// libasound itself, and the handler set here on that library holds for its
// calls too; the library stays loaded, as SDL keeps it.
void keep_alsa_quiet() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  auto* set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler) set_handler(&ignore_alsa);
}

}  // namespace

std::unique_ptr<SynthOutput> SynthOutput::open(const std::filesystem::path& soundfont,
                                               std::string& why) {
  // FluidSynth's chatter is for its own developers; errors still get through.
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

  keep_alsa_quiet();
  std::unique_ptr<SynthOutput> output(new SynthOutput());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio device (") + SDL_GetError() + ")";
    return nullptr;
  }
  output->audio_subsystem_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kFrames;
  wanted.callback = &SynthOutput::render;
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  // A device at another rate, format or channel count is converted to by
  // SDL (or the sound server), more cheaply than synthesis at its rate.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (output->device_ == 0) {
    why = std::string("no audio device (") + SDL_GetError() + ")";
    return nullptr;
  }

  output->settings_.reset(new_fluid_settings());
  fluid_settings_t* settings = output->settings_.get();
  fluid_settings_setnum(settings, "synth.sample-rate", got.freq);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  // The player advances with the samples rendered, not with a system timer.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  output->synth_.reset(new_fluid_synth(settings));
  if (!output->synth_) {
    why = "the synthesiser cannot start";
    return nullptr;
  }
  if (fluid_synth_sfload(output->synth_.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
    why = "cannot load the soundfont " + soundfont.string();
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SynthOutput::~SynthOutput() {
  close_device();
  if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SynthOutput::close_device() {
  // Closing waits for the audio thread, so the synthesiser is idle after it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  player_.reset();
}

void SynthOutput::start(int32_t handle, std::span<const uint8_t> smf, int32_t repeats) {
  DeviceLock lock(device_);
  player_.reset();
  fluid_synth_all_sounds_off(synth_.get(), -1);
  tune_.assign(smf.begin(), smf.end());
  player_.reset(new_fluid_player(synth_.get()));
  playing_ = handle;
  if (!player_ || fluid_player_add_mem(player_.get(), tune_.data(), tune_.size()) != FLUID_OK) {
    player_.reset();
    return;
  }
  // FluidSynth counts plays the same way; anything below one loops forever.
  fluid_player_set_loop(player_.get(), repeats >= 1 ? repeats : -1);
  fluid_player_play(player_.get());
}

void SynthOutput::stop(int32_t handle) {
  if (handle != playing_) return;
  DeviceLock lock(device_);
  player_.reset();
  fluid_synth_all_sounds_off(synth_.get(), -1);
  playing_ = -1;
}

void SynthOutput::render(void* self, Uint8* stream, int length) {
  auto* output = static_cast<SynthOutput*>(self);
  const int frames = length / static_cast<int>(kChannels * sizeof(int16_t));
  fluid_synth_write_s16(output->synth_.get(), frames, stream, 0, kChannels, stream, 1, kChannels);
}

}  // namespace vorbix::desktop
