// Engine-against-engine games through the game record and the controller,
// with no display, written as PGN.
#include "bench/benchcommands.h"
#include "gamefiles/pgnwriter.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pmbench {

namespace {

constexpr int kPlyCap = 450; // the engine's history holds 500 plies

// Ends a game that reaches the ply cap, at the next poll of its search.
class CapPump : public pm::IEventPump {
public:
    void pumpEvents() override {
        if (IsGame(1) && g_games[1]->position.DemiCoupCourant + 1 >= kPlyCap && g_games[1]->status == 0)
            capped = true, g_games[1]->status = ETAT_CINQUANTE;
    }
    bool capped = false;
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
    CapPump pump;
    pm::host().pump = &pump;
    Controleur();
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
        g.customTimeMode = 0;
        g.customTimeValue = movetime >= 100 ? movetime / 100 : 1;
        g.ApplyCustomLevel(2);
        pump.capped = false;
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
    return illegal == 0 ? 0 : 1;
}

} // namespace pmbench
