/*
 * Gives each tool window test a fresh world and takes it down again. SetUp resets the controller
 * and registries, routes the shell's settings and placements into the fixture's own members, and
 * starts game 1. Since those callbacks hold this, TearDown destroys the windows while the shell
 * still works and only then replaces it.
 */
#include "toolfixture.h"

#include "board2d/cechiquierwindow.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gamestate/gamesettings.h"

void ToolWindowTest::SetUp() {
    Controleur().Reset();
    ResetRegistries();
    g_multiline = 0;
    pm::host().tools = &tools;
    ToolWindowShell& sh = toolWindowShell();
    sh.text = [](int row) {
        switch (row) {
        case 35: return std::string("Game n° %d");
        case 109: return std::string("Move list");
        case 190: return std::string("Legal moves");
        default: return "row " + std::to_string(row);
        }
    };
    sh.getSetting = [this](ToolSetting s) { return settings[static_cast<int>(s)]; };
    sh.setSetting = [this](ToolSetting s, int v) { settings[static_cast<int>(s)] = v; };
    sh.readPlacement = [this](const std::string& key) -> std::optional<pm::ui::WindowPlacement> {
        auto it = placements.find(key);
        if (it == placements.end()) return std::nullopt;
        return it->second;
    };
    sh.writePlacement = [this](const std::string& key, const pm::ui::WindowPlacement& p) { placements[key] = p; };
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    g_currentGame = 1;
}

void ToolWindowTest::useFlippedBoard(bool on) {
    if (!on) {
        g_boards2D[0] = nullptr;
        return;
    }
    board_ = std::make_unique<CEchiquierWindow>();
    board_->SetSlot(0);
    board_->SetGame(1);
    // board_ owns the window, so closing it must not delete it as well; the registry slot only
    // borrows the pointer.
    board_->setAttribute(Qt::WA_DeleteOnClose, false);
    board_->FlipBoard();
    g_boards2D[0] = board_.get();
    g_current2D = 0;
}

void ToolWindowTest::TearDown() {
    g_boards2D[0] = nullptr;
    for (const ToolWindowEntry& e : toolWindowEntries()) e.destroy();
    toolWindowShell() = ToolWindowShell();
    ResetRegistries();
    Controleur().Reset();
}

CPartie& ToolWindowTest::read(const std::string& moves, const char* fen) {
    // The old game is deleted, so references from an earlier game() or read() are dead after this
    // call.
    delete g_games[1];
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    SetPgnField(game().header.FEN, fen);
    ReadMoveText(game(), moves, [](const std::string&) { return false; });
    return game();
}
