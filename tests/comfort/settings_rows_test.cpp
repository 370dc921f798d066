/*
 * Checks how clicks on the overlay's setting rows change a Settings value, and how each row's text
 * is built from it. changeOverlaySetting edits the Settings in place and returns the key of the
 * clicked row, while overlaySettingRows turns the current values into text. Both count rows from 0
 * to 18, so a row that is added or moved must change in both and in the tables here.
 */
#include <gtest/gtest.h>

#include "comfort/help_overlay.h"
#include "comfort/settings_rows.h"

namespace orvane {
namespace {

// All 19 clicks act on one Settings, so the values checked after the loop are the result of one
// click per row. The key comes back even when the value stays put, as with sound_volume at 100.
TEST(OverlaySettings, EveryRowChangesItsSettingAndNamesItsKey) {
  Settings s;
  s.musicVolume = 95;
  s.soundVolume = 100;
  const struct {
    int row;
    std::string_view key;
  } cases[] = {{0, "music_volume"},
               {1, "sound_volume"},
               {2, "mute"},
               {3, "scale"},
               {4, "fullscreen"},
               {5, "battle_readout"},
               {6, "confirm_quit"},
               {7, "gamepad"},
               {8, "auto_advance"},
               {9, "auto_ms_per_char"},
               {10, "auto_min_ms"},
               {11, "ctrl_skips_read_only"},
               {12, "gauge_speed"},
               {13, "gauge_marks"},
               {14, "pause_on_focus_loss"},
               {15, "mute_on_focus_loss"},
               {16, "battle_hud"},
               {17, "defence_guard"},
               {18, "self_voicing"}};
  for (const auto& c : cases) {
    EXPECT_EQ(changeOverlaySetting(s, c.row), std::vector<std::string_view>{c.key}) << c.row;
  }
  EXPECT_EQ(s.musicVolume, 100);  // up by 10, not past the top
  EXPECT_EQ(s.soundVolume, 100);  // at the top it stays: one click never mutes
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.scale, ScaleMode::Fit);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.battleReadout);
  EXPECT_TRUE(s.confirmQuit);
  EXPECT_FALSE(s.gamepad);  // on by default, off after a click
  EXPECT_TRUE(s.autoAdvance);
  EXPECT_EQ(s.autoMsPerChar, 180);  // the step after the default 120
  EXPECT_EQ(s.autoMinMs, 2000);     // the step after the default 1500
  EXPECT_TRUE(s.ctrlSkipsReadOnly);
  // Row 9 already had one click in the loop, so these three start from 180.
  for (int i = 0; i < 3; ++i) changeOverlaySetting(s, 9);
  EXPECT_EQ(s.autoMsPerChar, 90);  // 240, then back to 60, then 90
  EXPECT_EQ(s.gaugeSpeed, 75);
  EXPECT_TRUE(s.gaugeMarks);
  EXPECT_TRUE(s.pauseOnFocusLoss);
  EXPECT_TRUE(s.muteOnFocusLoss);
  changeOverlaySetting(s, 12);
  EXPECT_EQ(s.gaugeSpeed, 50);
  changeOverlaySetting(s, 12);
  EXPECT_EQ(s.gaugeSpeed, 100);  // 100, 75, 50, 100
  EXPECT_TRUE(s.battleHud);
  EXPECT_TRUE(s.defenceGuard);
  EXPECT_TRUE(s.selfVoicing);

  // The loop left the scale at Fit, so two clicks pass Stretch and wrap round to Integer.
  changeOverlaySetting(s, 3);
  changeOverlaySetting(s, 3);
  EXPECT_EQ(s.scale, ScaleMode::Integer);  // integer, fit, stretch, integer
  changeOverlaySetting(s, 5);
  EXPECT_FALSE(s.battleReadout);

  // The numbers just outside the rows, 19 and -1, must return no key and leave the whole Settings
  // equal to this copy.
  const Settings before = s;
  EXPECT_TRUE(changeOverlaySetting(s, 19).empty());
  EXPECT_TRUE(changeOverlaySetting(s, -1).empty());
  EXPECT_EQ(s, before);
}

// A right click steps a volume down, stopping at silence; the scale goes back a mode.
TEST(OverlaySettings, ARightClickStepsBack) {
  Settings s;
  // Steps are 10 and clamp at the bottom: 15 goes to 5, then to 0 rather than -5, and a left click
  // from there gives 10.
  s.musicVolume = 15;
  EXPECT_EQ(changeOverlaySetting(s, 0, true), std::vector<std::string_view>{"music_volume"});
  EXPECT_EQ(s.musicVolume, 5);
  changeOverlaySetting(s, 0, true);
  EXPECT_EQ(s.musicVolume, 0);
  changeOverlaySetting(s, 0, true);
  EXPECT_EQ(s.musicVolume, 0);
  changeOverlaySetting(s, 0);
  EXPECT_EQ(s.musicVolume, 10);
  changeOverlaySetting(s, 3, true);
  EXPECT_EQ(s.scale, ScaleMode::Stretch);  // integer back to stretch
}

TEST(OverlaySettings, RowsShowTheValuesAndTheOptionsSayWhatTheyDo) {
  Settings s;
  s.musicVolume = 40;
  s.confirmQuit = true;
  const std::vector<SettingRow> rows = overlaySettingRows(s);
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[0].value, "40");
  EXPECT_EQ(rows[3].value, "integer");
  EXPECT_EQ(rows[5].value, "关");
  EXPECT_EQ(rows[6].value, "开");
  EXPECT_EQ(rows[7].value, "开（光标速度 600）");
  EXPECT_EQ(rows[8].value, "关");  // self-voicing
  // The rows hold text made before this change, so a fresh call is needed to see the gamepad row
  // lose its cursor speed.
  s.gamepad = false;
  EXPECT_EQ(overlaySettingRows(s)[7].value, "关");
  EXPECT_EQ(rows[8].value, "关");
  EXPECT_EQ(rows[9].value, "120 毫秒");
  EXPECT_EQ(rows[10].value, "1500 毫秒");
  EXPECT_EQ(rows[12].value, "100%");
  EXPECT_EQ(rows[17].value, "关");
  EXPECT_EQ(rows[18].value, "关");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows 5, 6, 16 and 17 must carry a note; for the others it must be empty.
    EXPECT_EQ(rows[i].note.empty(), i < 5 || (i >= 7 && i < 16) || i == 18) << i;
  }
  // Every row has its place in the overlay's box.
  EXPECT_LE(HelpOverlay::rowRects(rows).back().bottom, HelpOverlay::kBox.bottom);
}

}  // namespace
}  // namespace orvane
