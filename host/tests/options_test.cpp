/*
 * Checks parse_command_line against a game that declares --bots as its own switch. parse prepends
 * "kestro" as argument 0 and returns the result together with whatever went to the two streams.
 */
#include "host/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace host {
namespace {

const GameInfo kGame{"kestro", "1.2.3", "", {"--bots"}};

struct Run {
  ParsedCommandLine parsed;
  std::string out;
  std::string err;
};

Run parse(std::vector<const char*> words) {
  words.insert(words.begin(), "kestro");
  std::ostringstream out, err;
  auto parsed = parse_command_line(static_cast<int>(words.size()), words.data(), kGame, out, err);
  return {std::move(parsed), out.str(), err.str()};
}

TEST(CommandLine, KeepsGameWordsInOrderAndTakesHostFlags) {
  // A value is taken either as the following word or after "=". A screenshot takes "frame:path",
  // and every word that is not a host flag stays in order after argument 0.
  auto run = parse({"fps", "--headless", "--seed", "7", "--frames=10", "--scale", "3", "extra",
                    "--screenshot", "5:shot.png", "--screenshot=9:/tmp/x.png"});
  ASSERT_TRUE(run.parsed.options);
  const Options& options = *run.parsed.options;
  EXPECT_EQ(options.game_arguments, (std::vector<std::string>{"kestro", "fps", "extra"}));
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.frame_limit, 10u);
  EXPECT_EQ(options.scale, 3);
  ASSERT_EQ(options.screenshots.size(), 2u);
  EXPECT_EQ(options.screenshots[0].frame, 5u);
  // Relative paths are fixed against the starting folder.
  EXPECT_TRUE(std::filesystem::path(options.screenshots[0].path).is_absolute());
  EXPECT_EQ(options.screenshots[1].path, "/tmp/x.png");
  EXPECT_TRUE(run.err.empty());
}

TEST(CommandLine, TheGamesOwnSwitchesGoToItsWords) {
  auto run = parse({"fps", "--bots", "--headless"});
  ASSERT_TRUE(run.parsed.options);
  EXPECT_EQ(run.parsed.options->game_arguments,
            (std::vector<std::string>{"kestro", "fps", "--bots"}));
  // A game switch takes no value, and a near miss of its name counts as an unknown flag.
  EXPECT_EQ(parse({"--bots=2"}).parsed.exit_status, 2);
  EXPECT_EQ(parse({"--robots"}).parsed.exit_status, 2);
}

TEST(CommandLine, HelpAndVersionEndAtOnceWithStatusZero) {
  auto help = parse({"--help"});
  EXPECT_FALSE(help.parsed.options);
  EXPECT_EQ(help.parsed.exit_status, 0);
  for (const char* flag : {"--record", "--replay", "--screenshot", "--frames", "--seed"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
  EXPECT_NE(help.out.find("volume-down"), std::string::npos);

  auto version = parse({"--version"});
  EXPECT_EQ(version.parsed.exit_status, 0);
  EXPECT_EQ(version.out, "kestro 1.2.3\n");
}

TEST(CommandLine, UsageErrorsEndWithStatusTwoAndOneMessage) {
  // In order: an unknown flag, a missing value, a negative seed, a non-numeric seed, zero frames,
  // a scale of zero given outright, a scale too large, a screenshot with no colon, a screenshot at
  // frame 0, one with no path, and a value on a flag that takes none.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "x"},
      {"--frames", "0"},
      {"--scale", "0"},
      {"--scale", "99"},
      {"--screenshot", "5"},
      {"--screenshot", "0:a.png"},
      {"--screenshot", "3:"},
      {"--headless=yes"},
  };
  for (const auto& words : cases) {
    auto run = parse(words);
    EXPECT_FALSE(run.parsed.options) << words[0];
    EXPECT_EQ(run.parsed.exit_status, 2) << words[0];
    // Every usage error starts with the program name and points to --help.
    EXPECT_TRUE(run.err.starts_with("kestro: ")) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos);
  }
}

}  // namespace
}  // namespace host
