/*
 * Implements the parts of the fake game that need more than a line: the opening position, a loose
 * move rule and the recording of user moves.
 */
#include "fakeboardhost.h"

void FakeBoardHost::setStartPosition() {
    clearBoard();
    const int back[8] = {4, 2, 3, 5, 6, 3, 2, 4};
    for (int f = 0; f < 8; ++f) {
        at(f, 0) = back[f];
        at(f, 1) = 1;
        at(f, 6) = 17;
        at(f, 7) = back[f] + 16;
    }
}

bool FakeBoardHost::isLegalMove(int, int ff, int fr, int tf, int tr) {
    const int moving = board[ff * 8 + fr], target = board[tf * 8 + tr];
    if (!moving || (ff == tf && fr == tr)) return false;
    // Codes above 16 are Black's, so a capture needs the two codes on different sides of 16.
    return target == 0 || (target > 16) != (moving > 16);
}

void FakeBoardHost::onUserMove(int, int ff, int fr, int tf, int tr, int slot) {
    log.push_back("move " + std::string{char('a' + ff), char('1' + fr), char('a' + tf), char('1' + tr)} + " slot " +
                  std::to_string(slot));
    if (refuseMoves && window) window->UndoShownMove();
}
