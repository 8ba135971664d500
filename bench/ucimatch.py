#!/usr/bin/env python3
"""Plays `pmbench uci` against another UCI engine at a fixed time per move.

A third engine process (the opponent's binary) referees: it lists the legal
moves (go perft 1) and reports the position (d), from which mates, stalemates,
threefold repetition and the fifty-move rule are judged. Prints one line per
game and a final "score W-D-L" line from pmbench's side.

usage: ucimatch.py PMBENCH OPPONENT [GAMES] [MOVETIME_MS] [ELO]
"""
import subprocess
import sys

OPENINGS = [
    "", "e2e4 e7e5", "d2d4 d7d5", "e2e4 c7c5", "c2c4 e7e5", "g1f3 d7d5", "e2e4 e7e6",
    "d2d4 g8f6 c2c4 e7e6", "e2e4 c7c6", "d2d4 g8f6 c2c4 g7g6",
]


class Engine:
    def __init__(self, argv, options=()):
        self.p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        for name, value in options:
            self.send(f"setoption name {name} value {value}")
        self.send("isready")
        self.wait("readyok")

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def wait(self, prefix, timeout_lines=100000):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine died")
            lines.append(line.rstrip("\n"))
            if line.startswith(prefix):
                return lines

    def best(self, moves, movetime):
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send(f"go movetime {movetime}")
        return self.wait("bestmove")[-1].split()[1]

    def quit(self):
        try:
            self.send("quit")
            self.p.wait(timeout=5)
        except Exception:
            self.p.kill()


def legal_and_fen(ref, moves):
    ref.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
    ref.send("go perft 1")
    lines = ref.wait("Nodes searched")
    legal = {l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes")}
    ref.send("d")
    fen, checkers = "", ""
    for l in ref.wait("Checkers"):
        if l.startswith("Fen:"):
            fen = l[4:].strip()
        if l.startswith("Checkers:"):
            checkers = l[9:].strip()
    return legal, fen, checkers


def play(pm, opp, ref, opening, pm_white, movetime):
    moves = opening.split()
    seen = {}
    while True:
        legal, fen, checkers = legal_and_fen(ref, moves)
        white_to_move = fen.split()[1] == "w"
        if not legal:
            if not checkers:
                return 0.5, "stalemate", moves
            pm_lost = white_to_move == pm_white
            return (0.0 if pm_lost else 1.0), "mate", moves
        key = " ".join(fen.split()[:4])
        seen[key] = seen.get(key, 0) + 1
        if seen[key] >= 3:
            return 0.5, "repetition", moves
        if int(fen.split()[4]) >= 100:
            return 0.5, "fifty moves", moves
        if len(moves) >= 400:
            return 0.5, "move limit", moves
        pm_moves = white_to_move == pm_white
        move = (pm if pm_moves else opp).best(moves, movetime)
        if move not in legal:
            return (0.0 if pm_moves else 1.0), f"illegal move {move} by {'pmbench' if pm_moves else 'opponent'}", moves
        moves.append(move)


def main():
    pmbench, opponent = sys.argv[1], sys.argv[2]
    games = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    movetime = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    elo = sys.argv[5] if len(sys.argv) > 5 else "2000"
    pm = Engine([pmbench, "uci"])
    opp = Engine([opponent], [("UCI_LimitStrength", "true"), ("UCI_Elo", elo)])
    ref = Engine([opponent])
    w = d = l = 0
    for g in range(games):
        opening = OPENINGS[(g // 2) % len(OPENINGS)]
        pm_white = g % 2 == 0
        pm.send("ucinewgame")
        opp.send("ucinewgame")
        score, why, moves = play(pm, opp, ref, opening, pm_white, movetime)
        w, d, l = w + (score == 1.0), d + (score == 0.5), l + (score == 0.0)
        print(f"game {g + 1} pmbench {'white' if pm_white else 'black'}: {score} ({why}) {' '.join(moves)}", flush=True)
    print(f"score {w}-{d}-{l}")
    for e in (pm, opp, ref):
        e.quit()


if __name__ == "__main__":
    main()
