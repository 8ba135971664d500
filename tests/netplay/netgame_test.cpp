/*
 * Plays one network chess game against a scripted peer: a test sends hand-built NetMessage values
 * from the peer, lets the event loop run, then checks the global game table, the host's log and
 * what the peer got back. After the handshake a message names the receiver's slot, so those to us
 * carry 3 and ours carry 5. Tests that need a connected game call handshake() first, and some then
 * drain the traffic it caused, so that a later peerReceives() sees only what is under test. The
 * state in g_games, g_networkGame and netState() is global, and the tests also change it directly.
 */
#include "netfixture.h"

#include "gamefiles/fengame.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "netplay/nethost.h"
#include "netplay/netwindow.h"
#include "platform/fs/datafilesearch.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Our game in slot 3 against the peer's game in its slot 5; we play White.
class NetGameTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        pm::host().net = &netHost;
        CPartie& g = open(3);
        // Side 0 is White and side 1 is Black throughout, so this gives Black to the peer and
        // leaves White to us.
        g.playerType[1] = PT_NETWORK;
        connectPeer(3);
    }
    // Both handshake steps of the peer's side, so the game is connected.
    void handshake() {
        // Lets our side notice the joined peer and send its hello before the reply to it arrives.
        pumpFor(50);
        NetMessage reply;
        reply.type = NETMSG_HELLO_REPLY;
        // In the two hello messages the game field holds the sender's own slot; this is how we
        // learn to address slot 5 from here on.
        reply.game = 5;
        reply.text = "Piotr";
        peerSends(reply);
        ASSERT_TRUE(receiveUntil([] { return g_games[3]->peerConnected == 1; }));
    }
    static NetMessage message(uint8_t type, int game = 3) {
        NetMessage m;
        m.type = type;
        m.game = game;
        return m;
    }
    // pm::host().net points at this object, so it is a fixture member and lasts through the test
    // body and TearDown().
    NetHost netHost;
};

TEST_F(NetGameTest, HandshakeIntroducesBothPlayersAndSendsTheGame) {
    pumpFor(50);
    // Messages taken here are not returned again. That is why the later peerReceives(1) finds the
    // game text alone, while tests that only call handshake() have two messages to take, the hello
    // and the text.
    auto hello = peerReceives(1);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].type, NETMSG_HELLO);
    EXPECT_EQ(hello[0].game, 3);
    EXPECT_EQ(hello[0].text, "Ola");

    handshake();
    CPartie& g = *g_games[3];
    EXPECT_EQ(g.peerName, "Piotr");
    EXPECT_EQ(g.networkGameNumber, 5);
    EXPECT_EQ(g.peerId, int32_t(peer->localPlayer()));
    EXPECT_EQ(g.userMayMove, 1) << "White is ours and to move";
    EXPECT_TRUE(host.log.contains("message Pellomar II: Piotr Connected"));
    auto game = peerReceives(1);
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].type, NETMSG_GAME_TEXT);
    EXPECT_EQ(game[0].game, 5) << "named by the peer's slot";
    EXPECT_EQ(game[0].turn, 0) << "we move, so the peer does not";
    EXPECT_NE(game[0].text.find("[CurrentMove "), std::string::npos);
}

