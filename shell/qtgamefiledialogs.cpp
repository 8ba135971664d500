// The File menu's game-file dialogs, installed for the main frame.
#include "shell/chessbasedialog.h"
#include "shell/fenepddialog.h"
#include "shell/gamefiledialogs.h"
#include "shell/mainframe.h"
#include "shell/pgnbasedialog.h"
#include "shell/pgnheaderdialog.h"

namespace pm {

// Every caller gets the same table, built on the first call, so entries installed once are seen
// everywhere.
GameFileDialogs& gameFileDialogs() {
    static GameFileDialogs dialogs;
    return dialogs;
}

void installQtGameFileDialogs() {
    GameFileDialogs& d = gameFileDialogs();
    // The lambdas read the global g_mainFrame when they run, not when they are installed, so the
    // dialog gets whatever frame is current at that moment.
    d.pgnDatabase = [](const std::string& path, int slot) { return CPgnBaseDialog(g_mainFrame, path, slot).run(); };
    d.chessBase = [](const std::string& path, int slot) { return CChessBaseDialog(g_mainFrame, path, slot).run(); };
    d.fenEpd = [](const std::string& path, int slot) {
        return CFenEpdDialog(g_mainFrame, path, slot).exec() == QDialog::Accepted;
    };
    d.pgnHeader = [](PgnHeader& header, PgnTagOptions& switches, int mode) {
        return CPgnHeaderDialog(g_mainFrame, header, switches, mode).exec() == QDialog::Accepted;
    };
}

} // namespace pm
