#include "kestro/runtime/sound/sound_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <set>
#include <string>

#include "testing/temporary_folder.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// The mixer's default channel count, which SoundSystem never changes; the channel part of every
// identifier must lie below it.
constexpr int kMixerChannels = 8;

// Appends `value` as `count` little-endian bytes.
void put_le(std::string& out, std::uint32_t value, int count) {
  // Byte i holds bits 8i to 8i+7, so put_le(out, 16, 2) appends 0x10 then 0x00.
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// `content` behind a RIFF chunk header.
std::string chunk(const char* id, const std::string& content) {
  // The id's four characters come first, then the size. For example, a 32000-byte content gives
  // the size bytes 00 7D 00 00.
  std::string out = id;
  put_le(out, static_cast<std::uint32_t>(content.size()), 4);
  return out + content;
}

// Writes `seconds` of a 440 Hz sine as a 16-bit mono PCM WAV file whose
// title, as the mixer reads it, is the file name's stem.
void write_sine_wav(const fs::path& path, int seconds) {
  // With 2 bytes per frame, one second of samples is 16000 bytes.
  constexpr std::uint32_t kRate = 8000;
  std::string format;
  put_le(format, 1, 2);          // PCM
  put_le(format, 1, 2);          // mono
  put_le(format, kRate, 4);      // frames per second
  put_le(format, kRate * 2, 4);  // bytes per second
  put_le(format, 2, 2);          // bytes per frame
  put_le(format, 16, 2);         // bits per sample
  std::string samples;
  // The sample count is kRate × seconds, so the 10-second long.wav holds 80000 samples, which is
  // 160000 bytes.
  for (std::uint32_t i = 0; i < kRate * seconds; ++i) {
    const double wave = std::sin(2 * std::numbers::pi * 440 * i / kRate);
    // Amplitude 8000 stays inside int16. Casting through int16 to uint16 keeps a negative sample's
    // two's-complement bits for put_le.
    put_le(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000)), 2);
  }
  // The title keeps its terminating zero. An odd length is padded so the chunks after it stay
  // two-byte aligned: "first" plus the zero is 6 bytes and gets no pad, while "second" plus the
  // zero is 7 and gets one.
  std::string title = path.stem().string() + '\0';
  if (title.size() % 2) title += '\0';
  // Mix_GetMusicTitle later reads the INAM chunk inside LIST/INFO, which lets the music tests tell
  // the two files apart.
  std::ofstream(path, std::ios::binary)
      << chunk("RIFF", "WAVE" + chunk("fmt ", format) +
                           chunk("LIST", "INFO" + chunk("INAM", title)) + chunk("data", samples));
}

// Sound and music files shared by all tests, removed at exit. The long
// sample outlasts every test, so channels playing it stay busy.
class Files {
 public:
  Files() {
    write_sine_wav(path("long.wav"), 10);
    write_sine_wav(path("first.wav"), 1);
    write_sine_wav(path("second.wav"), 1);
    // This file exists but holds nothing a decoder accepts, unlike the missing names that do not
    // exist at all.
    std::ofstream(path("words.txt")) << "not a sound\n";
  }
  fs::path path(const char* name) const { return folder_ / name; }

 private:
  testing_support::TemporaryFolder folder_{"kestro_sound"};
};

// The static is built on first use only, so the files are written once even though many tests ask
// for them.
fs::path file(const char* name) {
  static const Files files;
  return files.path(name);
}

class SoundSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    sounds_.open();
    // An ASSERT in SetUp stops the test before its body runs, so no test below runs on closed
    // audio.
    ASSERT_TRUE(sounds_.available());
  }

  // Plays sound `number` at full volume; the channel must be valid.
  int play(int number) {
    const int identifier = sounds_.play_sound(number, 0, 1);
    // identifier % 256 is the channel part. A -1 return gives -1 here and fails this first check.
    EXPECT_GE(identifier % 256, 0);
    EXPECT_LT(identifier % 256, kMixerChannels);
    return identifier;
  }

  SoundSystem sounds_;
};

