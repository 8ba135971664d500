#pragma once
// The 3D board window: one game shown as a scene of a board mesh and piece
// frames, lit and seen through a camera, rendered on demand with OpenGL.
// The game reaches it through IBoardView; the user moves pieces by dragging,
// types moves, and drives the rest through the context menu.
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board3d/board3dmenu.h"
#include "board3d/offscreenglwidget.h"
#include "board3d/sceneviewrecord.h"
#include "gamestate/hostservices.h"
#include "platform/rm/frame.h"
#include "platform/rm/glrenderer.h"
#include "platform/print/printableview.h"
#include "platform/rm/viewport.h"

class CPartie;

class CWin3D : public pm::b3d::OffscreenGlWidget, public pm::IBoardView, public pm::print::ScaledPrintView {
public:
    explicit CWin3D(QWidget* parent = nullptr);
    ~CWin3D() override;

    // Stores the names and design type and builds the scene.
    void Create(QWidget* parent, const std::string& pieceSet, const std::string& boardDesign, int designType);
    void SetGame(int game) { m_game = game; }
    // Stores the slot and reads the window's saved view.
    void SetSlot(int slot);
    void LoadSceneSettings(int number, const std::string& file);
    void SaveSceneSettings(int number, const std::string& file) const;
    // The saved view as the settings file holds it, and applied from there.
    std::array<uint8_t, pm::b3d::kSceneViewRecordBytes> SceneRecordBytes() const;
    void ApplySceneRecord(const std::optional<pm::b3d::SceneViewRecord>& record);
    int GetSlot() const { return m_slot; }
    void UpdateTitle();
    void Unregister();

    // Commands of the context menu (and of the main frame for the active window).
    void OnCommand(int id);
    pm::b3d::Board3DMenuState MenuState() const;
    void OnCenterBoard();
    void OnRotateBoard();
    void SpinHalfTurn();
    void SpinTumble();
    void SpinWithCameraRoll();
    void OnPlayers();
    void OnEngineSettings();
    void OnTimeCorrection();
    void OnStartPositionEdit();
    void OnEndPositionEdit();
    void OnCancelPositionEdit();
    // Character keys: the expected move, Ctrl+letter commands, typed moves.
    void OnChar(char c, bool ctrl, bool shift);

    // The render settings of the device.
    bool SetRenderQuality(int shadeMode);
    void SetTextureFiltering(bool linear);
    bool RebuildDevice(int width, int height);
    bool ResetDevice();

    // The board, the pieces and their first picture, loaded after the
    // window's first paint; windows opened together load one per turn of the
    // event loop.
    void LoadContents();
    bool LoadBoardDesign(const std::string& name);
    bool LoadPieceSet(const std::string& name);
    bool LoadBlackPieceSet(const std::string& name);
    void RebuildPieces(int rebuildDevice);
    void SetPieceAt(int code, int file, int rank, bool render);
    void RemovePieceAt(int file, int rank);
    void DeletePieceFrame(int file, int rank);
    bool RenderScene(bool draw);

    // Moves, dragging and shadows. A move's state is final at once; its
    // frames follow on later turns of the event loop.
    void AnimatePieceMove(int f1, int r1, int f2, int r2, bool hop, bool commit);
    void CommitBoardMove(int f1, int r1, int f2, int r2);
    void RevertBoardMove();
    void ShowHintMove(int f1, int r1, int f2, int r2);
    // Whether a move's frames are still being shown.
    bool Animating() const { return m_animation.has_value(); }
    // The time between two points of a move's path.
    static constexpr int kAnimationStepMs = 20;
    // How far the frames may fall behind before points are passed over.
    static constexpr int kAnimationLagMs = 500;
    void ReleaseDrag();
    // Ends a drag whose piece is taken away under it, without a move.
    void CancelDrag();
    void ShowLegalTargets();
    void HideLegalTargets();
    void UpdateShadows();
    void RemoveShadows();
    bool ShadowsVisible() const;
    void SetShadows(bool on);
    void ShowEvaluation(const std::string& moveText);
    void CopyToClipboard();
    // The closing spins; each returns the number of renders it drew.
    int CloseSpinTumble();
    int CloseSpinScatter();
    QImage CopyClient();
    // The scene as the camera sees it, drawn offscreen at any size (printing).
    QImage renderToImage(int width, int height);
    // The client area at (x, y) on the job, its size scaled by horizontal
    // and vertical / 1600, rendered at that size.
    void DrawToPrinter(pm::print::PrintJob& job, int x, int y, int horizontal, int vertical) override;

