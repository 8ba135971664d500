#pragma once
// A retrograde king-and-pawn-against-king bitbase, built in memory, against which
// the rule cascade is audited. White has the pawn; files and ranks are 1..8.
#include <cstdint>
#include <vector>

class KpkBitbase {
public:
    KpkBitbase();
    // Legal position (kings apart, side not to move not in check, pawn on ranks 2..7).
    bool Legal(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove) const;
    // 1 won for white, 0 drawn.
    bool Won(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove) const;

private:
    static int Index(int pf, int pr, int kf, int kr, int df, int dr, bool whiteToMove);
    std::vector<uint8_t> result_; // 0 unknown/draw, 1 win, 2 illegal
};
