// The position editor of the 2D board window (layout 2): the palette of
// pieces and buttons at the board's right, placing, moving and removing men,
// and the end of the setup.
#include "board2d/boardwindowhost.h"
#include "board2d/cechiquierwindow.h"
#include "board2d/cpositionenddialog.h"
#include "board2d/positionsetup.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

#include <QHelpEvent>
#include <QToolTip>

using pm::gdi::DeviceContext;

namespace {

// Codes 1 to 6 are White's men and 17 to 22 Black's, so the king is the sixth of either side. The
// palette offers just the first five.
bool isKing(int code) {
    return code == 6 || code == 22;
}

// Without a dialog host the refusal is silent; callers have to return on their own.
void errorBox(int row) {
    if (pm::IDialogHost* d = pm::host().dialogs)
        d->messageBox(boardHost().text(row), boardHost().text(97), pm::MB_OK_ONLY | pm::MB_ICON_ERROR);
}

} // namespace

// The palette starts three border widths and eight squares from the left. With borders of 20 and
// squares of 50, cell (1, 5) has its corner at x = 60 + 400 + 50 = 510 and y = 20 + 250 = 270.
// Drawing, tips and clicks all use this corner, so they stay in step.
QPoint CEchiquierWindow::SetupCellCorner(int column, int row) const {
    return {3 * geometry_.borderWidth + 8 * squareWidth_ + column * squareWidth_,
            geometry_.borderHeight + row * squareHeight_};
}

void CEchiquierWindow::OnPositionSetup() {
    layout_ = 2;
    chosenPiece_ = 255;
    // The copy must be taken before the first edit: the previous position and cancel buttons bring
    // it back with RestoreBoard.
    if (IsGame(game_)) g_games[game_]->BackupBoard();
    for (auto& column : setupCounters_)
        for (uint8_t& c : column) c = 0;
    // This window is enabled again after the call, so the editor takes input whatever the call did
    // to it.
    EnableGameWindows(game_, false);
    setEnabled(true);
    FitToBoard(0);
    redrawAll();
    if (Controleur().Computes(game_)) PostEngineRequest(REQ_STOP, 0);
}

// A nonzero counter means the cell is pressed: its picture is drawn once, shifted down and without
// a shadow. Otherwise a silhouette goes down first and the picture over it, a little higher, so
// that it seems raised.
void CEchiquierWindow::DrawSetupButtons(DeviceContext& dc) {
    if (!pieces_) return;
    // Margin that centres a picture in its cell: squares of 60 and pictures of 50 give 5.
    const int b = (squareWidth_ - pieces_->CellWidth()) / 2;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 5; ++row) {
            const QPoint c = SetupCellCorner(column, row);
            // The sheet has six frames a side and the king's is skipped here: the black queen,
            // column 1 and row 4, is frame 10.
            const int frame = 6 * column + row;
            if (setupCounters_[column][row]) {
                pieces_->Draw(dc, c.x() + b + 2, c.y() + b + 2, frame);
            } else {
                pieces_->DrawSilhouette(dc, c.x() + b + 2, c.y() + b + 2, frame);
                pieces_->Draw(dc, c.x() + b, c.y(), frame);
            }
        }
    if (!buttons_) return;
    for (int i = 0; i < 6; ++i) {
        // Buttons fill rows 5 to 7 from left to right: button 3 lands in column 1, row 6.
        const int column = i % 2, row = 5 + i / 2;
        const QPoint c = SetupCellCorner(column, row);
        if (setupCounters_[column][row]) {
            buttons_->Draw(dc, c.x() + b + 4, c.y() + b, i);
        } else {
            buttons_->DrawSilhouette(dc, c.x() + b + 4, c.y() + b + 4, i);
            buttons_->Draw(dc, c.x() + b, c.y() + b, i);
        }
    }
}

