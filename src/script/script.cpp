#include "script/script.h"

#include <iostream>

#include "platform/fnv_hash.h"
#include "platform/game_files.h"
#include "platform/gbk.h"
#include "script/script_image.h"
#include "script/script_text.h"

namespace orvane {

bool Script::load(const GameFiles& files, std::string_view gamePath) {
  auto path = files.find(gamePath);
  if (!path) return false;  // missing scripts are passed over silently
  auto bytes = readFileBytes(*path, kMaxFileBytes);
  if (!bytes) {
    std::cerr << "orvane: script " << gbkToUtf8(gamePath) << ": unreadable or larger than "
              << kMaxFileBytes << " bytes, not loaded\n";
    return false;
  }
  loadImage(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), gamePath);
  return true;
}

void Script::loadImage(std::string_view image, std::string_view name) {
  contentHash_ = fnv1a64(image);
  ScriptImageText text = decodeScriptImage(image);
  lines_ = std::move(text.lines);
  scrambled_ = text.scrambled;
  position_ = 0;
  lastCode_ = ScriptCode::None;
  fileName_ = name;
  indexLabels();
}

std::int32_t Script::setPosition(std::int32_t n) {
  if (n >= lineCount()) n = lineCount() - 1;
  if (n < 0) n = 0;
  position_ = n;
  return position_;
}

void Script::indexLabels() {
  // Jumps find their labels anew.
  facts_.clear();
  assignments_.clear();
  // Room for a label every other line without growing on the way (a long story has one in
  // three or four).
  labels_.reserve(labels_.size() + lines_.size() / 2);
  for (std::int32_t i = 0; i < lineCount(); ++i) {
    const std::string& line = lines_[static_cast<std::size_t>(i)];
    if (!line.empty() && line[0] == '#' && (beginsWith(line, "#LABEL") || beginsWith(line, "##"))) {
      labels_[std::string(textAfterFirstSpace(line))] = i;
    }
  }
}

std::int32_t Script::labelLine(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? 0 : it->second;
}

void Script::report(std::string_view what) const {
  // Lines are counted from 1 here, as an editor shows them.
  std::cerr << "orvane: script " << gbkToUtf8(fileName_) << " line " << (std::int64_t{position_} + 1)
            << ": " << what << "\n";
}

}  // namespace orvane
