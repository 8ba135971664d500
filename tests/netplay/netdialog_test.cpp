/*
 * Drives the network window through its widgets and handlers while a second session end in the
 * same process plays the peer. The tests either change the window and decode what the peer gets,
 * or let the peer send and then inspect the window. Message boxes and sounds are read back from
 * host.log, and file choices are scripted in host.dialogs. Sending a file waits for replies inside
 * OnSendFile, so those tests start a timer beforehand that answers from the event loop.
 */
#include "netfixture.h"

#include "netplay/netdialog.h"
#include "netplay/netwindow.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class NetDialogTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        CPartie& g = open(3);
        g.playerType[1] = PT_NETWORK;
        connectPeer(3);
        // Takes the greeting off the peer's queue, so that the message counts in the tests start
        // from zero.
        auto hello = peerReceives(1);
        ASSERT_EQ(hello.size(), 1u);
        ASSERT_EQ(hello[0].type, NETMSG_HELLO);
        SetPeerPlayer("Piotr", 5, peer->localPlayer());
        // Counts placement writes in place of the real hook. The lambda holds this fixture, so
        // TearDown must reset the hooks before the fixture goes away.
        netDialogHooks().writePlacement = [this](const pm::ui::WindowPlacement&) { ++placementsWritten; };
    }
    void TearDown() override {
        if (CNetDialog* w = CNetDialog::instance()) w->DestroyWindow();
        // Objects given to deleteLater wait for an event loop to delete them; this does it at
        // once, before the hooks and the session are taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        netDialogHooks() = {};
        NetTest::TearDown();
    }
    int placementsWritten = 0;
};

TEST_F(NetDialogTest, EveryChangeOfTheInputSendsTheWholeText) {
    CNetDialog* w = CNetDialog::Create(nullptr);
    w->input()->setPlainText(QStringLiteral("ab"));
    // setPlainText leaves the cursor at the start, where the insert would give "cab". Moving it
    // changes no text and so sends nothing: three edits make three messages, the last one empty.
    w->input()->moveCursor(QTextCursor::End);
    w->input()->insertPlainText(QStringLiteral("c"));
    w->input()->clear();
    auto got = peerReceives(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "ab");
    EXPECT_EQ(got[1].text, "abc");
    EXPECT_EQ(got[2].text, "");
    for (const NetMessage& m : got) EXPECT_EQ(m.type, NETMSG_CHAT);
}

TEST_F(NetDialogTest, AReceivedChatOpensTheWindow) {
    ASSERT_EQ(CNetDialog::instance(), nullptr);
    NetMessage chat;
    chat.type = NETMSG_CHAT;
    chat.text = "cześć";
    peerSends(chat);
    ASSERT_TRUE(receiveUntil([] { return CNetDialog::instance() != nullptr; }));
    EXPECT_EQ(CNetDialog::instance()->peerText()->toPlainText(), QStringLiteral("cześć"));
    auto* title = CNetDialog::instance()->findChild<QLabel*>(QStringLiteral("1096"));
    EXPECT_EQ(title->text(), QStringLiteral("Net : Piotr"));
    // The title contains the peer's chosen name, which must show literally and not be read as
    // markup.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
}

