"""Just enough chess for plausible moves: a FEN's board and the moves its
side to move could try (pseudo-legal: a move into check is tried too, as a
person sometimes does, and the program must refuse it)."""

FILES = "abcdefgh"
KNIGHT = [(1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)]
KING = [(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)]
ROOK = [(1, 0), (-1, 0), (0, 1), (0, -1)]
BISHOP = [(1, 1), (1, -1), (-1, 1), (-1, -1)]


def square(f, r):
    return FILES[f] + str(r + 1)


def parse_fen(fen):
    """(board dict {(file, rank): piece letter}, 'w' or 'b'), or None."""
    parts = fen.strip().split()
    if len(parts) < 2:
        return None
    rows = parts[0].split("/")
    if len(rows) != 8:
        return None
    board = {}
    for i, row in enumerate(rows):
        f = 0
        for c in row:
            if c.isdigit():
                f += int(c)
            else:
                if f < 8:
                    board[(f, 7 - i)] = c
                f += 1
    return board, parts[1]


def moves(board, side):
    """[(from, to, promotion piece or '')] for the side to move."""
    out = []
    mine = str.isupper if side == "w" else str.islower

    def free(f, r):
        return 0 <= f < 8 and 0 <= r < 8 and (f, r) not in board

    def enemy(f, r):
        return 0 <= f < 8 and 0 <= r < 8 and (f, r) in board and not mine(board[(f, r)])

    for (f, r), p in board.items():
        if not mine(p):
            continue
        kind = p.lower()
        targets = []
        if kind == "p":
            d = 1 if side == "w" else -1
            start, last = (1, 7) if side == "w" else (6, 0)
            if free(f, r + d):
                targets.append((f, r + d))
                if r == start and free(f, r + 2 * d):
                    targets.append((f, r + 2 * d))
            for df in (-1, 1):
                if enemy(f + df, r + d):
                    targets.append((f + df, r + d))
            for t in targets:
                out.append((square(f, r), square(*t), "q" if t[1] == last else ""))
            continue
        if kind in "nk":
            for df, dr in KNIGHT if kind == "n" else KING:
                if free(f + df, r + dr) or enemy(f + df, r + dr):
                    targets.append((f + df, r + dr))
        else:
            dirs = {"r": ROOK, "b": BISHOP, "q": ROOK + BISHOP}[kind]
            for df, dr in dirs:
                nf, nr = f + df, r + dr
                while free(nf, nr):
                    targets.append((nf, nr))
                    nf, nr = nf + df, nr + dr
                if enemy(nf, nr):
                    targets.append((nf, nr))
        out.extend((square(f, r), square(*t), "") for t in targets)
    return sorted(out)


def pieces(board):
    return sorted(square(f, r) for (f, r) in board)
