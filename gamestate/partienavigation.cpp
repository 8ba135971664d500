/*
 * Moves a game back and forth along its move tree and keeps the engine's position, board, the
 * captured pieces, the clocks and the views in step. treeState says how to read currentNode: 3
 * means its move has been made, 2 means the game stands before the first move even though
 * currentNode may point to a node. TakeBack and ReplayMove go one move at a time; longer jumps
 * either repeat them or run on the engine's position and copy its board at the end. When the
 * engine is in the way, the step is posted as a request instead. RefreshAfterNavigation brings the
 * windows and the clock up to date.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"

namespace {

void sound(int id) {
    if (pm::ISoundHost* s = pm::host().sound) s->playSoundEffect(id);
}

void redrawCaptured() {
    if (pm::IToolWindows* t = pm::host().tools) t->refreshCaptured();
}

int fileOf(int sq) { return sq % 10 - 1; }
int rankOf(int sq) { return sq / 10 - 2; }

// True while the engine works on any game, whereas Computes(gameNumber) asks about this one only.
bool busy() { return Controleur().state != CS_IDLE; }

// An empty comment is set too, which clears the text left by an earlier node.
void showComment(const MoveNode* node) {
    pm::IToolWindows* t = pm::host().tools;
    if (t && node && t->commentWindowOpen()) t->setCommentText(node->comment);
}

} // namespace

// The views and lists after a jump of several moves without animation.
void CPartie::RedrawAfterJump() {
    if (currentNode) MarkLastMove(currentNode->move, 1);
    RefreshListWindows();
    showComment(currentNode);
    ForEachGameView(gameNumber, [](pm::IBoardView& v) {
        if (v.is3D()) {
            v.rebuildPieces(1);
            v.renderScene(1);
        } else {
            v.redrawAll();
        }
    });
}

void CPartie::ResetHistoryCount() {
    historyCount = 0;
    historyNewest = 0;
}

// Puts board right piece by piece from the flags of the last move, while DejoueCoup undoes it on
// the engine's position. If the engine is computing this game, the request is posted and nothing
// has changed on return.
void CPartie::TakeBack(int show) {
    if (treeState == 2) return;
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_TAKE_BACK, 0);
        return;
    }
    status = 0;
    position.CoupAttenduHote = CoupVide;
    {
        EngineBracket bracket(position);
        // DemiCoupCourant is the index of the last move made in Historique and is below 0 when
        // there is none.
        if (DemiCoupCourant < 0) return;
        Coup m = Historique[DemiCoupCourant];
        if (!SurEchiquier(m.from) || !SurEchiquier(m.to)) return;
        const int ff = fileOf(m.from), fr = rankOf(m.from), tf = fileOf(m.to), tr = rankOf(m.to);
        // 4. The piece goes back.
        SlidePiece(tf, tr, ff, fr, show);
        // Valid only after the slide, when the mover is back on its start square. A promoted piece
        // still tells the colour: a black queen, 21, is above 16.
        const bool blackMover = board[ff][fr] > 16;
        // 5. Castling: the rook goes back to its corner.
        if (m.flags & COUP_ROQUE) {
            if (show) sound(12);
            const bool queenSide = tf < ff;
            // The king's target file tells where the rook stands: with the king on file 2 it is on
            // 3 and returns to 0, with the king on 6 it is on 5 and returns to 7.
            const int rookNow = queenSide ? tf + 1 : tf - 1, corner = queenSide ? 0 : 7;
            if (show) MovePieceOnViews(rookNow, tr, corner, tr);
            board[corner][tr] = board[rookNow][tr];
            board[rookNow][tr] = 0;
        }
        // 6. En passant: the pawn comes back beside the target.
        if (m.flags & COUP_EP) {
            const int type = VictimeCoup(m);
            // The pawn has the colour opposite to the mover, so for a white mover type 1 becomes
            // 17. It goes on the file of the target and the rank of the start.
            const int pawn = blackMover ? type : type + 16;
            board[tf][fr] = pawn;
            if (show) ShowPieceOnViews(pawn, tf, fr);
            RemoveCapturedPiece(pawn);
            redrawCaptured();
        }
        // 7. Promotion: the piece becomes a pawn again.
        if (m.flags & COUP_PROMOTION) {
            if (show) EraseSquareOnViews(ff, fr);
            // The slide brought back the promoted piece, of which only the colour still matters: 5
            // becomes 1 and 21 becomes 17.
            board[ff][fr] = board[ff][fr] < 17 ? 1 : 17;
            if (show) ShowPieceOnViews(board[ff][fr], ff, fr);
        }
        // 8. An ordinary capture comes back on the target.
        if ((m.flags & COUP_PRISE) && !(m.flags & COUP_EP)) {
            // En passant is kept out of this branch because its pawn stood beside the target and
            // is already back.
            const int type = VictimeCoup(m);
            const int piece = blackMover ? type : type + 16;
            board[tf][tr] = piece;
            if (show) ShowPieceOnViews(piece, tf, tr);
            RemoveCapturedPiece(piece);
            if (show) redrawCaptured();
        }
        DejoueCoup(&m);
        // After the undo DemiCoupCourant points to the move before, which is now the last one.
        if (show && DemiCoupCourant >= 0) MarkLastMove(Historique[DemiCoupCourant], 1);
        // 10. The tree and the clock.
        if (currentNode && currentNode->parent) {
            currentNode = currentNode->parent;
        } else {
            // With the first move undone, currentNode stays where it is and only treeState tells
            // that its move is no longer made.
            treeState = 2;
        }
        if (treeState == 2) {
            clock.Reset();
        } else {
            // These are the times stored with the move that is now the last.
            clock.SetTime(0, static_cast<uint32_t>(currentNode->whiteTime));
            clock.SetTime(1, static_cast<uint32_t>(currentNode->blackTime));
        }
        ListLegalMovesFromEngine();
        // A silent take-back leaves out the opening lookup; GoToPly and TakeBackMoves make up for
        // it with one RefreshAfterNavigation after their loops.
        if (show) {
            bracket.save();
            c.LookupOpeningName(gameNumber);
            ResetHistoryCount();
        }
    }
    position.CoupAttenduHote = CoupVide;
    if (show) RefreshAfterNavigation(1);
    c.RemoveGame(gameNumber);
}

// Undoes the moves on the engine's position alone and copies the resulting board once, so no piece
// slides on the way.
void CPartie::GoToStart(int rebuild3D, int refresh) {
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_TAKE_BACK_ALL, 0);
        return;
    }
    if (treeState == 2) return;
    {
        EngineBracket bracket(position);
        // Each node on the way up stands for one move made. The test of DemiCoupCourant ends the
        // loop if the history runs out first.
        for (MoveNode* n = currentNode; n; n = n->parent) {
            if (DemiCoupCourant < 0) break;
            DejoueCoup(&Historique[DemiCoupCourant]);
        }
        currentNode = treeRoot;
        treeState = 2;
        if (treeRoot) MarkLastMove(treeRoot->move, 1);
        ListLegalMovesFromEngine();
        EngineBoardToBoard();
    }
    // The loop above does not touch the captured list, and at the start of the game nothing has
    // been taken.
    ClearCapturedPieces();
    if (rebuild3D) {
        if (treeRoot) MarkLastMove(treeRoot->move, 1);
        ForEachGameView(gameNumber, [](pm::IBoardView& v) {
            if (!v.is3D()) return;
            v.rebuildPieces(1);
            v.renderScene(1);
        });
    }
    lastMove = Coup{};
    lastMovePtr = &lastMove;
    pm::IToolWindows* t = pm::host().tools;
    if (!gameComment.empty() && t && t->commentWindowOpen()) t->setCommentText(gameComment);
    RefreshAfterNavigation(refresh);
}

// Counts n from the start of the game, so 1 is the position after the first move. It goes back
// silently to the start and then forward with ReplayMoves, which follows the first continuation at
// each fork.
void CPartie::GoToPly(int n, int refresh) {
    if (n < 1) return;
    if (busy()) {
        PostEngineRequest(REQ_GO_TO_MOVE, n);
        return;
    }
    while (treeState != 2) {
        const uint8_t before = treeState;
        const MoveNode* node = currentNode;
        TakeBack(0);
        // TakeBack can return without moving, for instance on an empty history. A pass that
        // changes nothing ends the loop, which would otherwise run for ever.
        if (treeState == before && currentNode == node) break;
    }
    ReplayMoves(n, 0);
    if (treeRoot) MarkLastMove(treeRoot->move, 1);
    ForEachGameView(gameNumber, [](pm::IBoardView& v) {
        if (!v.is3D()) return;
        v.rebuildPieces(1);
        v.renderScene(1);
    });
    if (!currentNode) lastMove = Coup{};
    RefreshAfterNavigation(refresh);
}

// Replays until the current node has no continuation. The treeState test covers the start, where
// the first node's own move is still to be made even if nothing follows it. Passing -1 to
// ReplayMove lets the user choose at a fork when g_multiline is on.
void CPartie::GoToEnd(int show, int refresh) {
    if (Controleur().Computes(gameNumber)) {
        PostEngineRequest(REQ_REPLAY_ALL, 0);
        return;
    }
    if (!currentNode) return;
    while (currentNode->continuation || treeState == 2) {
        const MoveNode* before = currentNode;
        const uint8_t state = treeState;
        ReplayMove(show, -1);
        if (currentNode == before && treeState == state) break;
    }
    if (show)
        ForEachGameView(gameNumber, [](pm::IBoardView& v) {
            if (!v.is3D()) return;
            v.rebuildPieces(1);
            v.renderScene(1);
        });
    RefreshAfterNavigation(refresh);
}

// A choice of 0 takes the first move of the list and k the k-th alternative after it. With
// g_multiline on, -1 asks the user where there are alternatives; without an answer the first move
// is played.
void CPartie::ReplayMove(int show, int choice) {
    const bool hasMove = (treeState == 2 && treeRoot) || (treeState == 3 && currentNode && currentNode->continuation);
    if (!hasMove) return;
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_REPLAY, 0);
        return;
    }
    {
        EngineBracket bracket(position);
        // Done before currentNode moves on, so the text in the window goes to the node being left.
        if (show) TakeCommentFromWindow(currentNode);
        MoveNode* list = treeState == 2 ? treeRoot : currentNode->continuation;
        currentNode = list;
        if (g_multiline && list->alternative) {
            int k = choice;
            if (k == -1)
                if (pm::IDialogHost* d = pm::host().dialogs) k = d->chooseVariation(gameNumber);
            if (k != -1) {
                MoveNode* node = list;
                // Stops at the last alternative: a choice of 5 in a list of three ends on the
                // third.
                for (int i = 0; i < k && node->alternative; ++i) node = node->alternative;
                currentNode = node;
            }
        } else if (choice > 0) {
            MoveNode* node = list;
            for (int i = 0; i < choice && node->alternative; ++i) node = node->alternative;
            currentNode = node;
        }
        Coup m = currentNode->move;
        JoueCoup(&m);
        // Saved before ApplyMoveToViews, because its CheckGameEnd opens a bracket of its own on
        // position and has to find the new move there. The 0 for handOver keeps a replayed move
        // from being answered by the engine or sent to the peer.
        bracket.save();
        ApplyMoveToViews(m, 0, show);
        ListLegalMovesFromEngine();
        treeState = 3;
        clock.SetTime(0, static_cast<uint32_t>(currentNode->whiteTime));
        clock.SetTime(1, static_cast<uint32_t>(currentNode->blackTime));
        if (show) {
            bracket.save();
            c.LookupOpeningName(gameNumber);
            ResetHistoryCount();
        }
        bracket.save();
        position.CoupAttenduHote = CoupVide;
    }
    if (show)
        RefreshAfterNavigation(1);
    else if (currentNode)
        MarkLastMove(currentNode->move, 0);
    c.RemoveGame(gameNumber);
}

// At the start of the game the current node's own move is played first, so n = 3 makes that move
// and two continuations; later on it makes three continuations. board is left alone until
// EngineBoardToBoard copies the result.
void CPartie::ReplayMoves(int n, int refresh) {
    if (n < 1 || !currentNode) return;
    if (busy()) {
        PostEngineRequest(REQ_REPLAY_N, n);
        return;
    }
    {
        EngineBracket bracket(position);
        int made = 0;
        auto play = [&](MoveNode* node) {
            Coup m = node->move;
            if (!JoueCoup(&m)) return false;
            if (m.flags & COUP_PRISE) {
                const int type = VictimeCoup(m);
                // Trait is read after JoueCoup, so 1 means white has just moved and the victim is
                // black: a knight counts as 2 + 16 = 18.
                AddCapturedPiece(Trait == 1 ? type + 16 : type);
            }
            ++made;
            return true;
        };
        bool ok = true;
        if (treeState == 2) ok = play(currentNode);
        while (ok && made < n && currentNode->continuation) {
            currentNode = currentNode->continuation;
            ok = play(currentNode);
        }
        treeState = 3;
        ListLegalMovesFromEngine();
        EngineBoardToBoard();
    }
    if (refresh) {
        RedrawAfterJump();
    }
    RefreshAfterNavigation(refresh);
}

// Ends early at the start of the game, so n may be larger than the number of moves made.
void CPartie::TakeBackMoves(int n, int show) {
    if (n < 1) return;
    if (busy()) {
        PostEngineRequest(REQ_TAKE_BACK_N, n);
        return;
    }
    for (int i = 0; i < n && treeState != 2; ++i) TakeBack(show);
    if (show) {
        RedrawAfterJump();
    }
    RefreshAfterNavigation(show);
}

// The boardState goes on to UnderWay: a caller that knows the EtatPartie value passes it, and a
// negative one has it worked out there.
void CPartie::RefreshAfterNavigation(int refresh, int boardState) {
    redrawCaptured();
    pm::IToolWindows* t = pm::host().tools;
    if (t && currentNode && !currentNode->comment.empty() && t->commentWindowOpen())
        t->setCommentText(currentNode->comment);
    Controleur().LookupOpeningName(gameNumber);
    ResetHistoryCount();
    // Needed because MarkLastMove does not erase the old mark when refresh is 0, and it overwrites
    // the squares needed to find it.
    EraseLastMoveMark();
    if (currentNode) MarkLastMove(currentNode->move, refresh);
    // The titles name the move now last, or none at the start.
    if (currentNode && treeState != 2)
        ShowMoveTextInViews(currentNode->text);
    else
        UpdateWindowTitles();
    // Navigation plays no move: the clock runs for the side to move without
    // charging anyone a move's time or an increment; before the first move
    // and at the end of the game no clock runs.
    if (UnderWay(boardState))
        clock.StartSide(SideToMove());
    else
        clock.Stop(false);
    if (refresh) {
        RefreshGameWindows();
        RefreshListWindows();
    }
}

void CPartie::NextBestMove() {
    queueMode = 3;
    // SideToMove() ^ 1 is the side that is not to move; the game is queued only if the computer
    // plays that side.
    if (playerType[SideToMove() ^ 1] == PT_COMPUTER) Controleur().QueueGame(gameNumber);
}

void CPartie::SwapSides() {
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_SWAP_SIDES, 0);
        return;
    }
    std::swap(playerType[0], playerType[1]);
    // A player's rating goes with his name.
    std::swap(header.White, header.Black);
    std::swap(header.WhiteElo, header.BlackElo);
    c.RemoveGame(gameNumber);
    // The player type is read after the swap. A human may move at once, the computer is queued,
    // and with a network player the user has to wait.
    switch (SideToMovePlayerType()) {
    case PT_HUMAN:
        userMayMove = networkTurn = 1;
        break;
    case PT_COMPUTER:
        userMayMove = networkTurn = 0;
        QueueForEngine();
        break;
    case PT_NETWORK:
        userMayMove = networkTurn = 0;
        break;
    }
}
