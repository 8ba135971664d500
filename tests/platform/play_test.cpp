/*
 * Tests the network play code from the bottom up: GUID text, length-prefixed frames, the link
 * messages inside them, then whole sessions and the global Net functions. The session tests run
 * both ends in one process over loopback, so nothing moves unless waitUntil, or a call that waits
 * itself, lets Qt handle events. Timeouts and addresses come from process-wide options that the
 * Loopback fixture shortens and puts back. Where a real session would behave too well, a raw
 * socket or a hand-made server plays the other end.
 */
#include "platform/play/framecodec.h"
#include "platform/play/guid.h"
#include "platform/play/linkframe.h"
#include "platform/play/netlayer.h"
#include "platform/play/playsession.h"
#include "tests/support/netsearch.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace pm::play;

namespace {

// Qt's sockets and timers need an application object for their events. It keeps a reference to
// argc and uses argv for its whole life, hence the statics.
class CoreAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
};
// Registered during static initialisation, before the tests run; Google Test takes ownership of
// the object, so it must not be deleted here.
[[maybe_unused]] auto* const g_env = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

// Serves as whatever id a test needs that is not our own: another application, a session's
// instance or an unknown provider.
const Guid kSample{0x01234567, 0x89AB, 0xCDEF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};

TEST(GuidText, FormatsAndParsesBack) {
    std::string text;
    // Thirty-two hex digits, four hyphens and two braces make 38.
    EXPECT_EQ(FormatGuidText(&kSample, text), 38);
    EXPECT_EQ(text, "{01234567-89AB-CDEF-FEDC-BA9876543210}");
    Guid back;
    EXPECT_EQ(ParseGuidText(text, &back), S_OK);
    EXPECT_TRUE(GuidEqual(&back, &kSample));
    Guid lower;
    EXPECT_EQ(ParseGuidText("{01234567-89ab-cdef-fedc-ba9876543210}", &lower), S_OK);
    EXPECT_EQ(lower, kSample);
}

TEST(GuidText, RejectsBadBraces) {
    Guid g = kSample;
    // The two failures differ in what they leave behind: a missing opening brace is noticed before
    // the output is touched, a wrong closing one after it has been cleared.
    EXPECT_EQ(ParseGuidText("01234567-89AB-CDEF-FEDC-BA9876543210}", &g), E_FAIL);
    EXPECT_EQ(g, kSample) << "no opening brace leaves the guid alone";
    EXPECT_EQ(ParseGuidText("{01234567-89AB-CDEF-FEDC-BA9876543210)", &g), E_FAIL);
    EXPECT_TRUE(g.isNull()) << "a wrong closing character zeroes it";
    EXPECT_EQ(ParseGuidText("", &g), E_FAIL);
    EXPECT_EQ(ParseGuidText("{0123}", &g), E_FAIL);
}

TEST(FrameCodec, SplitsFramesAcrossFeeds) {
    // Feeding one byte at a time cuts both the length prefixes and the payloads at every possible
    // place.
    std::string stream = encodeFrame("abc") + encodeFrame(std::string(1000, 'x'));
    FrameDecoder d;
    std::vector<std::string> out;
    for (char c : stream) {
        d.feed(&c, 1);
        auto r = d.next();
        ASSERT_TRUE(r.ok());
        // An ok result without a value means that more bytes are needed, which is not an error.
        if (r->has_value()) out.push_back(**r);
    }
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "abc");
    EXPECT_EQ(out[1].size(), 1000u);
    EXPECT_EQ(d.buffered(), 0u);
}

