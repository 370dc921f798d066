// save show / save set: the 944-byte slot as JSON, and changes to it written atomically. The
// fields, their names and their place in the file are the game's own (save_fields.h).
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/fleet.h"
#include "data/save_record.h"
#include "platform/gbk.h"
#include "save_fields.h"
#include "tool_commands.h"
#include "tool_files.h"

namespace orvane::tool {

namespace {

using json = nlohmann::ordered_json;

// The slot file, exactly 944 bytes; nullopt with a message otherwise.
std::optional<std::string> readSlot(const std::string& file, std::ostream& err) {
  std::string error;
  // The limit is far above one slot (944 * 64 = 60416 bytes), so that a file of the wrong size can
  // be read and reported with its real size below.
  const auto bytes = readInput(file, saveRecordSize * 64, error);
  if (!bytes) {
    err << error << '\n';
    return std::nullopt;
  }
  if (bytes->size() != saveRecordSize) {
    err << file << ": is " << bytes->size() << " bytes; a save slot is " << saveRecordSize
        << (bytes->size() < saveRecordSize ? " (cut short?)" : " (not a save slot?)") << '\n';
    return std::nullopt;
  }
  return bytes;
}

// A view without a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Places a value in the JSON by its path: "weapons[2].attack", "storyVars[3]", "flagship.name".
void put(json& root, const std::string& path, json value) {
  // Walks down from the root and creates what is missing. For "weapons[2].attack" it makes the
  // member weapons, turns it into an array of at least 3 elements, steps into element 2 and sets
  // attack there.
  json* at = &root;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find_first_of(".[", start);
    std::string key = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The key is empty when a bracket comes directly at start, and then there is no member to step
    // into.
    if (!key.empty()) at = &(*at)[key];
    if (end == std::string::npos) break;
    if (path[end] == '[') {
      const std::size_t close = path.find(']', end);
      const std::size_t index = std::stoul(path.substr(end + 1, close - end - 1));
      if (!at->is_array()) *at = json::array();
      // Elements skipped over are null until their own paths are placed.
      if (at->size() <= index) at->get_ref<json::array_t&>().resize(index + 1);
      at = &(*at)[index];
      start = close + 1;
      if (start < path.size() && path[start] == '.') ++start;
    } else {
      start = end + 1;
    }
  }
  *at = std::move(value);
}

// The whole text must be one number: "+5" gives 5, while "", "5x" and values beyond 64 bits give
// nullopt. std::from_chars does not accept a leading plus, so one is stepped over first.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data() + (!text.empty() && text[0] == '+'), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

// Decodes the slot into a Fleet and places each field by its path. The ordered JSON type keeps the
// members in the order in which they are placed.
int runSaveShow(const SaveOptions& options, std::ostream& out, std::ostream& err) {
  const auto bytes = readSlot(options.file, err);
  if (!bytes) return 1;
  Fleet fleet;
  decodeSaveRecord(asBytes(*bytes), fleet);
  json doc = json::object();
  for (const SaveField& field : saveFields()) {
    if (field.info.kind == FieldKind::Name) {
      put(doc, field.path, gbkToUtf8(nameOf(fleet, field)));
    } else {
      put(doc, field.path, numberOf(fleet, field));
    }
  }
  // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD; the default
  // handler would throw.
  out << doc.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
  // A failed write to the stream counts as a failure of the command.
  return out ? 0 : 1;
}

// The assignments are applied in turn to a Fleet in memory and the file is written once at the
// end, so one bad assignment leaves it untouched. Returns 2 for a malformed assignment or unknown
// field, 1 for a bad value or file.
int runSaveSet(const SaveOptions& options, std::ostream& err) {
  const auto bytes = readSlot(options.file, err);
  if (!bytes) return 1;
  Fleet fleet;
  decodeSaveRecord(asBytes(*bytes), fleet);
  // Kept unchanged, to find out below which bytes the assignments altered.
  const Fleet before = fleet;

  for (const std::string& assignment : options.assignments) {
    // Splits at the first '=', so a name may hold more of them: flagship.name=A=B sets A=B.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
      err << options.file << ": \"" << assignment << "\" is not FIELD=VALUE; nothing written\n";
      return 2;
    }
    const std::string path = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    const SaveField* field = findSaveField(path);
    if (field == nullptr) {
      err << options.file << ": no field \"" << path << "\" (save show lists them); nothing written\n";
      return 2;
    }
    if (field->info.kind == FieldKind::Name) {
      const std::string gbk = utf8ToGbk(value);
      // A character that GBK lacks does not survive the way there and back, so comparing with the
      // input finds it.
      if (gbkToUtf8(gbk) != value || gbk.find('\0') != std::string::npos) {
        err << options.file << ": " << path << " takes GBK text; \"" << value << "\" is not; nothing written\n";
        return 1;
      }
      // The length counts in GBK bytes, not characters: 19 Chinese characters take 38 bytes and
      // fit, 20 take 40 and do not.
      if (gbk.size() >= NameField{}.size()) {
        err << options.file << ": " << path << " holds at most 39 bytes; \"" << value << "\" is " << gbk.size()
            << " in GBK; nothing written\n";
        return 1;
      }
      setNameOf(fleet, *field, gbk);
      continue;
    }
    const auto number = parseInteger(value);
    // Checked before setNumber, which casts to the member's type and would silently change a
    // number that is too large.
    const std::int64_t minimum = fieldMin(field->info.kind), maximum = fieldMax(field->info.kind);
    if (!number || *number < minimum || *number > maximum) {
      err << options.file << ": " << path << " takes a whole number from " << minimum << " to " << maximum
          << "; \"" << value << "\" is not; nothing written\n";
      return 1;
    }
    setNumber(fleet, *field, *number);
  }

  // Only the bytes of the changed fields change; whatever else the file holds stays.
  std::string patched = *bytes;
  // Both records come from the same encoder, so they differ only where an assignment changed
  // something. Copying the whole new record instead could also alter bytes that the decoder does
  // not keep.
  const SaveRecord was = encodeSaveRecord(before);
  const SaveRecord now = encodeSaveRecord(fleet);
  for (std::size_t i = 0; i < saveRecordSize; ++i) {
    if (was[i] != now[i]) patched[i] = static_cast<char>(now[i]);
  }
  std::string error;
  if (!writeAtomically(options.file, patched, error)) {
    err << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace orvane::tool
