// The speakers' portraits for "#LAY": a head and shoulders in a framed card, pure blue around
// the cut corners so that the scene behind shows through.
#include <cmath>

#include "pictures.h"

namespace orvane::assetgen {

namespace {

constexpr Rgb kGold{230, 190, 90};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{30, 24, 30};

// Here t is the share of black, so 0 leaves the colour alone and 0.5 turns a channel of 200 into
// 100; light does the same towards white.
Rgb shade(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
Rgb light(Rgb c, double t) { return mix(c, kWhite, t); }

// Fills an ellipse with a light coming from the upper left: dark rim, lit centre.
void shadedEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c) {
  // Eight ellipses are laid over each other, the largest and darkest first. At the last step t is
  // 0.875, so the radii shrink to about 0.61 of the full size while the centre moves up and left
  // by about 0.16 of them. The shift grows more slowly than the radii shrink, so each ellipse lies
  // inside the one before and leaves a ring of it visible.
  constexpr int kSteps = 8;
  for (int i = 0; i < kSteps; ++i) {
    double t = static_cast<double>(i) / kSteps;
    double k = 1 - 0.45 * t;
    fillEllipse(img, cx - rx * 0.18 * t, cy - ry * 0.18 * t, rx * k, ry * k, mix(shade(c, 0.3), light(c, 0.2), t));
  }
}

// Painted from back to front: outline, white, dark iris rim, iris, pupil, glint and lid. Only the
// heights depend on narrow; the widths stay the same, so both kinds of eye fit the same place in
// the face.
void eye(Image& img, double cx, double cy, Rgb iris, bool narrow) {
  double ry = narrow ? 4.5 : 8;
  fillEllipse(img, cx, cy, 11, ry + 1.5, kInk);
  fillEllipse(img, cx, cy + 0.5, 10, ry, {245, 245, 240});
  fillEllipse(img, cx + 1, cy + 0.5, 6, ry, shade(iris, 0.2));
  fillEllipse(img, cx + 1, cy + 1.5, 4.5, ry - 2, iris);
  // The lower limit keeps the pupil visible in a narrow eye, where ry - 4 would leave only 0.5; a
  // wide eye gets 4.
  fillEllipse(img, cx + 1, cy + 1, 2.5, std::max(2.0, ry - 4), kInk);
  fillCircle(img, cx - 2, cy - 2, 2, kWhite);
  thickLine(img, {cx - 11, cy - ry}, {cx + 11, cy - ry - 1}, 2.5, kInk);  // upper lid
}

}  // namespace

// Paints from back to front, each layer covering parts of earlier ones: card, hair behind the
// head, shoulders, neck, head, face, front hair, then headgear. Positions are fixed for a card of
// 240 by 300, so moving the head means moving the features, hair and gear with it. The corners
// keep the initial key blue; avoidKeyColour must not be run on the result, since it would make
// them opaque, and a portrait colour of exactly {0, 0, 255} would leave holes.
Image drawPortrait(const Portrait& p) {
  Image img(240, 300, kKeyBlue);
  // the card: gold rim, two cut corners, a lit backdrop
  fillPolygon(img, {{20, 0}, {240, 0}, {240, 280}, {220, 300}, {0, 300}, {0, 20}}, p.frame);
  fillPolygon(img, {{23, 4}, {236, 4}, {236, 278}, {218, 296}, {4, 296}, {4, 23}}, shade(p.backdrop, 0.5));
  // The circles shrink from radius 150 to 33 and get lighter, so the largest has to come first or
  // it would hide the rest.
  for (int i = 0; i < 14; ++i)
    fillCircle(img, 150, 110, 150 - i * 9, mix(shade(p.backdrop, 0.45), light(p.backdrop, 0.15), i / 14.0));
  // Follows the circles because the largest reaches up to y = -40 and would cover this strip.
  fillPolygon(img, {{23, 4}, {236, 4}, {236, 8}, {23, 8}}, p.frame);

  // The middle of the 240-pixel card. Several shapes below use absolute x values built around the
  // same 120, so changing cx alone would pull the face away from the neck and shoulders.
  const double cx = 120;
  // hair behind the head
  if (p.hair == HairStyle::Long || p.hair == HairStyle::Bun)
    fillPolygon(img, {{62, 120}, {178, 120}, {190, 250}, {50, 250}}, shade(p.hairColour, 0.25));
  if (p.hair == HairStyle::Twin) {
    // The sign mirrors each bunch about cx: 120 - 72 = 48 on one side and 192 on the other.
    for (double side : {-1.0, 1.0}) {
      fillEllipse(img, cx + side * 72, 190, 20, 62, shade(p.hairColour, 0.2));
      fillEllipse(img, cx + side * 70, 184, 14, 54, p.hairColour);
    }
  }
  // shoulders, collar and insignia
  fillPolygon(img, {{18, 296}, {36, 236}, {92, 210}, {148, 210}, {204, 236}, {222, 296}}, shade(p.uniform, 0.35));
  fillPolygon(img, {{30, 296}, {44, 242}, {96, 218}, {144, 218}, {196, 242}, {210, 296}}, p.uniform);
  fillPolygon(img, {{96, 214}, {120, 250}, {144, 214}, {136, 210}, {120, 232}, {104, 210}}, p.trim);
  fillRect(img, 56, 252, 84, 260, p.trim);
  fillRect(img, 60, 262, 80, 266, kGold);
  // neck with its shadow
  fillRect(img, 104, 180, 136, 222, shade(p.skin, 0.15));
  // Starts at y = 196, where the head drawn next ends (140 + 56), so it looks like the shadow
  // under the chin.
  fillPolygon(img, {{104, 196}, {136, 196}, {136, 206}, {120, 214}, {104, 206}}, shade(p.skin, 0.35));
  // head
  shadedEllipse(img, cx, 140, 46, 56, p.skin);
  // The ears reach 44 + 7 = 51 pixels from the middle, five more than the head, so they must
  // follow it to show whole.
  fillEllipse(img, cx - 44, 146, 7, 12, shade(p.skin, 0.2));  // ears
  fillEllipse(img, cx + 44, 146, 7, 12, shade(p.skin, 0.2));
  if (p.old) {
    thickLine(img, {cx - 32, 116}, {cx - 14, 114}, 1.5, shade(p.skin, 0.35));
    thickLine(img, {cx + 14, 114}, {cx + 32, 116}, 1.5, shade(p.skin, 0.35));
    thickLine(img, {cx - 26, 172}, {cx - 20, 182}, 1.5, shade(p.skin, 0.3));
    thickLine(img, {cx + 26, 172}, {cx + 20, 182}, 1.5, shade(p.skin, 0.3));
  }
  // eyes, brows, nose, mouth
  eye(img, cx - 19, 142, p.eyes, p.stern);
  eye(img, cx + 19, 142, p.eyes, p.stern);
  // y grows downwards, so a tilt of 4 puts the inner ends at 130 and the outer ends at 122, a
  // frown. With -2 the inner ends rise to 124 and the outer ones drop to 128.
  double browTilt = p.stern ? 4 : -2;
  thickLine(img, {cx - 32, 126 - browTilt}, {cx - 9, 126 + browTilt}, 4, shade(p.hairColour, 0.2));
  thickLine(img, {cx + 9, 126 + browTilt}, {cx + 32, 126 - browTilt}, 4, shade(p.hairColour, 0.2));
  thickLine(img, {cx + 1, 148}, {cx + 5, 166}, 2, shade(p.skin, 0.3));
  fillEllipse(img, cx + 1, 168, 6, 2.5, shade(p.skin, 0.2));
  if (p.smile) {
    fillEllipse(img, cx, 180, 12, 6, {150, 60, 70});
    // Wipes the upper half of the mouth with skin, down to y = 179, which leaves the lower half as
    // a smile. The teeth come afterwards because the rectangle would hide most of them.
    fillRect(img, 106, 172, 134, 180, p.skin);
    fillEllipse(img, cx, 179, 9, 2.5, kWhite);
  } else {
    thickLine(img, {cx - 11, 182}, {cx + 11, 182}, 2.5, shade(p.skin, 0.45));
  }
  if (p.blush) {
    fillEllipse(img, cx - 30, 164, 8, 4, mix(p.skin, {240, 110, 120}, 0.5));
    fillEllipse(img, cx + 30, 164, 8, 4, mix(p.skin, {240, 110, 120}, 0.5));
  }
  if (p.beard) {
    // The outline goes down along the jaw and back along a higher inner edge, which leaves a
    // crescent. Its inner edge is at y = 194 in the middle, below the lowest point of a smile at
    // 186, so the mouth stays free.
    fillPolygon(img, {{cx - 44, 150}, {cx - 30, 190}, {cx, 204}, {cx + 30, 190}, {cx + 44, 150}, {cx + 34, 180},
                      {cx, 194}, {cx - 34, 180}},
                p.hairColour);
    // The moustache has to follow the smile, whose skin rectangle would otherwise erase most of
    // it.
    fillPolygon(img, {{cx - 20, 174}, {cx, 170}, {cx + 20, 174}, {cx + 16, 178}, {cx, 175}, {cx - 16, 178}},
                p.hairColour);
  }
  // Drawn after the eyes because it crosses the right-hand one, centred at (139, 142).
  if (p.scar) thickLine(img, {cx + 10, 122}, {cx + 28, 160}, 3, {170, 70, 70});
  // hair on top
  const Rgb hair = p.hairColour, hairLit = light(p.hairColour, 0.25);
  switch (p.hair) {
    case HairStyle::Short:
      fillEllipse(img, cx, 100, 50, 30, hair);
      fillPolygon(img, {{cx - 50, 100}, {cx - 44, 136}, {cx - 36, 108}}, hair);
      fillPolygon(img, {{cx + 50, 100}, {cx + 44, 136}, {cx + 36, 108}}, hair);
      fillEllipse(img, cx - 14, 90, 22, 8, hairLit);
      break;
    // Both styles share this front hair; they differ in what was drawn behind the head, and Twin
    // adds the ties.
    case HairStyle::Long:
    case HairStyle::Twin:
      fillEllipse(img, cx, 104, 52, 36, hair);
      fillPolygon(img, {{cx - 52, 104}, {cx - 50, 170}, {cx - 38, 118}}, hair);
      fillPolygon(img, {{cx + 52, 104}, {cx + 50, 170}, {cx + 38, 118}}, hair);
      fillPolygon(img, {{cx - 30, 96}, {cx - 6, 96}, {cx - 22, 128}}, hair);  // fringe
      fillPolygon(img, {{cx - 8, 96}, {cx + 18, 96}, {cx + 4, 126}}, hair);
      fillPolygon(img, {{cx + 14, 96}, {cx + 40, 96}, {cx + 30, 124}}, hair);
      fillEllipse(img, cx - 16, 84, 24, 7, hairLit);
      if (p.hair == HairStyle::Twin) {
        fillCircle(img, cx - 54, 96, 8, p.trim);
        fillCircle(img, cx + 54, 96, 8, p.trim);
      }
      break;
    case HairStyle::Bun:
      fillCircle(img, cx, 70, 24, hair);
      fillCircle(img, cx - 6, 64, 10, hairLit);
      fillEllipse(img, cx, 102, 50, 30, hair);
      fillEllipse(img, cx - 14, 88, 22, 7, hairLit);
      break;
    case HairStyle::Spiky:
      for (int i = 0; i < 7; ++i) {
        double x = cx - 48 + i * 16;
        // The spikes are 26 pixels wide but only 16 apart, so they overlap without gaps. Their
        // tips alternate between y = 62 and y = 74, and the ellipse that follows joins them into
        // one mass.
        fillPolygon(img, {{x - 12, 108}, {x + 2, 62 + (i % 2) * 12.0}, {x + 14, 108}}, hair);
      }
      fillEllipse(img, cx, 102, 48, 22, hair);
      break;
    case HairStyle::Bald:
      // A shine on bare skin takes the place of the hair; only two strips at the temples use the
      // hair colour.
      fillEllipse(img, cx - 14, 100, 16, 8, light(p.skin, 0.35));
      fillPolygon(img, {{cx - 48, 120}, {cx - 44, 150}, {cx - 40, 118}}, hair);
      fillPolygon(img, {{cx + 48, 120}, {cx + 44, 150}, {cx + 40, 118}}, hair);
      break;
  }
  // The gear comes after the hair so that it sits on top of any style.
  if (p.cap) {
    fillEllipse(img, cx, 92, 56, 14, shade(p.uniform, 0.3));
    fillPolygon(img, {{cx - 50, 92}, {cx - 40, 56}, {cx + 40, 56}, {cx + 50, 92}}, p.uniform);
    fillRect(img, 72, 84, 168, 92, shade(p.uniform, 0.5));
    fillCircle(img, cx, 72, 8, kGold);
  }
  if (p.goggles) {
    // Strap, rims and lenses go on in that order. At y = 100 the goggles rest on the forehead and
    // leave the eyes at y = 142 uncovered.
    fillRect(img, 68, 96, 172, 104, {60, 50, 40});
    fillEllipse(img, cx - 20, 100, 16, 11, {60, 50, 40});
    fillEllipse(img, cx + 20, 100, 16, 11, {60, 50, 40});
    fillEllipse(img, cx - 20, 100, 11, 7, {120, 200, 220});
    fillEllipse(img, cx + 20, 100, 11, 7, {120, 200, 220});
    fillCircle(img, cx - 24, 97, 3, kWhite);
  }
  if (p.headset) {
    // The band, ear cup and microphone arm are on the left side of the picture only, and the arm
    // ends beside the mouth.
    thickLine(img, {cx - 50, 140}, {cx - 48, 96}, 5, {60, 64, 80});
    fillEllipse(img, cx - 50, 146, 9, 14, {60, 64, 80});
    thickLine(img, {cx - 48, 156}, {cx - 20, 186}, 3, {60, 64, 80});
    fillCircle(img, cx - 18, 187, 4, {220, 80, 60});
  }
  return img;
}

// Each portrait starts from the defaults in Portrait, so only what differs is set: flags stay off
// and the frame stays gold. The six colours without a default of their own would come out black,
// so every speaker sets them all.
std::vector<std::pair<std::string, Portrait>> speakerPortraits() {
  Portrait koval;
  koval.skin = {222, 184, 150};
  koval.hairColour = {54, 46, 44};
  koval.eyes = {70, 90, 130};
  koval.uniform = {40, 56, 110};
  koval.trim = {230, 230, 235};
  koval.backdrop = {70, 100, 160};
  koval.hair = HairStyle::Short;
  // Changes two things in the face: the eyes become narrow and the brows tilt into a frown.
  koval.stern = true;
  koval.beard = true;
  koval.cap = true;

  Portrait sanna;
  sanna.skin = {240, 208, 184};
  sanna.hairColour = {140, 82, 50};
  sanna.eyes = {60, 140, 90};
  sanna.uniform = {200, 200, 215};
  sanna.trim = {40, 120, 200};
  sanna.backdrop = {80, 150, 140};
  sanna.hair = HairStyle::Short;
  sanna.headset = true;
  sanna.blush = true;

  Portrait toth;
  toth.skin = {214, 170, 136};
  // Still needed with a bald head, since it also colours the temples, brows and beard.
  toth.hairColour = {225, 225, 225};
  toth.eyes = {110, 90, 70};
  toth.uniform = {90, 110, 70};
  toth.trim = {200, 160, 60};
  toth.backdrop = {150, 120, 70};
  toth.hair = HairStyle::Bald;
  toth.old = true;
  toth.beard = true;
  toth.smile = true;

  Portrait mirel;
  mirel.skin = {248, 216, 196};
  mirel.hairColour = {236, 120, 170};
  mirel.eyes = {90, 110, 220};
  mirel.uniform = {240, 240, 250};
  // With Twin this is also the colour of the hair ties, besides the collar and insignia.
  mirel.trim = {220, 70, 130};
  mirel.backdrop = {190, 110, 170};
  mirel.hair = HairStyle::Twin;
  mirel.smile = true;
  mirel.blush = true;

  Portrait halden;
  halden.skin = {230, 196, 170};
  halden.hairColour = {190, 194, 204};
  halden.eyes = {80, 80, 100};
  halden.uniform = {30, 34, 50};
  halden.trim = {220, 180, 80};
  halden.backdrop = {90, 90, 120};
  halden.hair = HairStyle::Bun;
  halden.stern = true;
  // Adds lines on the forehead and beside the mouth; it does not touch the hair, whose grey is set
  // above.
  halden.old = true;

  Portrait pell;
  pell.skin = {190, 140, 100};
  pell.hairColour = {40, 30, 26};
  pell.eyes = {60, 50, 40};
  pell.uniform = {210, 130, 40};
  pell.trim = {60, 60, 70};
  pell.backdrop = {130, 110, 90};
  pell.hair = HairStyle::Spiky;
  pell.goggles = true;
  pell.smile = true;

  Portrait vesna;
  vesna.skin = {236, 206, 196};
  vesna.hairColour = {190, 30, 40};
  vesna.eyes = {200, 160, 40};
  vesna.uniform = {70, 14, 24};
  vesna.trim = {20, 20, 24};
  vesna.backdrop = {140, 30, 40};
  // Replaces the default gold, which the other speakers here keep.
  vesna.frame = {150, 150, 160};
  vesna.hair = HairStyle::Long;
  vesna.stern = true;
  vesna.scar = true;

  // The names become the output file names in allPictures, so they must differ from each other and
  // from the other pictures in that list.
  return {{"p_koval.bmp", koval}, {"p_sanna.bmp", sanna}, {"p_toth.bmp", toth}, {"p_mirel.bmp", mirel},
          {"p_halden.bmp", halden}, {"p_pell.bmp", pell}, {"p_vesna.bmp", vesna}};
}

}  // namespace orvane::assetgen
