// A UCI front over the move selection, for matches against other engines.
// It polls standard input during the search so that "stop" and "quit" work.
#include "bench/benchcommands.h"
#include "bench/enginebench.h"
#include "bench/fenrecord.h"
#include "motlib/enginehooks.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace pmbench {

namespace {

using Horloge = std::chrono::steady_clock;
// Go sets these before a search; Info measures its time from debut, and PollUci reads limiteDure
// only while limiteActive is true.
Horloge::time_point debut, limiteDure;
bool limiteActive = false, quitter = false;
// The position stays as text until a "go" replays it, so a bad FEN or move shows up only then, as
// "bestmove 0000".
std::string positionFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
std::vector<std::string> positionCoups;

void Traite(const std::string& line);

// Clock check of the engine plus a hard deadline and the commands that arrive meanwhile.
int PollUci(int32_t) {
    AttenteDefaut(0);
    if (limiteActive && Horloge::now() >= limiteDure) ArretRecherche = 1;
    pollfd fd{0, POLLIN, 0};
    // The zero timeout makes poll return at once, so the search does not wait for input.
    while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) {
        std::string line;
        if (!std::getline(std::cin, line)) {
            quitter = true;
            ArretRecherche = 1;
            break;
        }
        if (line == "stop" || line == "quit") {
            ArretRecherche = 1;
            // The line is consumed here and runUci will not see it, so the flag has to carry the
            // quit out of the search.
            if (line == "quit") quitter = true;
        } else if (line == "isready") {
            std::printf("readyok\n");
            std::fflush(stdout);
        }
    }
    return 0;
}

int Info() {
    ProfondeurAtteinte = std::max<int>(ProfondeurAtteinte, ProfondeurIteration);
    std::string pv;
    // A move whose from is 0 ends the line.
    for (int i = 0; i < LIGNE_MAX && CoupChoisi[i].from; ++i)
        pv += " " + EnUci(CoupChoisi[i]);
    const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut).count();
    const bool mat = hiscore > 9000 || hiscore < -9000;
    // Mate scores count plies from 10000 and UCI wants moves: 9997 gives (10001 - 9997) / 2 = mate
    // 2, and -9998 gives -3 / 2 = mate -1.
    const int score = mat ? (hiscore > 0 ? (10001 - hiscore) / 2 : -(10001 + hiscore) / 2) : hiscore;
    std::printf("info depth %d score %s %d nodes %d time %ld pv%s\n", ProfondeurIteration + 1,
                mat ? "mate" : "cp", score, NodeCnt, ms, pv.c_str());
    std::fflush(stdout);
    return 1;
}

bool Position() {
    InitMoteur();
    UtiliseLivre = 0;
    if (!ChargeFen(positionFen)) return false;
    // Each move is played on the position left by the one before; the first one refused ends the
    // replay.
    for (const auto& m : positionCoups)
        if (!JoueUci(m)) return false;
    return true;
}

void Go(std::istringstream& in) {
    long temps[2] = {0, 0}, inc[2] = {0, 0}, movetime = 0, movestogo = 30;
    int depth = 0;
    bool infini = false;
    for (std::string w; in >> w;) {
        if (w == "wtime")
            in >> temps[0];
        else if (w == "btime")
            in >> temps[1];
        else if (w == "winc")
            in >> inc[0];
        else if (w == "binc")
            in >> inc[1];
        else if (w == "movestogo")
            in >> movestogo;
        else if (w == "movetime")
            in >> movetime;
        else if (w == "depth")
            in >> depth;
        else if (w == "infinite")
            infini = true;
    }
    if (!Position()) {
        std::printf("bestmove 0000\n");
        std::fflush(stdout);
        return;
    }
    // Read after Position(), since the replayed moves decide whose clock counts: index 0 is
    // White's, 1 Black's.
    const int side = Trait;
    debut = Horloge::now();
    limiteActive = false;
    // Info only ever raises this value, so the last search's depth would carry over without the
    // reset.
    ProfondeurAtteinte = 0;
    MarqueScore = -9000;
    ProfondeurIteration = -1;
    TempsEcoule = 0;
    ModeCadence = 0;
    ProfondeurMax = 99;
    // A depth takes precedence over "infinite", and both over the clock. Those two leave
    // limiteActive false, so PollUci sets no deadline for them.
    int type = 1;
    if (depth > 0) {
        ProfondeurMax = static_cast<int16_t>(depth);
        type = 0;
    } else if (infini) {
        type = 3;
    } else {
        // Planned time well inside the clock: the engine may stretch it severalfold.
        long ms = movetime;
        // With 60000 ms left, a 1000 ms increment and 30 moves to go: 60000 / 132 + 500 = 954 ms.
        if (ms <= 0) ms = std::max(20L, temps[side] / (4 * (movestogo + 3)) + inc[side] / 2);
        DixiemesParCoup = std::max(1L, ms / 100);
        // A movetime is kept exactly. Otherwise the deadline is eight times the plan or a sixth of
        // the clock, whichever is less, but not below the plan: the 954 ms above gives min(10000,
        // 7632) = 7632 ms.
        const long dur = movetime > 0 ? movetime : std::max(ms, std::min(temps[side] / 6, 8 * ms));
        limiteDure = debut + std::chrono::milliseconds(dur);
        limiteActive = true;
    }
    // Returns when the search is over; until then PollUci handles the input.
    ChoisitCoup(type);
    std::printf("bestmove %s\n", CoupChoisi[0].from ? EnUci(CoupChoisi[0]).c_str() : "0000");
    std::fflush(stdout);
}

void Traite(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd == "uci") {
        std::printf("id name pellomar2-bench\noption name Hash type spin default 16 min 1 max 1024\nuciok\n");
    } else if (cmd == "isready") {
        std::printf("readyok\n");
    } else if (cmd == "setoption") {
        std::string name, value, w;
        while (in >> w) {
            if (w == "name")
                in >> name;
            else if (w == "value")
                in >> value;
        }
        if (name == "Hash" && std::atoi(value.c_str()) > 0) {
            LibereHash();
            // Sixteen units to the megabyte, so the advertised default of 16 gives the 256 that
            // runUci starts with. The old table is freed before the size changes.
            TailleHash = std::atoi(value.c_str()) * 16;
            AlloueHash();
        }
    } else if (cmd == "ucinewgame") {
        positionCoups.clear();
    } else if (cmd == "position") {
        std::string w, fen;
        positionCoups.clear();
        in >> w;
        if (w == "startpos") {
            positionFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
            in >> w;
        } else if (w == "fen") {
            // Joins the FEN's words again with single spaces; stopping on "moves" leaves that word
            // in w for the test below.
            while (in >> w && w != "moves")
                fen += (fen.empty() ? "" : " ") + w;
            positionFen = fen;
        }
        if (w == "moves")
            for (std::string m; in >> m;)
                positionCoups.push_back(m);
    } else if (cmd == "go") {
        Go(in);
    } else if (cmd == "quit") {
        quitter = true;
    }
    // Output to a pipe is buffered, and the other side would wait for a reply still held here.
    std::fflush(stdout);
}

} // namespace

int runUci(const std::vector<std::string>&) {
    PrepareMoteur(256); // 16 MB, as UCI engines commonly default to
    EngineHookProgress = Info;
    PollCallback = PollUci;
    // quitter is tested before getline, so a quit read during a search ends the loop without
    // waiting for another line.
    for (std::string line; !quitter && std::getline(std::cin, line);)
        Traite(line);
    return 0;
}

} // namespace pmbench