TEST_F(SoundSystemTest, OpensStereoAtFullChannelVolumeAndHalfMusicVolumeOnTheSilentDriver) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(frequency, 44100);
  EXPECT_EQ(format, AUDIO_S16LSB);
  EXPECT_EQ(channels, 2);
  // Passing -1 only reports the count; it does not reallocate.
  EXPECT_EQ(Mix_AllocateChannels(-1), kMixerChannels);
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
  // 64 is MIX_MAX_VOLUME / 2, that is 128 / 2.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(SoundSystemTest, IdentifierIsTheChannelPlusTheNumberTimes256UpTo128) {
  const struct {
    int number;
    int expected_number;
  } cases[] = {{0, 0}, {5, 5}, {127, 127}, {128, 128}, {200, 128}, {INT_MAX, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    sounds_.load_sound(file("long.wav"), c.number, 0);
    const int identifier = play(c.number);
    EXPECT_EQ(identifier / 256, c.expected_number);
    EXPECT_EQ(sounds_.sound_playing(identifier), 1);
    // Stopping between cases frees the channel for the next case's play.
    sounds_.stop_all_sounds();
  }
}

TEST_F(SoundSystemTest, NumbersAboveTheHighestShareEntry127) {
  // Number 200 maps to slot 127, so the load fills the entry that sound(127) reads.
  sounds_.load_sound(file("long.wav"), 200, 0);
  ASSERT_NE(sounds_.sound(127), nullptr);
  EXPECT_EQ(play(127) / 256, 127);
  EXPECT_EQ(play(200) / 256, 128);

  // Number 255 also maps to slot 127. The failed load empties it for every number from 127 up.
  sounds_.load_sound(file("missing.wav"), 255, 0);
  EXPECT_EQ(sounds_.sound(127), nullptr);
}