std::string CEchiquierWindow::SetupCellTip(QPoint point) const {
    const QPoint origin = SetupCellCorner(0, 0);
    // Points left of or above the palette are refused before dividing, because integer division
    // rounds toward zero: -10 / 50 would pass for column 0. The size test keeps the divisor from
    // being zero.
    if (layout_ != 2 || point.x() < origin.x() || point.y() < origin.y() || squareWidth_ <= 0 || squareHeight_ <= 0)
        return {};
    const int column = (point.x() - origin.x()) / squareWidth_, row = (point.y() - origin.y()) / squareHeight_;
    if (column > 1 || row > 7) return {};
    // The men, white then black pawn to queen, then the buttons: the
    // editor, previous position, initial position, two kings, end, cancel.
    static const int pieces[2][5] = {{903, 904, 905, 906, 907}, {908, 909, 910, 911, 912}};
    static const int buttons[3][2] = {{75, 80}, {79, 78}, {902, 77}};
    return boardHost().text(row < 5 ? pieces[column][row] : buttons[row - 5][column]);
}

bool CEchiquierWindow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = SetupCellTip(help->pos());
    // An empty tip means no cell is under the mouse, so a tip still showing is taken down.
    if (tip.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    }
    return true;
}

// Returns true when the point was in a cell, even one already pressed. A man is chosen at once; a
// button is merely marked as pressed here and runs on release, in OnSetupButtonUp.
bool CEchiquierWindow::OnSetupPaletteClick(QPoint point) {
    const QPoint origin = SetupCellCorner(0, 0);
    if (point.x() < origin.x() || point.y() < origin.y() || squareWidth_ <= 0 || squareHeight_ <= 0) return false;
    const int column = (point.x() - origin.x()) / squareWidth_, row = (point.y() - origin.y()) / squareHeight_;
    if (column > 1 || row > 7) return false;
    // Men and buttons are two separate groups: pressing a button leaves the chosen man pressed,
    // and the reverse.
    const int first = row < 5 ? 0 : 5, last = row < 5 ? 4 : 7;
    if (row < 5) {
        // Builds the board's piece code: column 1, row 4 gives 16 + 4 + 1 = 21, the black queen.
        chosenPiece_ = 16 * column + row + 1;
        if (!setupCounters_[column][row]) boardHost().playSoundEffect(13);
    }
    for (auto& c : setupCounters_)
        for (int r = first; r <= last; ++r) c[r] = 0;
    setupCounters_[column][row] = 1;
    redrawAll();
    return true;
}

void CEchiquierWindow::placeChosenPiece(int file, int rank) {
    IBoardWindowHost& host = boardHost();
    // At most sixteen men a side.
    int men = 0;
    // The side is told by the code alone, with 17 as the first black one; the same test sorts the
    // men counted below.
    const bool white = chosenPiece_ < 17;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const int code = host.pieceAt(game_, f, r);
            if (code != 0 && (code < 17) == white) ++men;
        }
    // A man already on the target square is counted too, so a side with sixteen men can't replace
    // one of its own this way.
    if (men > 15) return;
    host.setPieceAt(game_, file, rank, chosenPiece_);
    host.playSoundEffect(13);
    DrawPiece(chosenPiece_, file, rank);
    SetupStartFromBoard(game_);
}

void CEchiquierWindow::OnSetupButtonUp(QPoint point) {
    releaseCapture();
    if (picked_) return setupDrop(point);
    // Measured from row 5, where the buttons begin, so a release over the men falls out here.
    const QPoint origin = SetupCellCorner(0, 5);
    if (point.x() < origin.x() || point.y() < origin.y() || squareWidth_ <= 0 || squareHeight_ <= 0) return;
    const int column = (point.x() - origin.x()) / squareWidth_, row = 5 + (point.y() - origin.y()) / squareHeight_;
    if (column > 1 || row > 7) return;
    // The counter is still set only if the press was on this same button; releasing elsewhere
    // cancels it.
    if (setupCounters_[column][row]) runSetupButton(column, row);
    // The button may have closed the editor, and leaveSetup has then already redrawn the window.
    if (layout_ != 2) return;
    for (auto& c : setupCounters_)
        for (int r = 5; r <= 7; ++r) c[r] = 0;
    redrawAll();
}

