#pragma once
#include <vector>

namespace orvane::audiogen {

// The game's sample music, each a General MIDI file image. The loops end exactly on a bar
// line so that a piece restarted at its end keeps its beat.
std::vector<unsigned char> titleTheme();    // open.mid: calm, C major, 8 bars
std::vector<unsigned char> storyTheme();    // story.mid: thoughtful, A minor, 8 bars
std::vector<unsigned char> battleTheme();   // battle.mid: driving, D minor, 8 bars
std::vector<unsigned char> attackFanfare(); // fight.mid: a half-second sting
std::vector<unsigned char> tensionTheme();  // tension.mid: tense, E minor, 8 bars
std::vector<unsigned char> bossTheme();     // boss.mid: the last battle, C minor, 8 bars

}  // namespace orvane::audiogen
