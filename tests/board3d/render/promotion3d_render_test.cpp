// The 3D promotion chooser over a 3D board of game 1: the four pieces of the
// board's set in the pawn's colour, chosen by pressing and releasing on the
// same piece; the keys as in the 2D chooser.
#include "tests/board3d/render/win3dfixture.h"

#include "board3d/cpromotion3ddialog.h"
#include "board3d/cscene3dview.h"

namespace {

class Promotion3DTest : public Win3DTest {
protected:
    // The chooser belongs to the board window, which goes first.
    void TearDown() override {
        dialog.reset();
        Win3DTest::TearDown();
    }
    void show(int side) {
        dialog = std::make_unique<CPromotion3DDialog>(window, 0, side);
        dialog->open();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    QPoint pieceAt(int i) {
        float x, y;
        CScene3DView& v = *dialog->View();
        EXPECT_TRUE(v.Viewport().project(*v.Camera(), dialog->PieceFrame(i)->world().toOuter({0, 0, 0.45f}), x, y));
        const qreal dpr = v.devicePixelRatioF();
        return {static_cast<int>(x / dpr), static_cast<int>(y / dpr)};
    }
    void mouse(QEvent::Type type, QPoint p) {
        CScene3DView* v = dialog->View();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, QPointF(p), v->mapToGlobal(QPointF(p)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(dialog->View(), &e);
    }

    std::unique_ptr<CPromotion3DDialog> dialog;
};

TEST_F(Promotion3DTest, TheFourPiecesAreTheBoardsOwnInThePawnsColour) {
    ASSERT_EQ(window->DesignType(), 2);
    show(1);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(dialog->PieceFrame(i), nullptr);
        ASSERT_EQ(dialog->PieceFrame(i)->visuals.size(), 1u);
        EXPECT_EQ(dialog->PieceFrame(i)->visuals[0], window->PieceMeshes()[7 + i]) << i;
        EXPECT_NEAR(dialog->PieceFrame(i)->position(dialog->View()->Scene()).x, static_cast<float>(i), 1e-4f);
    }
    // The knight stands left of the queen on the screen.
    EXPECT_LT(pieceAt(0).x(), pieceAt(3).x());
    for (int i = 0; i < 5; ++i) dialog->View()->RenderScene();
    QApplication::processEvents();
    if (const char* out = std::getenv("PM_SCREENSHOT_DIR"))
        dialog->grab().save(QString::fromUtf8(out) + QStringLiteral("/promotion3d.png"));
    window->SetDesignType(1);
    show(0);
    EXPECT_EQ(dialog->PieceFrame(0)->visuals[0], window->PieceMeshes()[1]);
    EXPECT_EQ(dialog->PieceFrame(0)->color, (pm::rm::Color{1.0f, 1.0f, 0.9f, 1}));
    show(1);
    EXPECT_EQ(dialog->PieceFrame(3)->color, (pm::rm::Color{0.65f, 0.1f, 0.0f, 1}));
}

TEST_F(Promotion3DTest, PressAndReleaseOnTheSamePieceChoosesIt) {
    show(0);
    ASSERT_EQ(dialog->View()->PickAtPoint(pieceAt(2)), dialog->PieceFrame(2));
    ASSERT_EQ(dialog->View()->PickAtPoint(pieceAt(3)), dialog->PieceFrame(3));
    // Pressed on the rook, released on the queen: nothing is chosen.
    mouse(QEvent::MouseButtonPress, pieceAt(2));
    EXPECT_EQ(dialog->Pressed(), dialog->PieceFrame(2));
    mouse(QEvent::MouseButtonRelease, pieceAt(3));
    EXPECT_TRUE(dialog->isVisible());
    // Pressed beside every piece, released on one: nothing either.
    mouse(QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(dialog->Pressed(), nullptr);
    mouse(QEvent::MouseButtonRelease, pieceAt(3));
    EXPECT_TRUE(dialog->isVisible());
    // Pressed and released on the queen: 4.
    mouse(QEvent::MouseButtonPress, pieceAt(3));
    mouse(QEvent::MouseButtonRelease, pieceAt(3));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 4);
    show(0);
    mouse(QEvent::MouseButtonPress, pieceAt(0));
    mouse(QEvent::MouseButtonRelease, pieceAt(0));
    EXPECT_EQ(dialog->result(), 1);
}

TEST_F(Promotion3DTest, EscapeLeavesTheChoiceOpenAndEnterTakesTheQueen) {
    show(0);
    key(Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    key(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 4);
}

TEST_F(Promotion3DTest, WithoutABoardThereIsNothingToPickButEnterStillEnds) {
    dialog = std::make_unique<CPromotion3DDialog>(nullptr, 7, 0);
    dialog->open();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_EQ(dialog->PieceFrame(0), nullptr);
    key(Qt::Key_Enter);
    EXPECT_EQ(dialog->result(), 4);
}

} // namespace
