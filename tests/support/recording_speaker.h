#pragma once
// A speaker that keeps every line it is asked to say, for tests of self-voicing.
#include <string>
#include <string_view>
#include <vector>

#include "speech/speaker.h"

namespace orvane::testing {

class RecordingSpeaker final : public Speaker {
 public:
  void say(std::string_view utf8) override { lines.emplace_back(utf8); }
  void stop() override { ++stops; }
  bool hasVoice() const override { return voice; }

  std::vector<std::string> lines;
  int stops = 0;
  bool voice = true;
};

}  // namespace orvane::testing