TEST_F(NetDialogTest, WaveNamesAreListedOnceAndSentOnlyToAPeer) {
    fs::path root = fs::temp_directory_path() / ("pm-dlgwav-" + std::to_string(::getpid()));
    // gong.wav exists under both roots in different case and is listed once, with the install
    // root's spelling. note.txt is left out, and sorting puts gong.wav in row 1, which is selected
    // below.
    for (const char* f : {"a/wav/gong.wav", "a/wav/bell.wav", "b/wav/GONG.WAV", "b/wav/horn.wav", "b/wav/note.txt"}) {
        fs::create_directories((root / f).parent_path());
        std::ofstream(root / f) << "RIFF";
    }
    pm::DataRoots saved = pm::dataRoots();
    pm::dataRoots().install = (root / "a").string();
    pm::dataRoots().start = (root / "b").string();
    CNetDialog* w = CNetDialog::Create(nullptr);
    QStringList names;
    for (int i = 0; i < w->sounds()->count(); ++i) names << w->sounds()->item(i)->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("bell.wav"), QStringLiteral("gong.wav"), QStringLiteral("horn.wav")}));

    w->OnSendSound(); // no selection
    w->sounds()->setCurrentRow(1);
    // Of the three OnSendSound calls, the first lacks a selection and the second a connected peer,
    // so one message is expected.
    g_games[3]->peerConnected = 0;
    w->OnSendSound();
    g_games[3]->peerConnected = 1;
    w->OnSendSound();
    auto got = peerReceives(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, NETMSG_SOUND);
    EXPECT_EQ(got[0].text, "gong.wav");
    pm::dataRoots() = saved;
    fs::remove_all(root);
}

TEST_F(NetDialogTest, TransferTimesAndClosing) {
    CNetDialog* w = CNetDialog::Create(nullptr);
    // Elapsed time is 66000 - 1000 = 65000 ms, or 00:01:05. At 25 percent the estimated total is
    // 65 * 100 / 25 = 260 s, or 00:04:20. At 0 percent no estimate is possible and the total shows
    // as zero.
    netState().transferStart = 1000;
    netState().lastChunk = 66000;
    w->ShowTransferTime(25);
    EXPECT_EQ(w->times()->text(), QStringLiteral("00:01:05 / 00:04:20"));
    w->ShowTransferTime(0);
    EXPECT_EQ(w->times()->text(), QStringLiteral("00:01:05 / 00:00:00"));
    EXPECT_EQ(FormatTwoDigits(7), "07");
    EXPECT_EQ(FormatTwoDigits(42), "42");
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(CNetDialog::instance(), w) << "Escape only hides the window";
    EXPECT_FALSE(host.log.contains("sound 14"));
    w->show();
    w->close();
    EXPECT_TRUE(host.log.contains("sound 14"));
    // One write for both steps: hiding the window with reject stored no placement, closing it did.
    EXPECT_EQ(placementsWritten, 1);
    EXPECT_EQ(CNetDialog::instance(), nullptr);
}

TEST_F(NetDialogTest, AFileTravelsInAcknowledgedChunks) {
    fs::path file = fs::temp_directory_path() / ("pm-send-" + std::to_string(::getpid()) + ".bin");
    { std::ofstream(file, std::ios::binary) << std::string(45000, 'z'); }
    host.dialogs.fileAnswers = {file.string()};
    CNetDialog* w = CNetDialog::Create(nullptr);
    std::vector<NetMessage> got;
    std::vector<int> progress;
    // The peer accepts the offer and acknowledges each chunk.
    QTimer responder;
    QObject::connect(&responder, &QTimer::timeout, &responder, [&] {
        char buffer[40000];
        DPID from = 0, to = 0;
        uint32_t size = sizeof buffer;
        while (peer->receive(&from, &to, buffer, &size) == S_OK) {
            auto m = DecodeNetMessage(std::string(buffer, size));
            // receive puts the message length into size, so the full capacity must be restored
            // before the next call, also when the message is skipped.
            size = sizeof buffer;
            if (!m) continue;
            got.push_back(*m);
            NetMessage answer;
            answer.type = m->type == NETMSG_FILE_OFFER ? NETMSG_FILE_ACCEPT : NETMSG_FILE_ACK;
            peerSends(answer);
        }
    });
    QObject::connect(w->progress(), &QProgressBar::valueChanged, w, [&](int v) { progress.push_back(v); });
    responder.start(1);
    // valueChanged fires only on a change, so starting from 0 makes 44 the first value recorded.
    EXPECT_EQ(w->progress()->value(), 0);
    w->OnSendFile();
    pm::play::waitUntil([&] { return got.size() >= 4; }, 1000);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, NETMSG_FILE_OFFER);
    EXPECT_EQ(got[0].number, 45000);
    EXPECT_EQ(got[0].text, file.filename().string()) << "the folders stay on this machine";
    EXPECT_EQ(got[1].type, NETMSG_FILE_FIRST);
    EXPECT_EQ(got[1].data.size(), 20000u);
    EXPECT_EQ(got[2].type, NETMSG_FILE_NEXT);
    // piece is the percentage already sent before this chunk: 20000 of 45000 bytes is 44, 40000 is
    // 88, both rounded down. The last 5000 bytes follow, and the bar then returns to 0 without
    // showing 100.
    EXPECT_EQ(got[2].piece, 44);
    EXPECT_EQ(got[3].piece, 88);
    EXPECT_EQ(got[3].data.size(), 5000u);
    EXPECT_EQ(progress, (std::vector<int>{44, 88, 0}));
    EXPECT_TRUE(w->sendFileButton()->isEnabled());
    fs::remove(file);
}

