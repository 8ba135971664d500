/*
 * Ties each search ply to the transposition table. A probe finds or claims an entry for the ply's
 * keys and gives it the on-path depth, so that the same position met deeper in the line scores as
 * a draw. The per-ply arrays carry that entry and its former depth from the probe to the end of
 * the node. A node holding an entry therefore has to end through a true HashCutoff or through
 * StoreHash, or the on-path mark stays in the table.
 */
#include "motlib/transposition.h"

#include "motlib/hashkeys.h"
#include "motlib/moteur.h"
#include "motlib/searchboard.h"

#include <algorithm>
#include <iterator>

EntreeHash* HashEntryOfPly[kSearchPlies];
int8_t HashOldDepth[kSearchPlies];
bool HashTakenOver[kSearchPlies];

namespace {

constexpr int32_t kMateBound = 9000;
constexpr int32_t kMateLimit = 12000;

HashProbe probeAt(int ply, int32_t side, int nodeDepth) {
    HashProbe r;
    // Cleared before the early return, so that StoreHash finds null here and not the entry of an
    // earlier node at this ply.
    HashEntryOfPly[ply] = nullptr;
    HashTakenOver[ply] = false;
    if (!HashPresente || !TableHash) return r;

    const bool white = SearchSideIndex(side) == 0;
    const uint32_t key = KeyStack[ply].index ^ (white ? 0 : CleTrait);
    const uint32_t check = KeyStack[ply].check;
    EntreeHash* home = TableHash + HashHomeIndex(key);
    EntreeHash* candidates[3] = {home, home + 1, home + 4};
    for (EntreeHash* e : candidates) {
        // An emptied entry never matches, whatever keys the position has.
        if (e->indexKey != key || e->checkKey != check || e->depth() == kHashEmpty) continue;
        r.hit = true;
        // A repetition leaves HashEntryOfPly null: the mark belongs to the node further up the
        // path, which lifts it itself.
        if (e->depth() == kHashOnPath) {
            r.depth = kHashOnPath;
            r.score = DrawScore(ply);
            return r;
        }
        HashOldDepth[ply] = e->depth();
        r.depth = e->depth();
        r.bound = e->bound;
        r.move = PlyMove{e->from, e->to};
        r.score = HashScoreFromStored(e->score, ply, white);
        MarqueHashEcrite(e);
        e->setDepth(kHashOnPath);
        HashEntryOfPly[ply] = e;
        return r;
    }
    // Miss: the shallowest candidate is taken over unless it is at least as deep as the node.
    EntreeHash* victim = candidates[0];
    for (EntreeHash* e : candidates)
        if (e->depthCode < victim->depthCode) victim = e;
    // A node of depth 5 takes over a victim of depth 4 but not one of depth 5. The mark 127
    // likewise shields entries on the path. Without a claim the node's result is not stored.
    if (victim->depth() >= nodeDepth) return r;
    MarqueHashEcrite(victim);
    HashOldDepth[ply] = victim->depth();
    victim->indexKey = key;
    victim->checkKey = check;
    // Otherwise StoreHash could keep the former position's move when the node ends with an upper
    // bound.
    victim->from = victim->to = kNoSquare2;
    victim->setDepth(kHashOnPath);
    HashEntryOfPly[ply] = victim;
    HashTakenOver[ply] = true;
    return r;
}

}  // namespace

// Mates are stored relative to the node, not the root: 11990 at ply 4 is stored as 11994 and read
// at ply 6 as 11988. Ordinary scores lose the root bonus, whose sign depends on the side to move,
// so that they stay usable under another bonus.
int32_t HashScoreToStored(int32_t score, int ply, bool whiteToMove) {
    if (score >= kMateBound && score <= kMateLimit) return score + ply;
    if (score <= -kMateBound && score >= -kMateLimit) return score - ply;
    if (score > -kMateBound && score < kMateBound) return whiteToMove ? score - RootMoveBonus : score + RootMoveBonus;
    return score;
}

int32_t HashScoreFromStored(int32_t stored, int ply, bool whiteToMove) {
    // Stored mates lie up to one ply count beyond the node's bounds.
    if (stored >= kMateBound && stored <= kMateLimit + kSearchPlies) return stored - ply;
    if (stored <= -kMateBound && stored >= -kMateLimit - kSearchPlies) return stored + ply;
    if (stored > -kMateBound && stored < kMateBound) return whiteToMove ? stored + RootMoveBonus : stored - RootMoveBonus;
    return stored;
}

HashProbe ProbeHash(int ply, int32_t side) { return probeAt(ply, side, NodeDepth[ply]); }

// With the window 10 to 50, a lower bound of 30 raises alpha to 30 and an upper bound of 30 lowers
// beta to 30, and the node goes on. A lower bound of 60, an upper bound of 5 or an exact score
// ends it. The entry's depth is not checked here.
bool HashCutoff(int ply, int32_t t, int32_t bound) {
    if (bound == 2 && t < PlyBeta[ply]) {
        if (t > PlyAlpha[ply]) {
            PlyAlpha[ply] = PlyBest[ply] = t;
            // Bit 0 marks an upper bound in what StoreHash writes; with alpha raised to a proven
            // score it no longer applies.
            NodeFlags[ply] &= ~1;
        }
        return false;
    }
    if (bound == 1 && t > PlyAlpha[ply]) {
        if (t < PlyBeta[ply]) PlyBeta[ply] = t;
        return false;
    }
    PlyBest[ply] = t;
    if (HashEntryOfPly[ply]) HashEntryOfPly[ply]->setDepth(HashOldDepth[ply]);
    return true;
}

void StoreHash(int ply, int32_t side, PlyMove move) {
    EntreeHash* e = HashEntryOfPly[ply];
    if (!HashPresente || !e) return;
    if (ArretRecherche) {
        // An entry taken over from another position holds the new keys with
        // the old result: empty it rather than let it answer for this position.
        if (HashTakenOver[ply]) {
            e->indexKey = e->checkKey = 0;
            e->setDepth(kHashEmpty);
        } else {
            e->setDepth(HashOldDepth[ply]);
        }
        return;
    }
    // 127 and -127 are marks, never depths.
    e->setDepth(static_cast<int8_t>(std::clamp<int>(NodeDepth[ply], -126, 126)));
    e->bound = NodeFlags[ply] & 3;
    e->score = HashScoreToStored(PlyBest[ply], ply, SearchSideIndex(side) == 0);
    // When no move raised alpha, a move already in the entry is the better hint and is kept.
    if (!(e->bound == 1 && e->to != kNoSquare2)) {
        e->from = static_cast<uint8_t>(move.from);
        e->to = static_cast<uint8_t>(move.to);
    }
}

void ProbeRootHash() {
    KeyStack[0] = KeyPair{HashIndexKey, HashCheckKey};
    probeAt(0, Trait == 0 ? kSearchWhite : kSearchBlack, 0);
}

void VideTranspositionPlies() {
    std::fill(std::begin(HashEntryOfPly), std::end(HashEntryOfPly), nullptr);
    std::fill(std::begin(HashOldDepth), std::end(HashOldDepth), 0);
    std::fill(std::begin(HashTakenOver), std::end(HashTakenOver), false);
}
