// Random legal positions through the whole root analysis and the evaluation terms.
#include "aideanalyse.h"
#include "motlib/evaluation.h"
#include "motlib/hashkeys.h"
#include "motlib/jouecoup.h"
#include "motlib/mobility.h"
#include "motlib/pawnhash.h"
#include "motlib/recherche.h"
#include "motlib/rootanalysis.h"
#include "motlib/searchstate.h"
#include "motlib/searchtables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace motlibtest;

namespace {

// FEN of the engine position (no en-passant square, clocks 0 1).
std::string FenDe() {
    std::string out;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const uint8_t code = Echiquier[Case(file, rank)];
            if (code == VIDE) {
                ++empty;
                continue;
            }
            if (empty) out += static_cast<char>('0' + empty), empty = 0;
            const char letter = " pnbrqk"[code & 7];
            out += code & NOIR ? letter : static_cast<char>(letter - 'a' + 'A');
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (rank) out += '/';
    }
    std::string rights;
    if (RoquesBlancs & 1) rights += 'K';
    if (RoquesBlancs & 2) rights += 'Q';
    if (RoquesNoirs & 1) rights += 'k';
    if (RoquesNoirs & 2) rights += 'q';
    return out + (Trait == 0 ? " w " : " b ") + (rights.empty() ? "-" : rights) + " - 0 1";
}

int Mirror(int sq) { return Case(sq % 10 - 1, 7 - (sq / 10 - 2)); }

// The root analysis, one evaluation, and the colour symmetry of mobility and capture risks.
void CheckPosition(const std::string& fen, const std::vector<Coup>& moves) {
    // The root analysis and an evaluation of the position as the search sees it.
    remplirquarn();
    BuildSearchBoard();
    AttackMap[0][0] = AttackMap[1][0] = 0;
    VideEtatRecherche();
    PionsHashUtilise = 1;
    OubliePionsHashCache();
    RootMoveBonus = 0;
    NodeDepth[1] = 0;
    const int32_t mover = Trait == 0 ? kSearchBlack : kSearchWhite;
    const int32_t e = Evaluation(mover, 0, 1);
    EXPECT_EQ(e % 2, 0) << fen;
    EXPECT_LT(std::abs(e), 20000) << fen;
    // Mobility and capture risks are colour-symmetric, and no risk exceeds the mover's class.
    PlateauRecherche(fen);
    NotOpeningFlag = 0;
    const int m = Mobility();
    std::vector<int> risks;
    const int32_t side = Trait == 0 ? kSearchWhite : kSearchBlack;
    for (const Coup& c : moves) {
        if (!(c.flags & COUP_PRISE)) continue;
        risks.push_back(CaptureRisk(side, c.from, c.to));
        // Quiescence keeps a capture of a man of the mover's class or more without asking.
        EXPECT_LE(risks.back(), CaptureClassOf(SearchBoard[c.from])) << fen << " " << int(c.from) << "-" << int(c.to);
    }
    PlateauRecherche(MiroirCouleurs(fen));
    NotOpeningFlag = 0;
    EXPECT_EQ(Mobility(), -m) << fen;
    size_t i = 0;
    for (const Coup& c : moves) {
        if (!(c.flags & COUP_PRISE)) continue;
        EXPECT_EQ(CaptureRisk(side ^ kSearchSides, Mirror(c.from), Mirror(c.to)), risks[i++]) << fen;
    }
}

TEST(AnalysisRandom, WholeAnalysisOnRandomGames) {
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    };
    GenereCles();
    OptMobilite = OptSecuriteRoi = OptStructurePions = 1;
    int checked = 0;
    for (const char* start : {kStart, kKiwipete, "r3k2r/pp3ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R w KQkq - 0 1"}) {
        std::string fen = start;
        for (int ply = 0; ply < 80; ++ply) {
            Position(fen);
            CalculeEchecs(Trait);
            GenereCoups(1);
            std::vector<Coup> moves;
            for (int i = BornesCoups[1]; i < BornesCoups[2]; ++i) moves.push_back(ListeCoups[i]);
            if (moves.empty()) break;
            CheckPosition(fen, moves);
            ++checked;
            // On to a random successor.
            Position(fen);
            Coup c = moves[next() % moves.size()];
            ASSERT_TRUE(JoueCoup(&c));
            fen = FenDe();
        }
    }
    EXPECT_GT(checked, 100);
}

} // namespace
