#include "audio/music_player.h"

namespace orvane {

void MusicPlayer::playMusic(std::string_view gamePath) {
  if (musicOpen_) stopMusic();
  // A path too long for the open command is not opened at all (the game would have written
  // past its command buffer); like any file that cannot be opened, nothing is heard.
  if (gamePath.size() <= kMaxMusicPathBytes) {
    if (auto file = files_.find(gamePath)) device_.openMusic(*file);
  }
  device_.rewindMusic();
  device_.playMusic();
  musicOpen_ = true;
  musicPath_.assign(gamePath);
}

void MusicPlayer::stopMusic() {
  if (!musicOpen_) return;
  device_.stopMusic();
  device_.closeMusic();
  musicOpen_ = false;
  musicPath_.clear();
}

void MusicPlayer::playSound(std::string_view gamePath) {
  device_.playSoundAndWait(files_.find(gamePath));
  soundPlaying_ = true;
}

void MusicPlayer::stopSound() {
  if (!soundPlaying_) return;
  device_.stopSound();
  soundPlaying_ = false;
}

void MusicPlayer::onMciNotify(MciNotify status) {
  if (status != MciNotify::Successful || !musicOpen_) return;
  // Only a piece that has stopped at its end is restarted ("stopped" begins with "st").
  if (device_.musicMode().starts_with("st")) {
    device_.rewindMusic();
    device_.playMusic();
  }
}

void MusicPlayer::pollNotices() {
  for (MciNotify notice : device_.takeNotices()) onMciNotify(notice);
}

std::optional<std::string> MusicPlayer::musicFile() const {
  if (!musicOpen_) return std::nullopt;
  return musicPath_;
}

}  // namespace orvane