// The game a program already plays when the peer joins is the one both
// boards show: here it comes back to us as the joiner would read it.
TEST_F(NetGameTest, TheGameAtJoinTravelsWithItsCurrentMove) {
    CPartie& g = *g_games[3];
    // Black is human while the moves are played, so none of them belongs to the peer. The network
    // type comes back before the handshake, and the peer then joins a game in progress.
    g.playerType[1] = PT_HUMAN;
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}) play(g, m);
    // Five half-moves less one leave four, with Bb5 still stored after the current move. The text
    // has to carry both the whole line and the place in it where the board stands.
    g.TakeBack(1);
    g.playerType[1] = PT_NETWORK;
    std::string before;
    WriteFen(before, 3, 0);
    // DemiCoupCourant is the index of the last half-move played, counted from 0, so the four moves
    // on the board give 3.
    const int plies = g.position.DemiCoupCourant;
    handshake();
    std::vector<NetMessage> got = peerReceives(2);
    std::string text;
    for (const NetMessage& m : got)
        if (m.type == NETMSG_GAME_TEXT) text = m.text;
    ASSERT_FALSE(text.empty());

    // Empties the game first, so that the position found below can only have come from the text.
    g.NewGame();
    SetPgnField(g.header.Black, "Sieć");
    NetMessage back = message(NETMSG_GAME_TEXT);
    back.text = text;
    // The turn field speaks to the receiver: 1 says that it is the receiver's move. After four
    // half-moves White is to move, and White is ours.
    back.turn = 1;
    peerSends(back);
    ASSERT_TRUE(receiveUntil([&] { return g.position.DemiCoupCourant == plies; }));
    std::string after;
    WriteFen(after, 3, 0);
    EXPECT_EQ(after, before);
    ASSERT_NE(g.currentNode, nullptr);
    EXPECT_NE(g.currentNode->continuation, nullptr) << "the taken-back move stays ahead";
    EXPECT_EQ(g.SideToMovePlayerType(), PT_HUMAN);
    EXPECT_EQ(g.userMayMove, 1);
    EXPECT_STREQ(g.header.Black, "Sieć") << "the players' names are ours, not the text's";
}

// Whatever names the peer's text gives, our players keep ours.
TEST_F(NetGameTest, ThePeersTextNeverRenamesOurPlayers) {
    handshake();
    // Takes the hello and the game text off the peer's queue before the texts under test are sent.
    peerReceives(2, 100);
    CPartie& g = *g_games[3];
    // Three kinds of header: all the tags, one name alone, and names that are present but empty.
    // Each movetext has three half-moves, so the wait below for index 2 fits them all.
    const char* texts[] = {
        "[White \"Mallory\"]\r\n[Black \"Eve\"]\r\n[WhiteElo \"2900\"]\r\n[BlackElo \"2800\"]\r\n\r\n1. e4 e5 2. Nf3 *\r\n",
        "[Black \"Eve\"]\r\n\r\n1. d4 d5 2. c4 *\r\n",
        "[White \"\"]\r\n[Black \"\"]\r\n\r\n1. c4 e5 2. Nc3 *\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Also takes the move index away from 2, without which the wait below would be satisfied
        // at once by the previous text.
        g.NewGame();
        SetPgnField(g.header.White, "Ola");
        SetPgnField(g.header.Black, "Piotr");
        SetPgnField(g.header.WhiteElo, "1800");
        SetPgnField(g.header.BlackElo, "1500");
        NetMessage m = message(NETMSG_GAME_TEXT);
        m.text = text;
        m.turn = 0; // Black, the peer, to move
        peerSends(m);
        ASSERT_TRUE(receiveUntil([&] { return g.position.DemiCoupCourant == 2; }));
        EXPECT_STREQ(g.header.White, "Ola");
        EXPECT_STREQ(g.header.Black, "Piotr");
        EXPECT_STREQ(g.header.WhiteElo, "1800");
        EXPECT_STREQ(g.header.BlackElo, "1500");
        EXPECT_EQ(g.playerType[1], PT_NETWORK);
    }
}