TEST(FrameCodec, RefusesEmptyAndOversizedFrames) {
    // Zero, one past the limit and the largest 32-bit value; a sum of the last with the prefix
    // size would wrap in 32 bits.
    for (uint32_t n : {0u, kMaxFramePayload + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(n);
        char head[4];
        for (int i = 0; i < 4; ++i) head[i] = static_cast<char>(n >> (8 * i));
        FrameDecoder d;
        d.feed(head, 4);
        EXPECT_FALSE(d.next().ok());
        // This frame is well formed, one byte long, yet must not revive the decoder: after a bad
        // length there is no telling where the next frame starts.
        d.feed("\x01\0\0\0x", 5);
        EXPECT_FALSE(d.next().ok()) << "a failed stream stays failed";
    }
    FrameDecoder d;
    // The limit itself is still allowed, so the check must be "greater than", not "at least".
    std::string max = encodeFrame(std::string(kMaxFramePayload, 'y'));
    d.feed(max.data(), max.size());
    auto r = d.next();
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->has_value());
}

TEST(LinkFrame, RoundTripsAndRejectsMalformed) {
    // The zero byte inside the text shows that its length is carried by the frame and not found by
    // a terminator.
    LinkFrame data{LINK_DATA, {}, {}, 2, 1, std::string("hi\0there", 8)};
    auto back = parseLink(encodeLink(data));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->id, 2u);
    EXPECT_EQ(back->to, 1u);
    EXPECT_EQ(back->text, data.text);

    // Data frames are a kind byte, a four-byte sender and a four-byte receiver, then the text.
    // Explicit lengths keep the zero bytes, which would otherwise end the literal early.
    const std::string bad[] = {
        std::string(""),                               // nothing
        std::string("\x09", 1),                        // unknown kind
        std::string("\x01\x00\x01", 3),                // join without guids
        std::string("\x06\x02\0\0\0", 5),              // data without receiver
        std::string("\x06\0\0\0\0\x01\0\0\0", 9),      // data from player 0
        std::string("\x04\x02\0\0\0bad\nname", 12),     // control character in a name
        std::string("\x04\x02\0\0\0", 5) + std::string(50, 'n'), // name too long
        std::string("\x07\x00", 2),                    // ping with a tail
    };
    for (const std::string& b : bad) {
        SCOPED_TRACE(testing::PrintToString(b));
        EXPECT_FALSE(parseLink(b).ok());
    }
}

TEST(LinkFrame, SessionAnnouncementsAreChecked) {
    SessionInfo info{kApplicationGuid, kSample, "Bfriday", 4242, 2, {"Ala"}, {}};
    auto back = parseAnnounce(encodeAnnounce(info));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->name, "Bfriday");
    EXPECT_EQ(back->tcpPort, 4242);
    EXPECT_EQ(back->players, std::vector<std::string>{"Ala"});
    std::string good = encodeAnnounce(info);
    // Cutting at every length, the empty text included, shows that each field is checked against
    // the end before it is read.
    for (size_t cut = 0; cut < good.size(); ++cut) EXPECT_FALSE(parseAnnounce(good.substr(0, cut)).ok()) << cut;
    EXPECT_FALSE(parseAnnounce(good + "x").ok());
    std::string tooMany = good;
    // Byte 38 holds the player limit, which is 2 in the good announcement.
    tooMany[4 + 32 + 2] = 0; // room for no players, yet one is listed
    EXPECT_FALSE(parseAnnounce(tooMany).ok());
    auto app = parseSearch(encodeSearch(kApplicationGuid));
    ASSERT_TRUE(app.ok());
    EXPECT_EQ(*app, kApplicationGuid);
    EXPECT_FALSE(parseSearch("PM2S").ok());
}

