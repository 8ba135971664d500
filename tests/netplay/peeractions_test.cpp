/*
 * Calls the handlers for a peer's moves, commands, promotions and new games directly and checks
 * what they do to the board in slot 3. The fixture plays 1. e4 e5 2. Nf3 with Black as the network
 * player, so each test starts with three half-moves made and Black to move. The last two tests
 * also set the controller's state by hand, as if the engine were pondering, and look at the
 * request and pending move left for it. These are globals, so those tests put them back before
 * they end.
 */
#include "netplay/netgame.h"
#include "tests/gamestate/gamefixture.h"

namespace {

// The peer's actions applied straight to the network game, without a session.
class PeerActionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetNetPlayState();
        CPartie& g = open(3);
        // Black has to be the network player before the peer's reply is applied, because a peer
        // move for a side that is not the network's is ignored.
        g.playerType[1] = PT_NETWORK;
        g_networkGame = 3;
        play(g, "e2e4");
        // Squares are file and rank counted from 0, so (4, 6) to (4, 4) is e7e5. The peer names a
        // move by its index among the legal moves.
        ApplyPeerMove(3, g.FindLegalMove(4, 6, 4, 4));
        play(g, "g1f3");
    }
    void TearDown() override {
        ResetNetPlayState();
        GameTest::TearDown();
    }
};

TEST_F(PeerActionTest, GameCommandsActOnTheNetworkGame) {
    CPartie& g = *g_games[3];
    ASSERT_EQ(g.position.DemiCoupCourant, 2);
    struct Case {
        uint8_t type;
        int count;
        int plies;   // DemiCoupCourant afterwards
        int mayMove; // we play White: 1 exactly when White is to move
    };
    // Each row starts from the position the row before it left, so their order matters.
    // DemiCoupCourant is the index of the last half-move played, -1 at the start. Odd values
    // therefore mean White is to move: REPLAY_N by 1 goes from 0 to 1 and mayMove becomes 1, while
    // GO_TO_MOVE 3 lands on index 2 with Black to move.
    const Case cases[] = {
        {NETMSG_TAKE_BACK, 0, 1, 1},  {NETMSG_TAKE_BACK_ALL, 0, -1, 1}, {NETMSG_REPLAY, 0, 0, 0},
        {NETMSG_REPLAY_ALL, 0, 2, 0}, {NETMSG_TAKE_BACK_N, 2, 0, 0},    {NETMSG_REPLAY_N, 1, 1, 1},
        {NETMSG_GO_TO_MOVE, 3, 2, 0}, {NETMSG_GO_TO_MOVE, 1, 0, 0},
        // Counts beyond any game change nothing.
        {NETMSG_TAKE_BACK_N, 1 << 30, 0, 0}, {NETMSG_GO_TO_MOVE, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 100 + c.count);
        OnPeerGameCommand(c.type, 3, c.count);
        EXPECT_EQ(g.position.DemiCoupCourant, c.plies);
        EXPECT_EQ(g.userMayMove, c.mayMove);
        EXPECT_EQ(g.networkTurn, c.mayMove);
    }
}

TEST_F(PeerActionTest, SwapSidesAndPromotionChoice) {
    CPartie& g = *g_games[3];
    OnPeerGameCommand(NETMSG_SWAP_SIDES, 3, 0);
    EXPECT_EQ(g.playerType[0], PT_NETWORK);
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    const int plies = g.position.DemiCoupCourant;
    // Three half-moves are played and Black is now human, so even a valid index such as 0 must not
    // be played for the peer.
    ApplyPeerMove(3, 0);
    EXPECT_EQ(g.position.DemiCoupCourant, plies) << "the side to move is ours now";
    OnPeerPromotion(3, 2);
    EXPECT_EQ(g.promotionChoice, 2);
    OnPeerPromotion(4, 3);
    EXPECT_EQ(g.promotionChoice, 2) << "another slot names no network game";
}

// What the peer replaces is no longer the engine's: its search and a peer
// move waiting for it are dropped before the game changes.
TEST_F(PeerActionTest, AGameOrNewGameFromThePeerForgetsTheEnginesWork) {
    CPartie& g = *g_games[3];
    CControleur& c = Controleur();
    for (bool newGame : {false, true}) {
        SCOPED_TRACE(newGame);
        c.computedGame = 3;
        c.state = CS_PONDER;
        g_pendingUserMovePtr = &g_pendingUserMove;
        // Cleared on every pass, so that the 1 expected below can only come from the call under
        // test.
        ArretRecherche = 0;
        if (newGame)
            OnPeerNewGame(3);
        else
            LoadPeerGame(3, "[CurrentMove \"3\"]\r\n\r\n1. d4 d5 2. c4 *\r\n");
        EXPECT_EQ(c.computedGame, -1);
        EXPECT_EQ(g_pendingRequests[CS_PONDER - 1].code, REQ_STOP);
        EXPECT_EQ(ArretRecherche, 1);
        EXPECT_EQ(g_pendingUserMovePtr, nullptr);
        // CurrentMove 3 counts half-moves, which gives index 2; a new game has none played and
        // gives -1.
        EXPECT_EQ(g.position.DemiCoupCourant, newGame ? -1 : 2);
        c.state = CS_IDLE;
        g_pendingRequests[CS_PONDER - 1].code = 0;
    }
    ArretRecherche = 0;
}

TEST_F(PeerActionTest, AMoveDuringPonderingGoesThroughTheController) {
    CPartie& g = *g_games[3];
    CControleur& c = Controleur();
    c.computedGame = 3;
    c.state = CS_PONDER;
    const int index = g.FindLegalMove(1, 7, 2, 5); // b8c6
    ASSERT_GE(index, 0);
    // The move is not played at once: it is parked in g_pendingUserMove and a request is posted in
    // the slot of the current state, CS_PONDER - 1.
    ApplyPeerMove(3, index);
    EXPECT_EQ(g_pendingRequests[CS_PONDER - 1].code, REQ_PEER_MOVE);
    ASSERT_EQ(g_pendingUserMovePtr, &g_pendingUserMove);
    EXPECT_EQ(g_pendingUserMove.from, g.LegalMoves()[index].move.from);
    c.state = CS_IDLE;
    c.computedGame = -1;
    g_pendingUserMovePtr = nullptr;
}

} // namespace
