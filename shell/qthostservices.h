#pragma once
// The host services the game model calls, served by the Qt shell: message
// boxes and file dialogs over the frame, and the event pump of the engine's
// poll.
#include <QString>

#include <functional>

#include "gamestate/hostservices.h"

namespace pm {

// The promotion choosers of the two kinds of board window, each over the
// window in a slot, for a side (0 White): 1 knight, 2 bishop, 3 rook, 4 queen,
// or 0 when none was chosen. Each kind of board fills in its own; a kind that
// has none is not asked.
struct PromotionChoosers {
    std::function<int(int slot, int side)> board2D, board3D;
};
PromotionChoosers& promotionChoosers();

// A file dialog's filter as the program writes it ("Text (*.A)|*.a|...||")
// in Qt's form, each pattern once.
QString QtFileFilter(const std::string& filter);

class QtDialogHost : public IDialogHost {
public:
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askSaveGameFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askOpenFile(const std::string& filter) override;
    int variationChoice() override;
    int chooseVariation(int game) override;
    int choosePromotion(bool board3d, int windowSlot, int side) override;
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
