/*
 * Turns read marks into the bytes of their file and back. encodeReadMarks appends each field to
 * one string and closes it with a checksum of all that precedes it. decodeReadMarks checks in a
 * fixed order, magic, version, checksum, owner and then scripts, and gives marks back only when
 * every step holds. FieldReader carries the position, so fields must be read in the order they
 * were written.
 */
#include "reading/read_mark_file.h"

#include <optional>

#include "platform/fnv_hash.h"

namespace orvane {

namespace {

constexpr std::string_view kMagic{"ORVREAD\x1a", 8};

void putLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The length is not checked against its field's width here; callers pass only names within
// kMaxReadMarkNameBytes, which fit two bytes.
void putBytes(std::string& out, std::string_view bytes, int lengthBytes) {
  putLe(out, bytes.size(), lengthBytes);
  out += bytes;
}

// Reads fields from the front of the bytes; every read checks what is left.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<std::uint64_t> number(int bytes) {
    if (rest_.size() < static_cast<std::size_t>(bytes)) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      // Without the unsigned cast a byte of 0x80 or more could be sign-extended and set all the
      // higher bits.
      value |= std::uint64_t{static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)])}
               << (8 * i);
    }
    rest_.remove_prefix(static_cast<std::size_t>(bytes));
    return value;
  }
  // A length of `lengthBytes` bytes, at most `cap`, then that many bytes.
  std::optional<std::string_view> bytes(int lengthBytes, std::size_t cap) {
    const auto length = number(lengthBytes);
    // Compared as 64-bit values before any narrowing. The length field is already consumed when
    // this fails, so a caller must give up rather than read on.
    if (!length || *length > cap || *length > rest_.size()) return std::nullopt;
    // The view points into the caller's bytes and copies nothing; it lasts only as long as they
    // do.
    const std::string_view taken = rest_.substr(0, static_cast<std::size_t>(*length));
    rest_.remove_prefix(taken.size());
    return taken;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

ReadMarksDecoded problem(ReadMarksDecoded::Problem kind, std::string why) {
  ReadMarksDecoded decoded;
  decoded.problem = kind;
  decoded.why = std::move(why);
  return decoded;
}

}  // namespace

std::string encodeReadMarks(const ReadMarks& marks, std::string_view campaign) {
  std::string out(kMagic);
  putLe(out, kReadMarkFileVersion, 4);
  putBytes(out, campaign.substr(0, kMaxReadMarkNameBytes), 2);
  // The count stands before the scripts in the file, so a first pass finds it with the same name
  // limit the writing loop applies.
  std::uint32_t count = 0;
  for (const auto& [name, script] : marks.scripts()) {
    if (name.size() <= kMaxReadMarkNameBytes && count < kMaxReadMarkScripts) ++count;
  }
  putLe(out, count, 4);
  std::uint32_t written = 0;
  for (const auto& [name, script] : marks.scripts()) {
    // A name too long for the file, or a script past the count: left out, as never read.
    if (name.size() > kMaxReadMarkNameBytes || written == count) continue;
    ++written;
    putBytes(out, name, 2);
    putLe(out, script.contentHash, 8);
    putBytes(
        out,
        std::string_view(reinterpret_cast<const char*>(script.bits.data()), script.bits.size()), 4);
  }
  // The hash is computed before putLe appends to the string, so it covers everything but itself.
  putLe(out, fnv1a64(out), 8);
  return out;
}

ReadMarksDecoded decodeReadMarks(std::string_view bytes, std::string_view campaign) {
  using Problem = ReadMarksDecoded::Problem;
  if (bytes.substr(0, kMagic.size()) != kMagic)
    return problem(Problem::Damaged, "not a read-mark file");
  FieldReader fields(bytes.substr(kMagic.size()));
  const auto version = fields.number(4);
  if (!version) return problem(Problem::Damaged, "cut short");
  // Tested before the checksum, so a file of another version is reported as such and not as
  // damaged, which would let the store replace it.
  if (*version != kReadMarkFileVersion) {
    return problem(Problem::OtherVersion, "version " + std::to_string(*version) + ", not " +
                                              std::to_string(kReadMarkFileVersion));
  }
  constexpr std::size_t kChecksumBytes = 8;
  // At least 8 + 4 + 8 = 20 bytes are needed; with fewer, taking the checksum off would cut into
  // the header or wrap the size below zero.
  if (bytes.size() < kMagic.size() + 4 + kChecksumBytes)
    return problem(Problem::Damaged, "cut short");
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  FieldReader trailer(bytes.substr(body.size()));
  if (trailer.number(8) != fnv1a64(body))
    return problem(Problem::Damaged, "damaged (its checksum differs)");

  FieldReader reader(body.substr(kMagic.size() + 4));
  const auto owner = reader.bytes(2, kMaxReadMarkNameBytes);
  const auto count = reader.number(4);
  if (!owner || !count || *count > kMaxReadMarkScripts)
    return problem(Problem::Damaged, "damaged (bad header)");
  if (*owner != campaign) return problem(Problem::OtherCampaign, "written for another campaign");
  // A failure further down returns a fresh result from problem(), so scripts already put in here
  // are dropped with it.
  ReadMarksDecoded decoded;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto name = reader.bytes(2, kMaxReadMarkNameBytes);
    const auto hash = reader.number(8);
    // The cap is 2^26 / 8 = 8388608 bytes, just enough for the highest line that mark() accepts.
    const auto marks = hash ? reader.bytes(4, ReadMarks::kMaxLine / 8) : std::nullopt;
    if (!name || !marks)
      return problem(Problem::Damaged, "damaged (script " + std::to_string(i + 1) + ")");
    ReadMarks::Script script;
    script.contentHash = *hash;
    script.bits.assign(marks->begin(), marks->end());
    decoded.marks.put(std::string(*name), std::move(script));
  }
  if (!reader.atEnd()) return problem(Problem::Damaged, "damaged (bytes after the last script)");
  return decoded;
}

}  // namespace orvane
