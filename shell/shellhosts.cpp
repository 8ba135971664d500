#include "shell/shellhosts.h"

#include <QCoreApplication>
#include <QTimer>

#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/registries.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "platform/ui/desktop.h"
#include "shell/mainframe.h"
#include "shell/texts.h"

namespace pm {
namespace {

// The conversions of a printf format in order, "%%" left out; a "%" left
// open at the end counts as one of its own.
std::string printfConversions(const std::string& format) {
    std::string out;
    for (size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        const size_t end = format.find_first_not_of("-+ #0123456789.", at + 1);
        if (end == std::string::npos) return out + format.substr(at);
        if (format[end] != '%') out += format.substr(at, end - at + 1);
        at = end + 1;
    }
    return out;
}

// Commands whose handlers come with the File, Game and Analysis menus.
constexpr int kCmdMonitor = 40220;
constexpr int kCmdCopyPgn = 40196;
} // namespace

bool FrameHost::exists() const { return g_mainFrame != nullptr; }

void FrameHost::sendCommand(int commandId) {
    if (g_mainFrame) g_mainFrame->commands().dispatch(commandId);
}

void FrameHost::closeProgram() {
    if (g_mainFrame) g_mainFrame->close();
}

// Gone without the close's saving, as before a launch the settings are
// already written.
void FrameHost::destroyFrame() {
    if (!g_mainFrame) return;
    CMainFrame* f = g_mainFrame;
    f->hide();
    f->deleteLater();
}

void FrameHost::updateToolbars() {
    if (g_mainFrame) g_mainFrame->updateToolbars();
}

void FrameHost::newGame(int) { sendCommand(CMD_NEW_GAME); }
void FrameHost::loadGame() { sendCommand(CMD_LOAD_GAME); }
void FrameHost::saveGame() { sendCommand(CMD_SAVE_GAME); }
void FrameHost::toggleMonitor() { sendCommand(kCmdMonitor); }
void FrameHost::copyPgn() { sendCommand(kCmdCopyPgn); }

void FrameHost::applyPreferencesFile() {
    if (g_mainFrame) g_mainFrame->ApplyPreferencesFile();
}

void FrameHost::quitToMainMenu() {
    if (g_mainFrame) g_mainFrame->OnQuitToMainMenu();
}

void FrameHost::postQuit() { QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit); }

bool FrameHost::startProgram(const std::string& path) { return ui::startProgram(path); }

std::string ShellTextTable::text(const std::string& english) {
    if (rows_.empty())
        for (int row = 0; row < kGameTextRows; ++row) {
            const std::string& en = gameTexts().text(row, LANG_ENGLISH);
            if (!en.empty()) rows_.emplace(en, row); // the first of equal texts
        }
    auto it = rows_.find(english);
    if (it == rows_.end()) return english;
    // The callers format the text with the English text's arguments: a
    // translation that asks for others would read what was never passed.
    const std::string& shown = Text(it->second);
    return printfConversions(shown) == printfConversions(english) ? shown : english;
}

int ControllerEngineLink::controllerState() const { return Controleur().state; }
void ControllerEngineLink::postEngineRequest(int code, int parameter) { ::PostEngineRequest(code, parameter); }
void ControllerEngineLink::setAbort() { ArretRecherche = 1; }
void ControllerEngineLink::clearQueue() { Controleur().ClearQueue(); }
bool ControllerEngineLink::gameAnalysisLoop() const { return GameAnalysisLoop(); }
int ControllerEngineLink::pollInterval() const { return PollInterval; }
void ControllerEngineLink::setPollInterval(int nodes) { PollInterval = PollIntervalSaved = nodes; }
int ControllerEngineLink::hashUnits() const { return TailleHash; }
void ControllerEngineLink::setHashSize(int units) { ::SetHashSize(units); }
int ControllerEngineLink::tableEntrySize() const { return TailleEntreeHash(); }
int ControllerEngineLink::operatorTime() const { return TempsOperateur; }
void ControllerEngineLink::setOperatorTime(int seconds) { TempsOperateur = static_cast<int16_t>(seconds); }

void installShellHosts() {
    static FrameHost frame;
    static ShellTextTable texts;
    static ControllerEngineLink engine;
    host().frame = &frame;
    host().texts = &texts;
    setEngineLink(&engine);
}

} // namespace pm
