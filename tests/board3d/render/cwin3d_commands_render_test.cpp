// The 3D board window's menu, commands, keys and position setup on a real
// (virtual) display. With PM_SCREENSHOT_DIR set, each look and view command
// leaves a picture there.
#include <QMenu>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "board3d/loadprogress.h"
#include "gamestate/gamesettings.h"
#include "motlib/moteur.h"
#include "platform/rm/xfile.h"
#include "tests/board3d/render/win3dfixture.h"

using pm::rm::Vec3;

namespace {

void shoot(CWin3D* w, const std::string& name) {
    if (const char* dir = std::getenv("PM_SCREENSHOT_DIR"))
        w->CopyClient().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

float cameraDistance(CWin3D* w) { return pm::rm::length(w->Camera().position(nullptr)); }

void key(CWin3D* w, int k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &up);
}

} // namespace

TEST_F(Win3DTest, ARightClickBesideTheBoardOpensTheMenu) {
    std::vector<int> ids;
    // The timers end with the test: one left pending would close the next test's menu.
    QObject scope;
    QTimer::singleShot(100, &scope, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) ids.push_back(a->data().toInt());
            menu->close();
        }
    });
    mouse(QEvent::MouseButtonPress, {3, 3}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {3, 3}, Qt::RightButton, Qt::NoButton);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 113);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 115), ids.end());
    // On the board the right button turns it instead.
    ids.clear();
    QTimer::singleShot(100, &scope, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ids.push_back(-1);
            menu->close();
        }
    });
    const QPoint centre = pixelOf(0, 0, 0);
    mouse(QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(ids.empty());
}

