// The battle game's look on show, each sheet a 320 × 240 frame drawn by the
// game's own code: the text and window toolkit (dialogs, lists, a full
// window, a message box, button pictures in text, a wrapped paragraph), and
// the battle's screens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orbrand/media/images/image.h"

namespace orbrand::pictures {

enum class Gallery {
  kToolkit,       // three sheets
  kSpellScreens,  // the spell menu and the information on a spell
  kBattleScreen,  // four moments of a battle
};

// The sheets, drawn with the pictures the game would use with `folder` as
// its artwork folder; nothing when those cannot all be had.
std::optional<std::vector<Image>> draw_gallery(Gallery gallery,
                                               const std::filesystem::path& folder);

// The sheets side by side, as one picture.
Image join_sheets(const std::vector<Image>& sheets);

// Draws the gallery into one PNG; an empty string, or why it failed.
std::string write_gallery(Gallery gallery, const std::filesystem::path& folder,
                          const std::filesystem::path& file);

}  // namespace orbrand::pictures