// A game from a set-up position crosses the network both ways with its start
// position: Black moves first from the FEN, and the moves follow it.
TEST_F(NetGameTest, ASetUpGameTravelsWithItsStartPosition) {
    // Four fields and no move counters. The same string is searched for in the text we send and
    // compared with the header after loading, so it must survive both steps unchanged.
    const char* fen = "4k3/8/8/3p4/4P3/8/8/4K3 b - -";
    ASSERT_TRUE(ParseFen(fen, 3, 0).ok());
    CPartie& g = *g_games[3];
    g.playerType[0] = PT_HUMAN;
    g.playerType[1] = PT_NETWORK;
    g.position.CoupAttenduHote = CoupVide;
    handshake();
    // Our text of the game, as the peer reads it into a game of its own.
    std::vector<NetMessage> sent = peerReceives(2);
    // Points into sent, which must therefore stay unchanged while text is in use.
    const NetMessage* text = nullptr;
    for (const NetMessage& m : sent)
        if (m.type == NETMSG_GAME_TEXT) text = &m;
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find(std::string("[FEN \"") + fen + "\"]"), std::string::npos);
    g_games[7] = new CPartie(7);
    CPgnReader reader;
    reader.SetText(text->text);
    reader.ScanText();
    ASSERT_EQ(reader.Kept(), 1);
    std::string movetext;
    reader.ReadMoveText(movetext, 1);
    LoadPgnGameText(*g_games[7], reader.Header(0), movetext, [](const std::string&) { return false; });
    EXPECT_STREQ(g_games[7]->header.FEN, fen);
    EXPECT_EQ(g_games[7]->SideToMove(), 1);
    // The board is indexed by file and then rank, both from 0, so e4 is [4][3] and c6 is [2][5]. A
    // white piece is the bare value, a black one has NOIR added.
    EXPECT_EQ(g_games[7]->board[4][3], PION);

    // The peer's game with moves from another position comes back into ours.
    NetMessage back = message(NETMSG_GAME_TEXT);
    back.turn = 0;
    back.text = "[Event \"?\"]\r\n[SetUp \"1\"]\r\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - -\"]\r\n\r\n"
                "1... Kd7 2. e4 Kc6 *\r\n";
    peerSends(back);
    ASSERT_TRUE(receiveUntil([&] { return g.position.DemiCoupCourant == 2; }));
    EXPECT_STREQ(g.header.FEN, "4k3/8/8/8/8/8/4P3/4K3 b - -");
    EXPECT_EQ(g.startSide, 1);
    EXPECT_EQ(g.board[2][5], ROI | NOIR); // Kc6
    EXPECT_EQ(g.board[4][3], PION);       // e4
    EXPECT_EQ(g.SideToMove(), 0);
    // The start must now be that of the received FEN, with the pawn on e2 and Black to move. Our
    // own earlier start had this pawn on e4, so a start position left over from it would show
    // here.
    g.GoToStart(0, 1);
    EXPECT_EQ(g.board[4][1], PION);
    EXPECT_EQ(g.board[4][7], ROI | NOIR);
    EXPECT_EQ(g.SideToMove(), 1);
}

TEST_F(NetGameTest, AHelloIsAnsweredWithOurSlotAndName) {
    NetMessage hello;
    hello.type = NETMSG_HELLO;
    hello.game = 5;
    hello.text = "Piotr";
    peerSends(hello);
    ASSERT_TRUE(receiveUntil([] { return g_games[3]->peerConnected == 1; }));
    auto got = peerReceives(2);
    bool replied = false;
    // The reply is looked for by type, since other messages of the joining can arrive with it.
    for (const NetMessage& m : got)
        if (m.type == NETMSG_HELLO_REPLY) replied = m.game == 3 && m.text == "Ola";
    EXPECT_TRUE(replied);
}

TEST_F(NetGameTest, MovesTravelBothWaysBetweenDifferentSlots) {
    handshake();
    peerReceives(2, 100);
    play(*g_games[3], "e2e4");
    auto sent = peerReceives(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, NETMSG_MOVE);
    EXPECT_EQ(sent[0].game, 5);
    EXPECT_EQ(sent[0].turn, 1);
    EXPECT_EQ(g_games[3]->userMayMove, 0);

    CPartie& g = *g_games[3];
    // From e7 to e5, in files and ranks counted from 0. A move travels as its index in the list of
    // legal moves, so it must be looked up after e2e4 has been played, and it means the same move
    // only while both boards hold the same position.
    const int reply = g.FindLegalMove(4, 6, 4, 4);
    ASSERT_GE(reply, 0);
    NetMessage move = message(NETMSG_MOVE);
    move.number = reply;
    move.turn = 1;
    peerSends(move);
    ASSERT_TRUE(receiveUntil([&] { return g.board[4][4] != 0; }));
    EXPECT_EQ(g.board[4][6], 0);
    EXPECT_EQ(g.SideToMove(), 0);
    EXPECT_EQ(g.userMayMove, 1);
    EXPECT_EQ(g.position.DemiCoupCourant, 1);
}

