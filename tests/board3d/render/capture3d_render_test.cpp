// The 3D captured-pieces window beside a 3D board of game 1: the captured
// pieces appear in their rows with the board's meshes, a 2D board being
// current borrows the 3D board that shows the game, and the menu's orders
// and recentring act.
#include "tests/board3d/render/win3dfixture.h"

#include "board2d/toolwindowshell.h"
#include "board3d/ccapture3d.h"
#include "board3d/cscene3dview.h"
#include "board3d/tool3dwindows.h"

namespace {

class Capture3DTest : public Win3DTest {
protected:
    void SetUp() override {
        Win3DTest::SetUp();
        SetToolValue(ToolSetting::CapturedOrder, 0);
        capture = new CCapture3D;
        capture->Create(nullptr, 400, 120);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    void TearDown() override {
        delete capture;
        Win3DTest::TearDown();
    }
    void capturePieces(std::initializer_list<int> codes) {
        CPartie& g = *g_games[1];
        g.capturedCount = 0;
        for (int c : codes) g.captured[g.capturedCount++] = c;
        capture->Refresh(1);
    }
    // The frame of the piece at entry i: its column, row (true: Black's) and mesh.
    void expectPiece(int i, float column, bool black, int mesh) {
        const pm::rm::Frame* f = capture->PieceFrames()[i];
        ASSERT_NE(f, nullptr) << i;
        const pm::rm::Vec3 p = f->position(capture->View()->Scene());
        EXPECT_NEAR(p.x, column, 1e-4f) << i;
        EXPECT_NEAR(p.z, black ? 0.7f : -1.0f, 1e-4f) << i;
        ASSERT_EQ(f->visuals.size(), 1u) << i;
        EXPECT_EQ(f->visuals[0], window->PieceMeshes()[mesh]) << i;
    }

    CCapture3D* capture = nullptr;
};

TEST_F(Capture3DTest, CapturedPiecesTakeTheirRowsWithTheBoardsMeshesAndShow) {
    ASSERT_EQ(g_pCapture3D, capture);
    ASSERT_EQ(window->DesignType(), 2);
    const QImage empty = capture->View()->Picture();
    // Decreasing order walks the codes from the largest: Black's knight (18),
    // then White's queen, knight and pawn in their row.
    SetToolValue(ToolSetting::CapturedOrder, 1);
    capturePieces({1, 5, 18, 2});
    expectPiece(0, 0, true, 7);
    expectPiece(1, 0, false, 4);
    expectPiece(2, 1, false, 1);
    expectPiece(3, 2, false, 0);
    EXPECT_EQ(capture->PieceFrames()[4], nullptr);
    EXPECT_NEAR(capture->View()->Camera()->position(capture->View()->Scene()).x, 1.5f, 1e-4f);
    capture->View()->RenderScene();
    QApplication::processEvents();
    const QImage shown = capture->View()->Picture();
    if (const char* out = std::getenv("PM_SCREENSHOT_DIR")) shown.save(QString::fromUtf8(out) + QStringLiteral("/capture3d.png"));
    int changed = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) changed += shown.pixel(x, y) != empty.pixel(x, y);
    EXPECT_GT(changed, 100) << "the pieces are drawn";
    // A new capture shows at the next refresh; a take-back removes it.
    capturePieces({1, 5, 18, 2, 17});
    expectPiece(1, 1, true, 6);
    expectPiece(4, 2, false, 0);
    capturePieces({1});
    expectPiece(0, 0, false, 0);
    EXPECT_EQ(capture->PieceFrames()[1], nullptr);
}

// The board's meshes may load after the pieces were laid out: at a start,
// where the board loads them at its first paint, or with another set. The
// captured pieces then take the meshes the board has now.
TEST_F(Capture3DTest, CapturedPiecesTakeTheBoardsMeshesWheneverTheyLoad) {
    InstallTool3DWindows();
    g_currentGame = 1;
    capturePieces({1, 1, 1, 4, 17, 21, 19, 17, 20});
    const auto before = window->PieceMeshes();
    ASSERT_TRUE(window->LoadPieceSet("STAUNTON"));
    ASSERT_NE(window->PieceMeshes()[0], before[0]);
    const CPartie& g = *g_games[1];
    for (int i = 0; i < g.capturedCount; ++i) {
        SCOPED_TRACE(i);
        const pm::rm::Frame* f = capture->PieceFrames()[i];
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->visuals.size(), 1u);
        EXPECT_EQ(f->visuals[0], window->PieceMeshes()[pm::b3d::MeshIndexForCode(g.captured[i], 2)]);
    }
}

TEST_F(Capture3DTest, AOneSetBoardLendsItsWhiteMeshesInTheWindowsOwnColours) {
    window->SetDesignType(1);
    capturePieces({3, 19});
    expectPiece(0, 0, false, 2);
    expectPiece(1, 0, true, 2);
    EXPECT_EQ(capture->PieceFrames()[0]->color, (pm::rm::Color{1.0f, 1.0f, 0.9f, 1}));
    EXPECT_EQ(capture->PieceFrames()[1]->color, (pm::rm::Color{0.65f, 0.1f, 0.0f, 1}));
}

TEST_F(Capture3DTest, WithA2DBoardCurrentTheWindowBorrowsThe3DBoardShowingTheGame) {
    g_current3D = -1;
    capturePieces({4});
    expectPiece(0, 0, false, 3);
    EXPECT_EQ(g_current3D, -1);
    // The only 3D board shows another game: nothing to borrow, the row empties.
    window->SetGame(2);
    capturePieces({4});
    EXPECT_EQ(capture->PieceFrames()[0], nullptr);
    window->SetGame(1);
}

TEST_F(Capture3DTest, MenuOrdersChangeTheSharedSettingAndRecentreMovesTheCameraHome) {
    capturePieces({1, 5});
    capture->OnCommand(102);
    EXPECT_EQ(ToolValue(ToolSetting::CapturedOrder), 1);
    expectPiece(0, 0, false, 4);
    capture->OnCommand(103);
    EXPECT_EQ(ToolValue(ToolSetting::CapturedOrder), 2);
    expectPiece(0, 0, false, 0);
    capture->OnCommand(100);
    const pm::rm::Vec3 home = capture->View()->Camera()->position(capture->View()->Scene());
    EXPECT_NEAR(home.x, 0, 1e-4f);
    EXPECT_NEAR(home.y, 14, 1e-4f);
    EXPECT_NEAR(home.z, 0.4f, 1e-4f);
    // The next layout puts it back over the longer row.
    capture->Refresh(1);
    EXPECT_NEAR(capture->View()->Camera()->position(capture->View()->Scene()).x, 1.0f, 1e-4f);
}

} // namespace
