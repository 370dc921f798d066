#pragma once
#include <string_view>

namespace orvane {

// A voice that reads the game's words aloud beside the game (self-voicing). Called on the
// game's thread; every call returns at once, whatever the voice behind it does.
class Speaker {
 public:
  virtual ~Speaker() = default;

  // Says a line (UTF-8), cutting off the one still being said.
  virtual void say(std::string_view utf8) = 0;
  // Stops talking.
  virtual void stop() = 0;
  // Whether anything will be heard: false for the silent speaker, and once a voice has
  // failed or stopped answering.
  virtual bool hasVoice() const = 0;
};

// No voice on this machine: says nothing.
class SilentSpeaker final : public Speaker {
 public:
  void say(std::string_view) override {}
  void stop() override {}
  bool hasVoice() const override { return false; }
};

}  // namespace orvane
