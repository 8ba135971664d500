// A hostile peer over loopback: a client that speaks our frame format joins
// the session of our network game and sends what no copy of the program
// would. Whatever it sends, the program stays up, its queue of messages stays
// bounded, nothing is written outside mbox and no game but the network game
// changes. One row of the table per kind of attack.
#include "netfixture.h"

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "netplay/netdialog.h"
#include "netplay/nethost.h"
#include "netplay/netwindow.h"
#include "platform/core/keystate.h"
#include "platform/fs/datafilesearch.h"
#include "platform/play/framecodec.h"
#include "platform/play/linkframe.h"

#include <QPlainTextEdit>
#include <QTcpSocket>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace pm::play;

namespace {

// The id the client claims for its player; rows that use another id pretend to be someone else.
constexpr DPID kTheirs = 2;

// Least significant byte first, as in a frame's length: 100 becomes the bytes 64 00 00 00 in
// hexadecimal.
std::string u32(uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

// The other end of the connection, written by hand from the frame format.
class HostileClient {
public:
    // Connects, asks to join and announces the player only after the host has agreed. False means
    // that the connection or the agreement did not come within two seconds; the player's
    // announcement itself is not waited for.
    bool join(uint16_t port, const Guid& instance) {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000)) return false;
        link({LINK_JOIN, kApplicationGuid, instance, 0, 0, {}});
        // The comma runs take() for its effect: it reads the socket, and that is what sets
        // joined_.
        if (!waitUntil([&] { return take(), joined_; }, 2000)) return false;
        link({LINK_PLAYER_ADD, {}, {}, kTheirs, 0, "Zly"});
        return true;
    }
    // The socket buffers the bytes and sends them as the event loop runs, so a row may queue many
    // frames before the program sees the first.
    void raw(const std::string& b) { socket.write(b.data(), qint64(b.size())); }
    void link(const LinkFrame& f) { raw(encodeFrame(encodeLink(f))); }
    void data(const std::string& bytes) { link({LINK_DATA, {}, {}, kTheirs, 0, bytes}); }
    void send(const NetMessage& m) { data(EncodeNetMessage(m)); }
    // Our program's messages to the client so far, decoded.
    const std::vector<NetMessage>& take() {
        // Reads whatever has arrived without waiting. A frame cut between two reads stays in in_
        // until its rest comes, and got_ is never emptied, so it holds every message since the
        // connection began.
        QByteArray b = socket.readAll();
        in_.feed(b.constData(), size_t(b.size()));
        for (;;) {
            auto payload = in_.next();
            if (!payload || !payload->has_value()) break;
            auto f = parseLink(**payload);
            if (!f) continue;
            if (f->kind == LINK_JOIN_OK) joined_ = true;
            // Other link frames are part of the protocol but carry no game message.
            if (f->kind != LINK_DATA) continue;
            if (auto m = DecodeNetMessage(f->text)) got_.push_back(*m);
        }
        return got_;
    }
    // Reads the socket first, so it can serve as a condition to wait on. The result is the total
    // since the start; to see a new message, compare with a count taken earlier.
    size_t count(uint8_t type) {
        size_t n = 0;
        for (const NetMessage& m : take()) n += m.type == type;
        return n;
    }
    bool gone() const { return socket.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket socket;

private:
    FrameDecoder in_;
    std::vector<NetMessage> got_;
    bool joined_ = false;
};

// Slot 3 is the network game of the fixture; rows that aim at another game pass its number.
NetMessage msg(uint8_t type, int game = 3) {
    NetMessage m;
    m.type = type;
    m.game = game;
    return m;
}

// Every file below the folder with its content (a link as its target).
std::map<std::string, std::string> listing(const fs::path& root, const fs::path& skip) {
    // Two such maps are equal only if no file was added, removed or changed. The folder skip is
    // left out with all it holds, because mbox may rightly gain files.
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        // Links are tested first, since is_regular_file follows them and would record the target's
        // content, hiding a link that was replaced by a copy.
        if (it->is_symlink())
            out[it->path().string()] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[it->path().string()] = (std::stringstream() << std::ifstream(it->path()).rdbuf()).str();
    }
    return out;
}

// Reads the resident memory Linux reports for this process. Elsewhere the file does not open and
// the result is 0, so a growth worked from it is 0 as well.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Declared ahead because the two need each other: Case holds functions that take a HostileTest,
// and HostileTest is parameterised by Case.
class HostileTest;
struct Case;
// GoogleTest finds this overload by its name and prints the row's name instead of the bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os);

