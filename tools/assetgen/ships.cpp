/*
 * Draws the ships as flat geometric shapes, described once in a ship space of about -1 to 1 and
 * usable at any size and angle. drawShip wraps the picture, look and placement in a ShipCanvas,
 * then hands it to the one shape function that fits the look's kind. Shape functions name a Role
 * instead of a colour, so one outline serves several liveries, and the canvas turns roles into
 * colours and points into pixels. Later shapes cover earlier ones, so the order of calls inside a
 * shape function is part of the design.
 */
#include "ships.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace orvane::assetgen {

namespace {

constexpr Rgb kBlack{10, 10, 16};

enum class Role { Hull, Dark, Accent, Glow, Light };

// Places ship-space points (nose at y = -1, stern at y = +1) on the picture.
class ShipCanvas {
 public:
  ShipCanvas(Image& img, const ShipLook& look, Point centre, double size, double angle, bool bright)
      : img_(img), look_(look), centre_(centre), size_(size),
        cos_(std::cos(angle)), sin_(std::sin(angle)), bright_(bright) {}

  void poly(std::initializer_list<Point> pts, Role role) { poly(std::vector<Point>(pts), role); }
  // Large hull plates are shaded: a darker rim on the side away from the light (the nose's
  // upper left) and a lit core towards it. Sprites stay flat to keep their palette small.
  void poly(const std::vector<Point>& pts, Role role) {
    // Only Hull polygons on ships of at least 40 pixels half-length take the shaded path: the
    // title's flagship at 160 does, its escorts at 36, 32 and 30 do not.
    if (role != Role::Hull || size_ < 40) return fillPolygon(img_, place(pts), colour(role));
    Point c{};
    // The mean of the corners, not the centre of area. Dividing inside the loop means an empty
    // list never divides by zero.
    for (Point p : pts) c = {c.x + p.x / pts.size(), c.y + p.y / pts.size()};
    // Shrinks the plate about c by k, then moves it towards the nose's upper left. The bomber's
    // wing has c = (0, 0.2), so scaled(0.9, 0.02) takes (0.95, -0.05) to (0.835, -0.045) and the
    // left corner from x -0.95 to -0.875: the rim is 0.115 wide on the right and 0.075 on the
    // left. The shift is made in ship space, so the shading turns with the ship.
    auto scaled = [&](double k, double shift) {
      std::vector<Point> out;
      for (Point p : pts) out.push_back({c.x + (p.x - c.x) * k - shift, c.y + (p.y - c.y) * k - shift});
      return place(out);
    };
    // Largest and darkest first; each smaller plate leaves a margin of the one below.
    fillPolygon(img_, place(pts), mix(look_.hull, kBlack, 0.3));
    fillPolygon(img_, scaled(0.9, 0.02), look_.hull);
    fillPolygon(img_, scaled(0.55, 0.05), mix(look_.hull, {255, 255, 255}, 0.25));
  }

  // The same polygon and its mirror image across the ship's long axis.
  void mirrored(std::initializer_list<Point> pts, Role role) {
    poly(pts, role);
    std::vector<Point> flipped;
    // Flipped before placing, so the mirror axis is the ship's own axis at whatever angle it is
    // turned.
    for (Point p : pts) flipped.push_back({-p.x, p.y});
    fillPolygon(img_, place(flipped), colour(role));
  }