// A hand-made host's answer to every session search: the given session.
bool answerSearches(QUdpSocket& responder, const SessionInfo& info) {
    // The port is bound as shared, since a session in the same process may use the search port as
    // well.
    if (!responder.bind(QHostAddress(QHostAddress::AnyIPv4), playOptions().searchPort,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    // `info` is captured by copy because callers pass a temporary; `responder` is captured by
    // reference and, as the context object, ends the connection when it is destroyed.
    QObject::connect(&responder, &QUdpSocket::readyRead, &responder, [&responder, info] {
        while (responder.hasPendingDatagrams()) {
            QNetworkDatagram d = responder.receiveDatagram();
            std::string a = encodeAnnounce(info);
            responder.writeDatagram(a.data(), qint64(a.size()), d.senderAddress(), quint16(d.senderPort()));
        }
    });
    return true;
}

// Two session ends in one process on the loopback interface, with short waits.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved first, since the lines below change options that the whole process shares. The
        // silence limit is eight times the keep-alive interval, so a healthy peer is not dropped
        // over one late ping.
        saved_ = playOptions();
        playOptions().searchPort = pm::testing::FreeUdpPort();
        playOptions().searchTargets = {QHostAddress(QHostAddress::LocalHost)};
        playOptions().listenAddress = QHostAddress(QHostAddress::LocalHost);
        playOptions().defaultSearchMs = 150;
        playOptions().joinTimeoutMs = 1000;
        playOptions().keepAliveMs = 50;
        playOptions().silenceMs = 400;
    }
    // Also undoes changes a test makes for itself, such as a shorter admission time.
    void TearDown() override { playOptions() = saved_; }

    // Hosts a session with a player, finds it and joins it with a second player.
    void connectPair(PlaySession& host, PlaySession& guest) {
        // The order matters: the host's player must exist before the search, as its name is
        // expected in the announcement. A failed ASSERT here leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(host.host("Wtest"), S_OK);
        DPID h = 0, g = 0;
        ASSERT_EQ(host.createPlayer("Host", &h), S_OK);
        std::vector<SessionInfo> found;
        pm::testing::SearchUntilFound(guest, found);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].name, "Wtest");
        EXPECT_EQ(found[0].players, std::vector<std::string>{"Host"});
        ASSERT_EQ(guest.join(found[0].instance), S_OK);
        ASSERT_EQ(guest.createPlayer("Guest", &g), S_OK);
        // The guest's player reaches the host over the socket, so it has to be waited for; the
        // guest already knows the host's player from joining.
        ASSERT_TRUE(waitUntil([&] { return host.remotePlayer() == g; }, 1000));
        ASSERT_EQ(guest.remotePlayer(), h);
    }

    static std::vector<QueuedMessage> drain(PlaySession& s) {
        std::vector<QueuedMessage> out;
        // Stops at the first result other than S_OK. A message over 40000 bytes would also stop it
        // and stay queued, so tests must send less than that.
        for (;;) {
            char buffer[40000];
            // Set again on each turn because receive replaces it with the message's length.
            uint32_t size = sizeof buffer;
            QueuedMessage m;
            if (s.receive(&m.from, &m.to, buffer, &size) != S_OK) return out;
            m.data.assign(buffer, size);
            out.push_back(m);
        }
    }
    // Reads the first four bytes as a little-endian number; an empty message gives 0 and a shorter
    // one a partial value.
    static uint32_t systemType(const QueuedMessage& m) {
        uint32_t t = 0;
        for (int i = 0; i < 4 && i < int(m.data.size()); ++i) t |= uint32_t(uint8_t(m.data[i])) << (8 * i);
        return t;
    }

    PlayOptions saved_;
};

