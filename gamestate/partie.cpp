/*
 * Builds, resets and copies the state of one game and translates between its two boards: the array
 * board[file][rank] and the engine's 10x12 byte board in position. The constructor ends in
 * NewGame, whose steps depend on their order, since the level, clock and titles read fields reset
 * before them. RestartGame adds the redrawing and decides who may move first. Legal moves are
 * listed lazily: a change only marks them out of date, and the next reader loads the position into
 * the engine and lists them again. Their texts can be filled in later still.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "platform/core/tickclock.h"

#include <algorithm>
#include <cstring>

namespace {

// Piece codes by file from a to h: rook 4, knight 2, bishop 3, queen 5, king 6. A pawn is 1, and
// Black's codes are White's plus 16, so a black king is 22.
constexpr int32_t kStartBackRank[8] = {4, 2, 3, 5, 6, 3, 2, 4};

// Index on the 10-wide engine board for 0-based file and rank: a1 is 21, e4 is 21 + 4 + 30 = 55,
// h8 is 98.
int square(int file, int rank) { return 21 + file + 10 * rank; }

void redrawCaptured() {
    if (pm::IToolWindows* t = pm::host().tools) t->refreshCaptured();
}

} // namespace

int32_t g_nodesPerSecond = 0;

// NewGame runs last because it reads the level, the book settings and peerConnected, which must be
// settled by then.
CPartie::CPartie(int number) : gameNumber(number) {
    // A valid position before anything asks the engine about it.
    Controleur().CopyStartPosition(position);
    position.UtiliseLivre = bookOn;
    position.PolitiqueLivre = 1;
    ResetNetworkState();
    SetDefaultPlayers();
    FillDefaultPgnHeader(header);
    header.FEN[0] = header.WhiteElo[0] = header.BlackElo[0] = header.Annotator[0] = 0;
    ResetSearchStats();
    userMayMove = 1;
    NewGame();
}

CPartie::~CPartie() {
    ClearMoveTree();
    gameComment.clear();
    // The network game takes its session along, connected or still waiting
    // for the peer, so no later game in the slot inherits it.
    if (peerConnected || (g_networkGame != -1 && gameNumber == g_networkGame)) {
        ResetNetworkState();
        if (pm::INetHost* n = pm::host().net) n->shutdown();
        g_networkGame = -1;
    }
    // A game that goes away leaves the engine queue.
    Controleur().RemoveGame(gameNumber);
}

// A null game is ignored. With bit 0 clear only the destructor runs: the storage stays with the
// caller, who must not destroy the object a second time.
void DeletePartie(CPartie* game, int flags) {
    if (!game) return;
    if (flags & 1)
        delete game;
    else
        game->~CPartie();
}

bool CPartie::NewGame(bool reading) {
    // This points into the move tree, so it is dropped before ClearMoveTree frees the nodes.
    analysisStartNode = nullptr;
    if (peerConnected) {
        for (int i = 0; i < kBoardSlots; ++i) {
            if (g_boards2D[i]) g_boards2D[i]->finishDrag();
            if (g_boards3D[i]) g_boards3D[i]->finishDrag();
        }
    }
    FreeSourceText();
    engineTries = 0;
    nextBestTried.clear();
    queueMode = 1;
    analysisSecondsPerMove = -1;
    analysisReportFile.clear();
    modified = 0;
    startSide = 0;
    mateSearchMarker = 255;
    SetStartPosition();
    CControleur& c = Controleur();
    if (!reading)
        for (int i = 0; i < 20; ++i) legalMoves_[i] = c.startMoves[i];
    // Until the reading lists them, the moves of no position.
    legalMoveCount_ = reading ? 0 : c.startMoveCount;
    // Must be cleared, or the next LegalMoves call would ask the engine again and overwrite the
    // list just set.
    legalMovesOutOfDate_ = false;
    // The copy replaces the whole position, book fields included, so the game's own book settings
    // are written again after it.
    c.CopyStartPosition(position);
    position.UtiliseLivre = bookOn;
    position.PolitiqueLivre = bookMode;
    ResetSearchStats();
    position.RecherchesHorsLivre = 0;
    bookMoves = 0;
    lastVariant = -1;
    // The start position is ply -1, so -2 matches no ply and each side's first time control can
    // still be granted.
    controlGrantedPly[0] = controlGrantedPly[1] = -2;
    // One the engine works on is sent its level now; the custom level's time
    // is restored now.
    const bool levelLeft = reading && level >= 0 && level < 18 && !c.Computes(gameNumber);
    if (!levelLeft) {
        SetLevel(level);
        // SetLevel only marks level 18. Its time values were lost when position was replaced
        // above, so kind 2 puts them back from the custom fields.
        if (level == 18) ApplyCustomLevel(2);
    }
    ClearMoveTree();
    ClearGameComment();
    typedMove.clear();
    ClearCapturedPieces();
    position.DemiCoupCourant = -1;
    position.DernierCoupMoteur = 0;
    position.Trait = 0;
    openingName = "NONE.";
    ClearThinkingHistory();
    userMayMove = 1;
    networkTurn = 1;
    status = 0;
    lostOnTimeSide = -1;
    lastMovePtr = nullptr;
    correctPredictions = 0;
    // Nothing of the game before: no tag, result or name of its own.
    StartFreshHeader(!reading);
    lastMove = Coup{};
    lastScore = 0;
    // The clock runs only in a game under way, so it is restarted after the ply, status and last
    // move are cleared.
    RestartClock();
    // A reading titles the windows with the level it sets.
    if (!levelLeft) UpdateWindowTitles();
    c.RemoveGame(gameNumber);
    return levelLeft;
}

// After the reset and redraw, this settles who begins. Two computer players are not started here,
// a network White makes the user wait, and a computer White is queued for the engine unless Black
// is the network player.
void CPartie::RestartGame() {
    NewGame();
    // SetLevel ignores levels above 18, so a mate search level survives NewGame and the player's
    // own settings have to be restored here.
    if (level == kMateSearchLevel || level == kSelectiveMateLevel) RestorePlayerSettings();
    PositionToBoard();
    RefreshListWindows();
    redrawCaptured();
    ForEachGameView(gameNumber, [](pm::IBoardView& v) {
        if (v.is3D()) {
            v.rebuildPieces(0);
            v.renderScene(1);
        } else {
            v.redrawAll();
        }
    });
    if (playerType[0] == PT_COMPUTER && playerType[1] == PT_COMPUTER) return;
    if (playerType[0] == PT_NETWORK) {
        userMayMove = 0;
        networkTurn = 0;
        return;
    }
    if (playerType[0] == PT_COMPUTER) {
        userMayMove = (level == kMateSearchLevel || level == kSelectiveMateLevel) ? 1 : 0;
        if (playerType[1] == PT_NETWORK) {
            userMayMove = 1;
            return;
        }
        QueueForEngine();
    }
}

// Copies the game but not its number, network session or analysis run. The copy owns a move tree
// of its own.
void CPartie::CopyFrom(const CPartie& s) {
    std::memcpy(board, s.board, sizeof board);
    promotionChoice = s.promotionChoice;
    clock.CopyFrom(s.clock);
    position = s.position;
    treeState = s.treeState;
    userMayMove = 1;
    playerType[0] = s.playerType[0];
    playerType[1] = s.playerType[1];
    CopyPgnTags(header, s.header);
    fileTags = s.fileTags;
    // The copy has no peer, so a network player becomes a human one, in the header too.
    for (int side = 0; side < 2; ++side) {
        if (playerType[side] != PT_NETWORK) continue;
        playerType[side] = PT_HUMAN;
        networkTurn = 1;
        SetPgnField(side == 0 ? header.White : header.Black, 50, pm::localText("Human"));
    }
    level = s.level;
    lastMove = s.lastMove;
    // Must point at this game's own lastMove: the source's pointer would dangle once that game is
    // deleted.
    lastMovePtr = s.lastMovePtr ? &lastMove : nullptr;
    ClearMoveTree();
    if (s.treeRoot) {
        treeRoot = new MoveNode;
        CopySubtree(s.treeRoot, treeRoot, s.currentNode);
        treeRoot->parent = nullptr;
    }
    // Set again so that the source's value stands, whatever clearing and copying the tree did to
    // it.
    treeState = s.treeState;
    legalMoveCount_ = s.legalMoveCount_;
    legalMovesOutOfDate_ = s.legalMovesOutOfDate_;
    for (int i = 0; i < legalMoveCount_; ++i) legalMoves_[i] = s.legalMoves_[i];
    lastThinkingLine = s.lastThinkingLine;
    lastThinkingTime = s.lastThinkingTime;
    for (int i = 0; i < kHistoryLines; ++i) thinkingHistory[i] = s.thinkingHistory[i];
    historyNewest = s.historyNewest;
    historyCount = s.historyCount;
    lastScore = s.lastScore;
    thinkingRefresh = s.thinkingRefresh;
    lastDepth = s.lastDepth;
    openingName = s.openingName;
    lastVariant = s.lastVariant;
    capturedCount = s.capturedCount;
    std::memcpy(captured, s.captured, sizeof captured);
    gameComment = s.gameComment;
}

void CPartie::SetStartPosition() {
    for (int f = 0; f < 8; ++f) {
        for (int r = 0; r < 8; ++r) board[f][r] = 0;
        board[f][0] = kStartBackRank[f];
        board[f][1] = 1;
        board[f][6] = 17;
        board[f][7] = kStartBackRank[f] + 16;
    }
}

// Overwrites the board with the start position, compares and puts it back, so nothing else may
// read the board meanwhile. Only the pieces count, not the side to move or castling rights.
int CPartie::IsStartPosition() const {
    CPartie* self = const_cast<CPartie*>(this);
    int32_t saved[8][8];
    std::memcpy(saved, board, sizeof saved);
    self->SetStartPosition();
    const bool same = std::memcmp(saved, board, sizeof saved) == 0;
    std::memcpy(self->board, saved, sizeof saved);
    return same ? 1 : 0;
}

// Writes the squares and castling rights only; side to move and the other fields of position stay
// as they are.
void CPartie::BoardToPosition() {
    // A rank at a time, gathered apart: a byte store could alias the board and force its reloads.
    for (int r = 0; r < 8; ++r) {
        uint8_t rank[8];
        for (int f = 0; f < 8; ++f) rank[f] = static_cast<uint8_t>(board[f][r]);
        std::memcpy(&position.Echiquier[square(0, r)], rank, sizeof rank);
    }
    // A board tells nothing of earlier moves, so king and rook on their home squares count as a
    // right: 2 for the queen side, 1 for the king side. White with Ke1 and only the h1 rook gets
    // 1.
    uint8_t white = 0, black = 0;
    if (board[4][0] == 6 && board[0][0] == 4) white += 2;
    if (board[4][0] == 6 && board[7][0] == 4) white += 1;
    if (board[4][7] == 22 && board[0][7] == 20) black += 2;
    if (board[4][7] == 22 && board[7][7] == 20) black += 1;
    position.RoquesBlancs = white;
    position.RoquesNoirs = black;
}

void CPartie::PositionToBoard() { boardFrom(position.Echiquier); }

void CPartie::EngineBoardToBoard() { boardFrom(Echiquier); }

void CPartie::boardFrom(const uint8_t* squares) {
    // A rank at a time: its squares lie side by side on the 10x12 board.
    for (int r = 0; r < 8; ++r) {
        const uint8_t* rank = &squares[square(0, r)];
        for (int f = 0; f < 8; ++f) board[f][r] = rank[f];
    }
}

void CPartie::ListLegalMovesFromEngine(bool texts) {
    Controleur().ListLegalMoves(legalMoves_, legalMoveCount_, texts);
    legalMovesOutOfDate_ = false;
}

// Const because it only fills the mutable cache. The guard stands before ChargePosition, which
// replaces the position the engine holds.
void CPartie::listLegalMoves() const {
    EngineStateGuard guard;
    ChargePosition(&position);
    Controleur().ListLegalMoves(legalMoves_, legalMoveCount_, false);
    legalMovesOutOfDate_ = false;
}

// The texts are written for the whole list at once, so the first entry tells whether they are
// there. LegalMoveCount also refreshes an outdated list before the entries are looked at.
void CPartie::WriteLegalMoveTexts() const {
    // A legal move's text is never empty.
    if (LegalMoveCount() <= 0 || !legalMoves_[0].text.empty()) return;
    EngineStateGuard guard;
    ChargePosition(&position);
    // Each entry takes the text of its own move, whatever order a new listing has.
    LegalMove listed[kLegalMoveSlots];
    int32_t n = 0;
    Controleur().ListLegalMoves(listed, n);
    for (int i = 0; i < legalMoveCount_; ++i)
        for (int k = 0; k < n; ++k)
            if (SameMove(listed[k].move, legalMoves_[i].move)) {
                legalMoves_[i].text = std::move(listed[k].text);
                break;
            }
}

// Returns the first entry with these squares, or -1. LegalMoves() has to be called before
// legalMoveCount_ is read, since it may relist the moves and change the count.
int CPartie::FindLegalMove(int ff, int fr, int tf, int tr) const {
    const int from = square(ff, fr), to = square(tf, tr);
    const LegalMove* moves = LegalMoves();
    for (int i = 0; i < legalMoveCount_; ++i)
        if (moves[i].move.from == from && moves[i].move.to == to) return i;
    return -1;
}

// Besides this game's figures it clears the engine's node counter and the rate that all games
// share.
void CPartie::ResetSearchStats() {
    statStartTick = statPreviousTick = pm::tickCount();
    statCurrentTick = 0;
    statNodes = statNodesPerSecond = 0;
    NodeCnt = 0;
    g_nodesPerSecond = 0;
}

// Counts only while RecherchesHorsLivre is 0; NewGame sets both back to 0.
void CPartie::CountBookMove() {
    if (position.RecherchesHorsLivre == 0) ++bookMoves;
}

void CPartie::ClearThinkingHistory() {
    for (auto& line : thinkingHistory) line.clear();
    lastThinkingLine.clear();
    lastThinkingTime.clear();
    historyNewest = historyCount = 0;
    lastScore = 0;
    lastDepth = 0;
    thinkingRefresh = 1;
    if (pm::IToolWindows* t = pm::host().tools) {
        t->clearThinkingMove();
        t->clearThinkingSearch();
    }
}

// A null text keeps the old one; FreeSourceText is the way to empty it.
void CPartie::SetSourceText(const char* text) {
    if (text) sourceText = text;
}

// A code beyond the 32 slots is dropped, but the windows are still refreshed.
void CPartie::AddCapturedPiece(int code) {
    if (capturedCount < 32) captured[capturedCount++] = code;
    redrawCaptured();
}

// Removes the latest entry with this code and keeps the order of the rest: taking 17 from 17, 18,
// 17 leaves 17, 18. An absent code changes nothing.
void CPartie::RemoveCapturedPiece(int code) {
    for (int i = capturedCount - 1; i >= 0; --i) {
        if (captured[i] != code) continue;
        std::copy(captured + i + 1, captured + capturedCount, captured + i);
        --capturedCount;
        break;
    }
    redrawCaptured();
}

void CPartie::ClearCapturedPieces() {
    capturedCount = 0;
    redrawCaptured();
}
