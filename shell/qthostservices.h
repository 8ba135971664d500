#pragma once
// The host services the game model calls, served by the Qt shell: message
// boxes and file dialogs over the frame, and the event pump of the engine's
// poll.
#include "gamestate/hostservices.h"

namespace pm {

class QtDialogHost : public IDialogHost {
public:
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askOpenFile(const std::string& filter) override;
    // The game dialogs come with their windows; until then each answers as
    // if the user had cancelled.
    int variationChoice() override { return 1; }
    int chooseVariation(int) override { return -1; }
    int choosePromotion(bool, int, int) override { return 4; }
    bool askNumber(int&, const std::string&, const std::string&) override { return false; }
    bool choosePlayers(uint8_t[2]) override { return false; }
    void showGameOver(int, int) override {}
};

class QtEventPump : public IEventPump {
public:
    void pumpEvents() override;
};

// Installs the shell's services into the host table.
void installQtHostServices();

} // namespace pm
