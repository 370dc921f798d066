#include "scenes/battle/attack_scene.h"

#include <SDL.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/game_context.h"
#include "graphics/display_slots.h"
#include "scenes/scene_paths.h"
#include "battle/attack_rules.h"
#include "battle/display_map_canvas.h"
#include "scenes/battle/gauge_motion.h"
#include "data/text_tables.h"

namespace orvane {

namespace {

constexpr int kSceneSlot = slot::kScene;      // the composed scene
constexpr int kPictureSlot = slot::kOverlay;  // the target's picture with the attacker's name
constexpr int kGaugeSlot = slot::kAttackGauge;
constexpr int kPictureX = 100;  // where the target's picture stands in the scene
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

constexpr std::string_view kFightSound = "fight.mid";
constexpr std::string_view kExplosionSound = "bakuha1.wav";

bool playerAttacks(const BattleMap& map) { return map.actingUnit < kFirstEnemySlot; }

}  // namespace

void ensureSceneSurface(GameContext& game) {
  const SDL_Surface* scene = game.display.surface(kSceneSlot);
  if (scene != nullptr && scene->w >= kSceneRect.right && scene->h >= kSceneRect.bottom) return;
  game.display.createSurface(kSceneSlot, kSceneRect.right, kSceneRect.bottom, keyBlue);
}

void AttackScene::handle(int, int, GameEvent event) {
  GameContext& game = game_;
  switch (event) {
    case GameEvent::Enter:
      enter(game);
      break;
    case GameEvent::Click:
      click(game);
      break;
    case GameEvent::Tick:
      moveGauge(game);
      break;
    default:
      break;
  }
}

bool AttackScene::gaugeRuns() const { return gauge_.stopCount == 1 || gauge_.stopCount == 2; }

void AttackScene::tick(std::uint32_t) {
  // The gauge runs between the first and the third click.
  if (gaugeRuns()) handle(game_.cursorX, game_.cursorY, GameEvent::Tick);
}

OverlayScene AttackScene::overlayScene() const {
  OverlayScene overlay;
  overlay.attack = attackReadout_;
  overlay.gaugeZones = GaugeZones{
      Rect{kGaugeBarX, kGaugeBarY, kGaugeBarX + kGaugeBarWidth, kGaugeBarY + kGaugeBarHeight},
      gaugeZoneWidth(gauge_.hitZone), gaugeZoneWidth(gauge_.criticalZone)};
  if (enemyCue_ && gauge_.stopCount == 0) overlay.enemyAttack = enemyCue_;
  return overlay;
}

int AttackScene::nextWake(std::uint32_t) const { return gaugeRuns() ? 0 : kNoWake; }

void AttackScene::writeState(nlohmann::json& state) const {
  const AttackGauge& g = gauge_;
  state["attackGauge"] = {
      {"accuracy", g.accuracy},     {"hitZone", g.hitZone},       {"attack", g.attack},
      {"criticalZone", g.criticalZone}, {"gauge", g.gauge},       {"firstStop", g.firstStop},
      {"secondStop", g.secondStop}, {"stopCount", g.stopCount},   {"gaugeLimit", g.gaugeLimit},
      {"gaugeStartTime", g.gaugeStartTime}};
}

void AttackScene::enter(GameContext& game) {
  BattleMap& map = game.battleMap;
  if (!isSlot(map.actingUnit) || !isSlot(map.targetUnit)) {
    // Only the battle opens the scene, always with both set; anything else goes straight back.
    returnToBattle(game);
    return;
  }
  const Unit& attacker = map.units[map.actingUnit];
  const Unit& target = map.units[map.targetUnit];
  Display& display = game.display;

  ensureSceneSurface(game);
  display.blitKeyed(kSceneSlot, 0, 0, kSceneRect, slot::kMapCanvas);
  // A picture that cannot be loaded leaves the previous one in place.
  if (hasUnitPicture(target)) {
    display.loadBitmap(kPictureSlot,
                       bmpPath(unitPictureFiles[static_cast<std::size_t>(target.picture)]));
  }
  display.drawTextOnSlot(kPictureSlot, kNameRect, nameText(attacker.name), kNameHeight, kNameColour,
                         true, DT_WORDBREAK | DT_NOPREFIX);
  const BitmapInfo picture = display.slotInfo(kPictureSlot);
  display.blitKeyed(kSceneSlot, kPictureX, kPictureY, Rect{0, 0, picture.width, picture.height},
                    kPictureSlot);
  setupGauge(game, attacker.weapon);
  drawGauge(game);
  attackReadout_.reset();
  enemyCue_.reset();
  if (!playerAttacks(map)) {
    enemyCue_ = EnemyAttackCue{nameText(attacker.name), nameText(target.name), game.clock.nowMs()};
  }
  // The scene waits for its opening sound, as for every sound: the composed scene is shown
  // first, so the player sees what the sound belongs to, not the battle's menu.
  display.blitToFrame(0, 0, kSceneRect, kSceneSlot);
  game.shell.paintFrame();
  game.musicPlayer.playSound(musicPath(kFightSound));

  quoteSide_ = playerAttacks(map) ? 0 : 1;
  quoteUnit_ = quoteSide_ == 0 ? map.actingUnit : map.targetUnit;
  speak(game, 0);
  gaugeOverflow_ = false;
  redraw(game);
}

void AttackScene::setupGauge(GameContext& game, const WeaponType& weapon) {
  Display& display = game.display;
  // Without a bar the gauge keeps the figures of the previous attack.
  if (!display.createSurface(kGaugeSlot, kGaugeBarWidth, kGaugeBarHeight, keyBlue)) return;
  AttackGauge& gauge = gauge_;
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

void AttackScene::drawGauge(GameContext& game) {
  Display& display = game.display;
  display.blitKeyed(kSceneSlot, kGaugeBarX, kGaugeBarY, Rect{0, 0, kGaugeBarWidth, kGaugeBarHeight},
                    kGaugeSlot);
  for (const std::int32_t v : gaugeMarkerValues(gauge_)) {
    const int x = gaugeMarkerX(v);
    display.drawLine(kSceneSlot, x, kMarkerTop, x, kMarkerBottom, kMarkerPen, kMarkerColour);
  }
}

void AttackScene::moveGauge(GameContext& game) {
  AttackGauge& gauge = gauge_;
  const BattleMap& map = game.battleMap;
  if ((gauge.stopCount != 1 && gauge.stopCount != 2) || !isSlot(map.targetUnit)) return;
  const std::int32_t msPerUnit =
      gaugeMsPerUnit(gauge.accuracy, map.units[map.targetUnit].evasion, playerAttacks(map));
  switch (
      advanceGauge(gauge, gaugeOverflow_, game.clock.nowMs(), msPerUnit, game.gaugeSpeedPercent)) {
    case GaugeTick::RanOut:
      resolve(game, true);
      break;
    case GaugeTick::Moved:
      drawGauge(game);
      redraw(game);
      break;
    case GaugeTick::Unchanged:
      break;
  }
}

void AttackScene::click(GameContext& game) {
  AttackGauge& gauge = gauge_;
  if (gauge.stopCount < 3) {
    switch (gauge.stopCount) {
      case 0:  // the gauge starts
        gauge.gaugeStartTime = game.clock.nowMs();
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
        resolve(game, false);
        break;
      default:
        break;
    }
    if (gauge.stopCount < 3) {
      game.messagePanel.setText("");
      drawGauge(game);
      redraw(game);
    }
    return;
  }

  BattleMap& map = game.battleMap;
  const Unit& target = map.units[map.targetUnit];
  if (target.durability > 0 || target.gone != 0) {
    returnToBattle(game);
    return;
  }
  // Destroyed: one more line, and one more click to leave.
  settleDestruction(map, game.fleet, map.targetUnit);
  speak(game, 3);
  redraw(game);
}

void AttackScene::resolve(GameContext& game, bool ranOut) {
  BattleMap& map = game.battleMap;
  const AttackGauge& gauge = gauge_;
  const bool player = playerAttacks(map);
  Unit& target = map.units[map.targetUnit];
  const std::int32_t damage = attackDamage(gauge, target.armour, player);
  applyDamage(target, damage);
  // What the read-out shows, beside the target's picture (the rules never read it).
  const BitmapInfo picture = game.display.slotInfo(kPictureSlot);
  attackReadout_ = AttackReport{
      Rect{kPictureX, kPictureY, kPictureX + picture.width, kPictureY + picture.height}, damage};
  const bool held = withinHitZone(gauge);
  // The explosion when the player's shot hits, or when the enemy's goes through. The gauge
  // with its last stop is shown first: the sound holds the game on that picture.
  if (!ranOut && held == player) {
    drawGauge(game);
    redraw(game);
    game.musicPlayer.playSound(musicPath(kExplosionSound));
  }
  speak(game, !ranOut && held ? 1 : 2);
  if (!ranOut) drawGauge(game);
  redraw(game);
}

void AttackScene::speak(GameContext& game, int situation) {
  const int line = battleQuoteIndex(quoteUnit_, quoteSide_, situation);
  const bool known = quoteUnit_ >= 0 && quoteUnit_ < kPlayerSlots && line >= 0 &&
                     line < static_cast<int>(battleQuotes.size());
  game.messagePanel.setText(known ? battleQuotes[static_cast<std::size_t>(line)] : "");
}

void AttackScene::redraw(GameContext& game) {
  game.display.blitToFrame(0, 0, kSceneRect, kSceneSlot);
  game.messagePanel.redraw();
  game.shell.paintFrame();
}

void AttackScene::returnToBattle(GameContext& game) {
  redraw(game);
  game.shell.requestSwitch(GameState::Battle, GameEvent::Resume);
}

}  // namespace orvane