TEST_F(SoundSystemTest, NegativeNumbersNameNoSound) {
  // slot_of(-1) is -1, so nothing is loaded, and slot 0 is not touched either.
  sounds_.load_sound(file("long.wav"), -1, 0);
  EXPECT_EQ(sounds_.sound(-1), nullptr);
  EXPECT_EQ(sounds_.sound(0), nullptr);
  EXPECT_EQ(sounds_.play_sound(-1, 0, 1), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundSystemTest, NinthSimultaneousSoundGetsNoChannelWhileEightPlay) {
  sounds_.load_sound(file("long.wav"), 2, 0);
  std::set<int> identifiers;
  // Each play takes the first free channel, so eight distinct identifiers mean all eight channels
  // are busy.
  for (int i = 0; i < kMixerChannels; ++i) identifiers.insert(play(2));
  ASSERT_EQ(identifiers.size(), static_cast<std::size_t>(kMixerChannels));

  EXPECT_EQ(sounds_.play_sound(2, 0, 1), -1);
  for (const int identifier : identifiers) {
    EXPECT_EQ(identifier / 256, 2);
    EXPECT_EQ(sounds_.sound_playing(identifier), 1);
  }
}

TEST_F(SoundSystemTest, VolumeBecomesAWholePercentOfTheMixerVolume) {
  // The worked cases run as follows. 0.999 × 100 = 99.9 truncates to 99 percent, and 99 × 128 /
  // 100 = 126. 0.01 gives 1 percent, and 128 / 100 = 1. -1.0 and NaN both clamp to percent 0.
  const struct {
    double volume;
    int mixer_volume;
  } cases[] = {{0.5, 64},
               {1.0, 128},
               {2.0, 128},
               {-1.0, 0},
               {0.999, 126},
               {0.01, 1},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  sounds_.load_sound(file("long.wav"), 1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    ASSERT_GE(sounds_.play_sound(1, 0, c.volume), 0);
    // The volume lives on the chunk, not on the channel, so it is read back through sound(1).
    EXPECT_EQ(Mix_VolumeChunk(sounds_.sound(1), -1), c.mixer_volume);
    sounds_.stop_all_sounds();
  }
}

TEST_F(SoundSystemTest, UnreadableSoundFileEmptiesTheEntry) {
  for (const char* name : {"missing.wav", "words.txt"}) {
    SCOPED_TRACE(name);
    // Reloading first makes each case start from a filled slot, so the null afterwards comes from
    // the bad file.
    sounds_.load_sound(file("long.wav"), 3, 0);
    ASSERT_NE(sounds_.sound(3), nullptr);
    sounds_.load_sound(file(name), 3, 0);
    EXPECT_EQ(sounds_.sound(3), nullptr);
    EXPECT_EQ(sounds_.play_sound(3, 0, 1), -1);
  }
}

TEST_F(SoundSystemTest, SoundPlayingReadsOnlyTheChannel) {
  // No channel plays yet. The negative identifiers return 0 before reaching the mixer, even -256,
  // whose remainder would be 0. Both 7 and 256 + 7 read the idle channel 7.
  for (const int identifier : {-1, -256, INT_MIN, 7, 256 + 7}) {
    EXPECT_EQ(sounds_.sound_playing(identifier), 0) << identifier;
  }
  sounds_.load_sound(file("long.wav"), 4, 0);
  const int channel = play(4) % 256;
  // Only identifier % 256 is read, so a number part of 99 that was never played still reports the
  // busy channel.
  EXPECT_EQ(sounds_.sound_playing(channel + 99 * 256), 1);
}

TEST_F(SoundSystemTest, StopAllSoundsHaltsEveryChannel) {
  sounds_.load_sound(file("long.wav"), 0, 0);
  for (int i = 0; i < 3; ++i) play(0);
  sounds_.stop_all_sounds();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundSystemTest, PlayingMusicTwiceRestartsWithTheSecondAtFullVolume) {
  sounds_.play_music(file("first.wav"));
  EXPECT_STREQ(Mix_GetMusicTitle(nullptr), "first");
  sounds_.play_music(file("second.wav"));
  EXPECT_STREQ(Mix_GetMusicTitle(nullptr), "second");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

  sounds_.stop_music();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundSystemTest, FailedMusicPrintsTheErrorAndLeavesNoMusicAtFullVolume) {
  sounds_.play_music(file("first.wav"));
  // The volume is lowered first, so the check below shows that the failed call still restores full
  // volume.
  sounds_.set_music_volume(0.5);
  testing::internal::CaptureStdout();
  sounds_.play_music(file("missing.ogg"));
  const std::string printed = testing::internal::GetCapturedStdout();

  // The failed Mix_LoadMUS leaves its message in SDL's error, which play_music printed and which
  // is read again here.
  EXPECT_NE(std::string(SDL_GetError()), "");
  EXPECT_EQ(printed, std::string("PLAYMUSIC:\n") + SDL_GetError() + "\n");
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SoundSystemTest, MusicVolumeIsTheWholePartOfVolumeTimes128) {
  // The worked cases run as follows. 0.25 × 128 = 32. -0.001 × 128 = -0.128 truncates toward zero
  // to 0, not to -1. -1.0 gives -128, which clamps to -1, and NaN also gives -1; -1 only reads the
  // volume, so it stays at 64.
  const struct {
    double volume;
    int mixer_volume;
  } cases[] = {{0.5, 64},
               {1.0, 128},
               {2.0, 128},
               {0.25, 32},
               {0.0, 0},
               {-0.001, 0},
               {-1.0, 64},  // a negative mixer volume leaves the opening one
               {std::numeric_limits<double>::quiet_NaN(), 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    // The volume is reset before each case, because the reading-only cases keep whatever volume
    // was set before them.
    Mix_VolumeMusic(64);
    sounds_.set_music_volume(c.volume);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer_volume);
  }
}

TEST_F(SoundSystemTest, CloseReleasesEverythingAndMayBeRepeated) {
  sounds_.load_sound(file("long.wav"), 0, 0);
  sounds_.load_sound(file("long.wav"), 127, 0);
  play(0);
  sounds_.play_music(file("first.wav"));

  sounds_.close();
  EXPECT_FALSE(sounds_.available());
  EXPECT_EQ(sounds_.sound(0), nullptr);
  EXPECT_EQ(sounds_.sound(127), nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Mix_QuerySpec returns 0 once the audio is closed.
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  // The second close finds the audio already closed and only releases the empty slots and music
  // again. Opening afterwards must still succeed.
  sounds_.close();
  sounds_.open();
  EXPECT_TRUE(sounds_.available());
}

// This is not a fixture test, because the fixture's SetUp would require the audio to open.
TEST(SoundSystemWithoutDevice, StaysSilentAndPlaysNothing) {
  // With this driver name SDL cannot start audio, so open() fails and leaves SDL's audio
  // uninitialised. The variable is removed right after, so later tests open normally.
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  SoundSystem sounds;
  sounds.open();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(sounds.available());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

  // load_sound runs even while the audio is closed; the sample cannot be decoded, so the slot
  // stays empty.
  sounds.load_sound(file("long.wav"), 0, 0);
  EXPECT_EQ(sounds.sound(0), nullptr);
  EXPECT_EQ(sounds.play_sound(0, 0, 1), -1);
}

}  // namespace
}  // namespace kestro
