/*
 * Applies single player keys to a Settings object and checks the changed values, the names of the
 * changed settings, and the note for the player. The names are those the settings file is updated
 * by, so a key that changes nothing must name nothing.
 */
#include <gtest/gtest.h>

#include "settings/player_keys.h"

namespace orvane {
namespace {

using namespace setting_keys;

TEST(PlayerKeys, VolumeStepsByTenWithinBoundsAndNamesWhatChanged) {
  Settings s;
  s.musicVolume = 95;
  s.soundVolume = 40;
  SettingChange up = applyPlayerKey(s, PlayerKey::VolumeUp);
  EXPECT_EQ(s.musicVolume, 100);
  EXPECT_EQ(s.soundVolume, 50);
  EXPECT_EQ(up.keys, (std::vector<std::string_view>{kMusicVolume, kSoundVolume}));
  EXPECT_EQ(up.note, "音乐 100 \xC2\xB7 音效 50");

  // At the top only the sounds move; at the bottom nothing does, and nothing is written.
  EXPECT_EQ(applyPlayerKey(s, PlayerKey::VolumeUp).keys, (std::vector<std::string_view>{kSoundVolume}));
  // One step down takes 5 to 0, not to -5, and music already at 0 is not named as changed.
  s.musicVolume = 0;
  s.soundVolume = 5;
  EXPECT_EQ(applyPlayerKey(s, PlayerKey::VolumeDown).keys, (std::vector<std::string_view>{kSoundVolume}));
  EXPECT_EQ(s.soundVolume, 0);
  const SettingChange none = applyPlayerKey(s, PlayerKey::VolumeDown);
  EXPECT_TRUE(none.keys.empty());
  EXPECT_FALSE(none.note.empty());  // the player still sees where the volume stands
}

TEST(PlayerKeys, MuteSilencesBothLevelsAndFullscreenToggles) {
  Settings s;
  s.musicVolume = 70;
  s.soundVolume = 20;
  EXPECT_EQ(applyPlayerKey(s, PlayerKey::ToggleMute).note, "静音");
  EXPECT_EQ(audibleMusicLevel(s), 0);
  EXPECT_EQ(audibleSoundLevel(s), 0);
  // Volume keys still work while muted: the stored levels move from 70 and 20 to 80 and 30 but
  // stay inaudible, so unmuting brings back the new levels.
  EXPECT_EQ(applyPlayerKey(s, PlayerKey::VolumeUp).note, "静音（音乐 80 \xC2\xB7 音效 30）");
  applyPlayerKey(s, PlayerKey::ToggleMute);
  EXPECT_EQ(audibleMusicLevel(s), 80);
  EXPECT_EQ(audibleSoundLevel(s), 30);

  EXPECT_EQ(applyPlayerKey(s, PlayerKey::ToggleFullscreen).keys, (std::vector<std::string_view>{kFullscreen}));
  EXPECT_TRUE(s.fullscreen);
  applyPlayerKey(s, PlayerKey::ToggleFullscreen);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_TRUE(applyPlayerKey(s, PlayerKey::Screenshot).keys.empty());
}

}  // namespace
}  // namespace orvane
