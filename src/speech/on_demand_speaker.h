#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "speech/speaker.h"

namespace orvane {

// A speaker that opens its voice only when self-voicing first needs one, so a game played
// without it never connects to a speech service nor loads a synthesiser. Opened once: a voice
// that could not be found is not looked for again.
class OnDemandSpeaker final : public Speaker {
 public:
  using Open = std::function<std::unique_ptr<Speaker>()>;
  explicit OnDemandSpeaker(Open open) : open_(std::move(open)) {}

  void say(std::string_view utf8) override { opened().say(utf8); }
  // Nothing to stop before a voice has been opened.
  void stop() override {
    if (speaker_) speaker_->stop();
  }
  bool hasVoice() const override { return opened().hasVoice(); }

 private:
  Speaker& opened() const;

  Open open_;
  mutable std::unique_ptr<Speaker> speaker_;
};

}  // namespace orvane
