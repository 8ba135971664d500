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
    int variationChoice() override;
    int chooseVariation(int game) override;
    // The promotion choosers belong to the board windows.
    int choosePromotion(bool, int, int) override { return 4; }
    bool askNumber(int& value, const std::string& caption, const std::string& prompt) override;
    bool choosePlayers(uint8_t types[2]) override;
    void showGameOver(int game, int sideToMove) override;
    // The shell's PGN header dialog, in the mode of a game saved to a file.
    bool editPgnHeader(::PgnHeader& header, uint8_t switches[14]) override;
};

class QtEventPump : public IEventPump {
public:
    void pumpEvents() override;
    void post(std::function<void()> work) override;
};

// Installs the shell's services into the host table.
void installQtHostServices();

} // namespace pm
