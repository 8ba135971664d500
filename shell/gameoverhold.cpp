#include "shell/gameoverhold.h"

namespace pm {

GameOverHold::GameOverHold() : held_(host().dialogs) {
    // With no host to forward to, the slot stays null, so callers never reach the forwarding
    // methods, which use held_ unchecked.
    if (held_) host().dialogs = this;
}

GameOverHold::~GameOverHold() {
    // A host installed since then is left in place.
    if (host().dialogs == this) host().dialogs = held_;
}

int GameOverHold::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return held_->messageBox(text, caption, flags);
}

int GameOverHold::variationChoice() {
    return held_->variationChoice();
}

int GameOverHold::chooseVariation(int game) {
    return held_->chooseVariation(game);
}

int GameOverHold::choosePromotion(bool board3d, int windowSlot, int side) {
    return held_->choosePromotion(board3d, windowSlot, side);
}

bool GameOverHold::askNumber(int& value, const std::string& caption, const std::string& prompt) {
    return held_->askNumber(value, caption, prompt);
}

bool GameOverHold::choosePlayers(uint8_t types[2]) {
    return held_->choosePlayers(types);
}

std::string GameOverHold::askSaveFile(const std::string& defaultExtension, const std::string& filter) {
    return held_->askSaveFile(defaultExtension, filter);
}

std::string GameOverHold::askOpenFile(const std::string& filter) {
    return held_->askOpenFile(filter);
}

bool GameOverHold::editPgnHeader(::PgnHeader& header, uint8_t switches[14]) {
    return held_->editPgnHeader(header, switches);
}

} // namespace pm
