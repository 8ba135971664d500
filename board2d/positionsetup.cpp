#include "board2d/positionsetup.h"

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"

namespace {

CPartie* gameOf(int g) {
    return IsGame(g) ? g_games[g] : nullptr;
}

void countMen(const CPartie& g, int men[2][7]) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const int c = g.board[f][r];
            if (c >= 1 && c <= 6) ++men[0][c];
            if (c >= 17 && c <= 22) ++men[1][c - 16];
        }
}

} // namespace

void SetupBackupBoard(int game) {
    if (CPartie* g = gameOf(game))
        for (int i = 0; i < 64; ++i) g->spareBoard[i] = g->board[i / 8][i % 8];
}

void SetupRestoreBoard(int game) {
    if (CPartie* g = gameOf(game))
        for (int i = 0; i < 64; ++i) g->board[i / 8][i % 8] = g->spareBoard[i];
}

void SetupClearBoardTwoKings(int game) {
    CPartie* g = gameOf(game);
    if (!g) return;
    for (auto& file : g->board)
        for (int32_t& sq : file) sq = 0;
    g->board[4][0] = 6;
    g->board[4][7] = 22;
}

void SetupStartFromBoard(int game) {
    CPartie* g = gameOf(game);
    if (!g) return;
    g->ClearMoveTree();
    g->status = 0;
    g->BoardToPosition();
    g->position.CaseEnPassant = 0;
    g->position.DemiCoupCourant = -1;
    g->position.DernierCoupMoteur = 0;
    g->position.DernierIrreversible = -1;
    g->ClearCapturedPieces();
    g->currentNode = nullptr;
    g->treeState = 2;
    g->startSide = g->position.Trait & 1;
}

bool SetupPawnsOffBackRanks(int game) {
    const CPartie* g = gameOf(game);
    if (!g) return true;
    for (int f = 0; f < 8; ++f)
        for (int r : {0, 7})
            if (g->board[f][r] == 1 || g->board[f][r] == 17) return false;
    return true;
}

int SetupValidatePieceCounts(int game) {
    const CPartie* g = gameOf(game);
    if (!g) return 0;
    int men[2][7] = {};
    countMen(*g, men);
    for (int side = 0; side < 2; ++side) {
        if (men[side][1] > 8) return 4 + side;
        // Every piece beyond the starting set stands for a promoted pawn.
        const int promoted = std::max(0, men[side][2] - 2) + std::max(0, men[side][3] - 2) +
                             std::max(0, men[side][4] - 2) + std::max(0, men[side][5] - 1);
        if (promoted > 8 - men[side][1]) return 1 + side;
    }
    int total = 0;
    for (const auto& side : men)
        for (int n : side) total += n;
    return total > 32 ? 3 : 0;
}

int SetupPieceCountRow(int code) {
    static const int rows[6] = {0, 98, 99, 100, 101, 102};
    return code >= 1 && code <= 5 ? rows[code] : 0;
}

PositionEndRecord SetupEndRecord(int game) {
    PositionEndRecord r;
    const CPartie* g = gameOf(game);
    if (!g) return r;
    const auto& b = g->board;
    r.whiteQueenSide = b[4][0] == 6 && b[0][0] == 4;
    r.whiteKingSide = b[4][0] == 6 && b[7][0] == 4;
    r.blackQueenSide = b[4][7] == 22 && b[0][7] == 20;
    r.blackKingSide = b[4][7] == 22 && b[7][7] == 20;
    r.side = static_cast<uint8_t>(g->SideToMove());
    return r;
}

std::string SetupApplyEnd(int game, const PositionEndRecord& rec) {
    CPartie* g = gameOf(game);
    if (!g) return "no game";
    PositionRecord candidate = g->position;
    for (int sq = 0; sq < 120; ++sq) candidate.Echiquier[sq] = SurEchiquier(sq) ? 0 : uint8_t{HORS};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) candidate.Echiquier[Case(f, r)] = static_cast<uint8_t>(g->board[f][r]);
    candidate.Trait = rec.side;
    candidate.RoquesBlancs = static_cast<uint8_t>(2 * rec.whiteQueenSide + rec.whiteKingSide);
    candidate.RoquesNoirs = static_cast<uint8_t>(2 * rec.blackQueenSide + rec.blackKingSide);
    candidate.CaseEnPassant = 0;
    // The engine refuses what it cannot search (a king missing, the side
    // not to move in check): the editor stays open on it.
    if (auto ok = VerifiePosition(candidate); !ok) return ok.error();
    g->position = candidate;
    SetupStartFromBoard(game);
    g->position.Trait = rec.side;
    g->position.RoquesBlancs = candidate.RoquesBlancs;
    g->position.RoquesNoirs = candidate.RoquesNoirs;
    g->startSide = rec.side;
    Controleur().RefreshLegalMoves(game);
    SetPgnField(g->header.FEN, FenOfGame(*g));
    g->modified = 1;
    return {};
}
