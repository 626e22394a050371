#include "kestro/runtime/sound/sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "kestro/runtime/platform/platform.h"

namespace kestro {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 256;
constexpr int kOpeningMusicVolume = MIX_MAX_VOLUME / 2;
// A channel identifier is the channel plus the sound number times this.
constexpr int kNumberStride = 256;

// `value` truncated toward zero and kept within low ... high; NaN gives low.
int clamped_integer(double value, int low, int high) {
  if (!(value >= low)) return low;
  if (value >= high) return high;
  return static_cast<int>(value);
}

// The slot of sound `number`, or -1 when the number names no sound.
int slot_of(int number) {
  return number < 0 ? -1 : std::min(number, SoundSystem::kHighestSound);
}

}  // namespace

SoundSystem::~SoundSystem() {
  close();
}

void SoundSystem::open() {
  if (available_) return;
  if (platform::headless()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // The mixer would start SDL's audio itself but never stop it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kOutputChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  available_ = true;
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Mix_VolumeMusic(kOpeningMusicVolume);
}

void SoundSystem::close() {
  stop_music();
  release_sounds();
  if (!available_) return;
  Mix_CloseAudio();
  // Releases the decoders the mixer set up when it opened.
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  available_ = false;
}

void SoundSystem::load_sound(const std::filesystem::path& path, int number,
                             int /*buffer_count: the mixer sizes its own buffers*/) {
  const int slot = slot_of(number);
  if (slot < 0) return;
  // Freeing a sample also stops it on every channel that plays it.
  Mix_FreeChunk(std::exchange(slots_[slot], nullptr));
  slots_[slot] = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
}

int SoundSystem::play_sound(int number, double /*pan: every sound plays centred*/, double volume) {
  Mix_Chunk* const chunk = sound(number);
  if (!chunk) return -1;
  const int percent = clamped_integer(volume * 100, 0, 100);
  Mix_VolumeChunk(chunk, percent * MIX_MAX_VOLUME / 100);
  const int channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
  if (channel < 0) return -1;
  return channel + std::min(number, kHighestSound + 1) * kNumberStride;
}

int SoundSystem::sound_playing(int identifier) const {
  if (identifier < 0) return 0;
  return Mix_Playing(identifier % kNumberStride);
}

void SoundSystem::stop_all_sounds() {
  Mix_HaltChannel(-1);
}

void SoundSystem::release_sounds() {
  std::for_each(slots_.rbegin(), slots_.rend(),
                [](Mix_Chunk*& slot) { Mix_FreeChunk(std::exchange(slot, nullptr)); });
}

void SoundSystem::play_music(const std::filesystem::path& path) {
  stop_music();
  music_ = Mix_LoadMUS(path.c_str());
  if (music_) {
    Mix_PlayMusic(music_, -1);
  } else {
    std::printf("PLAYMUSIC:\n%s\n", SDL_GetError());
  }
  Mix_VolumeMusic(MIX_MAX_VOLUME);
}

void SoundSystem::stop_music() {
  Mix_FreeMusic(std::exchange(music_, nullptr));
}

void SoundSystem::set_music_volume(double volume) {
  // A negative mixer volume only reads the current one.
  Mix_VolumeMusic(clamped_integer(volume * MIX_MAX_VOLUME, -1, MIX_MAX_VOLUME));
}

Mix_Chunk* SoundSystem::sound(int number) const {
  const int slot = slot_of(number);
  return slot < 0 ? nullptr : slots_[slot];
}

}  // namespace kestro
