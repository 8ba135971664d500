#!/bin/sh
# Perft nodes per second of our engine's move generator and of Debian's
# stockfish on one position, RUNS runs of each in turn: the best of each and the
# median ratio of a run of ours to the stockfish run after it. SEARCH=1 times
# the perft through the search board instead of the host's generator.
# usage: [SEARCH=1] bench/perftnps.sh [PMBENCH] [DEPTH] [RUNS] [FEN]
pmbench=${1:-build/bin/pmbench}
depth=${2:-5}
runs=${3:-3}
fen=${4:-"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"}
stockfish=${STOCKFISH:-/usr/games/stockfish}
mode=
[ "${SEARCH:-0}" = 1 ] && mode=--search
i=0
while [ "$i" -lt "$runs" ]; do
    "$pmbench" perft $mode "$fen" "$depth" | awk '$1 == "nps" { printf "ours %.0f\n", $2 }'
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
done | awk '{ print } $1 == "ours" { last = $2; if ($2 > o) o = $2 }
           $1 == "stockfish" { r[n++] = last / $2; if ($2 > p) p = $2 }
           END {
               if (!p) exit 1
               # Runs in turn share the machine alike: the median of their ratios stands up to a noisy host.
               for (i = 1; i < n; i++) for (j = i; j > 0 && r[j - 1] > r[j]; j--) { t = r[j]; r[j] = r[j - 1]; r[j - 1] = t }
               printf "best_nps_ours %.0f\nbest_nps_stockfish %.0f\nratio_of_bests %.3f\nmedian_ratio %.3f\n", o, p, o / p,
                      n % 2 ? r[(n - 1) / 2] : (r[n / 2 - 1] + r[n / 2]) / 2
           }'