TEST_F(Win3DTest, EveryLookAndViewCommandActs) {
    pm::b3d::Board3DHooks& hooks = pm::b3d::board3DHooks();
    int lens = 1;
    hooks.lens = [&] { return lens; };
    hooks.setLens = [&](int l) { lens = l; };
    hooks.animation = [] { return false; };
    hooks.chooseColor = [](QWidget*, pm::rm::Color& c) {
        c = {0.9f, 0.1f, 0.1f, 1};
        return true;
    };
    shoot(window, "000-start");
    // Shading.
    for (int id : {100, 102, 101}) {
        window->OnCommand(id);
        EXPECT_EQ(window->ShadeMode(), id - 100);
        shoot(window, std::to_string(id) + "-shade");
    }
    // Dither, then the RGB model, then filtering (which needs RGB).
    window->OnCommand(104);
    EXPECT_TRUE(window->Dithering());
    window->OnCommand(105);
    EXPECT_EQ(window->ColorModel(), 2);
    window->OnCommand(106);
    EXPECT_TRUE(window->LinearFiltering());
    shoot(window, "106-filter");
    // Back to mono clears the filtering; filtering from mono switches to RGB first.
    window->OnCommand(105);
    EXPECT_EQ(window->ColorModel(), 1);
    EXPECT_FALSE(window->LinearFiltering());
    window->OnCommand(106);
    EXPECT_EQ(window->ColorModel(), 2);
    EXPECT_TRUE(window->LinearFiltering());
    // Lenses: another one recentres at its distance, the same one again does nothing.
    window->Camera().setPosition(nullptr, {1, 2, 30});
    window->OnCommand(157);
    EXPECT_FLOAT_EQ(window->Camera().position(nullptr).z, 30);
    for (auto [id, distance] : {std::pair{156, 26.0f}, {158, 8.0f}, {157, 12.0f}}) {
        window->OnCommand(id);
        EXPECT_EQ(lens, id - 156);
        EXPECT_NEAR(cameraDistance(window), distance, 1e-4f) << id;
        shoot(window, std::to_string(id) + "-lens");
    }
    // Recentre after the board was turned by hand.
    window->BoardFrame()->setOrientation(nullptr, {1, 0, 0}, {0, 0, 1});
    window->Camera().setPosition(nullptr, {3, 3, 3});
    window->OnCommand(103);
    Vec3 d, u;
    window->BoardFrame()->orientation(nullptr, d, u);
    EXPECT_NEAR(d.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(window->Camera().position(nullptr).z, 12, 1e-4f);
    EXPECT_NEAR(window->Camera().position(nullptr).x, 0, 1e-4f);
    shoot(window, "103-recentre");
    // Rotate without animation: the board's up is negated.
    window->OnCommand(113);
    Vec3 d2, u2;
    window->BoardFrame()->orientation(nullptr, d2, u2);
    EXPECT_LT(pm::rm::length(u2 + u), 1e-4f);
    shoot(window, "113-rotate");
    // With animation the spins also end half turned.
    hooks.animation = [] { return true; };
    window->OnCommand(113);
    Vec3 d3, u3;
    window->BoardFrame()->orientation(nullptr, d3, u3);
    EXPECT_LT(pm::rm::length(u3 - u), 1e-3f);
    EXPECT_LT(pm::rm::length(d3 - d), 1e-3f);
    // Shadows.
    window->OnCommand(150);
    EXPECT_TRUE(window->shadowsOn());
    shoot(window, "150-shadows");
    window->OnCommand(150);
    EXPECT_FALSE(window->shadowsOn());
    // Colours: the background at once, the pieces' colours after a rebuild (two-set: meshes keep theirs).
    window->OnCommand(152);
    EXPECT_NEAR(window->BackgroundColour().r, 0.9f, 1e-5f);
    EXPECT_NEAR(window->CopyClient().pixelColor(2, 2).redF(), 0.9, 0.03);
    shoot(window, "152-background");
    window->OnCommand(153);
    EXPECT_NEAR(window->PiecesColour(false).r, 0.9f, 1e-5f);
}

TEST_F(Win3DTest, ClonesLevelsAndTheGamesDialogs) {
    pm::b3d::Board3DHooks& hooks = pm::b3d::board3DHooks();
    std::vector<std::string> calls;
    hooks.openBoard2D = [&](int game) {
        calls.push_back("2d " + std::to_string(game));
        return true;
    };
    hooks.engineSettings = [&](QWidget*) { calls.push_back("engine"); };
    hooks.customLevel = [&](QWidget*, int game) { calls.push_back("custom " + std::to_string(game)); };
    hooks.sceneDialog = [&](QWidget*, int slot) { calls.push_back("scene " + std::to_string(slot)); };
    window->OnCommand(109); // a 2D board on this game
    window->OnCommand(108); // a 2D board on a copy
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "2d 1");
    EXPECT_EQ(calls[1], "2d 2");
    ASSERT_NE(g_games[2], nullptr);
    window->OnCommand(111); // a 3D board on this game
    ASSERT_NE(g_boards3D[1], nullptr);
    EXPECT_EQ(g_boards3D[1]->gameNumber(), 1);
    window->OnCommand(110); // a 3D board on a copy in slot 3
    ASSERT_NE(g_boards3D[2], nullptr);
    EXPECT_EQ(g_boards3D[2]->gameNumber(), 3);
    EXPECT_EQ(g_games[3]->level, g_games[1]->level);
    DeleteBoard3D(1);
    DeleteBoard3D(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Levels act on the current game; the menu checks the window's game's level.
    g_currentGame = 1;
    window->OnCommand(125);
    EXPECT_EQ(g_games[1]->level, 5);
    window->OnCommand(112);
    window->OnCommand(138);
    window->OnCommand(151);
    EXPECT_EQ(calls.back(), "scene 0");
    EXPECT_EQ(calls[calls.size() - 2], "custom 1");
    EXPECT_EQ(calls[calls.size() - 3], "engine");
    // New game goes to the main frame's command.
    window->OnCommand(155);
    EXPECT_TRUE(fake.log.contains("command 40002"));
}

TEST_F(Win3DTest, ATypedMoveIsPlayedWithAllMenOnTheBoard) {
    g_notation = 1;
    key(window, Qt::Key_E, QStringLiteral("e"));
    key(window, Qt::Key_4, QStringLiteral("4"));
    CPartie& g = *g_games[1];
    EXPECT_EQ(g.board[4][3], 1);
    EXPECT_EQ(g.board[4][1], 0);
    EXPECT_EQ(g.SideToMove(), 1);
    EXPECT_EQ(window->PieceFrameCount(), 32);
    ASSERT_NE(window->PieceFrame(4, 3), nullptr);
    EXPECT_EQ(window->PieceFrame(4, 1), nullptr);
    // Ctrl+letter goes to the action codes: Ctrl+N is a new game.
    fake.log.clear();
    key(window, Qt::Key_N, QString(QChar(14)), Qt::ControlModifier);
    EXPECT_TRUE(fake.log.contains("command 40002"));
}

// A move typed on the board leaves the camera where it was: only the
// keypad's + and - move it along its view.
TEST_F(Win3DTest, ATypedMoveLeavesTheCameraWhereItWasAndOnlyTheKeypadZooms) {
    g_notation = 0; // squares, the default
    const Vec3 at = window->Camera().position(nullptr);
    for (QChar c : QStringLiteral("e2-e4"))
        key(window, c == u'-' ? Qt::Key_Minus : c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_E, QString(c));
    CPartie& g = *g_games[1];
    EXPECT_EQ(g.board[4][3], 1) << "e2-e4 was played";
    EXPECT_EQ(g.board[4][1], 0);
    EXPECT_LT(pm::rm::length(window->Camera().position(nullptr) - at), 1e-5f);
    key(window, Qt::Key_Plus, QStringLiteral("+"), Qt::ShiftModifier); // the main keyboard's plus
    EXPECT_LT(pm::rm::length(window->Camera().position(nullptr) - at), 1e-5f);
    key(window, Qt::Key_Minus, QStringLiteral("-"), Qt::KeypadModifier);
    EXPECT_NEAR(cameraDistance(window), pm::rm::length(at) + 1, 1e-4f) << "one step back";
    key(window, Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier);
    EXPECT_LT(pm::rm::length(window->Camera().position(nullptr) - at), 1e-4f);
}

TEST_F(Win3DTest, PositionSetupBuildsKingAndRookAgainstKing) {
    CPartie& g = *g_games[1];
    int finished = 0;
    pm::b3d::board3DHooks().finishSetup = [&](QWidget*, int game) {
        // What the end dialog and the game record do with White to move.
        ++finished;
        g_games[game]->BoardToPosition();
        g_games[game]->position.Trait = 0;
        g_games[game]->StartFromBoard();
        return 1;
    };
    // The mouse movement that carries a lifted man by (x, y) on the board.
    auto mouseFor = [&](float x, float y) {
        const auto axes = window->BoardFrame()->world().axes;
        // Board x and y of a move of the scene's x and y, solved for the scene's.
        const float a = axes[0].x, b = axes[0].y, c = axes[1].x, d = axes[1].y, det = a * d - b * c;
        const float wx = (d * x - b * y) / det, wy = (a * y - c * x) / det;
        return QPoint(static_cast<int>(std::lround(-wx * 30)), static_cast<int>(std::lround(-wy * 30)));
    };
    const float before = cameraDistance(window);
    window->OnCommand(115);
    ASSERT_EQ(window->boardMode(), 2);
    EXPECT_GT(cameraDistance(window), 12.5f); // four steps back from the recentred camera
    EXPECT_LT(before, cameraDistance(window));
    for (int i = 0; i < 10; ++i) EXPECT_NE(window->PaletteFrame(i), nullptr) << i;
    window->OnCommand(117); // two kings
    EXPECT_EQ(window->PieceFrameCount(), 2);
    shoot(window, "115-setup");
    // The white rook of the palette dragged onto a1, the mouse moving 1/30 of a
    // unit of the scene's x and y per pixel.
    const pm::b3d::BoardPoint rookPlace = pm::b3d::SquareCentre(-2, 3), a1 = pm::b3d::SquareCentre(0, 0);
    const QPoint from = pixelOf(rookPlace.x, rookPlace.y, 0.3f);
    const QPoint to = from + mouseFor(a1.x - rookPlace.x, a1.y - rookPlace.y);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    pm::rm::Frame* lifted = window->PaletteFrame(3);
    ASSERT_NE(lifted, nullptr);
    EXPECT_NEAR(lifted->position(window->BoardFrame()).z, 0.4f, 1e-5f);
    for (int i = 1; i <= 20; ++i) mouse(QEvent::MouseMove, from + (to - from) * i / 20, Qt::NoButton, Qt::LeftButton);
    const Vec3 p = lifted->position(window->BoardFrame());
    int file, rank;
    ASSERT_TRUE(pm::b3d::PointToSquare(p.x, p.y, file, rank)) << p.x << "," << p.y;
    EXPECT_EQ(file, 0);
    EXPECT_EQ(rank, 0);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.board[0][0], 4);
    EXPECT_EQ(window->PieceFrame(0, 0), lifted);
    EXPECT_NE(window->PaletteFrame(3), nullptr);
    EXPECT_NE(window->PaletteFrame(3), lifted);
    // A king dragged off the board comes back to its square.
    const pm::b3d::BoardPoint e1 = pm::b3d::SquareCentre(4, 0);
    const QPoint k = pixelOf(e1.x, e1.y, 0.3f);
    const QPoint off = k + mouseFor(0, -3);
    mouse(QEvent::MouseButtonPress, k, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i) mouse(QEvent::MouseMove, k + (off - k) * i / 20, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, off, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.board[4][0], 6);
    ASSERT_NE(window->PieceFrame(4, 0), nullptr);
    EXPECT_NEAR(window->PieceFrame(4, 0)->position(window->BoardFrame()).x, e1.x, 1e-5f);
    shoot(window, "115-setup-rook");
    // Taken over: back to play with three men, White to move and moves to
    // make; the new start is offered to the network peer.
    window->OnCommand(114);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fake.log.contains("net send game 1"));
    EXPECT_EQ(window->boardMode(), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(window->PaletteFrame(i), nullptr);
    EXPECT_EQ(window->PieceFrameCount(), 3);
    EXPECT_EQ(g.SideToMove(), 0);
    EXPECT_GT(g.LegalMoveCount(), 5);
    EXPECT_NEAR(cameraDistance(window), 12, 1e-3f);
}

