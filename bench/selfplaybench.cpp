// Engine-against-engine games through the game record and the controller,
// with no display, written as PGN.
#include "bench/benchcommands.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pmbench {

namespace {

constexpr int kPlyCap = 450; // the engine's history holds 500 plies

// Nodes between two polls: often enough that a move stops within about a
// millisecond of its time.
constexpr int32_t kPollNodes = 1000;

// At each poll of a search: ends a game that reaches the ply cap, and stops
// a move's search once it has had its milliseconds (the engine's own clock
// counts tenths of a second). A search starts when the game's ply changes.
class MovePump : public pm::IEventPump {
public:
    explicit MovePump(int movetimeMs) : movetime_(movetimeMs) {}
    void pumpEvents() override {
        if (!IsGame(1)) return;
        CPartie& g = *g_games[1];
        if (g.position.DemiCoupCourant + 1 >= kPlyCap && g.status == 0)
            capped = true, g.status = ETAT_CINQUANTE;
        const auto now = std::chrono::steady_clock::now();
        if (g.position.DemiCoupCourant != ply_) {
            ply_ = g.position.DemiCoupCourant;
            start_ = now;
        }
        // A search stops only once its first iteration has given a move.
        if (ProfondeurIteration >= 1 && now - start_ >= std::chrono::milliseconds(movetime_))
            ArretRecherche = 1;
    }
    void newGame() {
        capped = false;
        ply_ = -2;
    }
    bool capped = false;

private:
    int movetime_;
    int ply_ = -2;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

int runSelfplay(const std::vector<std::string>& args) {
    int games = 0, movetime = 100;
    std::string out = "selfplay.pgn";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--movetime" && i + 1 < args.size())
            movetime = std::atoi(args[++i].c_str());
        else if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else
            games = std::atoi(args[i].c_str());
    }
    if (games < 1 || movetime < 1) {
        std::fprintf(stderr, "usage: pmbench selfplay N --movetime MS [--out FILE]\n");
        return 2;
    }
    std::FILE* f = std::fopen(out.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "pmbench selfplay: cannot write %s\n", out.c_str());
        return 1;
    }
    MovePump pump(movetime);
    pm::host().pump = &pump;
    Controleur();
    PollInterval = PollIntervalSaved = kPollNodes;
    // A table of 32 MB: a fresh search clears it, and the games are short.
    SetHashSize(512);
    int wins = 0, draws = 0, losses = 0, capped = 0, illegal = 0;
    long plies = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < games; ++n) {
        ResetRegistries();
        g_games[1] = new CPartie(1);
        CPartie& g = *g_games[1];
        g.playerType[0] = g.playerType[1] = PT_COMPUTER;
        // The engine's tenths, rounded up: the pump ends each move at its time.
        g.customTimeMode = 0;
        g.customTimeValue = (movetime + 99) / 100;
        g.ApplyCustomLevel(2);
        pump.newGame();
        g.RestartGame();
        g.QueueForEngine(); // the whole game runs inside this call
        PgnHeader h;
        g.FillDefaultPgnHeader(h);
        if (pump.capped) {
            ++capped;
            g.status = ETAT_CINQUANTE;
            h.result = 3;
        }
        switch (h.result) {
        case 1: ++wins; break;
        case 2: ++losses; break;
        case 3: ++draws; break;
        default: ++illegal; break;
        }
        plies += g.position.DemiCoupCourant + 1;
        std::string text;
        WritePgnGame(g, h, text, PGN_ALL_TAGS, true, true, true);
        text += "\r\n";
        std::fwrite(text.data(), 1, text.size(), f);
    }
    std::fclose(f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ResetRegistries();
    pm::host().pump = nullptr;
    report("selfplay_games", games);
    report("selfplay_white_wins", wins);
    report("selfplay_draws", draws);
    report("selfplay_black_wins", losses);
    report("selfplay_capped", capped);
    report("selfplay_unfinished", illegal);
    report("selfplay_plies_per_game", static_cast<double>(plies) / games);
    report("selfplay_seconds", seconds);
    report("selfplay_ms_per_ply", plies ? seconds * 1000.0 / static_cast<double>(plies) : 0.0);
    return illegal == 0 ? 0 : 1;
}

} // namespace pmbench