    pm::rm::Frame* PieceFrame(int file, int rank) const { return m_pieces[file][rank]; }
    pm::rm::Frame* PaletteFrame(int index) const { return m_palette[static_cast<size_t>(index)]; }
    pm::rm::Frame* BoardFrame() const { return m_boardFrame; }
    pm::rm::Frame& Camera() const { return *m_camera; }
    pm::rm::Frame& Scene() const { return *m_scene; }
    const pm::rm::Viewport& Viewport() const { return m_viewport; }
    const std::string& BoardDesignName() const { return m_boardName; }
    const std::string& PieceSetName() const { return m_pieceSetName; }
    int DesignType() const { return m_designType; }
    // For the board and piece-set dialog, which works on these directly.
    void SetDesignType(int type) { m_designType = type; }
    void SetPieceSetName(const std::string& name) { m_pieceSetName = name; }
    std::array<pm::rm::MeshPtr, 12>& PieceMeshes() { return m_meshes; }
    int ShadeMode() const { return m_shadeMode; }
    int ColorModel() const { return m_colorModel; }
    bool Dithering() const { return m_dither; }
    bool LinearFiltering() const { return m_linear; }
    pm::rm::Color BackgroundColour() const { return m_background; }
    pm::rm::Color PiecesColour(bool black) const { return black ? m_blackColour : m_whiteColour; }
    pm::rm::RenderOptions Options() const;
    // The same meshes as the 3D windows that borrow them read them.
    const std::array<pm::rm::MeshPtr, 12>& PieceMeshes() const { return m_meshes; }
    int TargetCount() const;
    int PieceFrameCount() const;
    int RenderCount() const { return m_renders; }

    // IBoardView
    bool is3D() const override { return true; }
    int gameNumber() const override { return m_game; }
    int boardMode() const override { return m_boardMode; }
    void eraseSquare(int file, int rank) override { RemovePieceAt(file, rank); }
    void drawPiece(int code, int file, int rank) override { SetPieceAt(code, file, rank, true); }
    void removePiece(int file, int rank) override { RemovePieceAt(file, rank); }
    void animateMove(int f1, int r1, int f2, int r2) override { AnimatePieceMove(f1, r1, f2, r2, false, true); }
    void animatePiece(int, int f1, int r1, int f2, int r2) override { AnimatePieceMove(f1, r1, f2, r2, false, true); }
    void undoShownMove() override { RevertBoardMove(); }
    void showLastMove() override {}
    void showMoveText(const std::string& text) override { ShowEvaluation(text); }
    void showHintMove(int f1, int r1, int f2, int r2) override { ShowHintMove(f1, r1, f2, r2); }
    void updateTitle() override { UpdateTitle(); }
    void playMove(int ff, int fr, int tf, int tr) override { CommitBoardMove(ff, fr, tf, tr); }
    std::string titleText() const override { return windowTitle().toStdString(); }
    void setTitleText(const std::string& t) override { setWindowTitle(QString::fromStdString(t)); }
    void finishDrag() override { ReleaseDrag(); }
    void redrawAll() override { RebuildPieces(0); }
    void closeView() override { close(); }
    void setRedraw(bool on) override { setUpdatesEnabled(on); }
    void enableWindow(bool on) override { setEnabled(on); }
    void setFocus() override { QWidget::setFocus(); }
    void sendCommand(int id) override { OnCommand(id); }
    void animatePieceMove(int f1, int r1, int f2, int r2, bool knight, bool commit) override {
        AnimatePieceMove(f1, r1, f2, r2, knight, commit);
    }
    void setPieceAt(int code, int file, int rank, bool render) override { SetPieceAt(code, file, rank, render); }
    bool shadowsOn() const override { return m_shadows; }
    void removeShadows() override { RemoveShadows(); }
    void updateShadows() override { UpdateShadows(); }
    void rebuildPieces(int flag) override { RebuildPieces(flag); }
    void renderScene(int flag) override { RenderScene(flag != 0); }

protected:
    void resizeGL(int w, int h) override;
    FrameJob prepareFrame() override;
    void frameShown() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    CPartie* Game() const;
    void CreateScene();
    void LoadBackground();
    pm::rm::Frame* CreatePieceFrame(int meshIndex, int file, int rank, bool black);
    // Tells the windows that borrow this window's piece meshes.
    void PieceMeshesChanged();
    std::shared_ptr<pm::rm::MeshBuilder> LoadPieceMesh(const std::string& setName, int index);
    void BuildPieceShadows(int meshIndex);
    void ClearPick();
    void PickAt(int x, int y);
    void Drop(int x, int y);
    // Empties the pointers into the board frame's children (which go with it).
    void ForgetBoardChildren();
    void ReleaseObjects();
    void OnActivate();
    void ShowContextMenu(QPoint globalPos);
    void ReportD3DError(const std::string& text);
    // Commands.
    void OnShade(int mode);
    void OnToggleDither();
    void OnToggleColorModel();
    void OnToggleTextureFilter();
    void OnLens(int lens);
    void OnToggleShadows();
    void OnChooseColour(int id);
    void OnClone(int id);
    void OnLevel(int level);
    void OnCustomLevel();
    void OnSceneDialog();
    void OnTwoKings();
    void OnInitialPosition();
    void OnPreviousPosition();
    void AfterSetupBoardChange();
    // Position setup.
    void CreateEditPalette();
    void DeleteEditPalette();
    pm::rm::Frame* PalettePiece(int index);
    void MoveCameraSteps(int steps);
    void SetupLift();
    void SetupDrop();
    void EndSetup();
    template <typename Step>
    int RunCloseSpin(Step step);
    // A piece shown along points (board-frame positions), each due at its time
    // from the start; the piece stays the frame of the square given.
    void StartAnimation(pm::rm::Frame* piece, int file, int rank, std::vector<pm::rm::Vec3> points,
                        std::vector<int> atMs);
    void StepAnimation();
    void EndAnimation();
    bool AnimationValid() const;