// Lands the picked man on a square or takes him off the board. The square he came from stays
// filled in the game until this point, so his code can be read from there.
void CEchiquierWindow::setupDrop(QPoint point) {
    IBoardWindowHost& host = boardHost();
    // In drag style the man is a sprite that has to be landed or lifted off; otherwise there is no
    // sprite to move.
    const bool dragStyle = host.designSettings().animation && !animationOff_ && pieces_;
    const int code = host.pieceAt(game_, fromFile_, fromRank_);
    DeviceContext dc = screen();
    int file = 0, rank = 0;
    if (SquareFromPoint(point, file, rank)) {
        // A click-style pick waits for the click on its target.
        if (!dragStyle && file == fromFile_ && rank == fromRank_) return;
        toFile_ = file, toRank_ = rank;
        if (dragStyle) {
            const QPoint at = spritePosition(file, rank);
            pieces_->MoveTo(dc, at.x(), at.y(), frame_);
        }
        host.playSoundEffect(5);
        picked_ = 0;
        const int target = host.pieceAt(game_, file, rank);
        if (file == fromFile_ && rank == fromRank_) {
            DrawPiece(code, file, rank);
        } else if (isKing(target)) {
            // A king is never captured by a drop: both men stay where they were.
            EraseSquare(file, rank);
            DrawPiece(target, file, rank);
            EraseSquare(fromFile_, fromRank_);
            DrawPiece(code, fromFile_, fromRank_);
            DrawLastMoveMarks(dc);
        } else {
            EraseSquare(fromFile_, fromRank_);
            EraseSquare(file, rank);
            DrawPiece(code, file, rank);
            // The two squares differ in this branch, so clearing the origin last can't wipe the
            // man just placed.
            host.setPieceAt(game_, file, rank, code);
            host.setPieceAt(game_, fromFile_, fromRank_, 0);
        }
    } else {
        // Off the board: the man is taken away, a king excepted.
        host.playSoundEffect(6);
        if (dragStyle) pieces_->RestoreBackground(dc, frame_);
        picked_ = 0;
        EraseSquare(fromFile_, fromRank_);
        if (isKing(code))
            DrawPiece(code, fromFile_, fromRank_);
        else
            host.setPieceAt(game_, fromFile_, fromRank_, 0);
    }
    // Runs after each finished drop, so the game's starting position follows the edited board.
    SetupStartFromBoard(game_);
}

void CEchiquierWindow::runSetupButton(int column, int row) {
    if (!IsGame(game_)) return;
    CPartie& g = *g_games[game_];
    if (column == 1 && row == 5) {
        g.RestoreBoard();
    } else if (column == 0 && row == 6) {
        g.SetStartPosition();
    } else if (column == 1 && row == 6) {
        g.ClearBoardTwoKings();
    } else if (column == 0 && row == 7) {
        // May come back with the editor still open when the position is refused.
        return endSetup();
    } else if (column == 1 && row == 7) {
        g.RestoreBoard();
        // The start is rebuilt from the restored board, which undoes what earlier edits had put
        // there.
        SetupStartFromBoard(game_);
        return leaveSetup();
    } else {
        return;
    }
    SetupStartFromBoard(game_);
    redrawAll();
}

// Shared by end and cancel. The layout goes back to 0 before FitToBoard, which measures the window
// anew without the palette.
void CEchiquierWindow::leaveSetup() {
    layout_ = 0;
    chosenPiece_ = 255;
    EnableGameWindows(game_, true);
    FitToBoard(0);
    buttons_.reset();
    redrawAll();
}

// The checks run from pawns to piece counts to the dialog and then to applying its record. A
// failure or a cancelled dialog returns early and leaves the editor open with the position as it
// stands.
void CEchiquierWindow::endSetup() {
    if (!IsGame(game_)) return;
    if (!g_games[game_]->PawnsOffBackRanks()) return errorBox(103);
    if (const int code = g_games[game_]->ValidatePieceCounts()) return errorBox(SetupPieceCountRow(code));
    PositionEndRecord record = SetupEndRecord(game_);
    if (!CPositionEndDialog::Run(this, record)) return;
    const std::string refused = SetupApplyEnd(game_, record);
    if (!refused.empty()) {
        if (pm::IDialogHost* d = pm::host().dialogs)
            d->messageBox(refused, boardHost().text(97), pm::MB_OK_ONLY | pm::MB_ICON_ERROR);
        return;
    }
    CPartie& g = *g_games[game_];
    // The editor is closed first so that the refreshes below meet the normal layout; the clock of
    // the side chosen in the dialog starts last.
    leaveSetup();
    g.RefreshGameWindows();
    g.RefreshListWindows();
    g.SendGameToPeer();
    g.clock.StartSide(record.side);
}