TEST_F(Win3DTest, SetupRefusesPawnsOnTheBackRanksAndCancelRestoresTheBoard) {
    CPartie& g = *g_games[1];
    pm::b3d::board3DHooks().text = [](int row) { return "row " + std::to_string(row); };
    window->OnCommand(115);
    g.board[0][7] = 1; // a white pawn on a8
    window->OnCommand(114);
    EXPECT_TRUE(fake.log.contains("message row 97: row 103"));
    EXPECT_EQ(window->boardMode(), 2);
    window->OnCommand(116);
    EXPECT_EQ(window->boardMode(), 0);
    EXPECT_EQ(g.board[0][7], 20);
    EXPECT_EQ(window->PieceFrameCount(), 32);
}

TEST_F(Win3DTest, ClosingDuringADragLeavesNoPointerBehind) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    const pm::b3d::BoardPoint e2 = pm::b3d::SquareCentre(4, 1);
    const QPoint p = pixelOf(e2.x, e2.y, 0.35f);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    ASSERT_GT(window->TargetCount(), 0);
    // The board design reloaded under the drag, then the window closed under it.
    window->LoadBoardDesign(window->BoardDesignName());
    mouse(QEvent::MouseMove, p + QPoint(0, -20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p + QPoint(0, -20), Qt::LeftButton, Qt::NoButton);
    window->RebuildPieces(0);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window->close());
    mouse(QEvent::MouseMove, p + QPoint(0, -20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p + QPoint(0, -20), Qt::LeftButton, Qt::NoButton);
    window->OnCommand(113);
    EXPECT_EQ(g_boards3D[0], nullptr);
    EXPECT_FALSE(window->RenderScene(true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The peer takes a move back while a piece is lifted: the pieces are made
// again, the drag ends with them, and the right button answers at once.
TEST_F(Win3DTest, PiecesRebuiltUnderADragEndItAndTheRightButtonAnswers) {
    const pm::b3d::BoardPoint e2 = pm::b3d::SquareCentre(4, 1);
    const QPoint p = pixelOf(e2.x, e2.y, 0.35f);
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, p + QPoint(0, -10), Qt::NoButton, Qt::LeftButton);
    ASSERT_GT(window->TargetCount(), 0);
    window->RebuildPieces(0);
    EXPECT_EQ(window->TargetCount(), 0);
    mouse(QEvent::MouseButtonRelease, p + QPoint(0, -20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g_games[1]->board[4][1], 1) << "nothing was played";
    bool menu = false;
    QObject scope; // the timer ends with the test
    QTimer::singleShot(100, &scope, [&] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu = true;
            m->close();
        }
    });
    mouse(QEvent::MouseButtonPress, {3, 3}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {3, 3}, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(menu) << "the context menu opens beside the board";
    Vec3 d0, u0, d1, u1;
    window->BoardFrame()->orientation(nullptr, d0, u0);
    const QPoint centre = pixelOf(0, 0, 0);
    mouse(QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, centre + QPoint(30, 0), Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, centre + QPoint(30, 0), Qt::RightButton, Qt::NoButton);
    window->BoardFrame()->orientation(nullptr, d1, u1);
    EXPECT_GT(pm::rm::length(d1 - d0), 0.1f) << "and the board turns on it";
}

TEST_F(Win3DTest, PlaceAndViewComeBackInANewWindow) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    window->OnCommand(113);
    window->OnCommand(102);
    window->OnCommand(106); // RGB with linear filtering
    window->OnCommand(104);
    window->Camera().setPosition(nullptr, {1, -2, 14});
    window->setGeometry(140, 160, 380, 360);
    const auto bytes = window->SceneRecordBytes();
    const QRect place = window->geometry();
    Vec3 d0, u0;
    window->BoardFrame()->orientation(nullptr, d0, u0);
    DeleteBoard3D(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(g_games[1], nullptr); // its only window went with it
    g_games[1] = new CPartie(1);
    window = CreateBoard3D(nullptr, 0, "", "", -1);
    ASSERT_NE(window, nullptr);
    auto record = pm::b3d::SceneViewRecord::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(record.ok());
    window->ApplySceneRecord(*record);
    window->setGeometry(place);
    AttachBoard3D(0, 1);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_TRUE(untilLoaded(window));
    EXPECT_EQ(window->geometry(), place);
    EXPECT_EQ(window->ShadeMode(), 2);
    EXPECT_EQ(window->ColorModel(), 2);
    EXPECT_TRUE(window->LinearFiltering());
    EXPECT_TRUE(window->Dithering());
    Vec3 d1, u1;
    window->BoardFrame()->orientation(nullptr, d1, u1);
    EXPECT_LT(pm::rm::length(u1 - u0), 1e-4f);
    EXPECT_LT(pm::rm::length(window->Camera().position(nullptr) - Vec3{1, -2, 14}), 1e-4f);
}

TEST_F(Win3DTest, ATexturedBoardShowsItsPicture) {
    // A board of one big square mapped with a red and blue picture, beside it in a folder of its own.
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("b3d_textured_" + std::to_string(::getpid()));
    fs::create_directories(root / "3d" / "Chessboa");
    pm::rm::MeshBuilder m;
    m.vertices = {{{4, 4, 0}, {0, 0, -1}, 0, 0}, {{-4, 4, 0}, {0, 0, -1}, 1, 0},
                  {{-4, -4, 0}, {0, 0, -1}, 1, 1}, {{4, -4, 0}, {0, 0, -1}, 0, 1}};
    m.addPolygon({0, 1, 2, 3}, 0);
    pm::rm::Material mat;
    mat.textureName = "Halves.ppm";
    m.materials = {mat};
    std::ofstream(root / "3d" / "Chessboa" / "TEXTURED.x", std::ios::binary) << pm::rm::writeXFile(m, "Board");
    std::ofstream(root / "3d" / "Chessboa" / "halves.ppm", std::ios::binary)
        << std::string("P6 2 1 255\n\xF0\x10\x10\x10\x10\xF0", 17);
    pm::dataRoots().start = root.string();
    window->LoadBoardDesign("TEXTURED.x");
    window->RebuildPieces(0);
    window->OnCommand(105); // the RGB model keeps every colour of the picture
    const QImage shot = window->CopyClient();
    shoot(window, "textured");
    // Square a4 lies on the left half (u < 0.5, red), h4 on the right (blue).
    const pm::b3d::BoardPoint a4 = pm::b3d::SquareCentre(0, 3), h4 = pm::b3d::SquareCentre(7, 3);
    const QColor left = shot.pixelColor(pixelOf(a4.x + 0.3f, a4.y, 0)), right = shot.pixelColor(pixelOf(h4.x - 0.3f, h4.y, 0));
    EXPECT_GT(left.red(), left.blue() + 60);
    EXPECT_GT(right.blue(), right.red() + 60);
    pm::dataRoots().start.clear();
    fs::remove_all(root);
}

TEST_F(Win3DTest, SpacePlaysTheExpectedMoveOnlyForThisGame) {
    CPartie& g = *g_games[1];
    Coup e4{};
    e4.from = 35; // e2 in 10x12 numbering
    e4.to = 55;
    g.position.CoupAttenduHote = e4;
    CControleur& ctl = Controleur();
    ctl.state = CS_PONDER;
    ctl.computedGame = 7; // pondering on another game: the key does nothing
    key(window, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(g.board[4][1], 1);
    ctl.computedGame = 1;
    key(window, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(g.board[4][3], 1);
    EXPECT_EQ(g.board[4][1], 0);
    EXPECT_EQ(window->PieceFrameCount(), 32);
    EXPECT_NE(window->PieceFrame(4, 3), nullptr);
    ctl.Reset();
}

TEST_F(Win3DTest, ClosingMakesThePreviousBoardCurrent) {
    pm::b3d::board3DHooks().animation = [] { return false; };
    pm::testing::CallLog log;
    pm::testing::FakeBoard first(log, false, 1, "2d"), previous(log, false, 1, "2d"), last(log, false, 1, "2d");
    g_boards2D[2] = &first;
    g_boards2D[5] = &previous;
    g_boards2D[9] = &last;
    // Activating the 3D window keeps the active 2D board as the previous one.
    g_current2D = 5;
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QApplication::setActiveWindow(window);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    EXPECT_EQ(g_current3D, 0);
    EXPECT_EQ(g_current2D, -1);
    EXPECT_EQ(g_previous2DBoard, 5);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(g_current2D, 5);
    // Without the previous board, the last window of the same game.
    ResetRegistries();
    for (auto* b : {&first, &previous, &last}) b->setGame(1);
    g_games[1] = new CPartie(1);
    g_boards2D[2] = &first;
    g_boards2D[9] = &last;
    window = CreateBoard3D(nullptr, 0, "", "", -1);
    AttachBoard3D(0, 1);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(g_current2D, 9);
    for (int i = 0; i < kBoardSlots; ++i) g_boards2D[i] = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Win3DTest, TheBackgroundPictureAndTheOffscreenPicture) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("b3d_back_" + std::to_string(::getpid()));
    fs::create_directories(root / "3d" / "back");
    // Found only under 3d\back\: green above, purple below.
    std::ofstream(root / "3d" / "back" / "sky.ppm", std::ios::binary)
        << std::string("P6 1 2 255\n\x20\xC0\x20\x80\x20\x80", 17);
    pm::dataRoots().start = root.string();
    pm::b3d::board3DHooks().background = [] { return std::string("sky.ppm"); };
    CWin3D* second = CreateBoard3D(nullptr, 1, "", "", -1);
    ASSERT_NE(second, nullptr);
    AttachBoard3D(1, 1);
    second->resize(300, 200);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_TRUE(untilLoaded(second));
    second->OnCommand(105); // RGB: the picture's own colours
    const QImage shot = second->CopyClient();
    EXPECT_GT(shot.pixelColor(2, 2).green(), 150);
    EXPECT_GT(shot.pixelColor(2, shot.height() - 3).blue(), 100);
    // Offscreen at another size: the same view, the picture stretched over it.
    const QImage big = second->renderToImage(640, 360);
    ASSERT_EQ(big.size(), QSize(640, 360));
    EXPECT_GT(big.pixelColor(3, 3).green(), 150);
    EXPECT_GT(big.pixelColor(3, 356).blue(), 100);
    // The board stands in the middle, its squares redder than any of the picture.
    EXPECT_GT(big.pixelColor(320, 180).red(), 150);
    shoot(second, "background");
    DeleteBoard3D(1);
    // A window never shown draws through a context of its own.
    CWin3D* hidden = CreateBoard3D(nullptr, 2, "", "", -1);
    ASSERT_NE(hidden, nullptr);
    const QImage unseen = hidden->renderToImage(120, 80);
    ASSERT_EQ(unseen.size(), QSize(120, 80));
    EXPECT_GT(unseen.pixelColor(60, 10).green(), 150);
    DeleteBoard3D(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pm::dataRoots().start.clear();
    fs::remove_all(root);
}

TEST_F(Win3DTest, OneSetDesignsColourTheirPiecesAndTheWaterSetShinesInItsPicture) {
    for (int type : {1, 3}) {
        SCOPED_TRACE(type);
        CWin3D* w = CreateBoard3D(nullptr, 1, "", "", type);
        ASSERT_NE(w, nullptr);
        AttachBoard3D(1, 1);
        w->resize(420, 420);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        ASSERT_TRUE(untilLoaded(w));
        w->OnCommand(105);
        ASSERT_NE(w->PieceFrame(4, 0), nullptr);
        pm::rm::Frame* king = w->PieceFrame(4, 0);
        EXPECT_EQ(king->materialMode, pm::rm::MaterialMode::FromFrame);
        EXPECT_EQ(static_cast<bool>(king->wrap), type == 3);
        EXPECT_EQ(static_cast<bool>(king->visuals.at(0)->textureImage), type == 3);
        // The sides are told apart by their colours in both.
        const QImage shot = w->CopyClient();
        shoot(w, "design-type-" + std::to_string(type));
        auto e2 = pm::b3d::SquareCentre(4, 1), e7 = pm::b3d::SquareCentre(4, 6);
        auto at = [&](pm::b3d::BoardPoint p) {
            float x, y;
            pm::rm::Vec3 world = w->BoardFrame()->world().toOuter({p.x, p.y, 0.35f});
            EXPECT_TRUE(w->Viewport().project(w->Camera(), world, x, y));
            return shot.pixelColor(static_cast<int>(x / w->devicePixelRatioF()), static_cast<int>(y / w->devicePixelRatioF()));
        };
        EXPECT_GT(at(e2).lightnessF(), at(e7).lightnessF() + 0.15);
        DeleteBoard3D(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Win3DTest, APieceSetLoadsUnderItsProgressWindowAndTypingWaitsForTheSetupToEnd) {
    // The only window of its set loads the files itself, with the window over it.
    QWidget* seen = nullptr;
    QTimer::singleShot(0, [&] { seen = LoadProgress::Shown(); });
    ASSERT_TRUE(window->LoadPieceSet("LIGHT"));
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(LoadProgress::Shown(), nullptr);
    // A second window of the set shares its meshes: nothing to load, no window.
    seen = nullptr;
    CWin3D* second = CreateBoard3D(nullptr, 1, "LIGHT", "", -1);
    QTimer::singleShot(0, [&] { seen = LoadProgress::Shown(); });
    second->LoadPieceSet("LIGHT");
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(seen, nullptr);
    DeleteBoard3D(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->RebuildPieces(0);
    // In setup a typed move is not played.
    g_notation = 1;
    window->OnCommand(115);
    key(window, Qt::Key_E, QStringLiteral("e"));
    key(window, Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(g_games[1]->board[4][1], 1);
    EXPECT_EQ(g_games[1]->board[4][3], 0);
}