TEST_F(Loopback, HostJoinAndGuaranteedMessagesBothWays) {
    PlaySession host(kApplicationGuid), guest(kApplicationGuid);
    connectPair(host, guest);
    auto hostSys = drain(host);
    ASSERT_EQ(hostSys.size(), 2u);
    EXPECT_EQ(systemType(hostSys[0]), DPSYS_HOST);
    EXPECT_EQ(systemType(hostSys[1]), DPSYS_CREATEPLAYERORGROUP) << "the player already there hears of the joiner";
    EXPECT_TRUE(drain(guest).empty()) << "the joiner is not told of the players already there";

    // Long enough that it may arrive in several reads, so the host has to put it together before
    // "two" can follow in order.
    std::string big(20109, '\x7F');
    // Receiver 0 names no one in particular, and the host's player still gets the message.
    ASSERT_EQ(guest.send(guest.localPlayer(), 0, big), S_OK);
    ASSERT_EQ(guest.send(guest.localPlayer(), host.localPlayer(), "two"), S_OK);
    ASSERT_EQ(host.send(host.localPlayer(), guest.localPlayer(), std::string("\0", 1)), S_OK);
    ASSERT_TRUE(waitUntil([&] { return host.remotePlayer() && guest.remotePlayer(); }, 100));
    std::vector<QueuedMessage> atHost, atGuest;
    // Draining empties the queues, so the messages are gathered across polls. The result is not
    // checked here; the counts asserted below say more when the wait runs out.
    waitUntil([&] {
        for (auto& m : drain(host)) atHost.push_back(m);
        for (auto& m : drain(guest)) atGuest.push_back(m);
        return atHost.size() == 2 && atGuest.size() == 1;
    }, 1000);
    ASSERT_EQ(atHost.size(), 2u);
    EXPECT_EQ(atHost[0].data, big);
    EXPECT_EQ(atHost[0].from, guest.localPlayer());
    EXPECT_EQ(atHost[1].data, "two");
    ASSERT_EQ(atGuest.size(), 1u);
    EXPECT_EQ(atGuest[0].data, std::string("\0", 1));

    EXPECT_NE(guest.send(host.localPlayer(), 0, "x"), S_OK) << "only the local player sends";
    // The text alone fills the largest frame, so the nine bytes of kind, sender and receiver push
    // it over the limit.
    EXPECT_NE(guest.send(guest.localPlayer(), 0, std::string(kMaxFramePayload, 'z')), S_OK);
}

TEST_F(Loopback, ReceiveReportsTheSizeNeeded) {
    PlaySession host(kApplicationGuid), guest(kApplicationGuid);
    connectPair(host, guest);
    drain(host);
    ASSERT_EQ(guest.send(guest.localPlayer(), 0, "hello"), S_OK);
    uint32_t size = 2;
    DPID from = 0, to = 0;
    char small[2];
    // A buffer that is too small must leave the message queued and put the needed length in
    // `size`. The poll may repeat while the queue is empty, and the second receive then passes the
    // 5 it was given.
    ASSERT_TRUE(waitUntil([&] { return host.receive(&from, &to, small, &size) == DPERR_BUFFERTOOSMALL; }, 1000));
    EXPECT_EQ(size, 5u);
    char buffer[5];
    EXPECT_EQ(host.receive(&from, &to, buffer, &size), S_OK);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(host.receive(&from, &to, buffer, &size), DPERR_NOMESSAGES);
}

TEST_F(Loopback, AThirdPlayerIsTurnedAway) {
    PlaySession host(kApplicationGuid), guest(kApplicationGuid), third(kApplicationGuid);
    connectPair(host, guest);
    std::vector<SessionInfo> found;
    third.search(0, found);
    // A full session still answers searches and lists both players; it is the join that refuses
    // the newcomer.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].players.size(), 2u);
    EXPECT_EQ(third.join(found[0].instance), DPERR_ACCESSDENIED);
    EXPECT_FALSE(third.isOpen());
    // The refusal must not disturb the pair already connected.
    EXPECT_EQ(host.remotePlayer(), guest.localPlayer());
}

