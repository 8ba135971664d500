#include "boardongame.h"

#include <QCheckBox>
#include <QRadioButton>

#include "board2d/cechiquierwindow.h"
#include "board2d/cpositionenddialog.h"
#include "board2d/partieboardhost.h"
#include "board2d/positionsetup.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/positionrecord.h"
#include "tests/support/fakehost.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A board window of a real game in its editor.
class PositionEditor : public BoardOnGame {
protected:
    void SetUp() override {
        BoardOnGame::SetUp();
        g_games[1]->NewGame();
        g_currentGame = 1;
        window->sendCommand(115);
    }
    void TearDown() override {
        CPositionEndDialog::TestAnswer() = nullptr;
        BoardOnGame::TearDown();
    }
    CPartie& game() { return *g_games[1]; }
    QPoint cell(int column, int row) const {
        return window->SetupCellCorner(column, row) + QPoint(window->SquareWidth() / 2, window->SquareWidth() / 2);
    }
    void click(QPoint p) {
        window->OnLButtonDown(p);
        window->OnLButtonUp(p);
    }
};

TEST_F(PositionEditor, ChosenRookFillsSeveralSquaresUpToSixteenMen) {
    ASSERT_EQ(window->GetLayout(), 2);
    click(cell(1, 6)); // the two kings alone
    click(cell(0, 3));
    EXPECT_EQ(window->ChosenPiece(), 4);
    EXPECT_TRUE(window->SetupCellPressed(0, 3));
    for (int file : {0, 1, 2}) click(centre(file, 3));
    for (int file : {0, 1, 2}) EXPECT_EQ(game().board[file][3], 4) << file;
    EXPECT_TRUE(services.log.contains("sound 13"));
    // Sixteen white men: no more.
    for (int f = 0; f < 8; ++f) game().board[f][1] = 1;
    for (int f = 0; f < 4; ++f) game().board[f][5] = 2;
    click(centre(7, 6));
    EXPECT_EQ(game().board[7][6], 0);
    game().board[0][5] = 0;
    click(centre(7, 6));
    EXPECT_EQ(game().board[7][6], 4);
    // The edited board is the start at once.
    EXPECT_EQ(game().treeRoot, nullptr);
    EXPECT_EQ(game().position.Echiquier[Case(0, 3)], 4);
}

TEST_F(PositionEditor, KingsStayAndOtherMenLeaveTheBoard) {
    drag(centre(3, 0), centre(4, 7)); // the queen onto the black king
    EXPECT_EQ(game().board[3][0], 5);
    EXPECT_EQ(game().board[4][7], 22);
    drag(centre(4, 0), QPoint(2, 2)); // the white king off the board
    EXPECT_EQ(game().board[4][0], 6);
    drag(centre(6, 0), QPoint(2, 2)); // a knight off the board
    EXPECT_EQ(game().board[6][0], 0);
    drag(centre(1, 0), centre(5, 5)); // a knight onto an empty square
    EXPECT_EQ(game().board[1][0], 0);
    EXPECT_EQ(game().board[5][5], 2);
    EXPECT_TRUE(services.log.contains("sound 6"));
}

TEST_F(PositionEditor, ButtonsRestoreClearAndCancel) {
    drag(centre(6, 0), QPoint(2, 2));
    click(cell(1, 6)); // empty board with the two kings
    int men = 0;
    for (auto& file : game().board)
        for (int code : file) men += code != 0;
    EXPECT_EQ(men, 2);
    click(cell(1, 5)); // the board as the editor found it
    EXPECT_EQ(game().board[6][0], 2);
    drag(centre(6, 0), QPoint(2, 2));
    click(cell(1, 7)); // cancel
    EXPECT_EQ(window->GetLayout(), 0);
    EXPECT_EQ(game().board[6][0], 2);
    EXPECT_EQ(window->ClientSize().width(), window->Geometry().borderWidth * 2 + 8 * window->SquareWidth());
}

