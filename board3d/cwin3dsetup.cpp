// Position setup on the 3D board: the palette of men beside the board, the
// drags and drops that place, move and remove men, and the end of the setup.
#include "board3d/board3dhooks.h"
#include "board3d/boardgeometry.h"
#include "board3d/cwin3d.h"
#include "board3d/setupdrop.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

using namespace pm;
using rm::Frame;
using rm::Vec3;

namespace {

// Without a dialog host the refusal passes silently. Row 97 is the caption, row the message.
void errorBox(int row) {
    if (IDialogHost* d = host().dialogs)
        d->messageBox(b3d::board3DHooks().text(row), b3d::board3DHooks().text(97), MB_OK_ONLY | MB_ICON_ERROR);
}

void place(Frame* f, Frame* board, int file, int rank) {
    const b3d::BoardPoint c = b3d::SquareCentre(file, rank);
    f->setPosition(board, {c.x, c.y, 0});
}

} // namespace

// Overwrites the slot at index without removing a frame already there, so the slot must be empty
// or its man handed to a board square first, as SetupDrop does before it refills the palette.
Frame* CWin3D::PalettePiece(int index) {
    int file, rank;
    b3d::PalettePlace(index, file, rank);
    const int code = b3d::PalettePieceCode(index);
    Frame* f = CreatePieceFrame(b3d::MeshIndexForCode(code, m_designType), file, rank, code >= 17);
    m_palette[static_cast<size_t>(index)] = f;
    return f;
}

void CWin3D::CreateEditPalette() {
    for (int i = 0; i < b3d::kPaletteSize; ++i) PalettePiece(i);
}

// The pick is cleared before its frame is removed, so that m_picked is not left on a man that is
// gone. Emptied slots become null, so a second call does nothing.
void CWin3D::DeleteEditPalette() {
    for (Frame*& f : m_palette)
        if (f) {
            if (m_picked == f) ClearPick();
            if (m_boardFrame) m_boardFrame->removeChild(f);
            f = nullptr;
        }
}

// The direction is read once, so the steps of one call keep to one line. A negative count goes
// backwards, and zero only clears the velocity.
void CWin3D::MoveCameraSteps(int steps) {
    // As the keypad's plus (forward) and minus (back) keys would.
    Vec3 d, u;
    m_camera->orientation(m_scene.get(), d, u);
    for (int i = 0; i < std::abs(steps); ++i) {
        m_camera->setVelocity(m_scene.get(), steps > 0 ? d : -d);
        RenderScene(true);
    }
    m_camera->setVelocity(m_scene.get(), {});
}

void CWin3D::OnStartPositionEdit() {
    CPartie* g = Game();
    // A second start during a setup would back up the half-edited board over the position that
    // cancelling must bring back.
    if (!g || !m_boardFrame || m_boardMode == 2) return;
    g->BackupBoard();
    CreateEditPalette();
    OnCenterBoard();
    // These four steps back are undone by the four forward in EndSetup and OnCancelPositionEdit;
    // change them together.
    MoveCameraSteps(-4);
    m_boardMode = 2;
    EnableGameWindows(m_game, false);
    // This window must take the drags, even if the call above disabled it along with the game's
    // others.
    setEnabled(true);
}

void CWin3D::SetupLift() {
    if (!m_picked || m_picked == m_boardFrame || m_picked->parent() != m_boardFrame) return;
    // -1 stands for a man lifted from a square; 0 and up is the palette slot it came from.
    // SetupDrop passes this on to have the drop judged.
    m_paletteIndex = -1;
    for (int i = 0; i < b3d::kPaletteSize; ++i)
        if (m_palette[static_cast<size_t>(i)] == m_picked) m_paletteIndex = i;
    const Vec3 p = m_picked->position(m_boardFrame);
    m_picked->setPosition(m_boardFrame, {p.x, p.y, 0.4f});
    m_drag = true;
    RenderScene(true);
    b3d::PointToSquare(p.x, p.y, m_from[0], m_from[1]);
}

