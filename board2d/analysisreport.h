#pragma once
// The report of a game analysis: each analysed move with its score, node
// count and line, and the better move the engine found, in light red.
#include "gamefiles/styledtext.h"

class CPartie;

inline constexpr TextFormat kReportText{255, 255, 255, false, false};
inline constexpr TextFormat kBetterMove{255, 150, 150, false, false};

StyledText WriteAnalysisReport(const CPartie& game);