    std::unique_ptr<pm::rm::Frame> m_scene;
    pm::rm::Frame* m_camera = nullptr;
    pm::rm::Frame* m_mainLightFrame = nullptr;
    pm::rm::Frame* m_boardFrame = nullptr;
    std::array<pm::rm::MeshPtr, 12> m_meshes{};
    pm::rm::MeshPtr m_boardMesh;
    pm::rm::Frame* m_pieces[8][8] = {};
    std::array<pm::rm::Frame*, 28> m_targets{};
    std::array<pm::rm::Frame*, 10> m_palette{};
    pm::rm::Viewport m_viewport{1, 1};
    bool m_deviceReported = false;
    bool m_firstPaint = true;
    // Set once the window's objects are released; nothing draws or picks then.
    bool m_released = false;
    std::string m_boardName, m_pieceSetName;
    int m_designType = -1;
    int m_slot = -1;
    int m_game = -1;
    int m_boardMode = 0;
    bool m_shadows = false;
    int m_renders = 0;
    // The device: shading, colour model (1 mono, 2 RGB), dithering, texture
    // filtering, and the shades and texture colours its depth gets.
    int m_shadeMode = 1;
    int m_colorModel = 1;
    bool m_dither = false;
    bool m_linear = false;
    bool m_textureFiltering = false; // the filtering asked for, kept across rebuilds
    int m_shades = 256;
    int m_textureColors = 64;
    // Drag and last committed move.
    int m_from[2] = {0, 0}, m_to[2] = {0, 0};
    int m_captured = 0;
    bool m_drag = false;
    int m_paletteIndex = -1;
    bool m_leftCapture = false, m_rightRotate = false;
    int m_lastX = 0, m_lastY = 0;
    // Pick state: borrowed pointers, cleared whenever what they point at goes.
    pm::rm::Frame* m_picked = nullptr;
    pm::rm::MeshBuilder* m_pickedVisual = nullptr;
    pm::rm::Color m_whiteColour{1, 1, 0.9f, 1}, m_blackColour{0.65f, 0.1f, 0, 1};
    pm::rm::Color m_background{0.2f, 0.2f, 0.5f, 1};
    std::optional<pm::b3d::SceneViewRecord> m_record; // placed at the first board load
    struct MoveAnimation {
        pm::rm::Frame* piece = nullptr;
        int file = 0, rank = 0;
        std::vector<pm::rm::Vec3> points;
        std::vector<int> atMs;
        size_t shown = 0;
        uint64_t frame = 0; // the frame that draws the point shown
        QElapsedTimer clock;
    };
    std::optional<MoveAnimation> m_animation;
    QTimer m_animationTimer;
    // Frames drawn and shown before RenderScene returns: the spins, which
    // draw as fast as they can for a time.
    int m_syncFrames = 0;
};
