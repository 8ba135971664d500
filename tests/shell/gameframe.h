/*
 * Sets up a main frame whose surroundings are all under the test's control. SetUp resets the
 * global registries, fills them with two games and their fake boards, and only then builds the
 * frame; TearDown takes this apart in turn. The engine link, the key state and the file dialogs
 * are replaced by functions that read the fixture's members when called, so a test can change a
 * flag at any time after SetUp. What the host and the dialogs are asked for goes into host.log.
 */
#pragma once
// The frame over a real game model: two games, each on a 2D board of its
// own, slot 1 current, an engine whose state the test sets, scripted dialogs.
#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fakeworkspace.h"
#include "gamefiles/fengame.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/core/keystate.h"
#include "platform/ui/messagebox.h"
#include "shell/enginelink.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/menulayout.h"
#include "shelltestenv.h"
#include "tests/support/fakehost.h"

namespace pm::testing {

// Both positions have only the first four FEN fields, without the move counters.
inline constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
inline constexpr const char* kEndgame = "4k3/8/8/8/8/8/8/R3K3 w - -";

// Reports whatever state the test has set and records each request as a pair of code and
// parameter. Abort and clearing the queue have no effect.
class BusyEngine : public pm::EngineLink {
public:
    int state = 0;
    std::vector<std::pair<int, int>> requests;
    int controllerState() const override { return state; }
    void postEngineRequest(int code, int parameter) override { requests.emplace_back(code, parameter); }
    void setAbort() override {}
    void clearQueue() override {}
};

class GameFrame : public pm::testing::ConfigDirTest {
protected:
    void SetUp() override {
        ConfigDirTest::SetUp();
        Controleur().Reset();
        ResetRegistries();
        g_multiline = 0;
        ASSERT_TRUE(pm::loadMenuLayout(std::string(PM_SHARE_DIR) + "/menus.tsv").ok());
        pm::setEngineLink(&engine);
        pm::setKeyStateProvider([this](pm::Key k) { return k == pm::Key::Shift && shift; });
        for (int n : {1, 2}) {
            g_games[n] = new CPartie(n);
            g_games[n]->NewGame();
            boards.push_back(
                std::make_unique<pm::testing::FakeBoard>(host.log, false, n, "b" + std::to_string(n)));
            // Games are numbered from 1 and boards from 0, so game 2 has board 1. The table holds
            // plain pointers, and the boards vector owns the objects.
            g_boards2D[n - 1] = boards.back().get();
        }
        g_currentGame = 1;
        g_current2D = 0;
        // Each test process its own folder: the suite runs in parallel and
        // the file commands make it the current directory.
        dir = ::testing::TempDir() + "filecmd-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        frame = new CMainFrame(&workspace);
        auto& d = pm::gameFileDialogs();
        // The list dialog loads the file's first game, or is cancelled.
        d.pgnDatabase = [this](const std::string& p, int slot) {
            host.log.add("pgn dialog " + std::filesystem::path(p).filename().string() + " " +
                         std::to_string(slot));
            if (!pgnDialogOk) return false;
            CPgnReader reader;
            if (!reader.Open(p).ok()) return false;
            reader.FirstPage();
            return LoadPgnGame(reader, 1, slot, p, [](const std::string&) { return true; }).ok();
        };
        // The event is set before the answer is given, so the header passed in is changed even
        // when headerOk is false.
        d.pgnHeader = [this](PgnHeader& h, PgnTagOptions&, int mode) {
            host.log.add("header " + std::to_string(mode));
            SetPgnField(h.Event, "Club");
            return headerOk;
        };
    }
    void TearDown() override {
        // The frame goes first, while the games and the engine link still exist. If a test has
        // already closed it, the QPointer is null and the delete does nothing.
        delete frame.data();
        pm::gameFileDialogs() = {};
        ResetRegistries();
        Controleur().Reset();
        pm::setEngineLink(nullptr);
        pm::setKeyStateProvider({});
        std::error_code ec;
        // The file commands may have made dir the current directory, so the process leaves it
        // before it is removed. The error code keeps both calls from throwing.
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(dir, ec);
        ConfigDirTest::TearDown();
    }
    void play(int n, const char* moves) {
        ReadMoveText(*g_games[n], moves, [](const std::string&) { return true; });
    }
    std::string fen(int n) {
        std::string out;
        WriteFen(out, n, 0);
        return out;
    }
    std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool enabled(int id) { return frame->commands().state(id).enabled; }
    void answerFile(const std::string& name) { host.dialogs.fileAnswers.push_back(dir + name); }

    pm::testing::FakeHost host;
    pm::ui::ScriptedMessages messages;
    pm::testing::FakeWorkspace workspace;
    BusyEngine engine;
    std::vector<std::unique_ptr<pm::testing::FakeBoard>> boards;
    QPointer<CMainFrame> frame;
    std::string dir;
    bool shift = false, headerOk = true, pgnDialogOk = true;
};

} // namespace pm::testing