TEST_F(NetGameTest, MessagesNamingOtherGamesOrBadMovesAreIgnored) {
    handshake();
    CPartie& other = open(4);
    // Gives the other game a move to lose: a take-back wrongly applied to it would change its
    // count.
    play(other, "d2d4");
    const int otherPlies = other.position.DemiCoupCourant;
    const int ourPlies = g_games[3]->position.DemiCoupCourant;
    // Slot 4 holds an open game that is not the network game; the other numbers name no game
    // opened here, and -1 would even index before the table.
    for (int game : {4, 0, 21, -1}) {
        NetMessage back = message(NETMSG_TAKE_BACK, game);
        peerSends(back);
    }
    NetMessage wrong = message(NETMSG_MOVE);
    // No chess position has as many as 500 legal moves, so this index lies past the end of the
    // list, as -1 below lies before it.
    wrong.number = 500;
    peerSends(wrong);
    NetMessage negative = message(NETMSG_MOVE);
    negative.number = -1;
    peerSends(negative);
    NetMessage chat;
    chat.type = NETMSG_CHAT;
    chat.text = "koniec";
    peerSends(chat); // the last one shows that the others were handled
    pumpFor(200);
    EXPECT_EQ(other.position.DemiCoupCourant, otherPlies);
    EXPECT_EQ(g_games[3]->position.DemiCoupCourant, ourPlies);
    EXPECT_EQ(g_games[3]->SideToMove(), 0);
}

TEST_F(NetGameTest, ThePeerLeavingEndsNetworkPlay) {
    handshake();
    peer->close();
    ASSERT_TRUE(receiveUntil([] { return g_networkGame == -1; }));
    EXPECT_TRUE(host.log.contains("message Pellomar II: Piotr disconnected."));
    CPartie& g = *g_games[3];
    // The peer's side passes to a human at our board, so the game can go on without waiting for
    // moves that cannot come.
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    EXPECT_EQ(g.peerConnected, 0);
    EXPECT_EQ(g.userMayMove, 1);
    EXPECT_EQ(NetIsCreated(), 0);
}

TEST_F(NetGameTest, DeletingTheNetworkGameBeforeThePeerComesEndsItsSession) {
    ASSERT_EQ(g_games[3]->peerConnected, 0) << "no handshake yet";
    DeletePartie(g_games[3], 1);
    g_games[3] = nullptr;
    EXPECT_EQ(g_networkGame, -1);
    EXPECT_EQ(NetIsCreated(), 0);
    EXPECT_EQ(g_localPlayerId, 0u);
    // Our own state changes at once, but the peer learns of it over the connection, hence the
    // wait.
    EXPECT_TRUE(pm::play::waitUntil([&] { return peer->remotePlayer() == 0; }, 2000)) << "our player left";
    // The next game in the slot is an ordinary one.
    CPartie& next = open(3);
    // The length is given because the bytes contain zeros; without it the string would end after
    // its first byte. A system message that comes now must not connect the new game or create a
    // player for it.
    OnNetSystemMessage(std::string("\x03\0\0\0", 4), 0, 0);
    EXPECT_EQ(next.peerConnected, 0);
    EXPECT_EQ(next.ownPlayerCreated, 0);
}

