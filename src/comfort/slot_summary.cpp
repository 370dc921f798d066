/*
 * Condenses a save slot into a few figures and then into one line of text. The save is decoded
 * into a fleet local to the call, so the running game's state stays out of it. The kind is raised
 * step by step, to Unreadable once a file is found and to Saved only after decoding, so every
 * early return already carries the right answer.
 */
#include "comfort/slot_summary.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "data/fleet.h"
#include "data/save_record.h"
#include "platform/game_paths.h"
#include "platform/game_files.h"

namespace orvane {

namespace {

// A save file is 944 bytes; anything much larger is not one, and is not read whole.
constexpr std::size_t kMaxSlotBytes = 64 * 1024;

std::string localTime(const std::filesystem::path& path) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  if (ec) return "";
  // File times count on their own clock, so they are converted to the system clock before
  // to_time_t can take them.
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm parts{};
  if (localtime_r(&t, &parts) == nullptr) return "";
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return std::string(text, n);
}

}  // namespace

SlotSummary summariseSlot(const GameFiles& files, std::int32_t slot) {
  SlotSummary summary;
  const std::optional<std::filesystem::path> path = files.find(savePath(slot));
  if (!path) return summary;
  summary.kind = SlotSummary::Kind::Unreadable;
  const auto bytes = readFileBytes(*path, kMaxSlotBytes);
  // 943 bytes are refused here, although the decoder would accept them and keep the fleet's own
  // values for the rest.
  if (!bytes || bytes->size() < saveRecordSize) return summary;
  // The image read as the game would load it, without touching the game's fleet.
  Fleet fleet;
  fleet.newCampaign();
  decodeSaveRecord(std::span<const std::uint8_t>(bytes->data(), saveRecordSize), fleet);
  summary.kind = SlotSummary::Kind::Saved;
  summary.savedAt = localTime(*path);
  summary.score = fleet.score;
  summary.armour = fleet.armour;
  return summary;
}

std::string slotSummaryWords(const SlotSummary& summary) {
  switch (summary.kind) {
    case SlotSummary::Kind::Empty:
      return "空";
    case SlotSummary::Kind::Unreadable:
      return "无法读取";
    case SlotSummary::Kind::Saved:
      break;
  }
  return summary.savedAt + "  分数 " + std::to_string(summary.score) + "  装甲 " +
         std::to_string(summary.armour);
}

}  // namespace orvane
