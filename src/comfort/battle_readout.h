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
// The figure is drawn smaller where the panel's width would not hold it ("1400/1400").
void drawDurabilityMaximum(OverlayCanvas& canvas, const Unit& unit);
// The text height at which `characters` ASCII characters from `left` end inside the panel's
// text area (26, the panel's own, when they fit); 0 when even the smallest would not.
int maximumFigureHeight(int left, int characters);
// Where the durability line's "/maximum" ends on the frame.
int durabilityMaximumRight(const Unit& unit);

// Under the status panel's figures: the Orvane cannon's charge, and how it is fired.
void drawCannonCharge(OverlayCanvas& canvas, const Unit& unit);

// Where the read-out box stands for a picture at `picture`: right of it, kept on the frame.
Rect readoutBox(Rect picture);

}  // namespace orvane
