#!/usr/bin/env bash
# Saves every game of each PGN file given again with pm_pgnresave and compares
# the two through pgn-extract: the same games, moves, variations and tags.
# The program's own marks (its engine-settings comment and the CurrentMove
# tag) are left out of the comparison, and so are comments, which pgn-extract
# words differently when they hold line ends. A second pass compares without
# variations: the writer puts several alternatives of one move each inside
# the one before, which PGN reads as the same alternatives and pgn-extract
# prints as it finds them.
set -euo pipefail
tool=${PM_PGNRESAVE:-$(dirname "$0")/../../build/tools/pm_pgnresave}
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
out=$(mktemp -d)
status=0
for f in "$@"; do
  name=$(basename "$f" .pgn)
  "$tool" "$f" "$out/$name.saved.pgn" > "$out/$name.log" 2>&1 || { echo "$name: the tool failed"; status=1; continue; }
  for pass in full mainline; do
    flags="-s -C -w1000"; [ $pass = mainline ] && flags="$flags -V"
    for side in orig saved; do
      src=$f; [ $side = saved ] && src=$out/$name.saved.pgn
      # The program writes UTF-8; an original in Latin-1 is compared as UTF-8 too.
      if [ $side = orig ] && ! iconv -f utf-8 -t utf-8 "$f" > /dev/null 2>&1; then
        iconv -f latin1 -t utf-8 "$f" > "$out/$name.orig.pgn"; src=$out/$name.orig.pgn
      fi
      "$extract" $flags "$src" 2>/dev/null | grep -av '^\[CurrentMove ' > "$out/$name.$side.$pass" || true
    done
  done
  summary=$(tail -1 "$out/$name.log")
  if cmp -s "$out/$name.orig.full" "$out/$name.saved.full"; then
    echo "$name: same ($summary)"
  elif cmp -s "$out/$name.orig.mainline" "$out/$name.saved.mainline"; then
    echo "$name: same tags and moves, variations nested ($summary)"
  else
    echo "$name: DIFFERENT ($summary)"
    diff "$out/$name.orig.mainline" "$out/$name.saved.mainline" | head -20 || true
    status=1
  fi
done
rm -rf "$out"
exit $status
