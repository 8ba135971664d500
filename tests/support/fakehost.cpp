/*
 * Records each dialog and network call as a line in the shared log, then answers dialogs from what
 * the test has queued or set. The host object points the global services at its own fakes when it
 * is built and puts the former services back when it is destroyed.
 */
#include "tests/support/fakehost.h"

#include <algorithm>

namespace pm::testing {

bool CallLog::contains(const std::string& line) const { return count(line) > 0; }

// Compares whole lines: "sound 1" does not match "sound 12".
size_t CallLog::count(const std::string& line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

// Hands out answers in the order they were queued, each once. The fallback is used only when the
// queue is empty.
int FakeDialogs::take(std::deque<int>& q, int fallback) {
    if (q.empty()) return fallback;
    int v = q.front();
    q.pop_front();
    return v;
}

int FakeDialogs::messageBox(const std::string& text, const std::string& caption, unsigned flags) {
    log_.add("message " + caption + ": " + text);
    // Runs before the answer is taken, so the callback can still queue the answer to this very
    // box.
    if (whileBoxOpen) whileBoxOpen(text);
    return take(messageAnswers, (flags & MB_YES_NO) ? ANSWER_YES : ANSWER_OK);
}

int FakeDialogs::variationChoice() {
    log_.add("variation choice");
    return take(variationAnswers, 1);
}

int FakeDialogs::chooseVariation(int game) {
    log_.add("choose variation " + std::to_string(game));
    return take(chooseAnswers, -1);
}

int FakeDialogs::choosePromotion(bool board3d, int slot, int side) {
    log_.add("promotion " + std::string(board3d ? "3d " : "2d ") + std::to_string(slot) + " " +
             std::to_string(side));
    return take(promotionAnswers, 4);
}

bool FakeDialogs::askNumber(int& value, const std::string& caption, const std::string&) {
    log_.add("number " + caption);
    // Tested before take(), whose fallback could not be told from a queued 0. With nothing queued
    // the caller's value stays untouched.
    if (numberAnswers.empty()) return false;
    value = take(numberAnswers, 0);
    return true;
}

bool FakeDialogs::choosePlayers(uint8_t types[2]) {
    log_.add("players");
    // A refusal leaves the caller's array as it was.
    if (!playersOk) return false;
    types[0] = playersResult[0];
    types[1] = playersResult[1];
    return true;
}

std::string FakeDialogs::askSaveFile(const std::string& ext, const std::string&) {
    log_.add("save file " + ext);
    if (fileAnswers.empty()) return {};
    std::string f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

std::string FakeDialogs::askOpenFile(const std::string&) {
    log_.add("open file");
    if (fileAnswers.empty()) return {};
    std::string f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

void FakeDialogs::showGameOver(int game, int side) {
    log_.add("game over " + std::to_string(game) + " " + std::to_string(side));
}

bool FakeDialogs::editPgnHeader(::PgnHeader& header, uint8_t*) {
    log_.add("pgn header");
    if (!headerOk) return false;
    // The edit works on the caller's own header, and only on OK; the switches are left alone.
    if (headerEdit) headerEdit(header);
    return true;
}

void FakeNet::sendMove(int p, int g, int i, int t) {
    log_.add("net move " + std::to_string(p) + " " + std::to_string(g) + " " + std::to_string(i) + " " +
             std::to_string(t));
}

void FakeNet::sendPromotion(int p, int g, int piece) {
    log_.add("net promotion " + std::to_string(p) + " " + std::to_string(g) + " " + std::to_string(piece));
}

void FakeNet::sendGameText(int g, int t, const std::string& pgn) {
    // Logs the length of the text, not the text: 120 bytes for game 1 with t 0 gives "net game 1 0
    // 120".
    log_.add("net game " + std::to_string(g) + " " + std::to_string(t) + " " + std::to_string(pgn.size()));
}

void FakeNet::sendGame(int game) { log_.add("net send game " + std::to_string(game)); }

void FakeNet::sendGameAction(int action, int parameter) {
    log_.add("net action " + std::to_string(action) + " " + std::to_string(parameter));
}

// The former services are copied in the initialiser, before the body overwrites them.
FakeHost::FakeHost() : saved_(host()) {
    HostServices& h = host();
    h.frame = &frame;
    h.sound = &sound;
    h.dialogs = &dialogs;
    h.tools = &tools;
    h.net = &net;
    // Without a pump no events are polled until a test installs one of its own.
    h.pump = nullptr;
    h.machine = &machine;
    // English texts unless a test installs a table: a program started by a test before may have left its own.
    h.texts = nullptr;
}

// Puts the whole set back, including services the test changed itself. Nested hosts must therefore
// end in the reverse order of their creation.
FakeHost::~FakeHost() { host() = saved_; }

} // namespace pm::testing
