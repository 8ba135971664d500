/*
 * Takes real games of the model through a save and a restart: pm::SaveGameInfos writes them,
 * deleteAllBoardsAndGames empties the model, and pm::RestoreSession builds them again from the
 * files. Tags, moves, start position and current move are then compared. The current move is given
 * as a path, where "3" in a game without variations means after the third half-move. The
 * registries and Controleur() are global, so the fixture resets them before and after each test,
 * and the PGN hooks must be installed before a save.
 */
#include "shell/sessionpgnio.h"

#include <gtest/gtest.h>

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "motlib/recherche.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/gamemodelworkspace.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace {

class SessionPgn : public pm::testing::ConfigDirTest {
protected:
    void SetUp() override {
        ConfigDirTest::SetUp();
        Controleur().Reset();
        ResetRegistries();
        pm::installSessionPgnIo();
    }
    void TearDown() override {
        ResetRegistries();
        Controleur().Reset();
        // The hooks are global too. Emptying them keeps later tests from writing games through
        // this setup.
        pm::sessionPgnOps() = {};
        ConfigDirTest::TearDown();
    }
    // Members are built in this order and destroyed in reverse, so the host is there for the whole
    // life of the workspace.
    pm::testing::FakeHost host;
    pm::GameModelWorkspace workspace;
};

TEST_F(SessionPgn, OpenGamesComeBackWithTheirMovesTagsAndCurrentMove) {
    workspace.newGameRecord(1);
    // Slot 2 stays empty on purpose: the game in slot 3 is restored as game 2.
    workspace.newGameRecord(3);
    char moves[] = "1. e4 e5 2. Nf3 Nc6 *";
    g_games[3]->ParseMoveText(moves);
    SetPgnField(g_games[3]->header.White, "Kowalski, Jan");
    SetPgnField(g_games[3]->header.Event, "Mistrzostwa klubu");
    // Stops after 2. Nf3 with Nc6 still to come, so a restore that simply went to the start or the
    // end of the game would be noticed.
    g_games[3]->GoToPath("3", 1);
    std::string path;
    g_games[3]->FormatMovePath(path);
    ASSERT_EQ(path, "3");
    LoadSettings("");
    pm::SaveGameInfos(workspace, "pm200def.env");

    // From here on, whatever the games hold must have come from the files.
    workspace.deleteAllBoardsAndGames();
    ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 2);
    ASSERT_TRUE(IsGame(2));
    CPartie& g = *g_games[2];
    EXPECT_STREQ(g.header.White, "Kowalski, Jan");
    EXPECT_STREQ(g.header.Event, "Mistrzostwa klubu");
    std::string restoredPath;
    g.FormatMovePath(restoredPath);
    EXPECT_EQ(restoredPath, "3");
    ASSERT_NE(g.treeRoot, nullptr);
    // Game 1 had no moves, and it comes back without a move tree, not with an empty one.
    EXPECT_EQ(g_games[1]->treeRoot, nullptr);
}

// A game set up from a position, Black to move, comes back at its start
// position with its moves and its current move.
TEST_F(SessionPgn, ASetUpGameComesBackFromItsPosition) {
    workspace.newGameRecord(1);
    // White may castle short and Black long, one right each, so a mix-up of sides or wings would
    // show in the checks at the end.
    const char* fen = "r3k3/8/8/8/8/8/4P3/4K2R b Kq -";
    ASSERT_TRUE(ParseFen(fen, 1, 0).ok());
    char moves[] = "1... O-O-O 2. O-O Kb8 3. e4 *";
    g_games[1]->ParseMoveText(moves);
    // Four half-moves were read, and the index of the last one counts from 0.
    ASSERT_EQ(g_games[1]->position.DemiCoupCourant, 3);
    // Back to the position after Black's castling, with three half-moves still ahead.
    g_games[1]->GoToPath("1", 1);
    LoadSettings("");
    pm::SaveGameInfos(workspace, "pm200def.env");

    workspace.deleteAllBoardsAndGames();
    ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 1);
    CPartie& g = *g_games[1];
    EXPECT_EQ(g.header.FEN, std::string(fen) + " 0 1") << "the tag as saved, with its counts";
    EXPECT_EQ(g.startSide, 1);
    std::string at;
    g.FormatMovePath(at);
    EXPECT_EQ(at, "1");
    // Boards are indexed by file, then rank, both from 0, so this is c8. The rook checked next is
    // on d8.
    EXPECT_EQ(g.board[2][7], ROI | NOIR); // after 1... O-O-O
    EXPECT_EQ(g.board[3][7], TOUR | NOIR);
    EXPECT_EQ(g.board[4][0], ROI);        // 2. O-O not yet played
    // Going to the end shows that the moves after the current one were saved as well.
    g.GoToEnd(0, 1);
    EXPECT_EQ(g.position.DemiCoupCourant, 3);
    EXPECT_EQ(g.board[6][0], ROI);
    EXPECT_EQ(g.board[4][3], PION);
    g.GoToStart(0, 1);
    EXPECT_EQ(g.board[4][7], ROI | NOIR);
    // Going back also returns the castling rights: the K of the FEN reads as 1 for White, its q as
    // 2 for Black.
    EXPECT_EQ(g.position.RoquesBlancs, 1);
    EXPECT_EQ(g.position.RoquesNoirs, 2);
}