  // A 28-sided polygon is used because fillEllipse takes no angle, and an ellipse here has to turn
  // with the ship. It goes straight to fillPolygon, so a Hull ellipse is one flat colour at every
  // size.
  void ellipse(double cx, double cy, double rx, double ry, Role role) {
    std::vector<Point> pts;
    for (int i = 0; i < 28; ++i) {
      double a = 2 * std::numbers::pi * i / 28;
      pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    fillPolygon(img_, place(pts), colour(role));
  }

  void line(Point a, Point b, double width, Role role) {
    // Width is a fraction of the half-length, kept to at least one pixel: 0.02 on a 30-pixel ship
    // would be 0.6 and becomes 1.
    thickLine(img_, place1(a), place1(b), std::max(1.0, width * size_), colour(role));
  }

  bool bright() const { return bright_; }

 private:
  // Scales, turns, then moves. As y grows downwards, a positive angle turns clockwise: at size 100
  // and a quarter turn the nose (0, -1) lands 100 pixels right of the centre.
  Point place1(Point p) const {
    double x = p.x * size_, y = p.y * size_;
    return {centre_.x + x * cos_ - y * sin_, centre_.y + x * sin_ + y * cos_};
  }
  std::vector<Point> place(const std::vector<Point>& pts) const {
    std::vector<Point> out;
    for (Point p : pts) out.push_back(place1(p));
    return out;
  }
  std::vector<Point> place(std::initializer_list<Point> pts) const { return place(std::vector<Point>(pts)); }

  Rgb colour(Role role) const {
    switch (role) {
      case Role::Hull: return look_.hull;
      case Role::Dark: return mix(look_.hull, kBlack, 0.5);
      case Role::Accent: return look_.accent;
      // Only Glow and Light look at bright_, so two drawings that differ in it alone have the same
      // shape and differ only in these parts.
      case Role::Glow: return bright_ ? Rgb{255, 240, 170} : Rgb{255, 140, 30};
      case Role::Light: return bright_ ? Rgb{255, 255, 255} : mix(look_.accent, kBlack, 0.4);
    }
    // Reached only by a value outside the enumerators; it gives every path a return value.
    return look_.hull;
  }

  Image& img_;
  // Held by reference, so the look must outlive the canvas. A temporary passed to drawShip does,
  // as it lives until the end of the calling expression.
  const ShipLook& look_;
  Point centre_;
  double size_;
  double cos_, sin_;
  bool bright_;
};

void flagship(ShipCanvas& s) {
  s.poly({{0, -1}, {0.22, -0.7}, {0.28, 0.1}, {0.24, 0.85}, {-0.24, 0.85}, {-0.28, 0.1}, {-0.22, -0.7}}, Role::Hull);
  s.poly({{-0.07, -0.62}, {0.07, -0.62}, {0.07, 0.72}, {-0.07, 0.72}}, Role::Dark);
  s.poly({{0, -1}, {0.07, -0.84}, {-0.07, -0.84}}, Role::Accent);  // the ram
  s.poly({{-0.15, 0.12}, {0.15, 0.12}, {0.11, 0.44}, {-0.11, 0.44}}, Role::Accent);
  for (double y : {-0.48, -0.26, 0.62}) {
    // Barrel first, then the turret discs over its root. Subtracting 0.17 points the barrel at the
    // nose.
    s.line({0, y}, {0, y - 0.17}, 0.05, Role::Dark);
    s.ellipse(0, y, 0.1, 0.1, Role::Dark);
    s.ellipse(0, y, 0.05, 0.05, Role::Hull);
  }
  s.ellipse(-0.13, 0.9, 0.08, 0.08, Role::Glow);
  s.ellipse(0.13, 0.9, 0.08, 0.08, Role::Glow);
  s.ellipse(0.2, -0.1, 0.03, 0.03, Role::Light);
  s.ellipse(-0.2, -0.1, 0.03, 0.03, Role::Light);
}

void shark(ShipCanvas& s) {
  // Fins go down before the hull, which covers their inner edges: the root at x 0.16 lies under a
  // hull about 0.19 wide on each side there.
  s.mirrored({{0.16, -0.15}, {0.78, 0.42}, {0.72, 0.58}, {0.18, 0.4}}, Role::Dark);
  s.mirrored({{0.08, 0.65}, {0.38, 0.98}, {0.3, 1.0}, {0.04, 0.85}}, Role::Dark);
  s.poly({{0, -1}, {0.18, -0.5}, {0.2, 0.3}, {0.1, 0.9}, {-0.1, 0.9}, {-0.2, 0.3}, {-0.18, -0.5}}, Role::Hull);
  s.ellipse(0, -0.5, 0.08, 0.16, Role::Accent);
  s.line({-0.12, 0.05}, {0.12, 0.05}, 0.04, Role::Dark);
  s.ellipse(0, 0.93, 0.08, 0.07, Role::Glow);
  s.ellipse(0.72, 0.5, 0.04, 0.04, Role::Light);
  s.ellipse(-0.72, 0.5, 0.04, 0.04, Role::Light);
}

void attacker(ShipCanvas& s) {
  s.poly({{0, -1}, {0.82, 0.7}, {0.3, 0.55}, {0, 0.8}, {-0.3, 0.55}, {-0.82, 0.7}}, Role::Hull);
  s.mirrored({{0.1, -0.5}, {0.55, 0.45}, {0.45, 0.5}, {0.05, -0.3}}, Role::Dark);
  s.ellipse(0, -0.25, 0.1, 0.2, Role::Accent);
  // The engines sit in the stern notches, a little behind the hull's edge, so the glow shows past
  // it.
  s.ellipse(0.28, 0.62, 0.08, 0.07, Role::Glow);
  s.ellipse(-0.28, 0.62, 0.08, 0.07, Role::Glow);
  s.ellipse(0.78, 0.66, 0.04, 0.04, Role::Light);
  s.ellipse(-0.78, 0.66, 0.04, 0.04, Role::Light);
}

void bomber(ShipCanvas& s) {
  s.poly({{-0.95, -0.05}, {0.95, -0.05}, {0.8, 0.45}, {-0.8, 0.45}}, Role::Hull);
  s.ellipse(0, 0, 0.26, 0.9, Role::Hull);
  s.ellipse(0.55, 0.3, 0.13, 0.2, Role::Dark);
  s.ellipse(-0.55, 0.3, 0.13, 0.2, Role::Dark);
  s.line({-0.9, 0.05}, {0.9, 0.05}, 0.05, Role::Dark);
  s.ellipse(0, -0.55, 0.12, 0.18, Role::Accent);
  s.ellipse(0, 0.86, 0.12, 0.08, Role::Glow);
  s.ellipse(0.9, 0.1, 0.04, 0.04, Role::Light);
  s.ellipse(-0.9, 0.1, 0.04, 0.04, Role::Light);
}

void fighter(ShipCanvas& s) {
  // The wings sweep forward, with tips at y -0.35 and roots at 0.15 and beyond; the body drawn
  // next hides the roots.
  s.mirrored({{0.08, 0.15}, {0.85, -0.35}, {0.92, -0.2}, {0.14, 0.52}}, Role::Dark);
  s.ellipse(0, 0, 0.16, 0.85, Role::Hull);
  s.mirrored({{0.12, 0.5}, {0.4, 0.85}, {0.32, 0.92}, {0.08, 0.7}}, Role::Hull);
  s.ellipse(0, -0.4, 0.08, 0.18, Role::Accent);
  s.ellipse(0, 0.86, 0.09, 0.08, Role::Glow);
  s.ellipse(0.88, -0.28, 0.04, 0.04, Role::Light);
  s.ellipse(-0.88, -0.28, 0.04, 0.04, Role::Light);
}

void destroyer(ShipCanvas& s) {
  // The struts run from x 0.14 to 0.3, and the hulls painted afterwards overlap both ends, leaving
  // 0.15 to 0.26 in view.
  s.mirrored({{0.14, -0.05}, {0.3, -0.05}, {0.3, 0.05}, {0.14, 0.05}}, Role::Dark);
  s.mirrored({{0.26, -0.3}, {0.42, -0.3}, {0.42, 0.7}, {0.26, 0.7}}, Role::Hull);
  s.poly({{0, -1}, {0.15, -0.6}, {0.15, 0.9}, {-0.15, 0.9}, {-0.15, -0.6}}, Role::Hull);
  s.poly({{-0.05, -0.55}, {0.05, -0.55}, {0.05, 0.8}, {-0.05, 0.8}}, Role::Dark);
  s.ellipse(0, -0.3, 0.09, 0.09, Role::Accent);
  s.ellipse(0.34, 0.74, 0.07, 0.06, Role::Glow);
  s.ellipse(-0.34, 0.74, 0.07, 0.06, Role::Glow);
  s.ellipse(0, 0.92, 0.08, 0.06, Role::Glow);
}

void satellite(ShipCanvas& s) {
  s.line({-0.9, 0}, {0.9, 0}, 0.06, Role::Dark);
  // The sign of side mirrors the panel and its grid lines, replacing mirrored(), which has no
  // counterpart for lines.
  for (double side : {-1.0, 1.0}) {
    s.poly({{side * 0.45, -0.25}, {side * 1.0, -0.25}, {side * 1.0, 0.25}, {side * 0.45, 0.25}}, Role::Accent);
    for (double x : {0.6, 0.75, 0.9}) s.line({side * x, -0.24}, {side * x, 0.24}, 0.02, Role::Dark);
  }
  s.line({0, -0.3}, {0, -0.85}, 0.04, Role::Dark);
  s.ellipse(0, -0.85, 0.14, 0.07, Role::Hull);
  s.ellipse(0, 0, 0.36, 0.36, Role::Hull);
  s.ellipse(0, 0, 0.18, 0.18, Role::Dark);
  s.ellipse(0, 0, 0.08, 0.08, Role::Glow);
  s.ellipse(0, -0.9, 0.04, 0.04, Role::Light);
}

void monster(ShipCanvas& s) {
  std::vector<Point> star;
  for (int i = 0; i < 16; ++i) {
    double a = std::numbers::pi * i / 8;
    // Corners alternate between two radii at steps of 22.5 degrees, giving an eight-pointed star.
    // i = 0 is the nose tip (0, -0.95), and i = 1 the notch at about (0.24, -0.57).
    double r = i % 2 ? 0.62 : 0.95;
    star.push_back({r * std::sin(a), -r * std::cos(a)});
  }
  s.poly(star, Role::Hull);
  s.ellipse(0, 0.05, 0.5, 0.55, Role::Dark);
  s.ellipse(0, -0.25, 0.18, 0.12, Role::Accent);
  s.ellipse(0, -0.25, 0.07, 0.1, Role::Light);
  s.ellipse(0, 0.35, 0.22, 0.08, Role::Glow);
}

void boss(ShipCanvas& s) {
  s.poly({{0, -1}, {0.5, -0.3}, {0.95, 0.2}, {0.62, 0.9}, {0.22, 0.6}, {0, 0.9}, {-0.22, 0.6}, {-0.62, 0.9},
          {-0.95, 0.2}, {-0.5, -0.3}},
         Role::Hull);
  s.poly({{0, -0.85}, {0.12, -0.3}, {0.1, 0.75}, {-0.1, 0.75}, {-0.12, -0.3}}, Role::Dark);
  s.mirrored({{0.35, -0.05}, {0.8, 0.25}, {0.6, 0.7}, {0.3, 0.4}}, Role::Dark);
  s.ellipse(0, 0.05, 0.16, 0.16, Role::Accent);
  s.ellipse(0, 0.05, 0.08, 0.08, Role::Glow);
  // One glow for each of the three stern points of the hull outline.
  s.ellipse(0.62, 0.85, 0.09, 0.07, Role::Glow);
  s.ellipse(-0.62, 0.85, 0.09, 0.07, Role::Glow);
  s.ellipse(0, 0.88, 0.08, 0.06, Role::Glow);
  s.ellipse(0.9, 0.2, 0.04, 0.04, Role::Light);
  s.ellipse(-0.9, 0.2, 0.04, 0.04, Role::Light);
}

constexpr Rgb kGreen{70, 170, 80};
constexpr Rgb kBlue{70, 100, 210};
constexpr Rgb kRed{200, 60, 50};
constexpr Rgb kYellow{220, 190, 60};
// Serves as the accent of pictures 4 to 16, whose hull colour alone tells ships of one kind apart.
constexpr Rgb kEnemyLights{255, 210, 70};

}  // namespace

ShipLook shipLookForPicture(int picture) {
  switch (picture) {
    case 0: return {ShipKind::Flagship, {150, 162, 178}, {200, 40, 40}};
    case 1: return {ShipKind::Shark, {90, 150, 205}, {235, 235, 245}};
    case 2: return {ShipKind::Shark, {215, 130, 190}, {250, 235, 250}};
    case 3: return {ShipKind::Shark, {225, 190, 70}, {250, 250, 225}};
    case 4: return {ShipKind::Attacker, kGreen, kEnemyLights};
    case 5: return {ShipKind::Attacker, kBlue, kEnemyLights};
    case 6: return {ShipKind::Attacker, kRed, kEnemyLights};
    case 7: return {ShipKind::Bomber, kGreen, kEnemyLights};
    case 8: return {ShipKind::Bomber, kBlue, kEnemyLights};
    case 9: return {ShipKind::Bomber, kRed, kEnemyLights};
    case 10: return {ShipKind::Fighter, kGreen, kEnemyLights};
    case 11: return {ShipKind::Fighter, kBlue, kEnemyLights};
    case 12: return {ShipKind::Fighter, kRed, kEnemyLights};
    case 13: return {ShipKind::Destroyer, kGreen, kEnemyLights};
    case 14: return {ShipKind::Destroyer, kBlue, kEnemyLights};
    case 15: return {ShipKind::Destroyer, kYellow, kEnemyLights};
    case 16: return {ShipKind::Destroyer, kRed, kEnemyLights};
    case 17: return {ShipKind::Satellite, {170, 170, 180}, {210, 170, 60}};
    case 18: return {ShipKind::Monster, {120, 80, 130}, {240, 60, 60}};
    case 19: return {ShipKind::Boss, {190, 50, 50}, {255, 220, 90}};
    case 20: return {ShipKind::Boss, {140, 70, 180}, {255, 220, 90}};
    case 21: return {ShipKind::Boss, {200, 160, 60}, {255, 80, 60}};
    // Picture 22 lands here, and so does any number outside 0 to 22, so a wrong index still draws
    // a ship instead of failing.
    default: return {ShipKind::Boss, {80, 80, 90}, {240, 50, 50}};
  }
}

void drawShip(Image& img, const ShipLook& look, Point centre, double halfLength, double angle, bool bright) {
  ShipCanvas s(img, look, centre, halfLength, angle, bright);
  // There is no default, so a new ShipKind draws nothing until it gets a case here.
  switch (look.kind) {
    case ShipKind::Flagship: flagship(s); break;
    case ShipKind::Shark: shark(s); break;
    case ShipKind::Attacker: attacker(s); break;
    case ShipKind::Bomber: bomber(s); break;
    case ShipKind::Fighter: fighter(s); break;
    case ShipKind::Destroyer: destroyer(s); break;
    case ShipKind::Satellite: satellite(s); break;
    case ShipKind::Monster: monster(s); break;
    case ShipKind::Boss: boss(s); break;
  }
}

}  // namespace orvane::assetgen
