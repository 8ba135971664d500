#!/bin/sh
# Nodes per second of our engine and of Debian's phalanx on the positions of
# `pmbench search`, each given the same time per position.
# usage: bench/enginenps.sh [PMBENCH] [SECONDS]
pmbench=${1:-build/bin/pmbench}
seconds=${2:-2}
phalanx=${PHALANX:-/usr/games/phalanx}
"$pmbench" search --positions | while IFS= read -r fen; do
    ours=$("$pmbench" search "$fen" --movetime $((seconds * 1000)) | awk '$1 == "nps" { print $2 }')
    theirs=$( (printf 'xboard\nnew\nforce\nsetboard %s\nst %s\npost\ngo\n' "$fen" "$seconds"
               sleep $((seconds + 2)); printf 'quit\n') |
             "$phalanx" -l- -b- -o- -s+ -c- 2>/dev/null | sed -n 's/.*nps=\([0-9]*\).*/\1/p' | tail -1)
    echo "ours $ours phalanx $theirs  $fen"
done | awk '{ print; o += $2; p += $4; n++ } END { if (n) printf "mean_nps_ours %.0f\nmean_nps_phalanx %.0f\n", o / n, p / n }'
