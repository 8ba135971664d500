#pragma once
// What the receive loop asks of the chat, sound and file window; each does
// nothing while the window does not exist, except the chat text, which opens it.
#include <functional>
#include <string>

void ShowPeerChat(const std::string& text);
void ShowReceiveProgress(int percent);
void ShowPeerTransferAbort();
void EnableNetDialogSend();
void DisableNetDialogSend();

// Plays a wave file on index 1 without waiting; the shell installs its
// player, and nothing plays while none is installed.
std::function<void(const std::string& path)>& NetWavePlayer();
