#pragma once
// The 2D board window: one game (by its slot) on a board picture with a piece
// sheet, in one of three layouts (0 framed, 1 bare board, 2 position setup).
// Every blit goes to a retained surface that stands for the screen and is
// shown at once, so sprites can read back what is on the window even inside
// handlers that run nested in an engine search.
#include "board2d/cboardbitmapcache.h"
#include "board2d/cspritebitmap.h"
#include "gamestate/hostservices.h"
#include "platform/print/printableview.h"

#include <QBasicTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QMenu;

class CEchiquierWindow : public QWidget, public pm::IBoardView, public pm::print::PrintableView {
public:
    explicit CEchiquierWindow(QWidget* parent = nullptr);
    ~CEchiquierWindow() override;

    // Creation: the popup with empty or given file names, then the pictures loaded.
    void Create(QWidget* parent);
    void CreateWithFiles(QWidget* parent, const std::string& boardFile, const std::string& piecesFile);

    void SetSlot(int slot) { slot_ = slot; }
    int GetSlot() const { return slot_; }
    void SetGame(int game) { game_ = game; }
    int GetGame() const { return game_; }
    void SetLayout(int layout) { layout_ = layout; }
    int GetLayout() const { return layout_; }
    bool IsFlipped() const { return turned_ != 0; }
    void SetBoardSetIndex(int index) { boardSetIndex_ = index; }
    int GetBoardSetIndex() const { return boardSetIndex_; }
    void SetPiecesSetIndex(int index) { piecesSetIndex_ = index; }
    int GetPiecesSetIndex() const { return piecesSetIndex_; }
    int GetSizeCode() const;
    int GetMoveSpeed() const { return moveSpeed_; }
    void SetMoveSpeed(int speed) { moveSpeed_ = speed; }
    const std::string& BoardFile() const { return boardFile_; }
    const std::string& PiecesFile() const { return piecesFile_; }
    const BoardSetGeometry& Geometry() const { return geometry_; }
    int SquareWidth() const { return squareWidth_; }
    CSpriteBitmap* PieceSheet() const { return pieces_.get(); }
    CDib* BoardPicture() const { return board_; }
    QSize ClientSize() const;
    // The retained surface: what the window shows.
    const QImage& Surface() const { return surface_; }

    void FitToBoard(int cascade);
    void LoadBoard(const std::string& name, bool search);
    void LoadPieces(const std::string& name, bool search, pm::gdi::DeviceContext* dc = nullptr);
    void UseBigSets() { useSizeLetter('b', 0); }
    void UseMediumSets() { useSizeLetter('m', 1); }
    void UseSmallSets() { useSizeLetter('s', 2); }
    // The board's command 104: the set dialog, the previous files put back unless it ends with OK.
    void OnSets();
    // The board's command 106: the move speed dialog.
    void OnMoveSpeed();
    void ToggleCoordinates();
    void FlipBoard();

    // Drawing.
    void DrawAll(pm::gdi::DeviceContext& dc);
    void DrawBoard(pm::gdi::DeviceContext& dc);
    void DrawPieces(pm::gdi::DeviceContext& dc);
    void DrawPieceInDC(int code, int file, int rank, pm::gdi::DeviceContext& dc);
    void DrawPiece(int code, int file, int rank);
    void EraseSquare(int file, int rank);
    void ShowLastMove();
    void DrawLastMoveMarks(pm::gdi::DeviceContext& dc);
    void DrawPlayerNames(pm::gdi::DeviceContext& dc);
    void UpdateTitle();
    void ShowMoveInCaption(const std::string& moveText);

