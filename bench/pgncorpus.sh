#!/bin/sh
# Makes the PGN corpus that `pmbench pgn` and `pmbench pgn-browse` are timed
# on: the PGN files of two Debian packages, games the engine plays against
# itself, a file of about 60 MB made of both, and one of about 2 GB.
#   bench/pgncorpus.sh OUTDIR [PMBENCH]
# The self-played games are made once (they depend on timing); the rest is
# remade the same from them and the packages.
set -eu
out=${1:?usage: pgncorpus.sh OUTDIR [PMBENCH]}
pmbench=${2:-build/bin/pmbench}
mkdir -p "$out/debs" "$out/files"
cd "$out"
if [ ! -f debs/done ]; then
    (cd debs && apt-get download pychess pgn-extract && for d in *.deb; do dpkg -x "$d" tree; done && touch done)
fi
find debs/tree -name '*.pgn' | sort | while read -r f; do cp "$f" "files/$(basename "$f")"; done
if [ ! -s selfplay.pgn ]; then
    HOME=$(mktemp -d) "$pmbench" selfplay 400 --movetime 2 --out selfplay.pgn.part >/dev/null
    mv selfplay.pgn.part selfplay.pgn
fi
cp selfplay.pgn files/selfplay.pgn
# Every file once, then again until the sizes are reached; each file ends
# with a blank line so that no game runs into the next file's.
cat files/*.pgn >one.pgn
printf '\n' >>one.pgn
grow() {
    : >"$2.part"
    while [ "$(stat -c %s "$2.part")" -lt "$3" ]; do cat "$1" >>"$2.part"; done
    mv "$2.part" "$2"
}
[ -f big.pgn ] || grow one.pgn big.pgn 60000000
[ -f huge.pgn ] || grow big.pgn huge.pgn 2000000000
ls -l files big.pgn huge.pgn
