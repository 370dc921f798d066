#pragma once
#include <cstdint>
#include <string>

#include "graphics/colour.h"

namespace orvane {

class OverlayCanvas;
class Unit;

// An attack resolved in the attack scene: where the target's picture stands and what the
// attack dealt.
struct AttackReport {
  Rect picture;
  std::int32_t damage = 0;
};

// The damage an attack dealt, as the read-out shows it (UTF-8): "伤害 N", or "未命中" when
// it dealt nothing (a player's miss).
std::string readoutWords(std::int32_t damage);

// The read-out in a small box beside the target's picture (where the attack scene drew it).
void drawAttackReadout(OverlayCanvas& canvas, Rect picture, std::int32_t damage);

// The status panel's durability line read as "现在/最大": "/maximum" written right after the
// current figure the panel shows, in the panel's own text.
void drawDurabilityMaximum(OverlayCanvas& canvas, const Unit& unit);

// Where the read-out box stands for a picture at `picture`: right of it, kept on the frame.
Rect readoutBox(Rect picture);

}  // namespace orvane
