#pragma once
#include <cstdint>
#include <vector>

namespace orvane::assetgen {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// The game's transparent colour: pixels of pure blue are not drawn by keyed copies.
inline constexpr Rgb kKeyBlue{0, 0, 255};

// Linear blend of two colours; t runs from 0 (a) to 1 (b).
Rgb mix(Rgb a, Rgb b, double t);

// A picture in memory, top row first.
class Image {
 public:
  Image(int width, int height, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Writes are clipped to the picture.
  void set(int x, int y, Rgb c);

  // Pure blue would turn transparent in a keyed copy; pictures that must be opaque everywhere
  // move it to the nearest other blue.
  void avoidKeyColour();

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace orvane::assetgen