TEST_F(NetGameTest, AfterTheSessionIsLostNothingIsSent) {
    handshake();
    peerReceives(2, 100);
    // The loss is reported by hand while the connection itself stays up. The silence below
    // therefore comes from sessionLost, and the last chat can still reach the peer once that flag
    // is cleared.
    OnNetSystemMessage(std::string("\x31\0\0\0", 4), 0, 0);
    EXPECT_EQ(netState().sessionLost, 1);
    EXPECT_TRUE(host.log.contains("message : You have been disconnected from the session"));
    NetMessage chat;
    chat.type = NETMSG_CHAT;
    chat.text = "halo";
    SendNetMessage(chat, 0);
    SendNetMove(peer->localPlayer(), 5, 0, 1);
    EXPECT_TRUE(peerReceives(1, 200).empty());
    // A new session starts with nothing lost.
    SetLocalPlayer("Ola", 3, g_localPlayerId);
    EXPECT_EQ(netState().sessionLost, 0);
    SendNetMessage(chat, 0);
    EXPECT_EQ(peerReceives(1).size(), 1u);
}

TEST_F(NetGameTest, AFileIsReceivedOnlyAfterItsOfferWasAccepted) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path mbox = fs::temp_directory_path() / ("pm-netmbox-" + std::to_string(::getpid()));
    fs::remove_all(mbox);
    pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots().mbox = mbox.string();
    handshake();
    peerReceives(2, 100);

    NetMessage unasked;
    unasked.type = NETMSG_FILE_FIRST;
    unasked.text = "planted.txt";
    unasked.data = "x";
    peerSends(unasked);

    NetMessage offer;
    offer.type = NETMSG_FILE_OFFER;
    offer.text = "..\\dir\\x.bin";
    offer.number = 45000;
    peerSends(offer);
    auto answer = peerReceives(1);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, NETMSG_FILE_ACCEPT);
    // Messages are handled in order, so the answer to the offer shows that the chunk sent before
    // it has already been dealt with, without a file or an answer of its own.
    EXPECT_FALSE(fs::exists(mbox / "planted.txt"));
    EXPECT_TRUE(host.log.contains("message Pellomar II: Do you want to receive the file ..\\dir\\x.bin ( 45000 bytes) ?"));

    NetMessage first;
    first.type = NETMSG_FILE_FIRST;
    first.text = offer.text;
    first.data = std::string(kFileChunk, 'a');
    NetMessage next;
    next.type = NETMSG_FILE_NEXT;
    // In this message piece is the percentage already sent, rounded down: 20000 of 45000 bytes
    // give 44, and 40000 give 88 for the last chunk.
    next.piece = 44;
    next.data = std::string(kFileChunk, 'b');
    NetMessage last = next;
    last.piece = 88;
    last.data = std::string(5000, 'c');
    for (const NetMessage& m : {first, next, last}) peerSends(m);
    ASSERT_TRUE(receiveUntil([] { return netState().receiving == 0; }));
    auto acks = peerReceives(3);
    EXPECT_EQ(acks.size(), 3u);
    // Of the offered path only the last part is kept, with the backslash taken as a separator, so
    // the file lands directly in mbox.
    EXPECT_EQ(fs::file_size(mbox / "x.bin"), 45000u);
    EXPECT_TRUE(host.log.contains("message Pellomar II: The file " + (mbox / "x.bin").string() + " has been created."));

    // More than the offer announced is not written.
    offer.text = "small.bin";
    offer.number = 10;
    peerSends(offer);
    first.text = "small.bin";
    // One byte over the announced ten is enough for the whole chunk to be dropped; not even the
    // first ten bytes reach the disk.
    first.data = std::string(11, 's');
    peerSends(first);
    peerReceives(1);
    pumpFor(200);
    EXPECT_FALSE(fs::exists(mbox / "small.bin"));

    pm::dataRoots() = saved;
    fs::remove_all(mbox);
}

