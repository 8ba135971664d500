/*
 * Loads the board picture and piece sheet of a 2D board window, sizes and titles the window to
 * suit, and takes it down again. Creation, a change of set size and a cancelled set dialog all run
 * LoadBoard and then LoadPieces; LoadBoard ends in FitToBoard, which works out the client size
 * from layout, squares and borders. Slot and game number steer the rest: a negative slot means the
 * window is not registered, and a title needs an existing game. Closing ends in Unregister, unless
 * the search still works on a game shown nowhere else.
 */
#include "board2d/cechiquierwindow.h"

#include "platform/ui/windowplacement.h"
#include "gamestate/registries.h"
#include "gamestate/scoretext.h"

#include "board2d/boardwindowhost.h"
#include "board2d/cboard2ddialog.h"
#include "board2d/cspeeddialog.h"
#include "board2d/sharedpictures.h"
#include "platform/fs/datafilesearch.h"
#include "platform/gdi/resources.h"
#include "platform/ui/windowplacement.h"

#include <QCloseEvent>
#include <QPainter>
#include <cstdio>

using pm::gdi::DeviceContext;

namespace {
constexpr int REQ_CLOSE_BOARD = 99;
// In both tables entry 0 serves the deeper colour modes and entry 1 the palette depths;
// findPicture picks the entry.
const char* kBoardFolders[2] = {"2D\\hcolor\\chessboa\\", "2D\\256\\chessboa\\"};
const char* kPieceFolders[2] = {"2D\\hcolor\\pieces\\", "2D\\256\\pieces\\"};

// A given name, else the configured default (set index 0), else the "pro" set
// of the screen's width: medium (index 1) above 800 pixels, small (2) otherwise.
std::string nameOrDefault(const std::string& given, const std::string& configured, const char* ending, int& index) {
    // A given name leaves index untouched, so a caller that loads by name has to set the set index
    // itself, as useSizeLetter does.
    if (!given.empty()) return given;
    const bool wide = pm::gdi::screenWidth() > 800;
    index = configured.empty() ? (wide ? 1 : 2) : 0;
    if (!configured.empty()) return configured;
    // At 1024 pixels the board ending "ec" gives "pro.mec" with index 1; at exactly 800 it gives
    // "pro.sec" with index 2.
    return std::string("pro.") + (wide ? 'm' : 's') + ending;
}

// With search on, the name looked up in the picture folder of a colour depth.
std::string findPicture(const char* const folders[2], const std::string& name, bool search, int depth) {
    std::string path;
    // Without search, an existing file named from the root is taken as it stands, and any other
    // name is looked up without a picture folder in front. The callers read an empty result as no
    // file found and fall back on a built-in picture.
    if (search)
        ChercheLeFichier(std::string(folders[pm::gdi::isPaletteDepth(depth) ? 1 : 0]) + name, path);
    else if (!name.empty() && name.front() == '/' && FileExist(name))
        path = name;
    else
        ChercheLeFichier(name, path);
    return path;
}
} // namespace

CEchiquierWindow::CEchiquierWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // The widget promises Qt to paint all its pixels, so Qt does not clear the background first; a
    // paint handler that left gaps would show rubbish there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events would arrive only while a mouse button is held.
    setMouseTracking(true);
}

// Harmless after a normal close: the slot is then already -1 and Unregister returns early.
CEchiquierWindow::~CEchiquierWindow() { Unregister(); }

void CEchiquierWindow::Create(QWidget* parent) { CreateWithFiles(parent, {}, {}); }

void CEchiquierWindow::CreateWithFiles(QWidget* parent, const std::string& boardFile, const std::string& piecesFile) {
    cursorKind_ = 3;
    creationBoard_ = boardFile.substr(0, 249);
    creationPieces_ = piecesFile.substr(0, 249);
    // A null parent keeps the one given to the constructor.
    if (parent && parent != parentWidget()) setParent(parent, Qt::Window);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // An accepted close deletes the window, so pointers to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    if (const QIcon icon = pm::gdi::loadIconResource(171); !icon.isNull()) setWindowIcon(icon);
    move(10, 100);
    // A provisional size: FitToBoard replaces it once a board picture is loaded.
    resize(200, 200);
    setWindowTitle(QString());
    OnCreate();
}

