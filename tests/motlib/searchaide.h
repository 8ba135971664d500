#pragma once
// Helpers of the search-board tests: the board built from a FEN position,
// engine moves turned into search moves, and random games.
#include "motlib/hashkeys.h"
#include "motlib/jouecoup.h"
#include "motlib/searchboard.h"
#include "motlib/searchmovegen.h"
#include "motlib/searchperft.h"
#include "motlib/transposition.h"
#include "tests/motlib/aidetest.h"

#include <random>

namespace motlibtest {

inline int32_t SideToMove() { return Trait == 0 ? kSearchWhite : kSearchBlack; }

// The engine at the FEN position with the search board built on it.
inline void SearchPosition(const std::string& fen) {
    Position(fen);
    VideEtatRecherche();
    VideGenerateurs();
    VideTranspositionPlies();
    GenereCles();
    BuildSearchRoot();
}

// The search form of an engine move: doubled squares, promotion selector.
inline SearchMove ToSearchMove(const Coup& c) {
    SearchMove m{c.from * 2, c.to * 2, 0};
    if (c.flags & COUP_PROMOTION) {
        static constexpr int32_t selector[4] = {0x41, 0x40, 0x01, 0x00};  // N B R Q
        m.flags = kFlagPromotion | selector[(c.flags >> COUP_PIECE_SHIFT) & 3];
    }
    return m;
}

// A legal engine move, special moves preferred so that games meet them often.
inline Coup PickMove(std::mt19937& rng) {
    const std::vector<Coup> moves = CoupsLegaux();
    std::vector<Coup> special;
    for (const Coup& c : moves)
        if (c.flags & (COUP_EP | COUP_PROMOTION | COUP_ROQUE)) special.push_back(c);
    const std::vector<Coup>& from = !special.empty() && rng() % 2 ? special : moves;
    return from[rng() % from.size()];
}

// Plays a random legal move and builds the search board after it, the move
// before the root included; false once the game has ended.
inline bool StepRandomGame(std::mt19937& rng) {
    if (CoupsLegaux().empty()) return false;
    Coup c = PickMove(rng);
    const bool played = JoueCoup(&c);
    EXPECT_TRUE(played);
    BuildSearchRoot();
    return played;
}

} // namespace motlibtest
