// Two copies of the game program, each a process with a home of its own,
// play one network game over loopback: the players dialog and the wizard
// connect them, then moves with the clocks, chat, a sound, a file and the
// commands that move through the game keep both boards on one position.
#ifdef PM_NETPEER

#include "tests/support/netsearch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Program {
public:
    Program(const std::string& name, uint16_t searchPort) : name_(name) {
        home = fs::path(dir_.path().toStdString());
        // The 3D views need a display with OpenGL; these programs run without one.
        fs::create_directories(home / ".config/pellomar2");
        std::ofstream(home / ".config/pellomar2/pm200def.env") << "[Design]\r\nEnable 3D=0\r\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / ".config").string()));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home / ".local/share").string()));
        env.insert(QStringLiteral("PM_SEARCH_PORT"), QString::number(searchPort));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(PM_NETPEER), {QStringLiteral("--no-splash")});
        ready = process_.waitForStarted(10000) && readLine(60000) == "ready";
    }
    ~Program() {
        if (process_.state() == QProcess::Running) {
            ask("quit", 10000);
            if (!process_.waitForFinished(10000)) process_.kill();
        }
        process_.waitForFinished(2000);
    }

    std::string ask(const std::string& command, int timeoutMs = 60000) {
        process_.write((command + "\n").c_str());
        process_.waitForBytesWritten(1000);
        return readLine(timeoutMs);
    }
    // The value of one field of the state line.
    std::string field(const std::string& key) {
        std::istringstream in(ask("state"));
        for (std::string word; in >> word;)
            if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
        return {};
    }
    int number(const std::string& key) { return std::atoi(field(key).c_str()); }
    std::string fen() { return field("fen"); }
    // Asks until the answer holds, or the time is up.
    bool until(const std::function<bool()>& done, int timeoutMs = 20000) {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (done()) return true;
            QThread::msleep(50);
        }
        return done();
    }

    fs::path home;
    bool ready = false;

private:
    std::string readLine(int timeoutMs) {
        for (int waited = 0; !process_.canReadLine(); waited += 100) {
            if (waited >= timeoutMs || process_.state() != QProcess::Running) return "(" + name_ + " gave no answer)";
            process_.waitForReadyRead(100);
        }
        return process_.readLine().trimmed().toStdString();
    }

    std::string name_;
    QTemporaryDir dir_;
    QProcess process_;
};

// Every file below the home, apart from the settings the program keeps.
std::map<std::string, uintmax_t> files(const fs::path& home) {
    std::map<std::string, uintmax_t> out;
    for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.is_regular_file() && e.path().string().find("/.config/") == std::string::npos)
            out[fs::relative(e.path(), home).string()] = e.file_size();
    return out;
}

constexpr int kTakeBack = 40054, kTakeBackN = 40055, kReplay = 40051, kGoToMove = 40277, kNewGame = 40002,
              kSwapSides = 40050;

