#include "backends/speech/speech_dispatcher_engine.h"

#include <libspeechd.h>

#include <cstdlib>

namespace orvane {

namespace {

SPDConnection* asConnection(void* connection) { return static_cast<SPDConnection*>(connection); }

}  // namespace

SpeechDispatcherEngine::~SpeechDispatcherEngine() {
  if (connection_ != nullptr) spd_close(asConnection(connection_));
}

bool SpeechDispatcherEngine::start() {
  char* error = nullptr;
  // No autospawn: a desktop without the service running gets espeak-ng instead.
  SPDConnection* connection =
      spd_open2("orvane", "self-voicing", nullptr, SPD_MODE_SINGLE, nullptr, 0, &error);
  std::free(error);
  if (connection == nullptr) return false;
  if (spd_set_language(connection, "zh") != 0) {
    spd_close(connection);
    return false;
  }
  connection_ = connection;
  return true;
}

bool SpeechDispatcherEngine::speak(const std::string& utf8, const std::atomic<bool>&) {
  // The service queues lines; the game's new line replaces what it is saying.
  if (spd_cancel(asConnection(connection_)) != 0) return false;
  return spd_say(asConnection(connection_), SPD_TEXT, utf8.c_str()) >= 0;
}

bool SpeechDispatcherEngine::silence() { return spd_cancel(asConnection(connection_)) == 0; }

}  // namespace orvane
