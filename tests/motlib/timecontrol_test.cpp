// Engine moves under each kind of time control, on a clock the test injects:
// the clock advances with the nodes searched, so the search stops within the
// time it planned, and the same way every run.
#include "motlib/selection.h"
#include "tests/motlib/aidechoix.h"

namespace {

using namespace motlibtest;

int64_t gMs = 0;
int64_t HorlogeDeTest() { return gMs; }

// Each poll, every 50 nodes, is 10 ms of search: 5000 nodes a second.
int PollHorloge(int32_t) {
    gMs += 10;
    ControleTemps(0);
    return 0;
}

struct Cadence {
    int mode;
    int16_t coups;
    int32_t dixiemes, parCoup;
    int16_t operateur;
    int32_t alloue, max; // the plan, worked from the formulas
    const char* why;
};

class TimeControl : public ::testing::Test {
protected:
    void TearDown() override {
        HorlogeMoteur = HorlogeSysteme;
        TempsOperateur = 0;
        ModeCadence = 0;
    }
    // One engine move of White from a middlegame position; the tenths it took.
    int32_t Joue(const Cadence& c) {
        Moteur(kKiwipete);
        HorlogeMoteur = HorlogeDeTest;
        gMs = 1000000;
        PollCallback = PollHorloge;
        PollInterval = 50;
        ProfondeurMax = 99;
        ModeCadence = static_cast<int16_t>(c.mode);
        CoupsRestants[0] = c.coups;
        TempsRestant[0] = c.dixiemes;
        PeriodePlanifiee = c.mode == 3 ? c.coups : 999;
        DixiemesParCoup = c.parCoup;
        TempsOperateur = c.operateur;
        ControleTemps(1);
        const int16_t avant = DemiCoupCourant;
        ChoisitCoup(1);
        EXPECT_EQ(DemiCoupCourant, avant + 1) << "a move is played";
        EXPECT_EQ(TempsEcoule, (gMs - 1000000) / 100) << "tenths of the clock's milliseconds";
        return TempsEcoule;
    }
};

TEST_F(TimeControl, EachKindStopsWithinItsBudget) {
    const Cadence cadences[] = {
        {0, 0, 0, 50, 0, 50, 500, "five seconds a move"},
        // 20 moves in 300 s: b = 3000 / 23 = 130, 130 + 20 x 130 / 41 = 193; never more than 3000 - 20
        {3, 20, 3000, 0, 0, 193, 2980, "moves in time"},
        {2, 999, 3000, 0, 0, 60, 240, "game in time: a fiftieth of the time left"},
        {2, 999, 3000, 0, 5, 55, 215, "game in time with operator time"},
        // two moves to the control in 30 s: b = 300 / 5 = 60, 60 + 2 x 60 / 5 = 84
        {3, 2, 300, 0, 0, 84, 298, "moves in time, two moves to the control"},
    };
    for (const Cadence& c : cadences) {
        SCOPED_TRACE(c.why);
        const int32_t used = Joue(c);
        EXPECT_EQ(TempsAlloue, c.alloue);
        // The search stops when the plan (with its extension, itself never past the
        // maximum) is used up, at the next poll; an iteration that cannot finish in
        // time is not begun once half the plan is gone.
        EXPECT_LE(used, c.max + 1);
        EXPECT_GE(used, c.alloue / 2);
        if (c.mode != 0) {
            EXPECT_EQ(TempsRestant[0], c.dixiemes - used - c.operateur) << "the clock is charged";
            EXPECT_EQ(CoupsRestants[0], c.coups - 1);
        }
    }
}

TEST_F(TimeControl, LowTimeMovesAtOnce) {
    // Four seconds of a whole game left: the plan is the minimum half second, and the
    // extension cannot take it past the maximum (0), so the first poll after the first
    // full iterations ends the search.
    const Cadence lowTime{2, 999, 40, 0, 0, 5, 0, "four seconds left"};
    const int32_t used = Joue(lowTime);
    EXPECT_EQ(TempsAlloue, 5);
    EXPECT_LE(used, 5);
    EXPECT_GT(TempsRestant[0], 30);
}

} // namespace
