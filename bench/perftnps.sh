#!/bin/sh
# Perft nodes per second of our engine's move generator and of Debian's
# stockfish on one position, each the best of RUNS runs, measured in turn.
# usage: bench/perftnps.sh [PMBENCH] [DEPTH] [RUNS] [FEN]
pmbench=${1:-build/bin/pmbench}
depth=${2:-5}
runs=${3:-3}
fen=${4:-"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}
stockfish=${STOCKFISH:-/usr/games/stockfish}
i=0
while [ "$i" -lt "$runs" ]; do
    "$pmbench" perft "$fen" "$depth" | awk '$1 == "nps" { printf "ours %.0f\n", $2 }'
    # Timed from the command after readyok, so that start-up is left out.
    python3 - "$stockfish" "$fen" "$depth" <<'PY'
import subprocess, sys, time
p = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
p.stdin.write("uci\nisready\n"); p.stdin.flush()
while p.stdout.readline().strip() != "readyok": pass
p.stdin.write("position fen %s\ngo perft %s\n" % (sys.argv[2], sys.argv[3])); p.stdin.flush()
t = time.perf_counter()
while True:
    line = p.stdout.readline()
    if line.startswith("Nodes searched"): break
s = time.perf_counter() - t
p.stdin.write("quit\n"); p.stdin.flush(); p.wait()
print("stockfish %.0f" % (int(line.split()[-1]) / s))
PY
    i=$((i + 1))
done | awk '{ print } $1 == "ours" && $2 > o { o = $2 } $1 == "stockfish" && $2 > p { p = $2 }
           END { if (p) printf "best_nps_ours %.0f\nbest_nps_stockfish %.0f\nratio %.3f\n", o, p, o / p }'