TEST_F(Loopback, OtherApplicationsDoNotSeeTheSession) {
    PlaySession host(kApplicationGuid);
    ASSERT_EQ(host.host("Bx"), S_OK);
    PlaySession other(kSample);
    std::vector<SessionInfo> found;
    // The host does get this search, but it asks for another application's id, so the session must
    // not turn up.
    other.search(0, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Loopback, LeavingAndLosingTheSession) {
    {
        PlaySession host(kApplicationGuid), guest(kApplicationGuid);
        connectPair(host, guest);
        drain(host);
        guest.close();
        std::vector<QueuedMessage> got;
        // Each poll replaces `got`, so the wait ends with the first batch that holds anything.
        ASSERT_TRUE(waitUntil([&] { got = drain(host); return !got.empty(); }, 1000));
        EXPECT_EQ(systemType(got[0]), DPSYS_DESTROYPLAYERORGROUP);
        EXPECT_TRUE(host.isOpen()) << "the host's session outlives its guest";
    }
    {
        PlaySession host(kApplicationGuid), guest(kApplicationGuid);
        connectPair(host, guest);
        // The host closes its session: the guest sees its player leave.
        host.close();
        std::vector<QueuedMessage> got;
        waitUntil([&] {
            for (auto& m : drain(guest)) got.push_back(m);
            return got.size() >= 1;
        }, 1000);
        ASSERT_GE(got.size(), 1u);
        // A proper goodbye reads as a player leaving; DPSYS_SESSIONLOST is kept for a host that
        // vanishes or falls silent, as a later test expects.
        EXPECT_EQ(systemType(got[0]), DPSYS_DESTROYPLAYERORGROUP) << "a host that said bye only left";
    }
}

TEST_F(Loopback, ASilentOrGarblingPeerIsDropped) {
    PlaySession host(kApplicationGuid);
    ASSERT_EQ(host.host("Wq"), S_OK);
    for (bool garble : {false, true}) {
        SCOPED_TRACE(garble);
        QTcpSocket raw;
        raw.connectToHost(QHostAddress(QHostAddress::LocalHost), host.tcpPort());
        ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::ConnectedState; }, 1000));
        // As a little-endian length this is 0x7FFFFFFF, more than a frame may claim. The silent
        // case sends nothing and relies on the host's time limits.
        if (garble) raw.write("\xFF\xFF\xFF\x7F", 4);
        EXPECT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::UnconnectedState; }, 2000));
    }
    EXPECT_TRUE(host.isOpen());
}

// A connection that keeps talking, often enough never to fall silent, but
// never joins with a player: it holds the session's one free place only for
// the admission time, then a real joiner gets in.
TEST_F(Loopback, AConnectionThatNeverJoinsIsDroppedWhateverItSends) {
    // Longer than the 400 ms silence limit, while the drip below writes every 100 ms, so a drop
    // near 700 ms can only come from the admission limit.
    playOptions().admitMs = 700;
    PlaySession host(kApplicationGuid);
    ASSERT_EQ(host.host("Wq"), S_OK);
    DPID h = 0;
    ASSERT_EQ(host.createPlayer("Host", &h), S_OK);
    struct Trickle {
        const char* name;
        bool joins;      // opens with a join frame, else with a frame that never ends
        std::string each; // written every 100 ms
    };
    const Trickle trickles[] = {
        {"one byte at a time", false, "x"},
        {"joined, then pings with no player", true, encodeFrame(encodeLink({LINK_PING, {}, {}, 0, 0, {}}))},
    };
    for (const Trickle& t : trickles) {
        SCOPED_TRACE(t.name);
        std::vector<SessionInfo> found;
        PlaySession guest(kApplicationGuid);
        pm::testing::SearchUntilFound(guest, found);
        ASSERT_EQ(found.size(), 1u);
        QTcpSocket raw;
        raw.connectToHost(QHostAddress(QHostAddress::LocalHost), host.tcpPort());
        ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::ConnectedState; }, 1000));
        QElapsedTimer since;
        since.start();
        // The other opening announces a frame of 0x64 = 100 bytes; at one byte every 100 ms it
        // would need ten seconds to complete, far past the limit.
        const std::string opening = t.joins ? encodeFrame(encodeLink({LINK_JOIN, kApplicationGuid,
                                                                     found[0].instance, 0, 0, {}}))
                                            : std::string("\x64\0\0\0", 4);
        raw.write(opening.data(), qint64(opening.size()));
        // Declared after `raw`, so it is destroyed first and cannot fire into a dead socket.
        QTimer drip;
        QObject::connect(&drip, &QTimer::timeout, &raw, [&] { raw.write(t.each.data(), qint64(t.each.size())); });
        drip.start(100);
        EXPECT_EQ(guest.join(found[0].instance), DPERR_ACCESSDENIED) << "the place is taken meanwhile";
        ASSERT_TRUE(waitUntil([&] { return raw.state() == QAbstractSocket::UnconnectedState; }, 3000));
        // The clock starts a little after the host accepted the connection, hence 600 and not 700.
        EXPECT_GE(since.elapsed(), 600) << "dropped by the admission time, not sooner";
        EXPECT_LT(since.elapsed(), 1500) << "however often it writes";
        drip.stop();
        pm::testing::SearchUntilFound(guest, found);
        ASSERT_EQ(guest.join(found[0].instance), S_OK) << "the place opens again at once";
        DPID g = 0;
        ASSERT_EQ(guest.createPlayer("Guest", &g), S_OK);
        ASSERT_TRUE(waitUntil([&] { return host.remotePlayer() == g; }, 1000));
        // The player that joined in time stays past the admission time.
        waitUntil([] { return false; }, 900);
        // The 900 ms just waited exceed the 700 ms limit, so a limit that kept running after the
        // player was created would have dropped the guest.
        EXPECT_EQ(host.remotePlayer(), g);
        guest.close();
        // The next round needs the free place again, so the host must have noticed the guest
        // leaving.
        ASSERT_TRUE(waitUntil([&] { return host.remotePlayer() == 0; }, 1000));
    }
}

