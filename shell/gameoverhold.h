#pragma once
// While one lives, games that reach their end open no game-over box: the
// print jobs step a game through its moves, and a mate among them is no
// game ending in front of the user. Every other dialog still opens.
#include "gamestate/hostservices.h"

namespace pm {

class GameOverHold : public IDialogHost {
public:
    GameOverHold();
    ~GameOverHold() override;
    GameOverHold(const GameOverHold&) = delete;
    GameOverHold& operator=(const GameOverHold&) = delete;

    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int variationChoice() override;
    int chooseVariation(int game) override;
    int choosePromotion(bool board3d, int windowSlot, int side) override;
    bool askNumber(int& value, const std::string& caption, const std::string& prompt) override;
    bool choosePlayers(uint8_t types[2]) override;
    std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askOpenFile(const std::string& filter) override;
    void showGameOver(int, int) override {}
    bool editPgnHeader(::PgnHeader& header, uint8_t switches[14]) override;

private:
    IDialogHost* held_;
};

} // namespace pm