TEST_F(NetDialogTest, ARefusalAndASilentPeer) {
    fs::path file = fs::temp_directory_path() / ("pm-refused-" + std::to_string(::getpid()) + ".bin");
    { std::ofstream(file, std::ios::binary) << "abc"; }
    CNetDialog* w = CNetDialog::Create(nullptr);
    host.dialogs.fileAnswers = {file.string()};
    QTimer responder;
    QObject::connect(&responder, &QTimer::timeout, &responder, [&] {
        char buffer[2000];
        DPID from = 0, to = 0;
        uint32_t size = sizeof buffer;
        while (peer->receive(&from, &to, buffer, &size) == S_OK) {
            size = sizeof buffer;
            NetMessage no;
            no.type = NETMSG_FILE_REFUSE;
            peerSends(no);
        }
    });
    responder.start(1);
    w->OnSendFile();
    EXPECT_TRUE(host.log.contains("message Pellomar II: Piotr doesn't want to receive the file " + file.filename().string()));
    // With the responder stopped, the second offer stays unanswered in the peer's queue.
    responder.stop();

    // Nobody answers: the wait ends on its own with the failure box.
    pm::FakeTicks ticks;
    host.dialogs.fileAnswers = {file.string()};
    QTimer clock;
    // Each firing moves the fake clock on by ten seconds, so the timeout passes in a few real
    // milliseconds.
    QObject::connect(&clock, &QTimer::timeout, &clock, [&] { ticks.advance(10000); });
    clock.start(1);
    w->OnSendFile();
    EXPECT_TRUE(host.log.contains("message Pellomar II: Data transmission failed."));
    auto got = peerReceives(2);
    ASSERT_FALSE(got.empty());
    // The sender tells the peer that it gave up, so the abort comes after the unanswered offer.
    EXPECT_EQ(got.back().type, NETMSG_FILE_ABORT);
    EXPECT_TRUE(w->sendFileButton()->isEnabled());
    fs::remove(file);
}

// The field takes 102 bytes. A long name loses the end of its stem and keeps its extension: 98
// letters plus ".pgn" make 102. For the Polish name, 101 bytes plus a two-byte letter would be
// 103, so the cut falls back to 101.
TEST(OfferedFileName, OnlyTheLastComponentFittedToItsField) {
    const std::string longStem(150, 'a');
    const std::string polish = std::string(101, 'b') + "\xC5\x82\xC5\x82"; // 101 + two 2-byte letters
    struct Case {
        std::string path, name;
    } cases[] = {
        {"/home/ola/partie/finał.pgn", "finał.pgn"},
        {"partia.pgn", "partia.pgn"},
        {"/home/ola/" + longStem + ".pgn", std::string(98, 'a') + ".pgn"},
        {"/tmp/" + longStem, std::string(102, 'a')},
        {"/tmp/" + polish, std::string(101, 'b')}, // a letter is not cut in half
        {"/tmp/dir/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OfferedFileName(c.path), c.name);
    }
}

} // namespace