    // Move entry and animation.
    void OnLButtonDown(QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp(QPoint point);
    void PlayMove(int fromFile, int fromRank, int toFile, int toRank);
    void AnimateMove(int fromFile, int fromRank, int toFile, int toRank);
    // False when nothing was drawn (no sheet, no piece, minimized); then runs
    // once the piece is seen landing.
    bool AnimatePiece(int code, int fromFile, int fromRank, int toFile, int toRank, std::function<void()> then = {});
    int UndoShownMove();
    void ShowMoveHint(int fromFile, int fromRank, int toFile, int toRank);
    void FinishDrag();
    bool SquareFromPoint(QPoint point, int& file, int& rank) const;
    void GetBoardOrigin(int& x, int& y) const;
    void ShowTargets();
    void ClearTargets();
    // The sprite steps of a slide from start to end (the moves, without drawing).
    static int SlideStepCount(QPoint start, QPoint end, int speed);
    // The board is drawn final when a slide starts; the slide itself is only
    // painted over it, one step per turn of the event loop.
    bool IsSliding() const { return !slides_.empty(); }
    void FinishSlides();
    bool IsPicked() const { return picked_ != 0; }
    int CursorKind() const { return cursorKind_; }

    // The context menu's commands; Shift makes 100 and 101 apply to every 2D board.
    void OnMenuCommand(int command, bool shift);
    // The items of the context menu, each with its command as data.
    void BuildContextMenu(QMenu& menu);
    // A new 2D board in a free slot on a game, with this window's files and layout.
    CEchiquierWindow* CloneBoard2D(int game);
    void CorrectTime();
    void CopyToClipboard();
    // The board picture of the layout, pieces included, without marks or names.
    QImage BoardPictureForClipboard();
    // A character typed on the window, with whether Ctrl and Shift were held.
    void OnChar(char c, bool ctrl = false, bool shift = false);

    // Printing: pictures for the job's device while the screen's are held
    // aside and the user's moves wait; painting shows the screen as it was.
    void BeginPrint(pm::print::PrintJob& job) override;
    void DrawScaled(pm::print::PrintJob& job, int x, int y, int width, int height) override;
    void EndPrint() override;
    bool IsPrinting() const { return printing_; }

    // The position editor of layout 2: the palette of pieces and buttons.
    void OnPositionSetup();
    // True when the point is on the palette (the click is then handled).
    bool OnSetupPaletteClick(QPoint point);
    void OnSetupButtonUp(QPoint point);
    void DrawSetupButtons(pm::gdi::DeviceContext& dc);
    int ChosenPiece() const { return chosenPiece_; }
    bool SetupCellPressed(int column, int row) const { return setupCounters_[column & 1][row & 7] != 0; }
    // The top-left corner of a palette cell in the window.
    QPoint SetupCellCorner(int column, int row) const;
    // What the palette cell under a point is for, "" off the palette.
    std::string SetupCellTip(QPoint point) const;

    // Closing: deferred while the engine computes this window's game.
    void OnClose();
    void Unregister();

    // pm::IBoardView, as the game record drives the window.
    bool is3D() const override { return false; }
    int gameNumber() const override { return game_; }
    int boardMode() const override { return layout_; }
    void eraseSquare(int file, int rank) override { EraseSquare(file, rank); }
    void drawPiece(int code, int file, int rank) override { DrawPiece(code, file, rank); }
    void removePiece(int file, int rank) override { EraseSquare(file, rank); }
    void animateMove(int ff, int fr, int tf, int tr) override { AnimateMove(ff, fr, tf, tr); }
    void animatePiece(int code, int ff, int fr, int tf, int tr) override { AnimatePiece(code, ff, fr, tf, tr); }
    void undoShownMove() override { UndoShownMove(); }
    void showLastMove() override { ShowLastMove(); }
    void showMoveText(const std::string& text) override { ShowMoveInCaption(text); }
    void showHintMove(int ff, int fr, int tf, int tr) override { ShowMoveHint(ff, fr, tf, tr); }
    bool whenSlid(std::function<void()> f) override;
    void updateTitle() override { UpdateTitle(); }
    void playMove(int ff, int fr, int tf, int tr) override { PlayMove(ff, fr, tf, tr); }
    std::string titleText() const override { return windowTitle().toStdString(); }
    void setTitleText(const std::string& t) override { setWindowTitle(QString::fromStdString(t)); }
    void finishDrag() override { FinishDrag(); }
    void redrawAll() override;
    void closeView() override { OnClose(); }
    void setRedraw(bool on) override { setUpdatesEnabled(on); }
    void enableWindow(bool on) override { setEnabled(on); }
    // Focusing a board activates its window, so a menu command hands it back to the board.
    void setFocus() override {
        activateWindow();
        QWidget::setFocus(Qt::OtherFocusReason);
    }
    // The window's own commands: 100 turn, 101 coordinates, 104 sets, 106 move speed.
    void sendCommand(int commandId) override;
    // A 2D board has no piece frames, shadows or scene.
    void animatePieceMove(int, int, int, int, bool, bool) override {}
    void setPieceAt(int, int, int, bool) override {}
    bool shadowsOn() const override { return false; }
    void removeShadows() override {}
    void updateShadows() override {}
    void rebuildPieces(int) override {}
    void renderScene(int) override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A piece seen sliding over the final picture: the part of the surface
    // its arrival covered is shown as it was until the slide ends.
    struct Slide {
        int id = 0;
        int frame = 0;
        QPoint start, at, end;
        int stepsLeft = 0;
        int step = 0;
        QPoint dir;
        QRect target;
        QImage targetBefore;
        std::function<void()> then;
    };
    friend class CEchiquierWindowTest;
    void OnCreate();
    void useSizeLetter(char letter, int sizeIndex);
    // A context on the window's surface that shows each blit at once.
    pm::gdi::DeviceContext screen();
    void ensureSurface();
    // The board file found in the picture folder of a colour depth, or "".
    std::string FindBoardFile(int depth) const;
    void composeSurface();
    void invalidateAll();
    QPoint squareTopLeft(int file, int rank) const;
    QPoint spritePosition(int file, int rank) const;
    int frameOf(int code) const;
    void pick(QPoint point);
    void drop(QPoint point);
    // Click-click entry in drag style: the piece put back on its square and
    // marked, and that mark taken off again.
    void markPicked();
    void unmarkPicked();
    void playMarkedMove(int file, int rank);
    // The sprite drawn at end at once, seen sliding there from start.
    void slide(int frame, QPoint start, QPoint end, QRect endSquare, const std::function<void()>& clearEnd = {},
               std::function<void()> then = {});
    void stepSlide();
    void endSlide();
    QRect spriteRect(QPoint at) const;
    void paintSlides(QPainter& painter, const QRect& area);
    void setCursorKind(int kind);
    void updateCursor();
    void releaseCapture();
    void keepPollInterval();
    void runBoardCommand(int command);
    // The editor: placing the chosen piece, the drop of a picked one, the buttons.
    void placeChosenPiece(int file, int rank);
    void setupDrop(QPoint point);
    void runSetupButton(int column, int row);
    void endSetup();
    void leaveSetup();
    void restorePollInterval();

    // Creation names, cursor, layout, game.
    std::string creationPieces_;
    std::string creationBoard_;
    int cursorKind_ = 3;
    int moveSpeed_ = 1;
    int layout_ = 0;
    int game_ = -1;
    // Editor: the pressed palette cells and the chosen piece (255 none).
    uint8_t setupCounters_[2][8] = {};
    int chosenPiece_ = 255;
    // Move entry.
    int frame_ = 0;
    int fromFile_ = 0, fromRank_ = 0, toFile_ = 0, toRank_ = 0;
    int picked_ = 0;
    // In drag style, a piece released on its own square stays picked, marked
    // on its square; pressing it again while marked ends the pick on release.
    bool marked_ = false;
    bool pressedMarked_ = false;
    int captured_ = 0;
    bool animationOff_ = false; // set while FinishDrag ends a pick
    // Pictures.
    std::unique_ptr<CSpriteBitmap> pieces_;
    std::unique_ptr<CSpriteBitmap> buttons_;
    int turned_ = 0;
    std::string boardFile_;
    std::string piecesFile_;
    int squareWidth_ = 30;
    int squareHeight_ = 30;
    CDib* board_ = nullptr;
    QPoint screenPos_;
    int slot_ = -1;
    int boardSetIndex_ = 2;
    int piecesSetIndex_ = 2;
    BoardSetGeometry geometry_;
    int framedWidth_ = 240;
    int framedHeight_ = 240;
    // The retained surface and whether it must be composed again before showing.
    QImage surface_;
    bool surfaceStale_ = true;
    bool closing_ = false;
    // While printing: the screen's pictures and the shared bitmap held aside.
    bool printing_ = false;
    std::unique_ptr<CSpriteBitmap> heldPieces_;
    CDib* heldBoard_ = nullptr;
    QImage* heldOffscreen_ = nullptr;
    QImage printScratch_;
    bool pollKept_ = false;
    int keptPoll_ = 0;
    // The running slide first; at most one more waits for it.
    std::deque<Slide> slides_;
    int slideCount_ = 0;
    QImage slideScratch_;
    QBasicTimer slideTimer_;
};
