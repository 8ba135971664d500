// The hint: the move the engine would suggest to the person to move, shown
// there and back on every view of the game.
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/registries.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"
#include "platform/core/lcgrandom.h"

namespace {

// The common first moves a hint offers at the start, by a draw of 0 to 12.
Coup openingHint(int r) {
    struct Squares {
        int from, to;
    };
    static const Squares kMoves[13] = {
        {Case(4, 1), Case(4, 3)}, {Case(4, 1), Case(4, 3)}, {Case(4, 1), Case(4, 3)}, // e2-e4
        {Case(3, 1), Case(3, 3)}, {Case(3, 1), Case(3, 3)}, {Case(3, 1), Case(3, 3)}, // d2-d4
        {Case(2, 1), Case(2, 3)}, {Case(2, 1), Case(2, 3)},                           // c2-c4
        {Case(1, 0), Case(2, 2)}, {Case(1, 0), Case(2, 2)},                           // b1-c3
        {Case(6, 0), Case(5, 2)}, {Case(6, 0), Case(5, 2)},                           // g1-f3
        {Case(4, 1), Case(4, 3)},                                                     // e2-e4
    };
    const Squares& s = kMoves[r < 0 || r > 12 ? 0 : r];
    return Coup{static_cast<uint8_t>(s.from), static_cast<uint8_t>(s.to), 0};
}

void restartEngineClock() {
    TempsEcoule = 0;
    ControleTemps(1);
}

} // namespace

void CPartie::ShowHintMove(const Coup& move) {
    if (move.from == 0) return;
    const int ff = move.from % 10 - 1, fr = move.from / 10 - 2;
    const int tf = move.to % 10 - 1, tr = move.to / 10 - 2;
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) { v.showHintMove(ff, fr, tf, tr); });
}

void CPartie::ShowHint() {
    CControleur& c = Controleur();
    // 1. Permanent analysis of this game: its line's first move.
    if (c.state == CS_ANALYSE && c.Computes(gameNumber)) {
        ShowHintMove(analysisFirstMove);
        return;
    }
    // 2. The reply the engine expected, when it is legal here.
    const Coup expected = position.CoupAttenduHote;
    if (expected.from != 0)
        for (int i = 0; i < LegalMoveCount(); ++i)
            if (LegalMoves()[i].move.from == expected.from && LegalMoves()[i].move.to == expected.to) {
                ShowHintMove(expected);
                return;
            }
    // 3.-4. Nothing to suggest, or a common first move.
    if (status != 0 || LegalMoveCount() == 0) return;
    const bool fromFen = header.FEN[0] != 0;
    if (position.DemiCoupCourant == -1 && !fromFen) {
        ShowHintMove(openingHint(pm::gameRandom().next() * 12 / 32767));
        return;
    }
    // 5. A two-ply search, only with the engine free.
    if (c.state != CS_IDLE) return;
    const int16_t plyBefore = position.DemiCoupCourant;
    const MoveNode* nodeBefore = currentNode;
    const int g = gameNumber;
    Coup found{};
    {
        EngineStateGuard engine;
        ChargePosition(&position);
        restartEngineClock();
        ProfondeurIteration = -1;
        const int16_t depth = ProfondeurMax;
        ProfondeurMax = 2;
        MarqueScore = -9000;
        const int previous = c.computedGame;
        c.state = CS_HINT;
        c.computedGame = g;
        const int p0 = DemiCoupCourant;
        c.StartSearch(1);
        c.state = CS_IDLE;
        c.computedGame = previous;
        // A move the user made during the search is the game now: the
        // search's position is not saved over it.
        const bool unchanged = IsGame(g) && g_games[g] == this && position.DemiCoupCourant == plyBefore &&
                               currentNode == nodeBefore;
        if (DemiCoupCourant > p0) {
            found = Historique[DemiCoupCourant];
            if (unchanged) ShowHintMove(found);
            CoupAttendu = found;
            DejoueCoup(&found);
        }
        ProfondeurMax = depth;
        if (unchanged) {
            SauvePosition(&position);
            position.CoupAttenduHote = (plyBefore >= 0 || fromFen) ? found : CoupVide;
        }
    }
    ProfondeurIteration = -1;
    restartEngineClock();
    // A move queued for the engine during the search runs now.
    if (c.count > 0 && !c.queueRunning) c.RunGameQueue();
}
