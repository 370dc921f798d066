#include "save_fields.h"

#include <limits>

#include "data/records.h"

namespace orvane::tool {

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Builds the list with accessors to the fleet's members, one record kind at a time.
class FieldList {
 public:
  template <class Record>
  using Locate = std::function<Record&(Fleet&)>;

  void int32(const std::string& path, std::function<std::int32_t&(Fleet&)> at) {
    SaveField f;
    f.path = path;
    f.minimum = kInt32Min;
    f.maximum = kInt32Max;
    f.get = [at](const Fleet& fleet, const SaveImage&) { return std::int64_t{at(const_cast<Fleet&>(fleet))}; };
    f.set = [at](Fleet& fleet, SaveImage&, std::int64_t v) { at(fleet) = static_cast<std::int32_t>(v); };
    fields.push_back(std::move(f));
  }
  template <class T>
  void unsignedField(const std::string& path, std::function<T&(Fleet&)> at) {
    SaveField f;
    f.path = path;
    f.minimum = 0;
    f.maximum = std::numeric_limits<T>::max();
    f.get = [at](const Fleet& fleet, const SaveImage&) { return std::int64_t{at(const_cast<Fleet&>(fleet))}; };
    f.set = [at](Fleet& fleet, SaveImage&, std::int64_t v) { at(fleet) = static_cast<T>(v); };
    fields.push_back(std::move(f));
  }
  void name(const std::string& path, std::function<NameField&(Fleet&)> at) {
    SaveField f;
    f.path = path;
    f.kind = SaveField::Kind::Name;
    f.getName = [at](const Fleet& fleet, const SaveImage&) { return nameText(at(const_cast<Fleet&>(fleet))); };
    f.setName = [at](Fleet& fleet, SaveImage&, const std::string& v) { setName(at(fleet), v); };
    fields.push_back(std::move(f));
  }

  void weapon(const std::string& prefix, std::function<WeaponType&(Fleet&)> w) {
    name(prefix + ".name", [w](Fleet& f) -> NameField& { return w(f).name; });
    int32(prefix + ".accuracy", [w](Fleet& f) -> std::int32_t& { return w(f).accuracy; });
    int32(prefix + ".hitZone", [w](Fleet& f) -> std::int32_t& { return w(f).hitZone; });
    int32(prefix + ".attack", [w](Fleet& f) -> std::int32_t& { return w(f).attack; });
    int32(prefix + ".criticalZone", [w](Fleet& f) -> std::int32_t& { return w(f).criticalZone; });
    int32(prefix + ".gauge", [w](Fleet& f) -> std::int32_t& { return w(f).gauge; });
    int32(prefix + ".firstStop", [w](Fleet& f) -> std::int32_t& { return w(f).firstStop; });
    int32(prefix + ".secondStop", [w](Fleet& f) -> std::int32_t& { return w(f).secondStop; });
    int32(prefix + ".stopCount", [w](Fleet& f) -> std::int32_t& { return w(f).stopCount; });
    int32(prefix + ".gaugeLimit", [w](Fleet& f) -> std::int32_t& { return w(f).gaugeLimit; });
    unsignedField<std::uint32_t>(prefix + ".gaugeStartTime", [w](Fleet& f) -> std::uint32_t& { return w(f).gaugeStartTime; });
    int32(prefix + ".maxDurability", [w](Fleet& f) -> std::int32_t& { return w(f).maxDurability; });
    int32(prefix + ".durability", [w](Fleet& f) -> std::int32_t& { return w(f).durability; });
    int32(prefix + ".range", [w](Fleet& f) -> std::int32_t& { return w(f).range; });
    int32(prefix + ".ammo", [w](Fleet& f) -> std::int32_t& { return w(f).ammo; });
    int32(prefix + ".maxAmmo", [w](Fleet& f) -> std::int32_t& { return w(f).maxAmmo; });
  }

  std::vector<SaveField> fields;
};

#define FLEET_INT(path, member) list.int32(path, [](Fleet& f) -> std::int32_t& { return f.member; })

std::vector<SaveField> buildFields() {
  FieldList list;
  list.name("flagship.name", [](Fleet& f) -> NameField& { return f.name; });
  FLEET_INT("flagship.maxDurability", maxDurability);
  FLEET_INT("flagship.durability", durability);
  FLEET_INT("flagship.armour", armour);
  FLEET_INT("flagship.move", move);
  FLEET_INT("flagship.sight", sight);
  list.weapon("flagship.weapon", [](Fleet& f) -> WeaponType& { return f.weapon; });
  FLEET_INT("flagship.weaponIndex", weaponIndex);
  FLEET_INT("flagship.picture", picture);
  FLEET_INT("flagship.x", x);
  FLEET_INT("flagship.y", y);
  FLEET_INT("flagship.homeX", homeX);
  FLEET_INT("flagship.homeY", homeY);
  FLEET_INT("flagship.side", side);
  list.unsignedField<std::uint8_t>("flagship.gone", [](Fleet& f) -> std::uint8_t& { return f.gone; });
  FLEET_INT("flagship.actState", actState);
  FLEET_INT("flagship.cannonCharge", cannonCharge);
  FLEET_INT("flagship.aiMode", aiMode);
  FLEET_INT("flagship.scoreValue", scoreValue);
  FLEET_INT("flagship.evasion", evasion);
  for (int k = 0; k < weaponCount; ++k)
    list.weapon("weapons[" + std::to_string(k) + "]", [k](Fleet& f) -> WeaponType& { return f.weapons[k]; });
  for (int k = 0; k < 8; ++k)
    list.int32("storyVars[" + std::to_string(k) + "]", [k](Fleet& f) -> std::int32_t& { return f.storyVars[k]; });
  {
    SaveField f;
    f.path = "scriptPosition";
    f.minimum = kInt32Min;
    f.maximum = kInt32Max;
    f.get = [](const Fleet&, const SaveImage& image) { return std::int64_t{image.scriptPosition}; };
    f.set = [](Fleet&, SaveImage& image, std::int64_t v) { image.scriptPosition = static_cast<std::int32_t>(v); };
    list.fields.push_back(std::move(f));
  }
  FLEET_INT("score", score);
  FLEET_INT("storyValue", storyValue);
  FLEET_INT("lastBattleLost", lastBattleLost);
  for (int k = 0; k < 3; ++k)
    list.int32("escortMaxDurability[" + std::to_string(k) + "]",
               [k](Fleet& f) -> std::int32_t& { return f.escortMaxDurability[k]; });
  for (int k = 0; k < 3; ++k)
    list.int32("escortAttack[" + std::to_string(k) + "]", [k](Fleet& f) -> std::int32_t& { return f.escortAttack[k]; });
  return std::move(list.fields);
}

#undef FLEET_INT

}  // namespace

SaveImage readSaveImage(std::span<const std::uint8_t> bytes, Fleet& fleet) {
  decodeSaveRecord(bytes, fleet);
  return {fleet.scriptPosition};
}

SaveRecord writeSaveImage(const Fleet& fleet, const SaveImage& image) {
  Fleet copy = fleet;
  copy.scriptPosition = image.scriptPosition;
  return encodeSaveRecord(copy);
}

const std::vector<SaveField>& saveFields() {
  static const std::vector<SaveField> fields = buildFields();
  return fields;
}

const SaveField* findSaveField(std::string_view path) {
  for (const SaveField& field : saveFields())
    if (field.path == path) return &field;
  return nullptr;
}

}  // namespace orvane::tool
