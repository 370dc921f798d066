#include "battle/scene/attack_scene.h"

#include <SDL.h>

#include <string>

#include "app/main_window.h"
#include "battle/attack_rules.h"
#include "battle/display_map_canvas.h"
#include "battle/scene/gauge_motion.h"
#include "data/text_tables.h"

namespace orvane {

namespace {

constexpr int kSceneSlot = 0;    // the composed scene
constexpr int kPictureSlot = 1;  // the target's picture with the attacker's name
constexpr int kGaugeSlot = 8;    // the gauge bar
constexpr int kPictureX = 100;   // where the target's picture stands in the scene
constexpr int kPictureY = 10;
constexpr Rect kSceneRect{0, 0, 800, 600};

// Raw pixel values of the bar: the miss zone, the hit zone, the critical zone.
constexpr std::uint32_t kMissFill = 0xFFFF;
constexpr std::uint32_t kHitFill = 0xFF00;
constexpr std::uint32_t kCriticalFill = 0x969600;

constexpr int kMarkerTop = 372;
constexpr int kMarkerBottom = 407;
constexpr int kMarkerPen = 5;
constexpr ColourRef kMarkerColour = rgb(255, 0, 0);

constexpr Rect kNameRect{0, 0, 200, 100};
constexpr int kNameHeight = 26;
constexpr ColourRef kNameColour = rgb(255, 255, 255);

constexpr std::string_view kFightSound = "MUSIC\\fight.mid";
constexpr std::string_view kExplosionSound = "MUSIC\\bakuha1.wav";

bool playerAttacks(const BattleMap& map) { return map.actingUnit < kFirstEnemySlot; }

}  // namespace

void ensureSceneSurface(MainWindow& window) {
  const SDL_Surface* scene = window.display.surface(kSceneSlot);
  if (scene != nullptr && scene->w >= kSceneRect.right && scene->h >= kSceneRect.bottom) return;
  window.display.createSurface(kSceneSlot, kSceneRect.right, kSceneRect.bottom, keyBlue);
}

void AttackScene::handle(MainWindow& window, int, int, GameEvent event) {
  switch (event) {
    case GameEvent::Enter:
      enter(window);
      break;
    case GameEvent::Click:
      click(window);
      break;
    case GameEvent::Tick:
      tick(window);
      break;
    default:
      break;
  }
}

void AttackScene::enter(MainWindow& window) {
  BattleMap& map = window.battleMap;
  if (!isSlot(map.actingUnit) || !isSlot(map.targetUnit)) {
    // Only the battle opens the scene, always with both set; anything else goes straight back.
    returnToBattle(window);
    return;
  }
  const Unit& attacker = map.units[map.actingUnit];
  const Unit& target = map.units[map.targetUnit];
  Display& display = window.display;

  ensureSceneSurface(window);
  display.blitKeyed(0, 0, kSceneRect, kSceneSlot, kMapCanvasSlot);
  // A picture that cannot be loaded leaves the previous one in place.
  if (hasUnitPicture(target)) {
    display.loadBitmap(kPictureSlot,
                       "BMP\\" + std::string(unitPictureFiles[static_cast<std::size_t>(target.picture)]));
  }
  display.drawTextOnSlot(kPictureSlot, kNameRect, nameText(attacker.name), kNameHeight, kNameColour,
                         true, DT_WORDBREAK | DT_NOPREFIX);
  const BitmapInfo picture = display.slotInfo(kPictureSlot);
  display.blitKeyed(kPictureX, kPictureY, Rect{0, 0, picture.width, picture.height}, kSceneSlot,
                    kPictureSlot);
  setupGauge(window, attacker.weapon);
  drawGauge(window);
  window.comfort.attackStarted();
  // The scene waits for its opening sound, as for every sound: the composed scene is shown
  // first, so the player sees what the sound belongs to, not the battle's menu.
  display.blitToFrame(0, 0, kSceneRect, kSceneSlot);
  window.paintFrame();
  window.musicPlayer.playSound(kFightSound);

  quoteSide_ = playerAttacks(map) ? 0 : 1;
  quoteUnit_ = quoteSide_ == 0 ? map.actingUnit : map.targetUnit;
  speak(window, 0);
  gaugeOverflow_ = false;
  redraw(window);
}

void AttackScene::setupGauge(MainWindow& window, const WeaponType& weapon) {
  Display& display = window.display;
  // Without a bar the gauge keeps the figures of the previous attack.
  if (!display.createSurface(kGaugeSlot, kGaugeBarWidth, kGaugeBarHeight, keyBlue)) return;
  AttackGauge& gauge = window.attackGauge;
  gauge = static_cast<const AttackGauge&>(weapon);
  display.fillSurface(kGaugeSlot, kMissFill);
  display.fillRect(kGaugeSlot, Rect{0, 0, gaugeZoneWidth(gauge.hitZone), kGaugeBarHeight}, kHitFill);
  display.fillRect(kGaugeSlot, Rect{0, 0, gaugeZoneWidth(gauge.criticalZone), kGaugeBarHeight},
                   kCriticalFill);
  gauge.gaugeLimit = 100;
  gauge.stopCount = 0;
  gauge.firstStop = 0;
  gauge.gauge = 0;
  gauge.secondStop = 999;
}

void AttackScene::drawGauge(MainWindow& window) {
  Display& display = window.display;
  display.blitKeyed(kGaugeBarX, kGaugeBarY, Rect{0, 0, kGaugeBarWidth, kGaugeBarHeight}, kSceneSlot,
                    kGaugeSlot);
  for (const std::int32_t v : gaugeMarkerValues(window.attackGauge)) {
    const int x = gaugeMarkerX(v);
    display.drawLine(kSceneSlot, x, kMarkerTop, x, kMarkerBottom, kMarkerPen, kMarkerColour);
  }
}

void AttackScene::tick(MainWindow& window) {
  AttackGauge& gauge = window.attackGauge;
  const BattleMap& map = window.battleMap;
  if ((gauge.stopCount != 1 && gauge.stopCount != 2) || !isSlot(map.targetUnit)) return;
  const std::int32_t msPerUnit =
      gaugeMsPerUnit(gauge.accuracy, map.units[map.targetUnit].evasion, playerAttacks(map));
  switch (advanceGauge(gauge, gaugeOverflow_, window.clock().nowMs(), msPerUnit)) {
    case GaugeTick::RanOut:
      resolve(window, true);
      break;
    case GaugeTick::Moved:
      drawGauge(window);
      redraw(window);
      break;
    case GaugeTick::Unchanged:
      break;
  }
}

void AttackScene::click(MainWindow& window) {
  AttackGauge& gauge = window.attackGauge;
  if (gauge.stopCount < 3) {
    switch (gauge.stopCount) {
      case 0:  // the gauge starts
        gauge.gaugeStartTime = window.clock().nowMs();
        gauge.stopCount = 1;
        break;
      case 1:  // the first stop turns it back at once
        gauge.firstStop = gauge.gauge;
        gauge.gaugeLimit = gauge.gauge;
        gauge.stopCount = 2;
        break;
      case 2:
        gauge.secondStop = gauge.gauge;
        gauge.stopCount = 3;
        resolve(window, false);
        break;
      default:
        break;
    }
    if (gauge.stopCount < 3) {
      window.messagePanel.setText("");
      drawGauge(window);
      redraw(window);
    }
    return;
  }

  BattleMap& map = window.battleMap;
  const Unit& target = map.units[map.targetUnit];
  if (target.durability > 0 || target.gone != 0) {
    returnToBattle(window);
    return;
  }
  // Destroyed: one more line, and one more click to leave.
  settleDestruction(map, window.fleet, map.targetUnit);
  speak(window, 3);
  redraw(window);
}

void AttackScene::resolve(MainWindow& window, bool ranOut) {
  BattleMap& map = window.battleMap;
  const AttackGauge& gauge = window.attackGauge;
  const bool player = playerAttacks(map);
  Unit& target = map.units[map.targetUnit];
  const std::int32_t damage = attackDamage(gauge, target.armour, player);
  applyDamage(target, damage);
  const BitmapInfo picture = window.display.slotInfo(kPictureSlot);
  window.comfort.attackResolved(Rect{kPictureX, kPictureY, kPictureX + picture.width, kPictureY + picture.height}, damage);
  const bool held = withinHitZone(gauge);
  // The explosion when the player's shot hits, or when the enemy's goes through. The gauge
  // with its last stop is shown first: the sound holds the game on that picture.
  if (!ranOut && held == player) {
    drawGauge(window);
    redraw(window);
    window.musicPlayer.playSound(kExplosionSound);
  }
  speak(window, !ranOut && held ? 1 : 2);
  if (!ranOut) drawGauge(window);
  redraw(window);
}

void AttackScene::speak(MainWindow& window, int situation) {
  const int line = battleQuoteIndex(quoteUnit_, quoteSide_, situation);
  const bool known = quoteUnit_ >= 0 && quoteUnit_ < kPlayerSlots && line >= 0 &&
                     line < static_cast<int>(battleQuotes.size());
  window.messagePanel.setText(known ? battleQuotes[static_cast<std::size_t>(line)] : "");
}

void AttackScene::redraw(MainWindow& window) {
  window.display.blitToFrame(0, 0, kSceneRect, kSceneSlot);
  window.messagePanel.redraw();
  window.paintFrame();
}

void AttackScene::returnToBattle(MainWindow& window) {
  redraw(window);
  window.setState(GameState::Battle);
  window.dispatch(window.cursorX, window.cursorY, GameEvent::Resume);
}

}  // namespace orvane
