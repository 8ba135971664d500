#pragma once
// Connects the Design menu to the board windows and the engine dialogs to
// the windows that open them: the boards' "Setup engine..." and the thinking
// window's "Hash Table" button.
namespace pm {

void installDesignLinks();

} // namespace pm