// A hand-made host that answers the search and the join, then either falls
// silent or drops the connection without a bye.
TEST_F(Loopback, GuestLosesASilentOrVanishedHost) {
    for (bool vanish : {false, true}) {
        SCOPED_TRACE(vanish);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        QUdpSocket responder;
        ASSERT_TRUE(answerSearches(responder, {kApplicationGuid, kSample, "Wfake", server.serverPort(), 2, {"Host"}, {}}));
        // Filled in by the lambda when the guest connects and read later by the test, so both
        // capture it by reference.
        QTcpSocket* raw = nullptr;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            raw = server.nextPendingConnection();
            QObject::connect(raw, &QTcpSocket::readyRead, raw, [&] {
                raw->readAll();
                // Both frames go out in one write, so the guest has to split them; it learns of
                // player 1 along with the acceptance.
                std::string reply = encodeFrame(encodeLink({LINK_JOIN_OK, {}, {}, 0, 0, {}})) +
                                    encodeFrame(encodeLink({LINK_PLAYER_ADD, {}, {}, 1, 0, "Host"}));
                raw->write(reply.data(), qint64(reply.size()));
                // Drops the signal connections, not the socket: whatever the guest sends next is
                // ignored, and the host seems to have fallen silent.
                raw->disconnect();
            });
        });
        PlaySession guest(kApplicationGuid);
        std::vector<SessionInfo> found;
        guest.search(0, found);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(guest.join(kSample), S_OK);
        DPID g = 0;
        ASSERT_EQ(guest.createPlayer("Guest", &g), S_OK);
        // Closes the connection at once without a bye frame; otherwise the guest has to find out
        // through its silence limit.
        if (vanish) raw->abort();
        std::vector<QueuedMessage> got;
        EXPECT_TRUE(waitUntil([&] {
            for (auto& m : drain(guest)) got.push_back(m);
            // Searches everything gathered so far, as other system messages may come before the
            // loss.
            for (auto& m : got)
                if (systemType(m) == DPSYS_SESSIONLOST) return true;
            return false;
        }, 3000));
    }
}

TEST_F(Loopback, APeerThatOverfillsTheQueueIsDroppedWithWhatItSent) {
    PlaySession host(kApplicationGuid), guest(kApplicationGuid);
    connectPair(host, guest);
    drain(host);
    // The host does not receive for a while, as behind an open box.
    for (size_t i = 0; i <= kMaxQueuedMessages; ++i) ASSERT_EQ(guest.send(guest.localPlayer(), 0, "flood"), S_OK);
    // One message more than the queue may hold was sent. The wait lets the host read its socket
    // while nothing takes messages out, so the queue overflows.
    ASSERT_TRUE(waitUntil([&] { return host.remotePlayer() == 0; }, 3000));
    // The flood must be thrown away along with its sender, which leaves room for at most the
    // notice of its leaving.
    EXPECT_LE(host.queuedCount(), 1u);
    auto left = drain(host);
    ASSERT_EQ(left.size(), 1u) << "only the news that the player left";
    EXPECT_EQ(systemType(left[0]), DPSYS_DESTROYPLAYERORGROUP);
    EXPECT_TRUE(host.isOpen());
}

