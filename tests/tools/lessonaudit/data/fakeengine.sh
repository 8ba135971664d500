#!/bin/sh
# A UCI engine that answers every search with the same lines: two depths of
# two moves, a bound that must be passed over, then its best move.
while read -r line; do
  case "$line" in
    uci) printf 'id name fake\noption name MultiPV type spin default 1 min 1 max 500\nuciok\n' ;;
    isready) printf 'readyok\n' ;;
    go*)
      printf 'info depth 1 multipv 1 score cp 50 pv e2e4 e7e5\n'
      printf 'info depth 1 multipv 2 score cp 20 pv d2d4 d7d5\n'
      printf 'info depth 2 multipv 1 score cp 900 lowerbound pv e2e4\n'
      printf 'info depth 2 multipv 1 score mate 3 pv d2d4 d7d5\n'
      printf 'bestmove d2d4\n' ;;
    quit) exit 0 ;;
  esac
done
