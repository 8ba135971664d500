#pragma once
// The shell's side of the game model's seams: the frame as the model sees it,
// the table of texts looked up by English text, and the engine values and
// requests of the controller.
#include "gamestate/hostservices.h"
#include "shell/enginelink.h"

#include <map>

namespace pm {

class FrameHost : public IFrameHost {
public:
    bool exists() const override;
    void sendCommand(int commandId) override;
    void closeProgram() override;
    void destroyFrame() override;
    void updateToolbars() override;
    void newGame(int flag) override;
    void loadGame() override;
    void saveGame() override;
    void toggleMonitor() override;
    void applyPreferencesFile() override;
    void quitToMainMenu() override;
    void postQuit() override;
    bool startProgram(const std::string& path) override;
    void copyPgn() override;
};

// Rows found by their English text; a text that is no row stays as it is.
class ShellTextTable : public ITextTable {
public:
    std::string text(const std::string& english) override;

private:
    std::map<std::string, int> rows_;
};

class ControllerEngineLink : public EngineLink {
public:
    int controllerState() const override;
    void postEngineRequest(int code, int parameter) override;
    void setAbort() override;
    void clearQueue() override;
    bool gameAnalysisLoop() const override;
    int pollInterval() const override;
    void setPollInterval(int nodes) override;
    int hashUnits() const override;
    void setHashSize(int units) override;
    int tableEntrySize() const override;
    int operatorTime() const override;
    void setOperatorTime(int seconds) override;
};

// Installs the three into the host table and the engine link.
void installShellHosts();

} // namespace pm
