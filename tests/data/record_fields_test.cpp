#include "data/record_fields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <type_traits>
#include <vector>

#include "data/fleet_fields.h"
#include "data/save_record.h"

namespace orvane {
namespace {

// The saved fields tile the 944-byte image: no two overlap, and only the first four bytes, the
// padding after `gone` and the four bytes at 900 belong to none.
TEST(RecordFields, SavedFieldsCoverTheImageOnce) {
  const Fleet fleet;
  std::vector<int> owners(saveRecordSize, 0);
  visitSavedFields(fleet, [&](const FieldInfo& info, const auto& value) {
    EXPECT_EQ(sizeof(value), fieldWidth(info.kind)) << info.name;
    for (std::size_t i = 0; i < fieldWidth(info.kind); ++i) ++owners.at(info.offset + i);
  });
  std::vector<std::size_t> unowned;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    EXPECT_LE(owners[i], 1) << "byte " << i;
    if (owners[i] == 0) unowned.push_back(i);
  }
  EXPECT_EQ(unowned, (std::vector<std::size_t>{0, 1, 2, 3, 197, 198, 199, 900, 901, 902, 903}));
}

// A field found by its group and name is the field the image holds at that offset: what a save
// inspector sets by name is what the save file then carries.
TEST(RecordFields, AFieldSetByNameLandsAtItsOffset) {
  struct Case {
    std::string group;
    int groupIndex;
    std::string name;
    int index;
    std::size_t offset;
  };
  const std::vector<Case> cases = {
      {"", -1, "armour", -1, 52},
      {"weapon", -1, "gaugeStartTime", -1, saveFlagshipWeaponOffset + 36},
      {"weapons", 3, "ammo", -1, saveWeaponsOffset + 3 * saveWeaponSize + 92},
      {"", -1, "storyVars", 7, saveStoryVarsOffset + 28},
      {"", -1, "scriptPosition", -1, saveScriptPositionOffset},
      {"", -1, "escortAttack", 2, 940},
      {"", -1, "gone", -1, 196},
  };
  for (const Case& c : cases) {
    Fleet fleet;
    int found = 0;
    visitSavedFields(fleet, [&](const FieldInfo& info, auto& value) {
      if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(value)>>) {
        if (info.group == c.group && info.groupIndex == c.groupIndex && info.name == c.name &&
            info.index == c.index) {
          ++found;
          EXPECT_EQ(info.offset, c.offset) << c.name;
          value = static_cast<std::remove_cvref_t<decltype(value)>>(fieldMax(info.kind) - 1);
        }
      }
    });
    ASSERT_EQ(found, 1) << c.group << " " << c.name;
    const SaveRecord image = encodeSaveRecord(fleet);
    EXPECT_EQ(image[c.offset], 0xFE) << c.name;  // the low byte of the largest value but one
  }
}

TEST(RecordFields, BoundsFollowTheKind) {
  EXPECT_EQ(fieldMin(FieldKind::Int32), -2147483648LL);
  EXPECT_EQ(fieldMax(FieldKind::Int32), 2147483647LL);
  EXPECT_EQ(fieldMax(FieldKind::UInt32), 4294967295LL);
  EXPECT_EQ(fieldMin(FieldKind::Byte), 0);
  EXPECT_EQ(fieldMax(FieldKind::Byte), 255);
  EXPECT_EQ(fieldWidth(FieldKind::Name), 40u);
}

// The listed fields leave out names and the reserved words, which no state shows.
TEST(RecordFields, ListedFieldsLeaveOutNamesAndReservedWords) {
  Fleet fleet;
  std::vector<std::string> names;
  forEachUnitField(fleet, [&](std::string_view name, int, std::int64_t) { names.emplace_back(name); });
  forEachFleetField(fleet, [&](std::string_view name, int, std::int64_t) { names.emplace_back(name); });
  for (const char* hidden : {"name", "reserved", "reservedWords"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), hidden), 0) << hidden;
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "storyVars"), 8);
}

}  // namespace
}  // namespace orvane