TEST(TwoPrograms, PlayOneNetworkGameOverLoopback) {
    const uint16_t port = pm::testing::FreeUdpPort();
    Program host("host", port), guest("guest", port);
    ASSERT_TRUE(host.ready && guest.ready);

    // The host has begun a game at its board, then opens it to the network:
    // it plays White, so Black is its network player; the joiner the other way round.
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6", "d2d3", "d7d6", "e1g1",
                           "e8g8", "b1d2", "a7a6", "c4b3", "c5a7", "h2h3", "h7h6", "f1e1", "f8e8", "a2a4", "b7b5"};
    ASSERT_EQ(host.ask("humans"), "ok");
    // The players dialog is answered from the event loop: both sides are the
    // host's own before the first move, or the engine would answer it.
    ASSERT_TRUE(host.until([&] { return host.field("types") == "11"; }));
    // Each move is made once the one before has been played out.
    for (int ply = 0; ply < 2; ++ply) {
        ASSERT_EQ(host.ask(std::string("move ") + moves[ply]), "ok");
        ASSERT_TRUE(host.until([&] { return host.number("plies") == ply + 1; }));
    }
    ASSERT_EQ(host.ask("network host black Ola"), "ok");
    ASSERT_EQ(guest.ask("network join white Piotr"), "ok") << "the joiner finds the session without Shift";
    ASSERT_TRUE(host.until([&] { return host.number("connected") == 1 && guest.number("connected") == 1; }));
    EXPECT_NE(guest.ask("log").find("session Wieczór"), std::string::npos);
    EXPECT_NE(host.ask("log").find("box Połączono: Piotr"), std::string::npos) << host.ask("log");
    EXPECT_NE(guest.ask("log").find("box Połączono: Ola"), std::string::npos) << guest.ask("log");
    EXPECT_EQ(host.field("types"), "13");
    EXPECT_EQ(guest.field("types"), "31");
    EXPECT_EQ(host.field("names"), "Człowiek|Sieć");
    EXPECT_TRUE(guest.until([&] { return guest.number("plies") == 2; })) << "the host's game reached the joiner";
    ASSERT_EQ(guest.fen(), host.fen());
    EXPECT_EQ(guest.field("names"), "Sieć|Człowiek") << "the names stay the joiner's own";

    // Ten moves each; the one to move may move, the other waits, and both
    // clocks run for the side to move.
    for (int ply = 2; ply < 22; ++ply) {
        SCOPED_TRACE(moves[ply]);
        Program& mover = ply % 2 ? guest : host;
        Program& other = ply % 2 ? host : guest;
        ASSERT_EQ(mover.number("may"), 1);
        ASSERT_EQ(other.number("may"), 0);
        ASSERT_EQ(mover.ask(std::string("move ") + moves[ply]), "ok");
        ASSERT_TRUE(other.until([&] { return other.number("plies") == ply + 1; }));
        EXPECT_EQ(other.fen(), mover.fen());
        const std::string side = std::to_string((ply + 1) % 2);
        EXPECT_EQ(mover.field("clock"), side);
        EXPECT_EQ(other.field("clock"), side);
    }
    for (Program* p : {&host, &guest}) {
        std::string times = p->field("times");
        EXPECT_NE(times.substr(0, times.find('/')), "0");
        EXPECT_NE(times.substr(times.find('/') + 1), "0");
    }

    // Chat both ways, a sound, a file that lands in mbox and nowhere else.
    ASSERT_EQ(host.ask("chat Dzień dobry"), "ok");
    EXPECT_TRUE(guest.until([&] { return guest.ask("peertext") == "ok Dzień dobry"; }));
    ASSERT_EQ(guest.ask("chat Cześć"), "ok");
    EXPECT_TRUE(host.until([&] { return host.ask("peertext") == "ok Cześć"; }));
    ASSERT_EQ(host.ask("sound clic.wav"), "ok");
    EXPECT_TRUE(guest.until([&] { return guest.ask("log").find("/wav/clic.wav") != std::string::npos; }));
    const fs::path sent = host.home / "partia.pgn";
    const std::string content(45000, 'p');
    { std::ofstream(sent, std::ios::binary) << content; }
    const auto before = files(guest.home);
    ASSERT_EQ(host.ask("file " + sent.string()), "ok");
    const fs::path received = guest.home / ".local/share/pellomar2/mbox/partia.pgn";
    EXPECT_TRUE(guest.until([&] { return fs::exists(received) && fs::file_size(received) == content.size(); }));
    auto after = files(guest.home);
    after.erase(fs::relative(received, guest.home).string());
    EXPECT_EQ(after, before) << "the file went to mbox alone";
    EXPECT_NE(guest.ask("log").find("partia.pgn ( 45000"), std::string::npos) << guest.ask("log");

    // Moving through the game on either side keeps one position, and the
    // side to move decides who may move next.
    struct Step {
        Program* side;
        int command, number;
        bool shift;
        int plies;
    };
    const Step steps[] = {
        {&host, kTakeBack, 1, false, 21},  {&guest, kReplay, 1, false, 22}, {&host, kGoToMove, 5, false, 9},
        {&guest, kTakeBackN, 2, false, 7}, {&guest, kNewGame, 1, false, 0}, {&host, kSwapSides, 1, false, 0},
        {&guest, kNewGame, 1, true, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        Program& other = s.side == &host ? guest : host;
        ASSERT_TRUE(s.side->until([&] { return s.side->number("may") == 1; })) << "the command is the mover's";
        ASSERT_EQ(s.side->ask("command " + std::to_string(s.command) + " " + std::to_string(s.number) +
                              (s.shift ? " shift" : "")),
                  "ok");
        // A command taken while the engine analyses is carried out once
        // its search has given way.
        EXPECT_TRUE(s.side->until([&] { return s.side->number("plies") == s.plies; })) << s.side->ask("state");
        EXPECT_TRUE(other.until([&] { return other.fen() == s.side->fen(); }));
        EXPECT_TRUE(other.until([&] { return host.number("may") + guest.number("may") == 1; }))
            << "exactly one side may move: " << host.ask("state") << " / " << guest.ask("state");
    }
    EXPECT_EQ(host.field("types"), "31") << "the sides stay swapped";
    EXPECT_EQ(guest.field("types"), "13");
}

} // namespace

#endif
