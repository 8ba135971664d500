/*
 * Carries a move into everything that shows or records it: the board array, the 2D and 3D views,
 * the captured pieces, the move tree, the clocks and the network peer. A user's move enters at
 * OnUserMove, which checks it, applies its side effects and then records it or posts it to a busy
 * engine. A move already made on the engine comes through ApplyMoveToViews. Unless deferred, both
 * go on to CheckGameEnd and then hand the turn to a human, the engine or the peer. In board, 0 is
 * an empty square and a black piece has the white code plus 16.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "gamestate/sessionpgn.h"
#include "motlib/etatpartie.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/selection.h"

namespace {

void sound(int id) {
    if (pm::ISoundHost* s = pm::host().sound) s->playSoundEffect(id);
}

// A slid piece is heard when it lands on the first board still sliding it.
void soundWhenSlid(int game, int id) {
    bool kept = false;
    ForEachGameView(game, [&](pm::IBoardView& v) {
        // Once one view has taken the callback the others are not asked, so the sound plays once.
        // The id is captured by value because the callback may run after this function has
        // returned.
        if (!kept) kept = v.whenSlid([id] { sound(id); });
    });
    if (!kept) sound(id);
}

void refreshToolbars() {
    pm::IFrameHost* f = pm::host().frame;
    if (f && f->exists()) f->updateToolbars();
}

void redrawCaptured() {
    if (pm::IToolWindows* t = pm::host().tools) t->refreshCaptured();
}

// Squares are numbered ten to a rank with a border: 21 is file 0, rank 0 and 98 is file 7, rank 7.
// The square 0 of an empty move gives file -1 and rank -2, outside the board array.
int fileOf(int sq) { return sq % 10 - 1; }
int rankOf(int sq) { return sq / 10 - 2; }

} // namespace

// Must run before the board array is changed, because it reads the moving piece from its old
// square. Called afterwards it would find 0 there and no longer recognise a knight.
void CPartie::MovePieceOnViews(int ff, int fr, int tf, int tr) {
    const int piece = board[ff][fr];
    const bool knight = piece == 2 || piece == 18;
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
        if (v.is3D()) {
            v.animatePieceMove(ff, fr, tf, tr, knight, true);
        } else {
            v.eraseSquare(ff, fr);
            v.animateMove(ff, fr, tf, tr);
        }
    });
}

// With show 0 only the array changes, as silent replays and take-backs need. Whatever stood on the
// target is overwritten, so callers get a captured piece from the move and not from board.
void CPartie::SlidePiece(int ff, int fr, int tf, int tr, int show) {
    if (show) {
        MovePieceOnViews(ff, fr, tf, tr);
        soundWhenSlid(gameNumber, 5);
    }
    board[tf][tr] = board[ff][fr];
    board[ff][fr] = 0;
}

void CPartie::ShowPieceOnViews(int piece, int file, int rank) {
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
        if (!v.is3D()) {
            v.drawPiece(piece, file, rank);
        } else if (v.shadowsOn()) {
            // The shadows are removed and built again once the piece is set, since the old ones
            // belong to the former arrangement of pieces.
            v.setPieceAt(piece, file, rank, false);
            v.removeShadows();
            v.updateShadows();
        } else {
            v.setPieceAt(piece, file, rank, true);
        }
    });
}

void CPartie::EraseSquareOnViews(int file, int rank) {
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
        if (!v.is3D()) v.eraseSquare(file, rank);
    });
}

// An empty move, with from 0, leaves the earlier mark and lastMove alone. Otherwise the old mark
// has to go first, while lastMove still names its squares; with show 0 the move is recorded and
// nothing is drawn.
void CPartie::MarkLastMove(const Coup& move, int show) {
    if (move.from == 0) return;
    if (show) EraseLastMoveMark();
    lastMove = move;
    lastMovePtr = &lastMove;
    if (show)
        ForEachGameView(gameNumber, [](pm::IBoardView& v) {
            if (!v.is3D()) v.showLastMove();
        });
}

// Erases by repainting: both squares are cleared and get the piece that board holds there now, so
// board must be up to date before the call.
void CPartie::EraseLastMoveMark() {
    if (!g_indicatorMove || !lastMovePtr || lastMove.from == 0) return;
    for (int sq : {lastMove.from, lastMove.to}) {
        const int f = fileOf(sq), r = rankOf(sq);
        // A square outside the 8 by 8 array is skipped, as it must not be used as an index.
        if (f < 0 || f > 7 || r < 0 || r > 7) continue;
        ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
            if (v.is3D()) return;
            v.eraseSquare(f, r);
            if (board[f][r]) v.drawPiece(board[f][r], f, r);
        });
    }
}

void CPartie::ShowMoveTextInViews(const std::string& text) {
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) { v.showMoveText(text); });
}

void CPartie::UpdateWindowTitles() {
    ForEachGameView(gameNumber, [](pm::IBoardView& v) { v.updateTitle(); });
}

void CPartie::RefreshListWindows() {
    if (g_quit) return;
    pm::IToolWindows* t = pm::host().tools;
    if (!t) return;
    t->refreshMoveList(gameNumber);
    t->refreshPgnMoveList(gameNumber);
    t->refreshLegalMoves(gameNumber);
}

void CPartie::RefreshThinkingWindow() {
    if (pm::IToolWindows* t = pm::host().tools) t->refreshThinking();
}

void CPartie::RefreshGameWindows() {
    if (g_quit) return;
    refreshToolbars();
    ForEachGameView(gameNumber, [](pm::IBoardView& v) {
        if (v.is3D()) v.rebuildPieces(1);
        v.redrawAll();
    });
}

void CPartie::QueueForEngine() { Controleur().QueueGame(gameNumber); }

// Expects the moved piece to stand on its target in board already. The slot and kind name the view
// the move was made on, kind 0 being 2D and other values 3D; that view is left out when the others
// are animated.
void CPartie::OnUserMove(int ff, int fr, int tf, int tr, int slot, int kind) {
    // 1. The legal check.
    const int i = FindLegalMove(ff, fr, tf, tr);
    // An illegal move is taken back on the view that showed it, before anything is recorded, timed
    // or sent.
    if (i == -1) {
        pm::IBoardView* const* table = kind == 0 ? g_boards2D : g_boards3D;
        if (slot >= 0 && slot < kBoardSlots && table[slot]) table[slot]->undoShownMove();
        return;
    }
    // A move made, by mouse or keyboard, ends any move being typed.
    ClearTypedMove();
    // 2. The other views of the game.
    const int piece = board[tf][tr];
    const bool knight = piece == 2 || piece == 18;
    pm::IBoardView* self = nullptr;
    if (slot >= 0 && slot < kBoardSlots) self = kind == 0 ? g_boards2D[slot] : g_boards3D[slot];
    ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
        if (&v == self) return;
        if (v.is3D()) {
            v.animatePieceMove(ff, fr, tf, tr, knight, true);
        } else {
            v.eraseSquare(ff, fr);
            v.animatePiece(piece, ff, fr, tf, tr);
            v.eraseSquare(tf, tr);
            v.drawPiece(piece, tf, tr);
        }
    });
    // 3.-4. Special moves; the chosen promotion piece goes into the move.
    ApplyUserMoveEffects(LegalMoves()[i].move);
    Coup move = LegalMoves()[i].move;
    // ApplyUserMoveEffects has to come first, since its chooser may set promotionChoice. Choices 1
    // to 4 are stored in the flags as 0 to 3, so 4, the queen, becomes 3. The list entry with the
    // same squares and piece then replaces the built move, which brings in the other flags listed
    // for that piece.
    if ((move.flags & COUP_PROMOTION) && promotionChoice >= 1 && promotionChoice <= 4) {
        move.flags = (move.flags & ~COUP_PIECE_MASK) |
                     (static_cast<uint32_t>(promotionChoice - 1) << COUP_PIECE_SHIFT);
        for (int k = i; k < LegalMoveCount(); ++k) {
            const Coup& c = LegalMoves()[k].move;
            if (c.from == move.from && c.to == move.to &&
                (c.flags & COUP_PIECE_MASK) == (move.flags & COUP_PIECE_MASK)) {
                move = c;
                break;
            }
        }
    }
    // The value 100 stands for no choice yet, so the next promotion asks again.
    if (move.flags & COUP_PROMOTION) promotionChoice = 100;
    // 5. The clock runs for the opponent.
    const int opponent = SideToMove() ^ 1;
    // The opponent was worked out from SideToMove before the move is made on the engine, when it
    // still named the player who moved.
    if (g_clockHandling != 3) clock.SwitchTo(opponent);
    // 6. The engine computes this game: defer the move.
    CControleur& c = Controleur();
    // A hint's short search keeps no request: it stops, and the move is
    // recorded at once like a move on any other game.
    if (c.Computes(gameNumber) && c.state == CS_HINT) ArretRecherche = 1;
    // The engine is working on this game, so its position is not changed here: the move is kept in
    // g_pendingUserMove and a request is posted. By now board, the views and the clock show the
    // move, while the tree and the engine's position do not.
    if (c.Computes(gameNumber) && c.state != CS_HINT) {
        if (g_pondering) {
            c.QueueGame(gameNumber);
            userMayMove = networkTurn = 0;
        }
        g_pendingUserMove = move;
        RefreshListWindows();
        RefreshThinkingWindow();
        g_pendingUserMovePtr = &g_pendingUserMove;
        SyncEngineClock(0);
        PostEngineRequest(REQ_USER_MOVE, 0);
        return;
    }
    // 7. Record and make the move inside the engine bracket.
    SyncEngineClock(0);
    {
        EngineBracket bracket(position);
        // The node is added first and then given the move as JoueCoup left it, since JoueCoup gets
        // a pointer and can change the record. Both clock times go into the node so that TakeBack
        // and ReplayMove can set the clocks from them.
        AddMove(currentNode, move);
        Coup made = move;
        JoueCoup(&made);
        if (currentNode) {
            currentNode->move = made;
            currentNode->whiteTime = static_cast<int32_t>(clock.GetTime(0));
            currentNode->blackTime = static_cast<int32_t>(clock.GetTime(1));
        }
        DernierCoupMoteur = DemiCoupCourant;
        ListLegalMovesFromEngine();
        // Saved before the lookup, which is given only the game number and so has to work from the
        // stored game.
        bracket.save();
        c.LookupOpeningName(gameNumber);
    }
    // 8.-10. Game end and the hand-over. Auto save writes the games once the
    // move is in the tree, so the file never lags a move behind.
    CheckGameEnd(1);
    RefreshListWindows();
    if (g_autoSave) WriteSessionPgnAll();
    NoteGamesChanged();
    const uint8_t next = playerType[opponent];
    // A finished game ends here unless the opponent is on the network: that peer still has to be
    // sent the last move. In that case userMayMove becomes 1 and the last argument of sendMove 0.
    if (status != 0 && next != PT_NETWORK) return;
    if (g_quit) return;
    if (next == PT_HUMAN) {
        userMayMove = 1;
        if (g_monitor) c.StartAnalysisSoon(1);
    } else if (next == PT_COMPUTER) {
        position.CoupAttenduHote = CoupVide;
        userMayMove = 0;
        c.QueueGame(gameNumber);
        if (c.state > CS_SEARCH) {
            g_pendingUserMovePtr = nullptr;
            ArretRecherche = 1;
        }
    } else if (next == PT_NETWORK) {
        userMayMove = status != 0 ? 1 : 0;
        networkTurn = 0;
        if (gameNumber == g_networkGame)
            if (pm::INetHost* n = pm::host().net) n->sendMove(peerId, networkGameNumber, i, userMayMove == 0 ? 1 : 0);
        if (g_monitor) c.StartAnalysisSoon(1);
    }
}

// Adds what a user's move does beyond moving the piece itself, which board already shows. The move
// is not yet made on the engine, so SideToMove is still the mover.
void CPartie::ApplyUserMoveEffects(const Coup& m) {
    refreshToolbars();
    modified = 1;
    position.CoupAttenduHote = CoupVide;
    const int mover = SideToMove();
    const int tf = fileOf(m.to), tr = rankOf(m.to);
    if (m.flags & COUP_PRISE) {
        sound(1);
        const int type = VictimeCoup(m);
        // The victim has the colour opposite to the mover: a knight, type 2, taken by white (side
        // 0) is listed as 2 + 16 = 18.
        AddCapturedPiece(mover == 1 ? type : type + 16);
    }
    if (m.flags & COUP_ROQUE) {
        sound(12);
        // Only the rook is left to move. A king going from 25 to 27 ends on file 6, so the rook
        // goes from file 7 to 5; from 25 to 23 it ends on file 2 and the rook goes from file 0 to
        // 3.
        const bool kingSide = m.to > m.from;
        const int rookFrom = kingSide ? 7 : 0, rookTo = kingSide ? tf - 1 : tf + 1;
        MovePieceOnViews(rookFrom, tr, rookTo, tr);
        soundWhenSlid(gameNumber, 5);
        board[rookTo][tr] = board[rookFrom][tr];
        board[rookFrom][tr] = 0;
    }
    if (m.flags & COUP_EP) {
        // A pawn taken en passant stands on the file of the target but the rank of the start: a
        // move from 65 to 76 removes the pawn on 66, which is file 5, rank 4.
        const int pr = rankOf(m.from);
        ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
            if (v.is3D())
                v.removePiece(tf, pr);
            else
                v.eraseSquare(tf, pr);
        });
        board[tf][pr] = 0;
    }
    if (m.flags & COUP_PROMOTION) {
        sound(2);
        // The promoted piece is coded as the pawn plus the choice: a queen is 1 + 4 = 5 for white
        // and 17 + 4 = 21 for black.
        const int pawn = board[tf][tr] < 17 ? 1 : 17;
        int choice = promotionChoice;
        // Any value other than 100 was chosen beforehand, so it is used without asking and is not
        // sent to the peer.
        if (choice == 100) {
            const int side = board[tf][tr] < 17 ? 0 : 1;
            pm::IDialogHost* d = pm::host().dialogs;
            // The later chooser's answer counts; one that gave none (closed,
            // or not there) leaves the earlier answer, and with none the queen.
            int answer = 0;
            for (bool threeD : {false, true}) {
                const int slot = threeD ? g_current3D : g_current2D;
                if (!d || !(threeD ? IsBoard3D(slot) : IsBoard2D(slot))) continue;
                const int given = d->choosePromotion(threeD, slot, side);
                if (given >= 1 && given <= 4) answer = given;
            }
            if (answer == 0) answer = 4;
            promotionChoice = static_cast<int8_t>(answer);
            choice = answer;
            if (peerConnected)
                if (pm::INetHost* n = pm::host().net) n->sendPromotion(peerId, networkGameNumber, choice);
        }
        // The chosen piece, whether asked now or chosen before (by the peer).
        board[tf][tr] = pawn + choice;
        EraseSquareOnViews(tf, tr);
        ShowPieceOnViews(board[tf][tr], tf, tr);
    }
    if (m.flags & COUP_ECHEC) sound(10);
    MarkLastMove(m, 1);
}

// Takes a move the engine has already made. The legal list must still be the one from before that
// move, because the index for the peer is looked up in it; ReplayMove therefore lists the moves
// again only after this call. With show 0 the board and game state change but no view is drawn,
// and with handOver 0 neither the engine nor the peer is set to work.
void CPartie::ApplyMoveToViews(const Coup& m, int handOver, int show) {
    if (g_quit) return;
    if (show) refreshToolbars();
    modified = 1;
    if (m.from == 0) return;
    ClearTypedMove();
    // 4. The index of the move in the legal list, for the peer.
    int index = -1;
    for (int k = 0; k < LegalMoveCount(); ++k) {
        const Coup& c = LegalMoves()[k].move;
        if (c.from != m.from || c.to != m.to) continue;
        // Promotions on the same two squares differ only in the piece, so the piece bits decide
        // between them. The index stays -1 if nothing matches.
        if (!(m.flags & COUP_PROMOTION)) {
            if (!(c.flags & COUP_PROMOTION)) index = k;
        } else if ((c.flags & COUP_PIECE_MASK) == (m.flags & COUP_PIECE_MASK)) {
            index = k;
        }
    }
    const int ff = fileOf(m.from), fr = rankOf(m.from), tf = fileOf(m.to), tr = rankOf(m.to);
    SlidePiece(ff, fr, tf, tr, show);
    const int sideNow = SideToMove();
    if (m.flags & COUP_PRISE) {
        if (show) {
            soundWhenSlid(gameNumber, 1);
            EraseSquareOnViews(tf, tr);
            ShowPieceOnViews(board[tf][tr], tf, tr);
        }
        const int type = VictimeCoup(m);
        // The test is the reverse of the one in ApplyUserMoveEffects: the move has been made, so
        // side 1 to move means that white captured and the victim is black.
        AddCapturedPiece(sideNow == 1 ? type + 16 : type);
        if (show) {
            redrawCaptured();
            ShowPieceOnViews(board[tf][tr], tf, tr);
        }
    }
    if (m.flags & COUP_ROQUE) {
        const bool kingSide = m.to > m.from;
        const int rookFrom = kingSide ? 7 : 0, rookTo = kingSide ? tf - 1 : tf + 1;
        if (show) {
            soundWhenSlid(gameNumber, 12);
            // The views come before the array here, because MovePieceOnViews reads the rook from
            // its corner.
            MovePieceOnViews(rookFrom, tr, rookTo, tr);
            soundWhenSlid(gameNumber, 5);
        }
        board[rookTo][tr] = board[rookFrom][tr];
        board[rookFrom][tr] = 0;
    }
    if (m.flags & COUP_EP) {
        if (show) {
            ForEachGameView(gameNumber, [&](pm::IBoardView& v) {
                if (v.is3D())
                    v.removePiece(tf, fr);
                else
                    v.eraseSquare(tf, fr);
            });
            redrawCaptured();
        }
        board[tf][fr] = 0;
    }
    if (m.flags & COUP_PROMOTION) {
        // The piece bits hold one less than the distance from the pawn's code: bits of 3 turn a
        // white pawn 1 into 5 and a black pawn 17 into 21.
        board[tf][tr] += static_cast<int>((m.flags & COUP_PIECE_MASK) >> COUP_PIECE_SHIFT) + 1;
        if (show) {
            sound(2);
            EraseSquareOnViews(tf, tr);
            ShowPieceOnViews(board[tf][tr], tf, tr);
        }
    }
    if (show && (m.flags & COUP_ECHEC)) sound(10);
    if (show) {
        MarkLastMove(m, 1);
        if (currentNode) ShowMoveTextInViews(currentNode->text);
    }
    CheckGameEnd(1);
    if (show && g_autoSave) WriteSessionPgnAll();
    if (show) NoteGamesChanged();
    const uint8_t next = playerType[SideToMove()];
    if (status != 0 && next != PT_NETWORK) return;
    if (!handOver) {
        userMayMove = 1;
        return;
    }
    if (next == PT_HUMAN) {
        userMayMove = 1;
    } else if (next == PT_COMPUTER) {
        position.CoupAttenduHote = CoupVide;
        Controleur().QueueGame(gameNumber);
        userMayMove = 0;
    } else if (next == PT_NETWORK) {
        userMayMove = status != 0 ? 1 : 0;
        if (gameNumber == g_networkGame)
            if (pm::INetHost* n = pm::host().net)
                n->sendMove(peerId, networkGameNumber, index, userMayMove == 0 ? 1 : 0);
    }
}

// Judges the board first and looks at the clocks only if the board does not end the game, so a
// mate counts even when a flag is down. It works on the stored position, which must already
// contain the last move.
void CPartie::CheckGameEnd(int showDialog) {
    {
        EngineBracket bracket(position);
        status = EtatPartie();
    }
    // A check does not end the game, and a status other than 0 is treated as an end from here on.
    if (status == ETAT_ECHEC) status = 0;
    if (status == 0) CheckFlagFall();
    // A mate or a draw on the board is the game's result, as a save writes it.
    if (status == ETAT_MAT)
        header.result = SideToMove() == 1 ? 1 : 2;
    else if (PartieTerminee(status))
        header.result = 3;
    if (status == 0) return;
    userMayMove = 1;
    position.CoupAttenduHote = CoupVide;
    // However the end was found (a move, a loaded game), no clock runs on.
    clock.Stop(true);
    if (!showDialog) return;
    if (FindGameWindow(gameNumber))
        if (pm::IDialogHost* d = pm::host().dialogs) d->showGameOver(gameNumber, SideToMove());
}

// The peer gets the move as its index in the legal list, or -1 if it is not there, so the list
// must still be that of the position before the move.
void CPartie::SendMoveToPeer(const Coup& move) {
    int index = -1;
    for (int k = 0; k < LegalMoveCount(); ++k)
        if (LegalMoves()[k].move.from == move.from && LegalMoves()[k].move.to == move.to) index = k;
    userMayMove = networkTurn = 0;
    if (gameNumber == g_networkGame)
        if (pm::INetHost* n = pm::host().net) n->sendMove(peerId, networkGameNumber, index, 1);
}

// A game that already has a status keeps it together with its result. Side 0 is tested first, so
// if both flags are down it is the one that loses, giving result 2.
bool CPartie::CheckFlagFall() {
    if (status != 0) return false;
    for (int side = 0; side < 2; ++side) {
        if (!clock.FlagFallen(side)) continue;
        status = kLostOnTime;
        lostOnTimeSide = side;
        header.result = side == 0 ? 2 : 1;
        userMayMove = 1;
        position.CoupAttenduHote = CoupVide;
        clock.Stop(true);
        return true;
    }
    return false;
}

// A boardState of 0 or more is an EtatPartie value the caller already has; a negative one makes
// this method work it out. Before the first move DemiCoupCourant is below 0 and the answer is
// false.
bool CPartie::UnderWay(int boardState) const {
    if (status != 0 || position.DemiCoupCourant < 0) return false;
    if (boardState >= 0) return !PartieTerminee(boardState);
    // The bracket gets a copy, so this const method leaves the game's own position as it is.
    PositionRecord here = position;
    EngineBracket bracket(here);
    return !PartieTerminee(EtatPartie());
}

// Before the first move UnderWay is false, so the clocks are reset and none is started.
void CPartie::RestartClock(int boardState) {
    clock.Reset();
    if (UnderWay(boardState)) clock.StartSide(SideToMove());
}

// CheckFlagFall returns true on the tick that finds the fall and not on later ones, since status
// is then set. The dialog therefore comes up once.
void CPartie::OnClockTick() {
    clock.UpdateElapsed();
    if (!CheckFlagFall()) return;
    CControleur& c = Controleur();
    // The engine's move for a game lost on time is not played.
    if (c.Computes(gameNumber) && c.state == CS_SEARCH) PostEngineRequest(REQ_STOP, 0);
    // The game also leaves the queue, so that no engine turn still waiting is computed for it.
    c.RemoveGame(gameNumber);
    if (FindGameWindow(gameNumber))
        if (pm::IDialogHost* d = pm::host().dialogs) d->showGameOver(gameNumber, SideToMove());
}
