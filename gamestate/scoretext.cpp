/*
 * Turns a search score into display text, choosing between moves to mate and pawns with two
 * decimals.
 */
#include "gamestate/scoretext.h"

#include <cstdio>

namespace {

std::string mateMoves(int a) {
    // A score of 9995 gives (10001 - 9995) / 2 = 3, so "M3"; -9997 gives (-9997 + 10001) / 2 = 2,
    // so "M-2".
    return a < 1 ? "M-" + std::to_string((a + 10001) / 2) : "M" + std::to_string((10001 - a) / 2);
}

} // namespace

std::string MateText(int a) {
    const std::string t = mateMoves(a);
    return std::string(t.size() < 6 ? 6 - t.size() : 0, ' ') + t;
}

std::string ScoreText(int score) {
    if (IsMateScore(score)) return MateText(score);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7.2f", score / 100.0);
    return buf;
}

std::string ShortScoreText(int score) {
    if (IsMateScore(score)) return mateMoves(score);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3.2f", score / 100.0);
    return buf;
}