TEST_F(NetGameTest, ARefusedOfferOrAnEmptyFile) {
    fs::path mbox = fs::temp_directory_path() / ("pm-netmbox0-" + std::to_string(::getpid()));
    pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots().mbox = mbox.string();
    // Holds a single No, for the first offer. The second offer finds the list used up and is
    // accepted, as in the test above.
    host.dialogs.messageAnswers = {pm::ANSWER_NO};
    NetMessage offer;
    offer.type = NETMSG_FILE_OFFER;
    offer.text = "no.bin";
    peerSends(offer);
    // There was no handshake here, so our hello may still be queued before the refusal.
    auto answer = peerReceives(2);
    bool refused = false;
    for (const NetMessage& m : answer) refused = refused || m.type == NETMSG_FILE_REFUSE;
    EXPECT_TRUE(refused);

    offer.text = "empty.bin";
    offer.number = 0;
    peerSends(offer);
    NetMessage first;
    first.type = NETMSG_FILE_FIRST;
    first.text = "empty.bin";
    peerSends(first);
    // Both conditions are needed: receiving is also 0 before the offer is handled, so alone it
    // could end the wait too early. A first chunk without data completes the file with no further
    // chunk.
    ASSERT_TRUE(receiveUntil([&] { return fs::exists(mbox / "empty.bin") && netState().receiving == 0; }));
    EXPECT_EQ(fs::file_size(mbox / "empty.bin"), 0u);
    pm::dataRoots() = saved;
    fs::remove_all(mbox);
}

TEST_F(NetGameTest, SoundsNameOneFileOfTheWaveFolder) {
    fs::path root = fs::temp_directory_path() / ("pm-netwav-" + std::to_string(::getpid()));
    // secret.wav will lie one folder above the sounds, so a name that climbs out of wav would find
    // a real file and be played.
    fs::create_directories(root / "wav");
    { std::ofstream(root / "wav" / "gong.wav") << "RIFF"; }
    { std::ofstream(root / "secret.wav") << "RIFF"; }
    pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots() = {};
    pm::dataRoots().install = root.string();
    std::vector<std::string> played;
    // The hook is global and refers to the local list, so it has to be reset before this test
    // returns.
    NetWavePlayer() = [&](const std::string& p) { played.push_back(p); };
    // The good name comes last: once it has been played, the three before it have been handled
    // too. Both kinds of slash are tried, as names may come in Windows form.
    for (const char* name : {"", "..\\secret.wav", "../secret.wav", "gong.wav"}) {
        NetMessage m;
        m.type = NETMSG_SOUND;
        m.text = name;
        peerSends(m);
    }
    ASSERT_TRUE(receiveUntil([&] { return !played.empty(); }));
    pumpFor(100);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("gong.wav"), std::string::npos);
    NetWavePlayer() = nullptr;
    pm::dataRoots() = saved;
    fs::remove_all(root);
}

TEST_F(NetGameTest, TurnAndSwapRules) {
    CPartie& g = *g_games[3];
    // White (ours) to move, the peer says it is not our turn: sides swap.
    SetNetworkTurn(0, 1);
    EXPECT_EQ(g.playerType[0], PT_NETWORK);
    EXPECT_EQ(g.playerType[1], PT_HUMAN);
    EXPECT_EQ(g.userMayMove, 0);
    SetNetworkTurn(0, 1);
    EXPECT_EQ(g.playerType[0], PT_NETWORK) << "already right: no second swap";
    // The first argument says whether it is our turn, the second whether the sides may be swapped
    // to make that true. White is to move and is now the network player, so the message disagrees
    // with the board, but the players stay as they are.
    SetNetworkTurn(1, 0);
    EXPECT_EQ(g.playerType[0], PT_NETWORK) << "no swap without leave";
    // The answer follows the turn we were last told, not the player types, by which White would be
    // the peer's.
    EXPECT_EQ(IsLocalTurn(), 1);
    g_networkGame = -1;
    EXPECT_EQ(IsLocalTurn(), 1);
}

} // namespace