// One row: what the client sends, whether that must cost it the connection, and what to check
// afterwards. With an empty check the network game's position must be unchanged.
struct Case {
    const char* name;
    std::function<void(HostileTest&)> attack;
    bool dropsPeer;
    std::function<void(HostileTest&)> check;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Public, so that the rows of the table can reach what they need.
class HostileTest : public NetTest, public ::testing::WithParamInterface<Case> {
public:
    using NetTest::host;
    using NetTest::receiveUntil;

    // Brings up a hosted session with the client joined and one move played, then records the
    // positions and files. A row starts from that point, so the recording has to come last.
    void SetUp() override {
        NetTest::SetUp();
        // Short enough for a silent peer to be dropped within the five seconds the test waits.
        pm::play::playOptions().silenceMs = 1500;
        pm::host().net = &netHost;
        root = fs::temp_directory_path() / ("pm-hostile-" + std::to_string(::getpid()));
        fs::remove_all(root);
        mbox = root / "mbox";
        fs::create_directories(mbox);
        // Holds a file that both links in mbox lead to; a write through either link changes
        // target.txt, which the listing compares.
        fs::create_directories(root / "outside");
        fs::create_directories(root / "cwd");
        { std::ofstream(root / "outside" / "target.txt") << "keep"; }
        // The target is relative to the link's own folder, so from mbox it leads to
        // root/outside/target.txt.
        fs::create_symlink("../outside/target.txt", mbox / "link.txt");
        fs::create_hard_link(root / "outside" / "target.txt", mbox / "hard.txt");
        savedRoots = pm::dataRoots();
        pm::dataRoots().mbox = mbox.string();
        savedCwd = fs::current_path();
        // The working directory lies below root, so a file written under a bare or relative name
        // shows up in the listing too.
        fs::current_path(root / "cwd");
        // Records the paths instead of playing them, so that a row can check that nothing was
        // played.
        NetWavePlayer() = [this](const std::string& p) { played.push_back(p); };

        // Our network game (we play White, the peer Black) in slot 3, Black
        // to move; another game in slot 4, the current one.
        CPartie& net = open(3);
        net.playerType[1] = PT_NETWORK;
        CPartie& other = open(4);
        play(other, "d2d4");
        play(other, "d7d5");
        // The current game is deliberately not the network game: a handler that acts on the
        // current one would change slot 4 and be caught by otherFen.
        g_currentGame = 4;
        g_networkGame = 3;
        SetNetApplicationGuid();
        ASSERT_EQ(NetCreate(&kTcpIpProvider), S_OK);
        ASSERT_EQ(NetHostSession("Bsesja"), S_OK);
        ASSERT_EQ(NetCreatePlayer(&g_localPlayerId, "Ola"), S_OK);
        SetLocalPlayer("Ola", 3, g_localPlayerId);
        // Looks for the session over the network as another program would, to learn the port and
        // the instance that the join frame must carry.
        PlaySession finder(kApplicationGuid);
        std::vector<SessionInfo> found;
        pm::testing::SearchUntilFound(finder, found);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(client.join(found[0].tcpPort, found[0].instance));
        ASSERT_TRUE(receiveUntil([&] { return client.count(NETMSG_HELLO) == 1; }));
        // 5 is the peer's own number for the game, unlike our slot 3, so that a mix-up of the two
        // can be seen.
        NetMessage reply = msg(NETMSG_HELLO_REPLY, 5);
        reply.text = "Zly";
        client.send(reply);
        ASSERT_TRUE(receiveUntil([] { return g_games[3]->peerConnected == 1; }));
        // The client must have received the move before the row starts; from here on it is the
        // peer's turn and the user may not move.
        play(net, "e2e4");
        ASSERT_TRUE(receiveUntil([&] { return client.count(NETMSG_MOVE) == 1; }));
        ASSERT_EQ(net.userMayMove, 0);
        networkFen = fen(3);
        otherFen = fen(4);
        files = listing(root, mbox);
    }
    // The callbacks refer to this test and its members, so they are removed before the fixture
    // goes. The working directory is left before root is deleted, and the saved data roots return
    // before the base class cleans up.
    void TearDown() override {
        host.dialogs.whileBoxOpen = nullptr;
        client.socket.abort();
        if (CNetDialog* w = CNetDialog::instance()) w->DestroyWindow();
        NetWavePlayer() = nullptr;
        pm::setKeyStateProvider(nullptr);
        fs::current_path(savedCwd);
        pm::dataRoots() = savedRoots;
        fs::remove_all(root);
        NetTest::TearDown();
    }