// With Auto save on, the open games are written after every move made, the
// person's and the engine's; with it off the file stays as it was.
TEST_F(SessionPgn, AutoSaveWritesTheGamesAfterEveryMove) {
    workspace.newGameRecord(1);
    CPartie& g = *g_games[1];
    g.playerType[0] = PT_HUMAN;
    g.playerType[1] = PT_COMPUTER;
    g.bookOn = 0;
    g.position.UtiliseLivre = 0;
    // With the book switched off above and the depth held at 1, the engine's reply is a very short
    // search.
    g.position.ProfondeurMax = 1;
    g_currentGame = 1;
    LoadSettings("");
    const std::string file = OpenGamesPgnPath("pm200def.env");
    // Reads the file afresh on each call, so it shows what is on disk and not what the model
    // holds.
    auto movetext = [&] {
        auto games = pm::ReadSessionGames(file);
        return games.empty() ? std::string("<none>") : games[0].text;
    };
    // OnUserMove expects the piece to stand on its new square already, so the board is changed
    // first.
    auto move = [&](int ff, int fr, int tf, int tr) {
        g.board[tf][tr] = g.board[ff][fr];
        g.board[ff][fr] = 0;
        g.OnUserMove(ff, fr, tf, tr, -1, 0);
    };
    g_autoSave = 1;
    move(4, 1, 4, 3); // e4, and the engine answers
    // Index 1 is the second half-move: the engine has answered before OnUserMove returns.
    ASSERT_EQ(g.position.DemiCoupCourant, 1);
    const std::string afterTwo = movetext();
    EXPECT_NE(afterTwo.find("1. e4 "), std::string::npos) << afterTwo;
    EXPECT_NE(afterTwo.find(g.currentNode->text), std::string::npos) << "the engine's reply is in the file";
    // The test now moves for Black too. An engine reply to d4 would take the place of the e6
    // played below.
    g.playerType[1] = PT_HUMAN;
    g_autoSave = 0;
    move(3, 1, 3, 3); // d4, not written
    // The switch is looked at for each move, so turning it off takes effect at once and d4 stays
    // out of the file.
    EXPECT_EQ(movetext(), afterTwo);
    g_autoSave = 1;
    move(4, 6, 4, 5); // ...e6: both moves are in the file now
    // A write covers the whole game, so the next one also brings in the move that was left out.
    EXPECT_NE(movetext().find("2. d4 e6"), std::string::npos) << movetext();
    g_autoSave = 0;
}

TEST_F(SessionPgn, AnUnreadableFileRestoresNothing) {
    // An empty file and a missing one are treated alike: no games and no error.
    writeFile(OpenGamesPgnPath("pm200def.env"), "");
    EXPECT_TRUE(pm::ReadSessionGames(OpenGamesPgnPath("pm200def.env")).empty());
    EXPECT_TRUE(pm::ReadSessionGames(path("missing.PGN")).empty());
    EXPECT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 0);
}


// A set-up game whose moves include a promotion comes back with every move.
TEST_F(SessionPgn, ASetUpGameWithAPromotionComesBackWhole) {
    workspace.newGameRecord(1);
    // The pawn becomes a knight and not a queen, so a restore that lost the chosen piece would put
    // the wrong man on a8.
    const char* fen = "8/P3k3/8/8/8/8/8/4K3 w - -";
    ASSERT_TRUE(ParseFen(fen, 1, 0).ok());
    char moves[] = "1. a8=N Kf7 2. Kd2 *";
    g_games[1]->ParseMoveText(moves);
    LoadSettings("");
    pm::SaveGameInfos(workspace, "pm200def.env");

    workspace.deleteAllBoardsAndGames();
    ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 1);
    CPartie& g = *g_games[1];
    EXPECT_EQ(g.header.FEN, std::string(fen) + " 0 1") << "the tag as saved, with its counts";
    // A move that could not be replayed would be reported to the user in a message that starts
    // with the move, so the log must hold none for a8.
    for (const std::string& line : host.log.lines())
        EXPECT_EQ(line.find("message Pellomar II: a8"), std::string::npos) << line;
    g.GoToEnd(0, 1);
    std::string at;
    g.FormatMovePath(at);
    EXPECT_EQ(at, "3");
    EXPECT_EQ(g.board[0][7], CAVALIER);
    EXPECT_EQ(g.board[5][6], ROI | NOIR);
    EXPECT_EQ(g.board[3][1], ROI);
}

// Each player keeps his own rating, through a swap of sides and over a
// restart: the rating goes with the name.
TEST_F(SessionPgn, EachPlayerKeepsHisOwnRatingOverARestart) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "engine plays White" : "engine plays Black");
        // Both passes run in one test, without TearDown between them, so the second must clear
        // what the first left.
        ResetRegistries();
        workspace.newGameRecord(1);
        CPartie& g = *g_games[1];
        // Kept as copies, because the swap changes the header and the restart deletes the game.
        const std::string person = g.header.White, engine = g.header.Black;
        const std::string personElo = g.header.WhiteElo, engineElo = g.header.BlackElo;
        // With equal ratings, one that went to the wrong player could not be seen.
        ASSERT_NE(personElo, engineElo);
        if (swapped) {
            g.playerType[0] = PT_HUMAN;
            g.playerType[1] = PT_HUMAN; // nobody to move for: the swap plays nothing
            g.SwapSides();
        }
        LoadSettings("");
        pm::SaveGameInfos(workspace, "pm200def.env");
        workspace.deleteAllBoardsAndGames();
        ASSERT_EQ(pm::RestoreSession(workspace, "pm200def.env"), 1);
        const CPartie& r = *g_games[1];
        EXPECT_EQ(r.header.White, swapped ? engine : person);
        EXPECT_EQ(r.header.Black, swapped ? person : engine);
        EXPECT_EQ(r.header.WhiteElo, swapped ? engineElo : personElo);
        EXPECT_EQ(r.header.BlackElo, swapped ? personElo : engineElo);
    }
}

} // namespace