void CEchiquierWindow::OnCreate() {
    LoadBoard(creationBoard_, true);
    LoadPieces(creationPieces_, true);
    UpdateTitle();
}

// Maps the square width to 1 for big, 2 for medium and 3 for small; a width outside the three
// standard sets gives 0.
int CEchiquierWindow::GetSizeCode() const {
    switch (squareWidth_) {
    case 30: return 3;
    case 46: return 2;
    case 60: return 1;
    default: return 0;
    }
}

QSize CEchiquierWindow::ClientSize() const {
    const int s = squareWidth_, bw = geometry_.borderWidth, bh = geometry_.borderHeight;
    switch (layout_) {
    case 1: return {8 * s, 8 * squareHeight_};
    // The setup layout adds a strip two squares and two borders wide for the editor's palette.
    // With 46-pixel squares and borders of 10 the width is 368 + 92 + 40 = 500 and the height 368
    // + 20 = 388.
    case 2: return {8 * s + 2 * s + 4 * bw, 8 * squareHeight_ + 2 * bh};
    default: return {8 * s + 2 * bw, 8 * squareHeight_ + 2 * bh};
    }
}

void CEchiquierWindow::LoadBoard(const std::string& nameIn, bool search) {
    // A running slide holds positions and a piece of the surface in the old geometry, so it has to
    // end before either changes.
    FinishSlides();
    // 1-2. The name, or the default of the screen's width.
    CDib* kept = board_;
    // The load is handed geometry_ itself, so a copy is needed to put the old measures back when
    // it fails.
    const BoardSetGeometry keptGeometry = geometry_;
    const std::string name = nameOrDefault(nameIn, boardHost().defaultBoardFile(), "ec", boardSetIndex_);
    boardFile_ = name.substr(0, 249);
    // 3. The picture folder of the screen's depth.
    const std::string path = findPicture(kBoardFolders, name, search, pm::gdi::screenColorDepth());
    // 4-5. The cached picture, or the plain board of the name's size letter.
    CDib* picture = g_boardBitmapCache.Load(nullptr, path.empty() ? boardFile_ : path, geometry_, true);
    if (!picture) {
        board_ = kept;
        geometry_ = keptGeometry;
        return;
    }
    // The old picture is released only once the new one is in hand, so a failed load still leaves
    // a board to draw. Each successful load is matched by one release, here or in Unregister.
    if (kept) g_boardBitmapCache.Release(kept);
    board_ = picture;
    // The square is an eighth of the board, for example 368 / 8 = 46. Any other board width keeps
    // the previous square size.
    switch (geometry_.boardWidth) {
    case 240: squareWidth_ = squareHeight_ = 30; break;
    case 368: squareWidth_ = squareHeight_ = 46; break;
    case 480: squareWidth_ = squareHeight_ = 60; break;
    default: break;
    }
    // Three borders are counted here, not two; BoardPictureForClipboard takes one off again for
    // its framed picture.
    framedWidth_ = 3 * geometry_.borderWidth + geometry_.boardWidth;
    framedHeight_ = 2 * geometry_.borderHeight + geometry_.boardHeight;
    // 6.
    FitToBoard(0);
}

void CEchiquierWindow::LoadPieces(const std::string& nameIn, bool search, DeviceContext* dc) {
    FinishSlides();
    // 2. The name, or the default of the screen's width.
    const std::string name = nameOrDefault(nameIn, boardHost().defaultPiecesFile(), "pi", piecesSetIndex_);
    piecesFile_ = name.substr(0, 249);
    // 3. The sheet file.
    const std::string path =
        findPicture(kPieceFolders, name, search, dc ? dc->colorDepth() : pm::gdi::screenColorDepth());
    // 4. The file, else the built-in sheet of the size letter.
    std::unique_ptr<CSpriteBitmap> sheet;
    if (!path.empty()) sheet = std::make_unique<CSpriteBitmap>(nullptr, path, 6, 2, false, false);
    // A usable sheet has 6 columns and 2 rows, hence at least 12 frames; a file with fewer is
    // treated like one that did not load.
    if (!sheet || sheet->IsEmpty() || sheet->FrameCount() < 12) {
        const char letter = SizeLetterOf(name);
        const int resource = letter == 'b' ? 120 : letter == 'm' ? 121 : letter == 's' ? 122 : 0;
        if (resource == 0) return; // any other letter leaves the current sheet
        // The name follows the built-in sheet actually used, so letter 'm' loads resource 121 and
        // records "pro.mpi". A later size change then starts from that name.
        piecesFile_ = std::string("pro.") + letter + "pi";
        sheet = std::make_unique<CSpriteBitmap>(nullptr, std::to_string(resource), 6, 2, true, false);
    }
    // 5-6.
    pieces_ = std::move(sheet);
    boardHost().refreshCapturedPieces();
    invalidateAll();
}

