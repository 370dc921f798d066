/*
 * Builds the work list of pictures: each entry joins a file name and a depth to a function, and
 * nothing is drawn until that function is called. Fixed scenes come first, then the portraits,
 * then the close-ups. A close-up is chosen by its position in kCloseUpFiles, so reordering that
 * table changes which picture each file receives.
 */
#include <string_view>

#include "pictures.h"

namespace orvane::assetgen {

namespace {

// File names of the attack scene's close-ups, by unit picture index.
constexpr std::string_view kCloseUpFiles[] = {
    "orvane.bmp",      "c_shark_k.bmp",   "c_shark_e.bmp",   "c_shark_y.bmp",   "attacker_g.bmp",
    "attacker_b.bmp",  "attacker_r.bmp",  "bommer_g.bmp",    "bommer_b.bmp",    "bommer_r.bmp",
    "fighter_g.bmp",   "fighter_b.bmp",   "fighter_r.bmp",   "kutikukan_g.bmp", "kutikukan_b.bmp",
    "kutikukan_y.bmp", "kutikukan_r.bmp", "eisei.bmp",       "gomora.bmp",      "boss_ship_r.bmp",
    "boss_ship_p.bmp", "boss_ship_j.bmp", "boss_ship_z.bmp",
};

}  // namespace

std::vector<PictureFile> allPictures() {
  std::vector<PictureFile> list = {
      {"LOGO.BMP", 24, drawLogo},
      {"TITLE.BMP", 24, drawTitle},
      {"FLM.BMP", 8, drawFrameTiles},
      {"UNIT.BMP", 8, drawUnitSheet},
      {"space.bmp", 24, drawSpace},
      {"bridge.bmp", 8, drawBridge},
      {"hangar.bmp", 24, drawHangar},
      {"station.bmp", 24, drawStation},
      {"enemy.bmp", 24, drawEnemyBridge},
      {"gauge.bmp", 8, drawGaugeLesson},
      {"field1.bmp", 24, [] { return drawBattleField(1); }},
      {"field2.bmp", 8, [] { return drawBattleField(2); }},
      {"field3.bmp", 24, [] { return drawBattleField(3); }},
      {"field4.bmp", 8, [] { return drawBattleField(4); }},
      {"field5.bmp", 24, [] { return drawBattleField(5); }},
  };
  for (const auto& [name, look] : speakerPortraits()) {
    Portrait p = look;
    // The lambda owns a copy of the portrait, because the vector being looped over is gone when
    // the picture is drawn.
    list.push_back({name, 24, [p] { return drawPortrait(p); }});
  }
  int picture = 0;
  for (std::string_view name : kCloseUpFiles) {
    // Captured by value, so each entry keeps its own index; "eisei.bmp" stays 17 while the counter
    // moves on.
    list.push_back({std::string(name), 8, [picture] { return drawCloseUp(picture); }});
    ++picture;
  }
  return list;
}

}  // namespace orvane::assetgen
