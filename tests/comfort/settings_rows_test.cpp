#include <gtest/gtest.h>

#include "comfort/settings_rows.h"

namespace orvane {
namespace {

TEST(OverlaySettings, EveryRowChangesItsSettingAndNamesItsKey) {
  Settings s;
  s.musicVolume = 95;
  s.soundVolume = 100;
  const struct {
    int row;
    std::string_view key;
  } cases[] = {{0, "music_volume"}, {1, "sound_volume"}, {2, "mute"},
               {3, "scale"},        {4, "fullscreen"},   {5, "battle_readout"},
               {6, "confirm_quit"}, {7, "gamepad"},      {8, "self_voicing"}};
  for (const auto& c : cases) {
    EXPECT_EQ(changeOverlaySetting(s, c.row), std::vector<std::string_view>{c.key}) << c.row;
  }
  EXPECT_EQ(s.musicVolume, 100);  // up by 10, not past the top
  EXPECT_EQ(s.soundVolume, 0);    // from the top back to silence
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.scale, ScaleMode::Fit);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.battleReadout);
  EXPECT_TRUE(s.confirmQuit);
  EXPECT_FALSE(s.gamepad);  // on by default, off after a click
  EXPECT_TRUE(s.selfVoicing);

  changeOverlaySetting(s, 3);
  changeOverlaySetting(s, 3);
  EXPECT_EQ(s.scale, ScaleMode::Integer);  // integer, fit, stretch, integer
  changeOverlaySetting(s, 5);
  EXPECT_FALSE(s.battleReadout);

  const Settings before = s;
  EXPECT_TRUE(changeOverlaySetting(s, 9).empty());
  EXPECT_TRUE(changeOverlaySetting(s, -1).empty());
  EXPECT_EQ(s, before);
}

TEST(OverlaySettings, RowsShowTheValuesAndTheOptionsSayWhatTheyDo) {
  Settings s;
  s.musicVolume = 40;
  s.confirmQuit = true;
  const std::vector<SettingRow> rows = overlaySettingRows(s);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].value, "40");
  EXPECT_EQ(rows[3].value, "integer");
  EXPECT_EQ(rows[5].value, "关");
  EXPECT_EQ(rows[6].value, "开");
  EXPECT_EQ(rows[7].value, "开（光标速度 600）");
  EXPECT_EQ(rows[8].value, "关");  // self-voicing
  s.gamepad = false;
  EXPECT_EQ(overlaySettingRows(s)[7].value, "关");
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].note.empty(), i < 5 || i >= 7) << i;
}

}  // namespace
}  // namespace orvane