std::string CEchiquierWindow::FindBoardFile(int depth) const {
    return findPicture(kBoardFolders, boardFile_, true, depth);
}

void CEchiquierWindow::useSizeLetter(char letter, int sizeIndex) {
    std::string board = boardFile_, pieces = piecesFile_;
    SetSizeLetter(board, letter);
    SetSizeLetter(pieces, letter);
    LoadBoard(board, true);
    LoadPieces(pieces, true);
    // Set indices run in groups of three, one per size. The group is kept and the place in it
    // replaced: index 4 with size 2 becomes 4 - 1 + 2 = 5.
    boardSetIndex_ = boardSetIndex_ - boardSetIndex_ % 3 + sizeIndex;
    piecesSetIndex_ = piecesSetIndex_ - piecesSetIndex_ % 3 + sizeIndex;
}

void CEchiquierWindow::FitToBoard(int cascade) {
    // 1-2. Position and client size.
    // The cascade starts just under the frame's strip, however tall the
    // window manager makes the strip's title bar.
    constexpr int kStripHeight = 120;
    // A cascaded window is shifted by 10 pixels per slot: slot 3 asks for x 30 and y 155. Without
    // cascade the window stays where it is.
    if (cascade) screenPos_ = QPoint(10 * slot_, pm::ui::belowStrip(parentWidget(), 10 * slot_ + 125, kStripHeight));
    else screenPos_ = pos();
    move(screenPos_);
    const QSize client = ClientSize();
    // The client area must match the picture exactly, so the user cannot resize the window.
    setFixedSize(client);
    // The retained surface was made for the former size and is dropped so that ensureSurface
    // starts afresh.
    surface_ = QImage();
    ensureSurface();
    // 3. The editor's buttons.
    if (layout_ == 2) {
        const bool palette = pm::gdi::isPaletteDepth(pm::gdi::screenColorDepth());
        const int index = squareWidth_ == 60 ? 0 : squareWidth_ == 46 ? 1 : 2;
        // Three strips exist for each kind of screen, from big to small: 104 to 106 for palette
        // depths, 107 to 109 otherwise. Squares of 46 on a deep screen give 107 + 1 = 108.
        buttons_ = std::make_unique<CSpriteBitmap>(nullptr, std::to_string((palette ? 104 : 107) + index), 6, 1,
                                                   true, false);
    }
    // 4-5.
    if (cascade) showNormal();
    if (boardHost().gameExists(game_)) {
        const std::string move = boardHost().currentMoveText(game_);
        if (!move.empty()) ShowMoveInCaption(move);
    }
}

void CEchiquierWindow::sendCommand(int commandId) {
    switch (commandId) {
    case 100: return FlipBoard();
    case 101: return ToggleCoordinates();
    case 104: return OnSets();
    case 106: return OnMoveSpeed();
    case 115: return OnPositionSetup();
    // Commands not handled here go to runBoardCommand, which ignores numbers it does not know.
    default: return runBoardCommand(commandId);
    }
}

void CEchiquierWindow::OnMoveSpeed() {
    CSpeedDialog dialog(this, &moveSpeed_);
    dialog.exec();
}

