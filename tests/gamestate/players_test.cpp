/*
 * Drives the dialog that picks who plays each side, and the rules that hang on that choice. A test
 * puts the answers in the fake host, calls OnPlayersDialog, and reads back the player types,
 * header names, move permission and network globals. The later tests set the game's fields by hand
 * and check who may move here, the default PGN header and the text diagram. Controller state and
 * several flags are global, so whatever a test changes there has to be put back.
 */
#include "tests/gamestate/gamefixture.h"

namespace {

class PlayersTest : public EngineTest {
protected:
    void TearDown() override {
        // Both flags are globals that outlive the fixture, so a value left by one test would carry
        // over into the next.
        g_monitor = 0;
        g_peerIsBlack = 0;
        EngineTest::TearDown();
    }
    // Index 0 is White's answer and index 1 Black's. The answers stay in place, so one call can
    // serve several dialogs.
    void choose(uint8_t white, uint8_t black) {
        host.dialogs.playersResult[0] = white;
        host.dialogs.playersResult[1] = black;
    }
};

TEST_F(PlayersTest, AComputerToMoveStartsTheEngineOrAsksTheAnalysisToHandOver) {
    CPartie& g = engineGame(1, 2);
    g.playerType[1] = PT_HUMAN;
    choose(PT_COMPUTER, PT_HUMAN);
    g.OnPlayersDialog();
    EXPECT_EQ(plies(g), 1); // the engine played White's move at once
    EXPECT_STREQ(g.header.White, "Pellomar II");
    EXPECT_EQ(g.userMayMove, 1);
    // While the controller analyses, the engine is asked to take over.
    CPartie& h = open(2);
    // The state is set by hand and no analysis runs, so nobody consumes the request and it can be
    // read from its slot, which is indexed by state minus one.
    Controleur().state = CS_ANALYSE;
    h.OnPlayersDialog();
    EXPECT_EQ(g_pendingRequests[CS_ANALYSE - 1].code, REQ_COMPUTE);
    EXPECT_EQ(plies(h), 0);
    EXPECT_EQ(h.playerType[0], PT_COMPUTER);
    Controleur().state = CS_IDLE;
}

TEST_F(PlayersTest, ANetworkSideNeedsTheWizard) {
    CPartie& g = open(1);
    choose(PT_HUMAN, PT_NETWORK);
    host.net.wizardOk = false;
    g.OnPlayersDialog();
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    EXPECT_EQ(g_networkGame, -1);
    host.net.wizardOk = true;
    g.OnPlayersDialog();
    EXPECT_EQ(g.playerType[1], PT_NETWORK);
    EXPECT_EQ(g_networkGame, 1);
    EXPECT_EQ(g_peerIsBlack, 1);
    EXPECT_STREQ(g.header.Black, "Net");
    // Back to a person: the game leaves network play.
    choose(PT_HUMAN, PT_HUMAN);
    g.OnPlayersDialog();
    EXPECT_TRUE(host.log.contains("net shutdown"));
    EXPECT_EQ(g_networkGame, -1);
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
}

TEST_F(PlayersTest, TwoPeopleSwitchPermanentAnalysisOnAndCancelChangesNothing) {
    CPartie& g = open(1);
    g.playerType[1] = PT_COMPUTER;
    // Black is the computer at this point, so a cancelled dialog that still wrote its answers
    // could show up as a changed side.
    host.dialogs.playersOk = false;
    g.OnPlayersDialog();
    EXPECT_EQ(g.playerType[1], PT_COMPUTER);
    EXPECT_FALSE(host.log.contains("monitor"));
    host.dialogs.playersOk = true;
    choose(PT_HUMAN, PT_HUMAN);
    g.OnPlayersDialog();
    EXPECT_TRUE(host.log.contains("monitor"));
    EXPECT_STREQ(g.header.Black, "Human");
}

TEST_F(PlayersTest, WhoMayMoveAtThisMachine) {
    CPartie& g = open(1);
    struct Case {
        uint8_t white, black;
        int side, level, mayMove;
    };
    // With Black to move and Black a computer, level 7 gives 0, but a mate level gives 1. A
    // network side to move stays at 0 even at a mate level. In the last row White's rule alone
    // would give 0; Black's then gives 1 because it is not Black's turn.
    const Case cases[] = {
        {PT_HUMAN, PT_COMPUTER, 0, 7, 1},
        {PT_HUMAN, PT_COMPUTER, 1, 7, 0},
        {PT_HUMAN, PT_COMPUTER, 1, kMateSearchLevel, 1},
        {PT_COMPUTER, PT_HUMAN, 0, kSelectiveMateLevel, 1},
        {PT_NETWORK, PT_HUMAN, 0, 7, 0},
        {PT_NETWORK, PT_HUMAN, 1, 7, 1},
        {PT_HUMAN, PT_NETWORK, 1, kMateSearchLevel, 0},
        {PT_NETWORK, PT_NETWORK, 0, 7, 1}, // the Black rule is applied last
    };
    for (const Case& c : cases) {
        g.playerType[0] = c.white;
        g.playerType[1] = c.black;
        g.position.Trait = static_cast<uint8_t>(c.side);
        g.level = c.level;
        g.UpdateUserTurn();
        // The casts print the types as numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(g.userMayMove, c.mayMove) << int(c.white) << int(c.black) << c.side << " " << c.level;
    }
    // The last case left both sides as network players, so the defaults seen below must have been
    // written by this call.
    g.SetDefaultPlayers();
    EXPECT_EQ(g.playerType[0], PT_HUMAN);
    EXPECT_EQ(g.playerType[1], PT_COMPUTER);
    EXPECT_STREQ(g.header.WhiteElo, "1500");
    EXPECT_STREQ(g.header.BlackElo, "2680");
    EXPECT_STREQ(g.header.Black, "Pellomar II");
}

TEST_F(PlayersTest, DefaultHeaderResultsAndOpeningCode) {
    CPartie& g = open(1);
    struct Case {
        std::initializer_list<std::pair<const char*, int>> pieces;
        int side, result;
    };
    const Case cases[] = {
        {{{"h1", 6}, {"g2", 21}, {"h3", 22}}, 0, PGN_BLACK_WINS}, // White mated on the board
        {{{"h8", 22}, {"g7", 5}, {"h6", 6}}, 1, PGN_WHITE_WINS},  // Black mated
        {{{"h8", 22}, {"f7", 5}, {"h6", 6}}, 1, PGN_DRAW},        // stalemate
        {{{"e1", 6}, {"e8", 22}, {"a2", 1}}, 0, PGN_UNKNOWN},
    };
    PgnHeader h{};
    for (const Case& c : cases) {
        setUpPosition(g, c.pieces, c.side);
        g.FillDefaultPgnHeader(h);
        EXPECT_EQ(h.result, c.result);
    }
    EXPECT_STREQ(h.White, "Human");
    EXPECT_STREQ(h.Round, "?");
    EXPECT_STREQ(h.Event, "?");
    // No opening yet: no code; a known opening gives its code; a code the
    // game already has is kept.
    g.openingName = "NONE.";
    g.FillDefaultPgnHeader(h);
    EXPECT_STREQ(h.ECO, "");
    // The ECO code is the first word of the opening name.
    g.openingName = "C20 King's pawn";
    g.FillDefaultPgnHeader(h);
    EXPECT_STREQ(h.ECO, "C20");
    // The opening name still starts with C20, so B99 surviving shows that a filled field wins over
    // the name.
    SetPgnField(g.header.ECO, "B99");
    g.FillDefaultPgnHeader(g.header);
    EXPECT_STREQ(g.header.ECO, "B99");
    // A new game starts without one.
    g.NewGame();
    EXPECT_STREQ(g.header.ECO, "");
}

TEST_F(PlayersTest, TextDiagramOfAPosition) {
    CPartie& g = open(1);
    std::string text;
    g.FormatBoardText(text);
    const std::string rule = " +-+-+-+-+-+-+-+-+\r\n";
    // Black's men are capitals and White's are small letters, with rank 8 on top. The closing file
    // row has no line ending.
    const std::string expected =
        "White to move(0)\r\n  a b c d e f g h \r\n" + rule + "8|R|N|B|Q|K|B|N|R|8\r\n" + rule +
        "7|P|P|P|P|P|P|P|P|7\r\n" + rule + "6| | | | | | | | |6\r\n" + rule + "5| | | | | | | | |5\r\n" +
        rule + "4| | | | | | | | |4\r\n" + rule + "3| | | | | | | | |3\r\n" + rule +
        "2|p|p|p|p|p|p|p|p|2\r\n" + rule + "1|r|n|b|q|k|b|n|r|1\r\n" + rule + "  a b c d e f g h ";
    EXPECT_EQ(text, expected);
    play(g, "e2e4");
    g.FormatBoardText(text);
    EXPECT_EQ(text.rfind("Black to move(1)\r\n", 0), 0u);
    EXPECT_NE(text.find("4| | | | |p| | | |4"), std::string::npos);
}

} // namespace
