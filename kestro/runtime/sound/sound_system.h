#pragma once

#include <array>
#include <filesystem>

// The mixer's own records, known here only by name.
struct Mix_Chunk;
struct _Mix_Music;

namespace kestro {

// Numbered sound effects on the mixer's first free channel and one looping
// music track, over SDL_mixer. Every command works, and plays nothing, while
// the audio is not open. Call from the main thread only; the mixer mixes on
// SDL's audio thread under its own lock.
class SoundSystem {
 public:
  static constexpr int kSlotCount = 256;
  // Higher sound numbers share this entry; the slots above it stay empty.
  static constexpr int kHighestSound = 127;

  SoundSystem() = default;
  // Closes the audio.
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens the mixer at 44100 Hz, 16-bit stereo with 256-frame buffers,
  // every channel at full volume and music at half. A headless host gets
  // SDL's silent "dummy" device. Failure is silent: the audio stays closed.
  void open();
  bool available() const { return available_; }

  // Releases the music and every sound, then the mixer and SDL's audio.
  // Closing again does nothing.
  void close();

  // Replaces the sample of sound `number` with the one decoded from an
  // already resolved path, or with none when the file cannot be read or
  // decoded. Negative numbers name no sound and load nothing.
  void load_sound(const std::filesystem::path& path, int number, int buffer_count);

  // Plays sound `number` once, centred (the pan is not applied), at
  // `volume` (1.0 = full). Returns the channel + number × 256 (number 128 for
  // every number above the highest), or -1 when the sound is empty or
  // negative, or when no channel is free.
  int play_sound(int number, double pan, double volume);

  // 1 while the channel of `identifier` plays, else 0.
  int sound_playing(int identifier) const;

  void stop_all_sounds();

  // Frees every sound, from the highest slot down.
  void release_sounds();

  // Frees the current music and loops the file at `path`, taken as given;
  // prints "PLAYMUSIC:" and the mixer's error as two lines when it cannot be
  // loaded. Either way the music volume becomes full.
  void play_music(const std::filesystem::path& path);

  // Stops and frees the current music.
  void stop_music();

  // Music volume (1.0 = full); below 0 it is left as it is.
  void set_music_volume(double volume);

  // The sample that sound `number` plays, or nullptr.
  Mix_Chunk* sound(int number) const;

 private:
  std::array<Mix_Chunk*, kSlotCount> slots_{};
  _Mix_Music* music_ = nullptr;
  bool available_ = false;
};

}  // namespace kestro
