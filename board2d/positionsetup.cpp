/*
 * Turns a board edited by hand into the start position of a game. The present castling rights and
 * side are read into a record, and the chosen record is then applied to a copy of the position.
 * The copy replaces the game's position after the engine's check accepts it, and the legal moves
 * and FEN are derived last.
 */
#include "board2d/positionsetup.h"

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/positioncheck.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"

void SetupStartFromBoard(int game) {
    if (!IsGame(game)) return;
    CPartie& g = *g_games[game];
    g.status = 0;
    g.position.CaseEnPassant = 0;
    g.position.DemiCoupCourant = -1;
    g.position.DernierCoupMoteur = 0;
    g.position.DernierIrreversible = -1;
    g.ClearCapturedPieces();
    g.StartFromBoard();
    // The mask keeps the start side at 0 or 1.
    g.startSide = g.position.Trait & 1;
}

int SetupPieceCountRow(int code) {
    static const int rows[6] = {0, 98, 99, 100, 101, 102};
    // Code 1 gives row 98 and code 5 gives row 102; other codes give 0 without reading the table.
    return code >= 1 && code <= 5 ? rows[code] : 0;
}

PositionEndRecord SetupEndRecord(int game) {
    PositionEndRecord r;
    if (!IsGame(game)) return r;
    const CPartie& g = *g_games[game];
    r.whiteQueenSide = static_cast<uint8_t>(g.CanCastleWhiteQueenSide());
    r.whiteKingSide = static_cast<uint8_t>(g.CanCastleWhiteKingSide());
    r.blackQueenSide = static_cast<uint8_t>(g.CanCastleBlackQueenSide());
    r.blackKingSide = static_cast<uint8_t>(g.CanCastleBlackKingSide());
    r.side = static_cast<uint8_t>(g.SideToMove());
    return r;
}

std::string SetupApplyEnd(int game, const PositionEndRecord& rec) {
    if (!IsGame(game)) return "no game";
    CPartie* g = g_games[game];
    PositionRecord candidate = g->position;
    // Border cells of the 120-cell board get HORS and playable ones are emptied, before the 64
    // squares are copied in from the game's board.
    for (int sq = 0; sq < 120; ++sq) candidate.Echiquier[sq] = SurEchiquier(sq) ? 0 : uint8_t{HORS};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) candidate.Echiquier[Case(f, r)] = static_cast<uint8_t>(g->board[f][r]);
    candidate.Trait = rec.side;
    // Queen side counts 2 and king side 1, so both rights give 3 and queen side alone gives 2; the
    // fields must be 0 or 1.
    candidate.RoquesBlancs = static_cast<uint8_t>(2 * rec.whiteQueenSide + rec.whiteKingSide);
    candidate.RoquesNoirs = static_cast<uint8_t>(2 * rec.blackQueenSide + rec.blackKingSide);
    candidate.CaseEnPassant = 0;
    // What cannot be played (a king missing, the side not to move in check)
    // keeps the editor open, with the reason in the language in use.
    if (std::string why = PositionRefusal(candidate); !why.empty()) return why;
    g->position = candidate;
    SetupStartFromBoard(game);
    // Side and rights are written again so that the chosen values hold whatever StartFromBoard
    // left in the position.
    g->position.Trait = rec.side;
    g->position.RoquesBlancs = candidate.RoquesBlancs;
    g->position.RoquesNoirs = candidate.RoquesNoirs;
    g->startSide = rec.side;
    // Must follow the lines above, since legal moves and FEN depend on the final side and rights.
    Controleur().RefreshLegalMoves(game);
    SetPgnField(g->header.FEN, FenOfGame(*g));
    g->modified = 1;
    return {};
}
