// The thinking texts: the history of search lines and the line the search
// examines at this moment.
#include "gamestate/controleur.h"

#include "gamestate/movetext.h"
#include "gamestate/partie.h"
#include "gamestate/scoretext.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <cstdio>

namespace {

// A coordinate text whose ranks are digits; anything else shows as question marks.
bool plausible(const std::string& t) {
    if (t.size() < 2) return false;
    if (t[0] == 'o') return true;
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!rank(t[1])) return false;
    return t.size() <= 3 || (t.size() > 4 && rank(t[4]));
}

constexpr size_t kLineLimit = 190;

} // namespace

void CControleur::AddHistoryLine() {
    CPartie* game = Computed();
    if (!game || state == CS_PONDER || !displayOn) return;
    game->historyNewest = game->historyNewest - 1 < 0 ? kHistoryLines - 1 : game->historyNewest - 1;
    if (game->historyCount < kHistoryLines) ++game->historyCount;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%2d  %7s    %s    %s", game->lastDepth, ScoreText(game->lastScore).c_str(),
                  game->lastThinkingTime.c_str(), game->lastThinkingLine.c_str());
    game->thinkingHistory[game->historyNewest] = std::string(buf).substr(0, 199);
    game->lastDepth = static_cast<int16_t>(ProfondeurIteration + 1);
    // The score of the line reported: a search continued after a ponder hit
    // reports its pondered line before it has scored anything of its own.
    game->lastScore = hiscore;
    FormatBestLine(game->lastThinkingLine);
    // The engine's side, whether or not a root move is on the board.
    const int side = (state == CS_SEARCH || state == CS_ANALYSE) ? CouleurMoteur : Trait;
    // The time of the line as it is found, not as of the last clock tick.
    game->clock.UpdateElapsed();
    game->clock.FormatMoveTime(side, game->lastThinkingTime, true);
    game->thinkingRefresh = 1;
}

void CControleur::FormatBestLine(std::string& out) {
    CPartie* game = Computed();
    if (!game) return;
    out = " ";
    if (state == CS_ANALYSE) game->analysisFirstMove = CoupChoisi[0];
    if (state == CS_IDLE) return;
    for (int k = 0; k < LIGNE_MAX && CoupChoisi[k].from != 0; ++k) {
        std::string t = CoupEnTexte(&CoupChoisi[k]);
        if (!plausible(t)) t = "?\?-?\?";
        else if ((CoupChoisi[k].flags & COUP_PRISE) && t.size() > 2 && t[0] != 'o') t[2] = 'x';
        if (out.size() >= kLineLimit) break;
        out += t + " ";
    }
}

void CControleur::FormatPrincipalVariation(std::string& out) {
    out.clear();
    if (!displayOn || state == CS_IDLE) return;
    out = " ";
    CPartie* game = Computed();
    if (state == CS_PONDER && game && game->position.CoupAttenduHote.from != 0) {
        const Coup& e = game->position.CoupAttenduHote;
        std::string t;
        SquareToText(t, e.from, e.to);
        if (e.flags & COUP_PRISE) t[2] = 'x';
        out += "( " + t + " ) ";
    } else if (state == CS_ANALYSE) {
        out += "=> ";
    }
    const int last = std::min(CurrentLinePly2 / 2, 19);
    for (int k = 1; k <= last && out.size() < kLineLimit; ++k) {
        const int from = CurrentLineFrom[k] / 2, to = CurrentLineTo[k] / 2;
        std::string t;
        // The search's null move (a side passing to test a threat) is no move
        // of the game: it reads as the usual "--".
        if (CurrentLineTo[k] == 0xF0)
            t = "--";
        else if (!SurEchiquier(from) || !SurEchiquier(to))
            t = "?\?-?\?";
        else
            SquareToText(t, from, to);
        out += t + " ";
    }
}