void CEchiquierWindow::OnSets() {
    // The names are copied first because the dialog works on this window and can change its sets
    // while open; ending without OK reloads both from the copies.
    const std::string board = boardFile_, pieces = piecesFile_;
    CBoard2DDialog dialog(this, this);
    if (dialog.exec() == QDialog::Accepted) return;
    LoadBoard(board, true);
    LoadPieces(pieces, true);
    redrawAll();
}

void CEchiquierWindow::ToggleCoordinates() {
    // The position setup has a layout of its own and does not take part in the switch between
    // framed and bare.
    if (layout_ == 2) return;
    layout_ = layout_ == 0 ? 1 : 0;
    FitToBoard(0);
}

void CEchiquierWindow::FlipBoard() {
    turned_ = turned_ ? 0 : 1;
    boardHost().redrawClocksAndThinking();
    invalidateAll();
}

void CEchiquierWindow::UpdateTitle() {
    std::string title;
    if (boardHost().gameExists(game_)) {
        title = "N\u00B0 " + std::to_string(game_);
        // The level is shown only when the engine plays at least one side.
        if (!boardHost().bothHuman(game_))
            title += " : " + boardHost().levelName(game_);
        else if (boardHost().monitorMode())
            title += " : " + boardHost().text(207);
    }
    setWindowTitle(QString::fromStdString(title));
}

void CEchiquierWindow::ShowMoveInCaption(const std::string& moveText) {
    // Rebuilding the plain title first drops the text of the previous move; otherwise the captions
    // would pile up.
    UpdateTitle();
    // Wider boards get more blanks, which push the move further along the title bar.
    const int blanks = squareWidth_ == 30 ? 1 : squareWidth_ == 46 ? 14 : squareWidth_ == 60 ? 30 : 0;
    const std::string score = ShortScoreText(boardHost().lastScore(game_));
    const std::string extra =
        std::string(size_t(blanks), ' ') + "<< " + boardHost().localizePieceLetter(moveText) + " : " + score + " >>";
    setWindowTitle(windowTitle() + QString::fromStdString(extra));
}

void CEchiquierWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends this event both on gaining and on losing activation; the next test tells the two
    // apart.
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) return restorePollInterval(); // a lost capture never leaves it divided
    if (slot_ >= 0 && boardHost().gameExists(game_)) boardHost().activateBoard(this);
    update();
}

void CEchiquierWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    screenPos_ = pos();
}

void CEchiquierWindow::OnClose() { close(); }

void CEchiquierWindow::closeEvent(QCloseEvent* event) {
    IBoardWindowHost& host = boardHost();
    // A window closes at once when its game is not being computed or when it has no slot.
    if (host.gameBeingComputed() != game_ || slot_ < 0) {
        if (slot_ >= 0) host.playSoundEffect(14);
        Unregister();
        event->accept();
        return;
    }
    // Another window on the same game can carry on with it, so only the last one has to wait.
    // Ignoring the event keeps this object alive while the search may still call it.
    if (host.countGameWindows(game_) == 1) {
        // The search works on this game: the controller closes us once it has returned.
        host.postEngineRequest(REQ_CLOSE_BOARD, slot_ + 1);
        event->ignore();
        return;
    }
    Unregister();
    event->accept();
}

void CEchiquierWindow::Unregister() {
    // A slide still running is dropped with the window: nothing is left to show.
    slideTimer_.stop();
    // Clearing the queue also discards the callbacks waiting for a slide to land; they are not
    // run.
    slides_.clear();
    if (slot_ < 0) return;
    // Printing holds the screen's pictures aside, so it is ended before the pictures are released.
    if (printing_) EndPrint();
    restorePollInterval();
    if (board_) g_boardBitmapCache.Release(board_);
    board_ = nullptr;
    pieces_.reset();
    buttons_.reset();
    // Asked while the window still has its slot and game, since both are cleared below; the game
    // number is copied for the same reason.
    const bool wasCurrent = boardHost().isCurrentBoard(this);
    const int game = game_;
    // An editor closed with its window gives the game's other windows back.
    if (layout_ == 2) EnableGameWindows(game, true);
    game_ = -1;
    boardHost().boardUnregistered(this, game, wasCurrent);
    // Cleared last, so the slot is still readable during the host's call; from here on a second
    // Unregister does nothing more than empty the slides.
    slot_ = -1;
}
