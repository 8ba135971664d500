#pragma once
// A search score as the windows show it: pawns, or the moves to a mate.
#include <string>

// Beyond +-9000 a score is a forced mate, not a material count.
constexpr bool IsMateScore(int score) { return score > 9000 || score < -9000; }
// "M3", "M-2", padded on the left to six characters.
std::string MateText(int score);
// A mate text beyond +-9000, else "%7.2f" pawns.
std::string ScoreText(int score);
// The same without padding, as the board titles show it: "M3", "-4.16".
std::string ShortScoreText(int score);
