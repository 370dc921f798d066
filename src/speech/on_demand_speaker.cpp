/*
 * Opens the voice at first use and keeps the result, silent if none.
 */
#include "speech/on_demand_speaker.h"

namespace orvane {

Speaker& OnDemandSpeaker::opened() const {
  if (!speaker_) {
    speaker_ = open_ ? open_() : nullptr;
    if (!speaker_) speaker_ = std::make_unique<SilentSpeaker>();
  }
  return *speaker_;
}

}  // namespace orvane
