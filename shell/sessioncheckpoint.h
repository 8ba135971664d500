#pragma once
// What a clean exit writes, written at once after each command and each move:
// a program that is killed then loses neither a setting nor a game in
// progress. It writes only when "Save before exit" asks for the exit's save,
// and only once the frame has restored the session it would otherwise replace.

class CMainFrame;

namespace pm {

// Runs the checkpoint after every command of the frame and every move of a game.
void installSessionCheckpoint(CMainFrame& frame);
// The preferences and the open games into the settings file, now.
void CheckpointSession();

} // namespace pm
