/*
 * Checks the 944-byte save image in both directions. Some tests encode a Fleet full of distinct
 * values and read little-endian numbers at fixed offsets; others build the bytes by hand, decode
 * them and look at the Fleet. An input shorter than the record leaves new-campaign values past its
 * end, so those tests decode into a fresh Fleet. Whole fleets are compared through their encoded
 * images.
 */
#include "data/save_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvane {
namespace {

// Stores the number little-endian whatever the host's byte order. Going through uint32_t keeps the
// shifts well defined for negatives: -12 becomes F4 FF FF FF. Indexing is unchecked, so at + 3
// must lie inside the image.
void putI32(std::vector<std::uint8_t>& image, std::size_t at, std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(raw >> (8 * i));
}

// Each byte is widened to 32 bits before the shift, because 0x80 or more moved up by 24 would not
// fit a plain int. The highest usable offset in a 944-byte image is 940.
std::int32_t getI32(const SaveRecord& image, std::size_t at) {
  std::uint32_t raw = 0;
  for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(image[at + i]) << (8 * i);
  return static_cast<std::int32_t>(raw);
}

// A fleet with a different value in every field, so a field landing in the wrong place shows.
Fleet busyFleet() {
  Fleet f;
  f.defineUnit("Busy", 401, 41, 4, 9, 2, 6, -7, 22, 33, 3, 1, 0, 5, 6, 8, -55);
  // The second call changes durability, armour and position. Position 15 then sits at offset 176
  // while the first call's 5 and 6 stay at 184 and 188, so a mix-up of present and home position
  // shows.
  f.defineUnit("Busy", 402, 42, 4, 9, 2, 6, -7, 22, 33, 3, 1, 0, 15, 16, 8, -55);
  f.weapon.gauge = 61, f.weapon.firstStop = 62, f.weapon.secondStop = 63;
  f.weapon.stopCount = 2, f.weapon.gaugeLimit = 64, f.weapon.gaugeStartTime = 0x89ABCDEFu;
  f.weaponIndex = 3, f.reserved = 0, f.actState = 1, f.cannonCharge = 2;
  for (int k = 0; k < weaponCount; ++k) {
    f.weapons[k].attack = 1000 + k;
    f.weapons[k].ammo = 10 + k;
    f.weapons[k].gaugeStartTime = 77u + static_cast<std::uint32_t>(k);
  }
  // Both 16-bit halves are non-zero, which lets the short-file test see that the lower half alone
  // was taken.
  f.weapons[0].accuracy = 0x00030001;
  for (int k = 0; k < 8; ++k) f.storyVars[k] = -100 - k;
  f.scriptPosition = 57, f.score = 12345, f.storyValue = 6, f.lastBattleLost = 1;
  f.escortMaxDurability = {101, 121, 81};
  f.escortAttack = {31, 41, 61};
  return f;
}

void expectSameRecord(const Fleet& a, const Fleet& b) {
  // Encoding covers every stored field, so equal images mean equal records.
  EXPECT_EQ(encodeSaveRecord(a), encodeSaveRecord(b));
}

TEST(SaveRecord, PutsFieldsAtTheirOffsets) {
  Fleet f = busyFleet();
  const SaveRecord image = encodeSaveRecord(f);
  ASSERT_EQ(image.size(), 944u);
  EXPECT_EQ(getI32(image, 0), 0);
  EXPECT_EQ(getI32(image, 900), 0);
  EXPECT_EQ(std::memcmp(image.data() + 4, "Busy\0", 5), 0);
  EXPECT_EQ(getI32(image, 44), 402);
  EXPECT_EQ(getI32(image, 52), 42);
  EXPECT_EQ(getI32(image, 64), -7);          // flagship weapon accuracy
  EXPECT_EQ(getI32(image, 64 + 24), 63);     // its secondStop
  EXPECT_EQ(static_cast<std::uint32_t>(getI32(image, 64 + 36)), 0x89ABCDEFu);
  EXPECT_EQ(std::memcmp(image.data() + 64 + 40, "Busy\0", 5), 0);
  EXPECT_EQ(getI32(image, 64 + 92), 500);    // built-in weapon ammo
  EXPECT_EQ(getI32(image, 164), 3);
  EXPECT_EQ(getI32(image, 176), 15);
  EXPECT_EQ(getI32(image, 184), 5);
  EXPECT_EQ(getI32(image, 188), 6);
  EXPECT_EQ(getI32(image, 192), 1);
  EXPECT_EQ(image[196], 0);
  EXPECT_EQ(image[197], 0);
  EXPECT_EQ(getI32(image, 200), 1);
  EXPECT_EQ(getI32(image, 204), 2);
  EXPECT_EQ(getI32(image, 208), 8);
  EXPECT_EQ(getI32(image, 212), -55);
  EXPECT_EQ(getI32(image, 216), -7);
  // Weapon records lie 100 bytes apart from offset 220, laid out like the flagship weapon at 64:
  // attack at +8, ammo at +92. For k = 5 the ammo is at 220 + 500 + 92 = 812.
  for (int k = 0; k < weaponCount; ++k) {
    EXPECT_EQ(getI32(image, 220 + 100 * k + 8), 1000 + k);
    EXPECT_EQ(getI32(image, 220 + 100 * k + 92), 10 + k);
  }
  EXPECT_EQ(getI32(image, 820), -100);
  EXPECT_EQ(getI32(image, 848), -107);
  EXPECT_EQ(getI32(image, 904), 57);
  EXPECT_EQ(getI32(image, 908), 12345);
  EXPECT_EQ(getI32(image, 912), 6);
  EXPECT_EQ(getI32(image, 916), 1);
  EXPECT_EQ(getI32(image, 920), 101);
  EXPECT_EQ(getI32(image, 928), 81);
  EXPECT_EQ(getI32(image, 932), 31);
  EXPECT_EQ(getI32(image, 940), 61);
}

TEST(SaveRecord, RoundTripRestoresEveryFieldButTheScript) {
  const Fleet saved = busyFleet();
  const SaveRecord image = encodeSaveRecord(saved);
  Fleet loaded;
  decodeSaveRecord(image, loaded);
  // If encoding and decoding swapped the same two fields, this comparison would still pass; the
  // tests with fixed offsets are there to catch that. A field left out of the encoding would go
  // unnoticed too, hence the direct checks that follow.
  expectSameRecord(loaded, saved);
  EXPECT_EQ(loaded.weapon.gaugeStartTime, 0x89ABCDEFu);
  EXPECT_EQ(loaded.homeX, 5);
}

TEST(SaveRecord, HandMadeFileLoadsIntoTheRightFields) {
  std::vector<std::uint8_t> file(944, 0);
  putI32(file, 0, 0x7F7F7F7F);  // no data here; any value
  const char name[] = "\xC6\xEC\xBD\xA2";  // 旗舰
  // sizeof counts the terminating zero, so five bytes are copied and the name ends there.
  std::memcpy(file.data() + 4, name, sizeof name);
  putI32(file, 48, 321);         // durability
  putI32(file, 56, 7);           // move
  putI32(file, 64 + 8, 88);      // flagship weapon attack
  putI32(file, 172, 19);         // picture
  file[196] = 1;                 // gone
  file[197] = 0xAA;              // padding; any value
  putI32(file, 216, -12);        // evasion
  // weapons[2] starts at 220 + 200 = 420, which puts its ammo at 512.
  putI32(file, 220 + 2 * 100 + 92, 1);   // weapons[2].ammo
  putI32(file, 220 + 5 * 100 + 8, 777);  // weapons[5].attack
  std::memcpy(file.data() + 220 + 4 * 100 + 40, "ram", 4);
  putI32(file, 820 + 4 * 3, -9);  // storyVars[3]
  putI32(file, 900, 0x12345678);  // a reference in memory once; never read
  putI32(file, 904, 40);
  putI32(file, 908, -250);
  putI32(file, 936, 45);          // escortAttack[1]

  Fleet f;
  decodeSaveRecord(file, f);
  EXPECT_EQ(nameText(f.name), std::string(name));
  EXPECT_EQ(f.durability, 321);
  EXPECT_EQ(f.maxDurability, 0);  // a whole file replaces everything, zeros included
  EXPECT_EQ(f.move, 7);
  EXPECT_EQ(f.weapon.attack, 88);
  EXPECT_EQ(f.picture, 19);
  EXPECT_EQ(f.gone, 1);
  EXPECT_EQ(f.evasion, -12);
  EXPECT_EQ(f.weapons[2].ammo, 1);
  EXPECT_EQ(f.weapons[5].attack, 777);
  EXPECT_EQ(nameText(f.weapons[4].name), "ram");
  EXPECT_EQ(f.storyVars[3], -9);
  EXPECT_EQ(f.scriptPosition, 40);
  EXPECT_EQ(f.score, -250);
  EXPECT_EQ(f.escortAttack[1], 45);
  EXPECT_EQ(f.escortAttack[0], 0);
}

TEST(SaveRecord, ShortFileReplacesOnlyTheBytesItHolds) {
  const Fleet start;
  const SaveRecord busy = encodeSaveRecord(busyFleet());
  std::vector<std::uint8_t> file(busy.begin(), busy.begin() + 222);
  Fleet f;
  decodeSaveRecord(file, f);
  EXPECT_EQ(nameText(f.name), "Busy");
  EXPECT_EQ(f.durability, 402);
  EXPECT_EQ(f.evasion, -7);  // offset 216, the last whole field
  // weapons[0].accuracy is cut after two bytes: the file's low half (0x0001 of 0x00030001)
  // joins the high half of the new campaign's 15 (0x0000).
  EXPECT_EQ(f.weapons[0].accuracy, 1);
  // Past the cut the new campaign's values stand. The busy fleet would have given 1000 here, ammo
  // 12 for weapons[2] and a score of 12345.
  EXPECT_EQ(f.weapons[0].attack, start.weapons[0].attack);
  EXPECT_EQ(f.weapons[2].ammo, 3);
  EXPECT_EQ(f.escortMaxDurability, start.escortMaxDurability);
  EXPECT_EQ(f.score, 0);

  // Fewer than five bytes change nothing at all; an empty file neither.
  for (std::size_t size : {0u, 3u, 4u}) {
    Fleet g;
    // 0xEE would stand out in any field it reached. The name starts at offset 4, so these sizes
    // end before it.
    std::vector<std::uint8_t> tiny(size, 0xEE);
    decodeSaveRecord(tiny, g);
    expectSameRecord(g, start);
  }
}

TEST(SaveRecord, BytesPastTheRecordAreIgnored) {
  const Fleet saved = busyFleet();
  const SaveRecord image = encodeSaveRecord(saved);
  std::vector<std::uint8_t> file(image.begin(), image.end());
  file.resize(2000, 0xCC);
  Fleet loaded;
  decodeSaveRecord(file, loaded);
  expectSameRecord(loaded, saved);
}

}  // namespace
}  // namespace orvane
