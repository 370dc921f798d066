#include "data/save_record.h"

#include <algorithm>

namespace orvane {

namespace {

// Puts fields into the image, little-endian.
class ImageWriter {
 public:
  explicit ImageWriter(SaveRecord& image) : image_(image) {}
  void u32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) image_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void i32(std::size_t at, std::int32_t v) { u32(at, static_cast<std::uint32_t>(v)); }
  void byte(std::size_t at, std::uint8_t v) { image_[at] = v; }
  void name(std::size_t at, const NameField& v) {
    std::transform(v.begin(), v.end(), image_.begin() + at,
                   [](char c) { return static_cast<std::uint8_t>(c); });
  }

 private:
  SaveRecord& image_;
};

// Takes fields out of the image, little-endian.
class ImageReader {
 public:
  explicit ImageReader(const SaveRecord& image) : image_(image) {}
  void u32(std::size_t at, std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(image_[at + i]) << (8 * i);
  }
  void i32(std::size_t at, std::int32_t& v) {
    std::uint32_t raw;
    u32(at, raw);
    v = static_cast<std::int32_t>(raw);
  }
  void byte(std::size_t at, std::uint8_t& v) { v = image_[at]; }
  void name(std::size_t at, NameField& v) {
    std::transform(image_.begin() + at, image_.begin() + at + v.size(), v.begin(),
                   [](std::uint8_t b) { return static_cast<char>(b); });
  }

 private:
  const SaveRecord& image_;
};

// The layout, written once and walked in both directions so saving and loading cannot
// disagree. W is WeaponType or const WeaponType, F is Fleet or const Fleet.
template <class Io, class W>
void walkWeapon(Io& io, std::size_t at, W& w) {
  io.i32(at + 0, w.accuracy);
  io.i32(at + 4, w.hitZone);
  io.i32(at + 8, w.attack);
  io.i32(at + 12, w.criticalZone);
  io.i32(at + 16, w.gauge);
  io.i32(at + 20, w.firstStop);
  io.i32(at + 24, w.secondStop);
  io.i32(at + 28, w.stopCount);
  io.i32(at + 32, w.gaugeLimit);
  io.u32(at + 36, w.gaugeStartTime);
  io.name(at + 40, w.name);
  io.i32(at + 80, w.maxDurability);
  io.i32(at + 84, w.durability);
  io.i32(at + 88, w.range);
  io.i32(at + 92, w.ammo);
  io.i32(at + 96, w.maxAmmo);
}

// Offset 0 (no data), the padding at 197 and the script reference at 900 are not walked.
template <class Io, class F>
void walkFleet(Io& io, F& f) {
  io.name(saveNameOffset, f.name);
  io.i32(44, f.maxDurability);
  io.i32(48, f.durability);
  io.i32(52, f.armour);
  io.i32(56, f.move);
  io.i32(60, f.sight);
  walkWeapon(io, saveFlagshipWeaponOffset, f.weapon);
  io.i32(164, f.weaponIndex);
  io.i32(168, f.reserved);
  io.i32(172, f.picture);
  io.i32(176, f.x);
  io.i32(180, f.y);
  io.i32(184, f.homeX);
  io.i32(188, f.homeY);
  io.i32(192, f.side);
  io.byte(196, f.gone);
  io.i32(200, f.actState);
  io.i32(204, f.cannonCharge);
  io.i32(208, f.aiMode);
  io.i32(212, f.scoreValue);
  io.i32(216, f.evasion);
  for (std::size_t k = 0; k < f.weapons.size(); ++k)
    walkWeapon(io, saveWeaponsOffset + k * saveWeaponSize, f.weapons[k]);
  for (std::size_t k = 0; k < f.storyVars.size(); ++k)
    io.i32(saveStoryVarsOffset + 4 * k, f.storyVars[k]);
  for (std::size_t k = 0; k < f.reservedWords.size(); ++k) io.i32(852 + 4 * k, f.reservedWords[k]);
  io.i32(saveScriptPositionOffset, f.scriptPosition);
  io.i32(908, f.score);
  io.i32(912, f.storyValue);
  io.i32(916, f.lastBattleLost);
  for (std::size_t k = 0; k < 3; ++k) io.i32(920 + 4 * k, f.escortMaxDurability[k]);
  for (std::size_t k = 0; k < 3; ++k) io.i32(932 + 4 * k, f.escortAttack[k]);
}

}  // namespace

SaveRecord encodeSaveRecord(const Fleet& fleet) {
  SaveRecord image{};
  ImageWriter writer(image);
  walkFleet(writer, fleet);
  return image;
}

void decodeSaveRecord(std::span<const std::uint8_t> bytes, Fleet& fleet) {
  // Overlaying the file on the current image gives a short file's exact meaning: even a
  // field cut in half keeps the bytes the file does not hold.
  SaveRecord image = encodeSaveRecord(fleet);
  const std::size_t end = std::min(bytes.size(), saveRecordSize);
  if (end > saveNameOffset)
    std::copy(bytes.begin() + saveNameOffset, bytes.begin() + end, image.begin() + saveNameOffset);
  ImageReader reader(image);
  walkFleet(reader, fleet);
}

}  // namespace orvane