    static std::string fen(int slot) {
        std::string out;
        WriteFen(out, slot, 0);
        return out;
    }
    // Empty when the network window was never opened, so a comparison with a text simply fails
    // instead of reading a missing window.
    std::string peerText() const {
        CNetDialog* w = CNetDialog::instance();
        return w ? w->peerText()->toPlainText().toStdString() : std::string();
    }
    // Counts the logged message boxes whose text begins with start; rfind at position 0 only
    // matches at the beginning of the line.
    size_t boxes(const std::string& start) const {
        size_t n = 0;
        for (const std::string& line : host.log.lines()) n += line.rfind("message Pellomar II: " + start, 0) == 0;
        return n;
    }
    // Offers a file and, once answered, sends its first chunk whatever the answer.
    void offerAndSend(const std::string& name, int announced, const std::string& bytes) {
        // Taken before the offer, because the client's counts include earlier answers; the wait
        // below ends when the sum rises, be it by an acceptance or a refusal.
        const size_t answers = client.count(NETMSG_FILE_ACCEPT) + client.count(NETMSG_FILE_REFUSE);
        NetMessage offer = msg(NETMSG_FILE_OFFER);
        offer.text = name;
        offer.number = announced;
        client.send(offer);
        // A failure here leaves only this function; the row then goes on with its next step.
        ASSERT_TRUE(receiveUntil([&] {
            return client.count(NETMSG_FILE_ACCEPT) + client.count(NETMSG_FILE_REFUSE) > answers;
        }));
        NetMessage first = msg(NETMSG_FILE_FIRST);
        first.text = name;
        first.data = bytes;
        client.send(first);
    }
    // The session's queue while a box holds the receive loop back.
    void sampleQueue() {
        // Keeps the highest values seen rather than the last, since the queue may be emptied
        // between two samples. Without a session nothing is recorded.
        if (PlaySession* s = NetSessionObject()) {
            maxQueued = std::max(maxQueued, s->queuedCount());
            maxQueuedBytes = std::max(maxQueuedBytes, s->queuedBytes());
        }
    }

