// What the game record offers the boards' position setup: the board kept
// from before the setup, the checks of a placement and the start from it.
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "motlib/listespieces.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"

#include <cstring>

namespace {

// Pieces of one colour beyond what the start position holds.
struct MenCount {
    int pawns = 0, knights = 0, bishops = 0, rooks = 0, queens = 0;

    int extras() const {
        auto over = [](int n, int start) { return n > start ? n - start : 0; };
        return over(knights, 2) + over(rooks, 2) + over(bishops, 2) + over(queens, 1);
    }
    int men() const { return pawns + knights + bishops + rooks + queens; }
};

// The move generator assumes what the set-up checks guarantee (one king a
// side, none in check but the mover's): a board that fails them has no moves.
void listSetUpMoves(CPartie& g) {
    if (VerifiePosition(g.position))
        g.ListLegalMovesFromEngine();
    else
        g.ClearLegalMoves();
}

} // namespace

int CPartie::ValidatePieceCounts() const {
    MenCount side[2];
    for (const auto& file : board)
        for (int code : file) {
            if (code == 0 || TypePiece(static_cast<uint8_t>(code)) == ROI) continue;
            MenCount& c = side[code >= NOIR ? 1 : 0];
            switch (TypePiece(static_cast<uint8_t>(code))) {
            case PION:
                ++c.pawns;
                break;
            case CAVALIER:
                ++c.knights;
                break;
            case FOU:
                ++c.bishops;
                break;
            case TOUR:
                ++c.rooks;
                break;
            case DAME:
                ++c.queens;
                break;
            default:
                break;
            }
        }
    if (side[0].pawns > 8) return 4;
    if (side[1].pawns > 8) return 5;
    if (side[0].extras() + side[0].pawns > 8) return 1;
    if (side[1].extras() + side[1].pawns > 8) return 2;
    if (side[1].men() > 15 || side[0].men() > 15) return 3;
    return 0;
}

int CPartie::PawnsOffBackRanks() const {
    for (const auto& file : board)
        for (int rank : {0, 7})
            if (file[rank] == PION || file[rank] == PION + NOIR) return 0;
    return 1;
}

int CPartie::CanCastleWhiteQueenSide() const {
    return board[4][0] == ROI && board[0][0] == TOUR ? 1 : 0;
}
int CPartie::CanCastleWhiteKingSide() const {
    return board[4][0] == ROI && board[7][0] == TOUR ? 1 : 0;
}
int CPartie::CanCastleBlackQueenSide() const {
    return board[4][7] == ROI + NOIR && board[0][7] == TOUR + NOIR ? 1 : 0;
}
int CPartie::CanCastleBlackKingSide() const {
    return board[4][7] == ROI + NOIR && board[7][7] == TOUR + NOIR ? 1 : 0;
}

void CPartie::BackupBoard() {
    static_assert(sizeof spareBoard == sizeof board);
    std::memcpy(spareBoard, board, sizeof board);
    ClearThinkingHistory();
}

void CPartie::RestoreBoard() {
    std::memcpy(board, spareBoard, sizeof board);
    ClearThinkingHistory();
}

void CPartie::ClearBoardTwoKings() {
    std::memset(board, 0, sizeof board);
    board[4][0] = ROI;
    board[4][7] = ROI + NOIR;
    ClearThinkingHistory();
}

void CPartie::SetSideToMove(int side) {
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_SET_SIDE_TO_MOVE, side);
        return;
    }
    treeState = 2;
    capturedCount = 0;
    position.Trait = static_cast<uint8_t>(side & 1);
    EngineBracket engine(position);
    InitListesPieces();
    engine.save();
    listSetUpMoves(*this);
}

void CPartie::StartFromBoard() {
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_START_FROM_BOARD, gameNumber);
        return;
    }
    {
        treeState = 2;
        capturedCount = 0;
        ClearMoveTree();
        BoardToPosition();
        // The reply the engine expected belongs to the game before the setup.
        position.CoupAttenduHote = CoupVide;
        EngineBracket engine(position);
        InitListesPieces();
        engine.save();
        listSetUpMoves(*this);
    }
    // A board being set up may lack a king or leave a king in check: the
    // engine searches only what the set-up checks accept.
    if (g_monitor && !c.analysing && VerifiePosition(position)) c.StartAnalysisSoon(1);
}

int CPartie::GetEnPassantSquare(int& file, int& rank) const {
    if (position.CaseEnPassant == 0) return 0;
    // A square the side to move cannot take on is no e.p. square: callers
    // write the outputs, so a found capture is the only success.
    for (int i = 0; i < LegalMoveCount(); ++i) {
        const Coup& m = LegalMoves()[i].move;
        if (!(m.flags & COUP_EP)) continue;
        file = m.to % 10 - 1;
        rank = m.to / 10 - 2;
        return 1;
    }
    return 0;
}