// A join that waits for a host that never answers; meanwhile the window
// that waits lets the user cancel, which releases the object.
TEST_F(Loopback, ReleasingTheObjectDuringAJoinEndsTheJoin) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    QUdpSocket responder;
    ASSERT_TRUE(answerSearches(responder, {kApplicationGuid, kSample, "Wmute", server.serverPort(), 2, {"Host"}, {}}));
    // The application id is set before the object is created, so the search asks for the id the
    // hand-made host announces.
    SetNetApplicationGuid();
    ASSERT_EQ(NetCreate(&kTcpIpProvider), S_OK);
    int sessions = 0;
    // The enumeration comes before the join, so that the object knows where the session kSample is
    // found.
    NetEnumSessions(0, [&](const SessionInfo&) { ++sessions; });
    ASSERT_EQ(sessions, 1);
    bool waited = false;
    int32_t received = S_OK;
    // Fires at 100 ms from within the event handling of NetJoinSession, well before the 1000 ms
    // join limit, and so releases the object while its own join is still on the stack.
    QTimer::singleShot(100, [&] {
        waited = NetSessionObject() && NetSessionObject()->inWait();
        DPID from = 0, to = 0;
        uint32_t size = 0;
        received = NetReceive(&from, &to, DPRECEIVE_ALL, nullptr, &size);
        NetRelease();
    });
    // The join must come back with an error rather than go on with the released object; the checks
    // below read what the timer saw meanwhile.
    EXPECT_NE(NetJoinSession(&kSample), S_OK);
    EXPECT_TRUE(waited);
    EXPECT_EQ(received, DPERR_NOMESSAGES) << "nothing is handled inside the wait";
    EXPECT_EQ(NetIsCreated(), 0);
    ASSERT_EQ(NetCreate(&kTcpIpProvider), S_OK) << "and the next object is made afresh";
    // The layer's object is global, so it is taken down here and not left for later tests.
    NetShutdown();
}

TEST(NetLayer, EveryCallFailsWithoutAnObject) {
    // Clears whatever an earlier test may have left, so the failures below come from having no
    // object.
    NetShutdown();
    ASSERT_EQ(NetIsCreated(), 0);
    DPID id = 0, from = 0, to = 0;
    uint32_t size = 0;
    EXPECT_EQ(NetHostSession("W"), E_FAIL);
    EXPECT_EQ(NetJoinSession(&kSample), E_FAIL);
    EXPECT_EQ(NetCreatePlayer(&id, "x"), E_FAIL);
    EXPECT_EQ(NetSend(1, 0, DPSEND_GUARANTEED, "x", 1), E_FAIL);
    EXPECT_EQ(NetReceive(&from, &to, DPRECEIVE_ALL, nullptr, &size), E_FAIL);
    EXPECT_EQ(NetClose(), E_FAIL);
    EXPECT_EQ(NetRelease(), E_FAIL);
    SetNetApplicationGuid();
    // A refused provider must not leave a half-made object; the creation that follows starts from
    // nothing.
    EXPECT_EQ(NetCreate(&kSample), E_FAIL) << "unknown provider";
    ASSERT_EQ(NetCreate(&kTcpIpProvider), S_OK);
    EXPECT_EQ(NetIsCreated(), 1);
    NetShutdown(); // no player created: still closes and releases
    EXPECT_EQ(NetIsCreated(), 0);
    EXPECT_EQ(NetSend(1, 0, DPSEND_GUARANTEED, "x", 1), E_FAIL);
}

} // namespace