    NetHost netHost;
    HostileClient client;
    fs::path root, mbox, savedCwd;
    pm::DataRoots savedRoots;
    std::string networkFen, otherFen;
    std::map<std::string, std::string> files;
    std::vector<std::string> played;
    size_t maxQueued = 0, maxQueuedBytes = 0;
    long residentGrowth = 0;
};

// Runs the row, waits until its effect is complete, and only then compares. The checks on the
// other game, the files and the connection box hold for every row; the row's own check comes last.
TEST_P(HostileTest, OnlyTheNetworkGameChanges) {
    const Case& c = GetParam();
    c.attack(*this);
    if (c.dropsPeer) {
        // Dropping the peer also ends the network game: no slot is marked as such, the connection
        // is closed and Black passes to a human player.
        ASSERT_TRUE(receiveUntil([] { return g_networkGame == -1; }, 5000)) << "the peer is dropped";
        EXPECT_EQ(NetIsCreated(), 0);
        EXPECT_EQ(g_games[3]->playerType[1], PT_HUMAN);
    } else {
        // Messages arrive in the order they were sent, so once this text is shown, everything the
        // row sent before it has been handled and the checks cannot run too early.
        NetMessage sentinel = msg(NETMSG_CHAT);
        sentinel.text = "koniec";
        client.send(sentinel);
        ASSERT_TRUE(receiveUntil([&] { return peerText() == "koniec"; }, 3000)) << "the peer is still heard";
        EXPECT_EQ(g_games[3]->peerConnected, 1);
    }
    EXPECT_EQ(fen(4), otherFen) << "another game changed";
    EXPECT_EQ(listing(root, mbox), files) << "a file outside mbox changed";
    EXPECT_EQ(boxes("Zly Connected"), 1u) << "one connection box, however often the peer says hello";
    if (c.check)
        c.check(*this);
    else
        EXPECT_EQ(fen(3), networkFen);
}

std::vector<Case> cases() {
    std::vector<Case> t;
    // The frames themselves.
    t.push_back({"TruncatedFrameThenClosed", [](HostileTest& h) {
                     // The length promises 100 bytes, only 10 follow, and then the connection
                     // closes in the middle of the frame.
                     h.client.raw(u32(100) + std::string(10, 'x'));
                     h.client.socket.flush();
                     h.client.socket.disconnectFromHost();
                 }, true, {}});
    // The same unfinished frame, but the connection stays open, so only the silence limit of 1500
    // ms can end it.
    t.push_back({"TruncatedFrameThenSilence", [](HostileTest& h) { h.client.raw(u32(100) + std::string(10, 'x')); },
                 true, {}});
    // Only the length is sent, one above the largest payload allowed; no payload follows.
    t.push_back({"FrameAboveTheCap", [](HostileTest& h) { h.client.raw(u32(kMaxFramePayload + 1)); }, true, {}});
    t.push_back({"FrameOfLengthZero", [](HostileTest& h) { h.client.raw(u32(0)); }, true, {}});
    // The largest length that is still positive as a signed 32-bit number, 2147483647.
    t.push_back({"FrameOfTwoGigabytes", [](HostileTest& h) { h.client.raw(u32(0x7FFFFFFF)); }, true, {}});
    t.push_back({"UnknownFrameKind", [](HostileTest& h) { h.client.raw(encodeFrame("\x63")); }, true, {}});
    // The client's player is 2; the frame claims to come from 7.
    t.push_back({"DataInAnotherPlayersName",
                 [](HostileTest& h) { h.client.link({LINK_DATA, {}, {}, 7, 0, "x"}); }, true, {}});
    t.push_back({"DataForAPlayerNotOurs",
                 [](HostileTest& h) { h.client.link({LINK_DATA, {}, {}, kTheirs, 9, "x"}); }, true, {}});
    t.push_back({"ASecondPlayerAnnounced",
                 [](HostileTest& h) { h.client.link({LINK_PLAYER_ADD, {}, {}, kTheirs, 0, "Znowu"}); }, true, {}});
    t.push_back({"JoiningTwice",
                 [](HostileTest& h) { h.client.link({LINK_JOIN, kApplicationGuid, Guid{}, 0, 0, {}}); }, true, {}});

    // Messages of the wrong length or type.
    t.push_back({"EveryTypeOneByteShort", [](HostileTest& h) {
                     // Goes through all 256 values of the type byte and cuts each message one byte
                     // below its base length: a base of 13 would send 12 bytes. Types with a base
                     // below 2 are passed over, since cutting them would leave nothing to send.
                     for (int type = 0; type < 256; ++type) {
                         const int base = NetMessageBaseLength(uint8_t(type));
                         if (base < 2) continue;
                         NetMessage m = msg(uint8_t(type));
                         m.text = "x";
                         m.number = 0;
                         m.piece = 4;
                         h.client.data(EncodeNetMessage(m).substr(0, size_t(base - 1)));
                     }
                     // Texts that never end: every byte up to the field's size is not zero.
                     h.client.data(std::string(1, char(NETMSG_CHAT)) + std::string(8 + 700, 'c'));
                     h.client.data(std::string(1, char(NETMSG_HELLO)) + std::string(63, 'h'));
                     h.client.data(std::string(1, char(NETMSG_FILE_OFFER)) + std::string(107, 'o'));
                     h.client.data(std::string(1, char(NETMSG_GAME_TEXT)) + u32(3) + u32(1) + std::string(200, 'g'));
                     h.client.data(std::string(1, char(NETMSG_SOUND)) + std::string(100, 's'));
                 }, false, [](HostileTest& h) {
                     // No position changed, no box asked about a file and no sound was played, so
                     // none of the shortened or unterminated messages took effect.
                     EXPECT_EQ(h.fen(3), h.networkFen);
                     EXPECT_EQ(h.boxes("Do you want"), 0u);
                     EXPECT_TRUE(h.played.empty());
                 }});
    t.push_back({"UnassignedTypes", [](HostileTest& h) {
                     // The rest of each message is filled with threes, so it has length and
                     // content, and only the type can be the reason to ignore it.
                     for (int type : {0, 1, 16, 18, 23, 27, 64, 100, 102, 200, 255}) {
                         std::string b(64, '\x03');
                         b[0] = char(type);
                         h.client.data(b);
                     }
                     // A data frame may also carry no message at all, not even a type byte.
                     h.client.data("");
                 }, false, {}});

    // Out of range.
    t.push_back({"GamesThatAreNotTheNetworkGame", [](HostileTest& h) {
                     // Slot 4 is a real game and the current one, the others are out of range or
                     // hold no game of this test. The remaining fields are plausible, so that the
                     // game number alone must make the program ignore the message.
                     for (int game : {0, -1, 4, 21, INT_MAX, INT_MIN})
                         for (uint8_t type : {NETMSG_MOVE, NETMSG_PROMOTION, NETMSG_NEW_GAME, NETMSG_TAKE_BACK,
                                              NETMSG_REPLAY, NETMSG_TAKE_BACK_ALL, NETMSG_REPLAY_ALL,
                                              NETMSG_REPLAY_N, NETMSG_TAKE_BACK_N, NETMSG_GO_TO_MOVE,
                                              NETMSG_GAME_TEXT, NETMSG_SWAP_SIDES}) {
                             NetMessage m = msg(type, game);
                             m.number = 1;
                             m.piece = 2;
                             m.turn = 1;
                             m.text = "1. e4 e5";
                             h.client.send(m);
                         }
                 }, false, [](HostileTest& h) {
                     EXPECT_EQ(h.fen(3), h.networkFen);
                     // 100 is what the field holds while no promotion piece has been chosen.
                     EXPECT_EQ(g_games[3]->promotionChoice, 100);
                     EXPECT_EQ(g_games[3]->playerType[1], PT_NETWORK);
                 }});
    t.push_back({"MoveIndexesOutOfRange", [](HostileTest& h) {
                     // After 1. e4 Black has 20 legal moves, numbered 0 to 19, so 20 is the first
                     // index past the end and -1 the last before the start.
                     for (int index : {-1, 20, 500, INT_MAX, INT_MIN}) {
                         NetMessage m = msg(NETMSG_MOVE);
                         m.number = index;
                         // Asks for the turn to pass to us, which must not happen when the move
                         // itself is refused.
                         m.turn = 1;
                         h.client.send(m);
                     }
                 }, false, [](HostileTest& h) {
                     EXPECT_EQ(h.fen(3), h.networkFen);
                     EXPECT_EQ(g_games[3]->userMayMove, 0) << "no turn without a move";
                 }});
    t.push_back({"MoveForTheOtherSide", [](HostileTest& h) {
                     CPartie& g = *g_games[3];
                     NetMessage m = msg(NETMSG_MOVE);
                     // Files and ranks count from 0, so (4, 6) is e7 and (4, 4) is e5. The index
                     // comes from the program's own list of legal moves, which makes this one a
                     // valid move.
                     m.number = g.FindLegalMove(4, 6, 4, 4); // e7e5, the peer's own move
                     m.turn = 1;
                     h.client.send(m);
                     // Then one for White, ours to make, and a turn flag it should not get.
                     NetMessage again = msg(NETMSG_MOVE);
                     // Index 0 exists in White's list as well, so the range check alone would let
                     // it through; it must be refused because White is not the peer's side.
                     again.number = 0;
                     again.turn = 0;
                     h.client.send(again);
                 }, false, [](HostileTest&) {
                     CPartie& g = *g_games[3];
                     // Half-moves count from 0: e2e4 is 0 and e7e5 is 1, so a value of 2 would
                     // mean that the peer had moved for White.
                     EXPECT_EQ(g.position.DemiCoupCourant, 1);
                     // A black piece has the code of the white one plus 16: a pawn is 1 or 17, a
                     // king 6 or 22.
                     EXPECT_EQ(g.board[4][4], 17) << "e7e5 was played";
                     EXPECT_EQ(g.SideToMove(), 0);
                     // Set by the first message, whose turn is 1; the refused second one, with
                     // turn 0, must not take it back.
                     EXPECT_EQ(g.userMayMove, 1);
                 }});
    t.push_back({"PromotionPiecesOutOfRange", [](HostileTest& h) {
                     for (int piece : {0, 5, 100, 255}) {
                         std::string b = EncodeNetMessage(msg(NETMSG_PROMOTION));
                         // Writes the piece into the encoded message, where it is byte 12, so the
                         // rest stays a well-formed promotion.
                         b[12] = char(piece);
                         h.client.data(b);
                     }
                 }, false, [](HostileTest&) { EXPECT_EQ(g_games[3]->promotionChoice, 100); }});
    t.push_back({"CountsOutOfRange", [](HostileTest& h) {
                     // Three commands with five counts each. The game has one half-move, so even
                     // 501 is far beyond it, and the extremes would overflow if added to the
                     // current half-move. The position must stay as it was.
                     for (uint8_t type : {NETMSG_TAKE_BACK_N, NETMSG_REPLAY_N, NETMSG_GO_TO_MOVE})
                         for (int n : {-1, INT_MIN, INT_MAX, 1 << 30, 501}) {
                             NetMessage m = msg(type);
                             m.number = n;
                             h.client.send(m);
                         }
                 }, false, {}});
    t.push_back({"GameTextsThatAreNoGame", [](HostileTest& h) {
                     // A board without kings, one with sixteen, bytes that are no text of a game,
                     // thousands of open variations, and a current move nested deeper than the
                     // variations given.
                     for (std::string text : {std::string("[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\r\n\r\n1. e4"),
                                              std::string("[FEN \"kkkkkkkk/8/8/8/8/8/8/KKKKKKKK w\"]\r\n\r\n*"),
                                              std::string("\x01\x02[[[\"\r\n"), std::string(9999, '('),
                                              std::string("[CurrentMove \"1.1.1.1.1.1.1.1.1\"]\r\n1. e4 e5 *")}) {
                         NetMessage m = msg(NETMSG_GAME_TEXT);
                         m.text = text;
                         h.client.send(m);
                     }
                 }, false, [](HostileTest&) {
                     // The network game may take a text; it stays a game with two kings.
                     int kings = 0;
                     // Counts both colours over the whole board; a position with a missing or
                     // extra king would break the count of 2.
                     for (auto& file : g_games[3]->board)
                         for (int code : file) kings += code == 6 || code == 22;
                     EXPECT_EQ(kings, 2);
                 }});
    t.push_back({"ANewGameWhileAnotherBoardIsCurrentAndShiftIsHeld", [](HostileTest& h) {
                     // The key state is the local user's and has no say in a peer's command: slot
                     // 3 must restart, and slot 4, the current game, must stay as it was.
                     pm::setKeyStateProvider([](pm::Key k) { return k == pm::Key::Shift; });
                     NetMessage m = msg(NETMSG_NEW_GAME);
                     m.turn = 1;
                     h.client.send(m);
                 }, false, [](HostileTest&) {
                     // -1 stands for no half-move played, since the first one is 0.
                     EXPECT_EQ(g_games[3]->position.DemiCoupCourant, -1) << "the network game restarted";
                     EXPECT_EQ(g_games[3]->userMayMove, 1);
                 }});
    t.push_back({"GameCommandsWhileTheEngineAnalysesTheCurrentOtherGame", [](HostileTest& h) {
                     CControleur& c = Controleur();
                     // Set by hand, so the program believes an analysis of slot 4 is under way
                     // while the commands for slot 3 arrive.
                     c.state = CS_ANALYSE;
                     c.computedGame = 4;
                     NetMessage back = msg(NETMSG_TAKE_BACK_N);
                     back.number = 1;
                     h.client.send(back);
                     NetMessage text = msg(NETMSG_GAME_TEXT);
                     // The text holds two half-moves but names 1 as the current move, so the game
                     // must stand after 1. c4, at half-move 0.
                     text.text = "[CurrentMove \"1\"]\r\n\r\n1. c4 e5 *\r\n";
                     h.client.send(text);
                 }, false, [](HostileTest&) {
                     CControleur& c = Controleur();
                     EXPECT_EQ(c.computedGame, 4) << "the other game's analysis goes on";
                     // Requests are kept by controller state, less one. An entry here would be
                     // carried out later on the analysed game instead of the peer's.
                     EXPECT_EQ(g_pendingRequests[CS_ANALYSE - 1].code, 0) << "nothing deferred onto the current game";
                     EXPECT_EQ(g_games[3]->position.DemiCoupCourant, 0) << "the peer's game stands at its move";
                     EXPECT_EQ(g_games[3]->board[2][3], 1) << "c4";
                     // Undoes the state the row set by hand, so that the teardown and later tests
                     // find an idle controller.
                     c.state = CS_IDLE;
                     c.computedGame = -1;
                 }});
    t.push_back({"SoundNamesOutsideTheWaveFolder", [](HostileTest& h) {
                     // Leads out of the folder in four ways: by parent folders, by an absolute
                     // path, with backslashes and with a drive letter.
                     for (const char* name : {"../../etc/passwd", "/etc/passwd", "..\\x.wav", "C:x.wav"}) {
                         NetMessage m = msg(NETMSG_SOUND);
                         m.text = name;
                         h.client.send(m);
                     }
                 }, false, [](HostileTest& h) {
                     EXPECT_TRUE(h.played.empty());
                     EXPECT_EQ(h.fen(3), h.networkFen);
                 }});

    // Files.
    t.push_back({"FileNamesThatLeaveMbox", [](HostileTest& h) {
                     // Five bytes are announced and sent, so the size gives no reason to refuse
                     // and only the name matters. The last three have no usable file name.
                     for (const char* name : {"../up.txt", "..\\back.txt", "/tmp/pm-hostile-absolute.txt",
                                              "C:\\drive.txt", "a/../../deep.txt", "..", "dir/", ""})
                         h.offerAndSend(name, 5, "bytes");
                 }, false, [](HostileTest& h) {
                     // Only the last part of the name counts, with both kinds of slash as
                     // separators: a/../../deep.txt is stored as deep.txt in mbox.
                     for (const char* stored : {"up.txt", "back.txt", "pm-hostile-absolute.txt", "drive.txt",
                                                "deep.txt"})
                         EXPECT_TRUE(fs::exists(h.mbox / stored)) << stored;
                     EXPECT_FALSE(fs::exists("/tmp/pm-hostile-absolute.txt"));
                     // This is where ../up.txt would land if it were joined to mbox as it stands.
                     EXPECT_FALSE(fs::exists(h.root / "up.txt"));
                 }});
    t.push_back({"LinksPlantedInMbox", [](HostileTest& h) {
                     // Both names are taken by links that lead outside mbox. Opening them for
                     // writing would overwrite target.txt, so the files must get new names.
                     h.offerAndSend("link.txt", 4, "evil");
                     h.offerAndSend("hard.txt", 4, "evil");
                 }, false, [](HostileTest& h) {
                     EXPECT_TRUE(fs::is_symlink(h.mbox / "link.txt"));
                     // Still 2: the entry in mbox and target.txt share one file, so the link was
                     // neither replaced nor removed.
                     EXPECT_EQ(fs::hard_link_count(h.mbox / "hard.txt"), 2u);
                     for (const char* stored : {"link (2).txt", "hard (2).txt"}) {
                         EXPECT_FALSE(fs::is_symlink(h.mbox / stored)) << stored;
                         EXPECT_EQ((std::stringstream() << std::ifstream(h.mbox / stored).rdbuf()).str(), "evil")
                             << stored;
                     }
                     EXPECT_EQ(h.boxes("The file " + (h.mbox / "hard (2).txt").string() + " has been created."), 1u);
                 }});
    t.push_back({"MoreBytesThanTheOfferAnnounced", [](HostileTest& h) {
                     // Already the first chunk goes past the 10 bytes announced.
                     h.offerAndSend("small.bin", 10, std::string(kFileChunk, 's'));
                     // Here the transfer starts under a larger announced size, and the chunks that
                     // follow must not carry the file past it.
                     h.offerAndSend("medium.bin", 25000, std::string(kFileChunk, 'm'));
                     NetMessage next = msg(NETMSG_FILE_NEXT);
                     next.data = std::string(kFileChunk, 'n');
                     next.piece = 80;
                     h.client.send(next);
                     h.client.send(next);
                 }, false, [](HostileTest& h) {
                     EXPECT_FALSE(fs::exists(h.mbox / "small.bin"));
                     EXPECT_FALSE(fs::exists(h.mbox / "medium.bin")) << "a file that is never whole is not kept";
                     // Counts every entry of mbox, so a partial file left under a temporary name
                     // would be noticed as well.
                     EXPECT_EQ(std::distance(fs::directory_iterator(h.mbox), fs::directory_iterator()), 2)
                         << "only the two planted links";
                 }});
    t.push_back({"ChunksNobodyOffered", [](HostileTest& h) {
                     // The chunks and the abort refer to a transfer that never began: no file may
                     // appear, and no box may report a failed transmission.
                     NetMessage first = msg(NETMSG_FILE_FIRST);
                     first.text = "unasked.bin";
                     first.data = "x";
                     h.client.send(first);
                     NetMessage next = msg(NETMSG_FILE_NEXT);
                     next.data = "y";
                     h.client.send(next);
                     h.client.send(msg(NETMSG_FILE_ABORT));
                 }, false, [](HostileTest& h) {
                     EXPECT_FALSE(fs::exists(h.mbox / "unasked.bin"));
                     EXPECT_EQ(h.boxes("Data transmission failed."), 0u);
                 }});

    // Boxes.
    t.push_back({"RepeatedHandshakes", [](HostileTest& h) {
                     // Alternates the two greetings, 25 of each, with a new name and game number.
                     // The first handshake counts, so Zly and 5 must remain.
                     for (int i = 0; i < 50; ++i) {
                         NetMessage hello = msg(i % 2 ? NETMSG_HELLO : NETMSG_HELLO_REPLY, 7);
                         hello.text = "Inny";
                         h.client.send(hello);
                     }
                 }, false, [](HostileTest& h) {
                     EXPECT_EQ(g_games[3]->peerName, "Zly");
                     EXPECT_EQ(g_games[3]->networkGameNumber, 5);
                     EXPECT_EQ(h.fen(3), h.networkFen);
                 }});
    t.push_back({"OffersWhileTheAnswerBoxIsOpen", [](HostileTest& h) {
                     // Runs while the question about first.bin waits for its answer, and for that
                     // box only. The 30 offers therefore arrive in the middle of another message's
                     // handling.
                     h.host.dialogs.whileBoxOpen = [&h](const std::string&) {
                         h.host.dialogs.whileBoxOpen = nullptr;
                         for (int i = 0; i < 30; ++i) {
                             NetMessage offer = msg(NETMSG_FILE_OFFER);
                             offer.text = "more" + std::to_string(i) + ".bin";
                             offer.number = 1;
                             h.client.send(offer);
                         }
                         // The box must not close before all 30 offers are queued, or some would
                         // come after the answer and the row would test something else.
                         waitUntil([] { return NetSessionObject()->queuedCount() >= 30; }, 2000);
                     };
                     NetMessage offer = msg(NETMSG_FILE_OFFER);
                     offer.text = "first.bin";
                     offer.number = 1;
                     h.client.send(offer);
                 }, false, [](HostileTest& h) {
                     // One question for 31 offers: the first is accepted and the other 30 are
                     // refused without asking.
                     EXPECT_EQ(h.boxes("Do you want"), 1u);
                     EXPECT_TRUE(h.receiveUntil([&] { return h.client.count(NETMSG_FILE_REFUSE) == 30; }));
                     EXPECT_EQ(h.client.count(NETMSG_FILE_ACCEPT), 1u);
                 }});
    t.push_back({"AFloodOfFramesWhileABoxIsOpen", [](HostileTest& h) {
                     // An open box holds up the handling of messages, while the socket is still
                     // read and the queue grows. The row floods the connection during that time
                     // and samples how far it grows.
                     h.host.dialogs.whileBoxOpen = [&h](const std::string&) {
                         h.host.dialogs.whileBoxOpen = nullptr;
                         const long before = residentKilobytes();
                         NetMessage chat = msg(NETMSG_CHAT);
                         chat.text = std::string(600, 'f');
                         const std::string frame =
                             encodeFrame(encodeLink({LINK_DATA, {}, {}, kTheirs, 0, EncodeNetMessage(chat)}));
                         int sent = 0;
                         // Written as the socket drains, so the client holds little itself.
                         waitUntil([&] {
                             // The client stops at 100000 frames or when the connection is gone,
                             // and adds frames only while less than 1 MiB waits in its own socket.
                             // Both ends share this process, so a larger backlog would count as
                             // growth of the program.
                             h.sampleQueue();
                             while (sent < 100000 && !h.client.gone() && h.client.socket.bytesToWrite() < (1 << 20)) {
                                 h.client.raw(frame);
                                 ++sent;
                             }
                             return sent == 100000 || h.client.gone();
                         }, 20000);
                         // The host may drop the client only after the last frame was written, so
                         // sampling goes on for up to three seconds more.
                         waitUntil([&] { return h.sampleQueue(), h.client.gone(); }, 3000);
                         h.residentGrowth = residentKilobytes() - before;
                     };
                     NetMessage offer = msg(NETMSG_FILE_OFFER);
                     offer.text = "bait.bin";
                     offer.number = 1;
                     h.client.send(offer);
                 }, true, [](HostileTest& h) {
                     EXPECT_TRUE(h.client.gone()) << "the flood ends the connection";
                     EXPECT_LE(h.maxQueued, kMaxQueuedMessages);
                     EXPECT_LE(h.maxQueuedBytes, kMaxQueuedBytes);
                     // Guards against a row that passes for nothing: without a real pile-up, the
                     // two limits above would hold trivially.
                     EXPECT_GT(h.maxQueued, 1000u) << "the flood did pile up";
#if !defined(__SANITIZE_ADDRESS__)
                     // 48 MiB in kilobytes. Left out under AddressSanitizer, whose own bookkeeping
                     // adds to the resident memory.
                     EXPECT_LT(h.residentGrowth, 48 * 1024) << "kilobytes";
#endif
                     // The messages still queued when the peer is dropped must be discarded, not
                     // shown once the box closes.
                     EXPECT_NE(h.peerText(), std::string(600, 'f')) << "nothing of the flood is handled";
                     EXPECT_EQ(h.boxes("Do you want"), 1u);
                     EXPECT_EQ(h.boxes("Zly disconnected."), 1u);
                 }});
    return t;
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Attacks, HostileTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