// Needs a picked man. The verdict is reached on the untouched board; after that the frames,
// m_pieces and the game's board change together, so that they keep showing the same position.
void CWin3D::SetupDrop() {
    m_leftCapture = false;
    Frame* piece = m_picked;
    const Vec3 p = piece->position(m_boardFrame);
    piece->setPosition(m_boardFrame, {p.x, p.y, 0});
    CPartie* g = Game();
    if (m_drag && g) {
        int file = -1, rank = -1;
        // A point off the board becomes -1, -1, whatever the call left in the variables.
        if (!b3d::PointToSquare(p.x, p.y, file, rank)) file = rank = -1;
        const int from = m_paletteIndex;
        const b3d::SetupDropResult verdict = b3d::JudgeSetupDrop(g->board, from, m_from[0], m_from[1], file, rank);
        if (verdict.sound) b3d::playEffect(5);
        bool changed = true;
        switch (verdict.action) {
        case b3d::SetupDrop::Stay:
            place(piece, m_boardFrame, file, rank);
            changed = false;
            break;
        case b3d::SetupDrop::ReturnToSquare:
            place(piece, m_boardFrame, m_from[0], m_from[1]);
            changed = false;
            break;
        case b3d::SetupDrop::Remove:
            DeletePieceFrame(m_from[0], m_from[1]);
            g->board[m_from[0]][m_from[1]] = 0;
            break;
        case b3d::SetupDrop::Move:
        case b3d::SetupDrop::Capture:
            // The man on the target square goes first: once m_pieces holds the mover there, the
            // old frame could no longer be reached through it.
            DeletePieceFrame(file, rank);
            place(piece, m_boardFrame, file, rank);
            g->board[file][rank] = g->board[m_from[0]][m_from[1]];
            g->board[m_from[0]][m_from[1]] = 0;
            m_pieces[file][rank] = m_pieces[m_from[0]][m_from[1]];
            m_pieces[m_from[0]][m_from[1]] = nullptr;
            break;
        case b3d::SetupDrop::ReturnToPalette: {
            int pf, pr;
            b3d::PalettePlace(from, pf, pr);
            place(piece, m_boardFrame, pf, pr);
            changed = false;
            break;
        }
        case b3d::SetupDrop::Place:
            DeletePieceFrame(file, rank);
            place(piece, m_boardFrame, file, rank);
            g->board[file][rank] = b3d::PalettePieceCode(from);
            m_pieces[file][rank] = piece;
            // The placed frame now belongs to m_pieces. The slot gets a new man of the same code,
            // so the palette does not run out and DeleteEditPalette leaves the placed man alone.
            m_palette[static_cast<size_t>(from)] = nullptr;
            PalettePiece(from);
            break;
        }
        if (changed) g->StartFromBoard();
    }
    if (m_shadows) {
        RemoveShadows();
        UpdateShadows();
    } else {
        RenderScene(true);
    }
    m_drag = false;
    m_paletteIndex = -1;
}

// Drags change one man at a time, but the commands below replace the whole position, so the men
// are rebuilt.
void CWin3D::AfterSetupBoardChange() {
    if (CPartie* g = Game()) g->StartFromBoard();
    RebuildPieces(0);
    update();
}

void CWin3D::OnTwoKings() {
    if (CPartie* g = Game()) g->ClearBoardTwoKings();
    AfterSetupBoardChange();
}

void CWin3D::OnInitialPosition() {
    if (CPartie* g = Game()) g->SetStartPosition();
    AfterSetupBoardChange();
}

void CWin3D::OnPreviousPosition() {
    if (CPartie* g = Game()) g->RestoreBoard();
    AfterSetupBoardChange();
}

// The men are left as they stand, since the drags kept their frames in step with the board.
void CWin3D::EndSetup() {
    m_boardMode = 0;
    UpdateTitle();
    MoveCameraSteps(4);
    DeleteEditPalette();
    EnableGameWindows(m_game, true);
}

void CWin3D::OnEndPositionEdit() {
    CPartie* g = Game();
    if (!g || m_boardMode != 2) return;
    ReleaseDrag();
    if (!g->PawnsOffBackRanks()) return errorBox(103);
    // Codes 1 to 5 pick rows 98 to 102, so code 3 shows row 100; any other code passes.
    if (const int code = g->ValidatePieceCounts(); code >= 1 && code <= 5) return errorBox(97 + code);
    const auto& finish = b3d::board3DHooks().finishSetup;
    // Without the end dialog the setup cannot be taken over: it goes on.
    if (!finish || finish(this, m_game) != 1) return;
    // The game may have gone while the end dialog was open, so it is looked up again before g is
    // used.
    if (!IsGame(m_game)) return;
    EndSetup();
    g->RefreshGameWindows();
    g->RefreshListWindows();
    if (pm::INetHost* n = pm::host().net) n->sendGame(m_game);
    g->modified = 1;
    g->clock.StartSide(g->SideToMove());
}

void CWin3D::OnCancelPositionEdit() {
    CPartie* g = Game();
    if (!g || m_boardMode != 2) return;
    ReleaseDrag();
    // The backup goes back before StartFromBoard and RebuildPieces, which would otherwise take up
    // the edited position.
    g->RestoreBoard();
    m_boardMode = 0;
    g->StartFromBoard();
    MoveCameraSteps(4);
    DeleteEditPalette();
    RebuildPieces(0);
    EnableGameWindows(m_game, true);
    g->RefreshGameWindows();
    QWidget::setFocus();
}