TEST_F(PositionEditor, EndOfSetupChecksThePositionAndAppliesTheDialog) {
    // A white pawn on h8 is refused.
    click(cell(0, 0));
    game().board[7][7] = 0;
    game().board[0][1] = 0;
    click(centre(7, 7));
    ASSERT_EQ(game().board[7][7], 1);
    click(cell(0, 7));
    EXPECT_TRUE(services.log.contains("message " + host.text(97) + ": " + host.text(103)));
    EXPECT_EQ(window->GetLayout(), 2);
    game().board[7][7] = 20;
    game().board[0][1] = 1;
    // The game is played over the network: the new start reaches the peer.
    g_networkGame = 1;
    game().playerType[1] = PT_NETWORK;
    game().ownPlayerCreated = game().peerConnected = 1;
    game().networkGameNumber = 5;
    // White loses its queen-side castling, Black moves.
    CPositionEndDialog::TestAnswer() = [](CPositionEndDialog& d) {
        EXPECT_TRUE(d.Box(0)->isChecked());
        d.Box(0)->setChecked(false);
        d.BlackToMove()->setChecked(true);
        d.accept();
        return true;
    };
    click(cell(0, 7));
    EXPECT_EQ(window->GetLayout(), 0);
    EXPECT_EQ(game().position.RoquesBlancs, 1);
    EXPECT_EQ(game().position.RoquesNoirs, 3);
    EXPECT_EQ(game().SideToMove(), 1);
    EXPECT_EQ(game().startSide, 1);
    EXPECT_EQ(std::string(game().header.FEN), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b Kkq -");
    EXPECT_GT(game().LegalMoveCount(), 0);
    bool sent = false;
    for (const std::string& line : services.log.lines()) sent = sent || line.rfind("net game 5 ", 0) == 0;
    EXPECT_TRUE(sent);
}

TEST_F(PositionEditor, EndOfSetupRefusesMenNoGameCanHaveInTheGameRecordsOrder) {
    const struct {
        void (*edit)(CPartie&);
        int row; // the message, 0 when the end dialog opens
    } cases[] = {
        {[](CPartie& g) { g.board[0][2] = g.board[1][2] = 5; }, 98}, // three queens with eight pawns
        {[](CPartie& g) { g.board[0][5] = 17; }, 102},               // a ninth black pawn
        // Both wrong: the black pawns are counted before the white pieces.
        {[](CPartie& g) { g.board[0][2] = g.board[1][2] = 5, g.board[0][5] = 17; }, 102},
        {[](CPartie& g) { g.board[0][1] = 0, g.board[0][2] = 5, g.board[7][0] = 0; }, 0},
    };
    bool dialogShown = false;
    CPositionEndDialog::TestAnswer() = [&](CPositionEndDialog& d) {
        dialogShown = true;
        // The h1 rook is gone: no king-side castling for White.
        EXPECT_TRUE(d.Box(0)->isChecked());
        EXPECT_FALSE(d.Box(1)->isChecked());
        EXPECT_TRUE(d.Box(3)->isChecked());
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        services.log.clear();
        dialogShown = false;
        game().SetStartPosition();
        c.edit(game());
        click(cell(0, 7));
        EXPECT_EQ(dialogShown, c.row == 0);
        if (c.row) {
            EXPECT_TRUE(services.log.contains("message " + host.text(97) + ": " + host.text(c.row)));
        }
        EXPECT_EQ(window->GetLayout(), 2);
    }
}

// Watches the permanent analysis that each change of the edited board
// starts: whether the engine searched, and whether every position it searched
// is one the set-up checks accept. Each search is stopped at its first poll
// as the Monitor command stops it, so that the next change starts the next.
class AnalysisWatch : public pm::IEventPump {
public:
    void pumpEvents() override {
        const CControleur& c = Controleur();
        if (c.state != CS_ANALYSE || !c.Computed()) return;
        ++polls;
        if (!VerifiePosition(c.Computed()->position)) ++refusedSearched;
        g_monitor = g_analysisLoop = 0;
        PostEngineRequest(REQ_TOGGLE_MONITOR, 0);
    }
    int polls = 0, refusedSearched = 0;
};

TEST_F(PositionEditor, AnalysisSearchesOnlyWhatTheSetUpChecksAccept) {
    AnalysisWatch watch;
    pm::host().pump = &watch;
    std::mt19937 random(46);
    auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int accepted = 0, analysed = 0;
    // From each count of kings a side may be left with, random drops of
    // palette men (pawns on the back ranks among them) and moves of men.
    for (int whiteKings = 0; whiteKings <= 2; ++whiteKings)
        for (int blackKings = 0; blackKings <= 2; ++blackKings) {
            SCOPED_TRACE(std::to_string(whiteKings) + " white and " + std::to_string(blackKings) + " black kings");
            click(cell(1, 6));
            game().board[4][0] = whiteKings ? 6 : 0;
            game().board[4][7] = blackKings ? 22 : 0;
            if (whiteKings == 2) game().board[0][2] = 6;
            if (blackKings == 2) game().board[7][5] = 22;
            for (int change = 0; change < 40; ++change) {
                g_monitor = 1;
                const int before = watch.polls;
                std::vector<QPoint> men;
                for (int f = 0; f < 8; ++f)
                    for (int r = 0; r < 8; ++r)
                        if (game().board[f][r]) men.push_back(centre(f, r));
                if (any(2) || men.empty()) {
                    click(cell(any(2), any(5)));
                    click(centre(any(8), any(6) ? 1 + any(6) : 7 * any(2)));
                } else {
                    drag(men[static_cast<size_t>(any(static_cast<int>(men.size())))],
                         any(3) ? centre(any(8), any(8)) : QPoint(2, 2));
                }
                if (VerifiePosition(game().position)) {
                    ++accepted;
                    analysed += watch.polls > before;
                } else {
                    EXPECT_EQ(game().LegalMoveCount(), 0);
                }
            }
        }
    g_monitor = 0;
    pm::host().pump = nullptr;
    EXPECT_EQ(watch.refusedSearched, 0);
    ASSERT_GT(accepted, 10);
    EXPECT_GT(analysed, accepted / 2) << "the analysis ran on the positions it may search";
}

} // namespace
