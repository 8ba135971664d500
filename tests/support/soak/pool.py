"""The files the soak offers the file dialogs: the tests' fixtures, files the
program's own writers made, text files written here, and broken copies of
them (truncated, bytes flipped, binary noise, empty)."""
import glob
import os
import random
import shutil
import subprocess

PGN = """[Event "Soak"]\r\n[Site "?"]\r\n[Date "2024.01.01"]\r\n[Round "1"]\r\n[White "A"]\r\n[Black "B"]\r\n\
[Result "*"]\r\n\r\n1. e4 e5 2. Nf3 (2. f4 exf4 3. Nf3) 2... Nc6 {the main line} 3. Bb5 a6 $1 4. Ba4 Nf6 5. O-O *\r\n\r\n\
[Event "Soak 2"]\r\n[White "C"]\r\n[Black "D"]\r\n[Result "1-0"]\r\n[SetUp "1"]\r\n\
[FEN "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"]\r\n\r\n1. e4 Kd7 2. e5 1-0\r\n"""
FENS = ["rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
        "8/P7/8/8/8/8/8/k6K w - - 0 1",
        "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"]
EPD = "".join("%s bm e4; id \"soak %d\";\r\n" % (" ".join(f.split()[:4]), i) for i, f in enumerate(FENS))


def build(directory, source, pool_tool, seed):
    """Fills directory with the pool and returns the list of its files."""
    rng = random.Random(seed)
    os.makedirs(directory, exist_ok=True)
    fixtures = glob.glob(os.path.join(source, "tests", "*", "data", "*.pgn"))
    fixtures += glob.glob(os.path.join(source, "tests", "*", "data", "*.epd"))
    fixtures += glob.glob(os.path.join(source, "..", "shared", "testdata", "epd", "*.epd"))
    for f in fixtures:
        shutil.copy(f, directory)
    write(directory, "soak.pgn", PGN)
    write(directory, "soak.epd", EPD)
    for i, fen in enumerate(FENS):
        write(directory, "position%d.fen" % i, fen + "\r\n")
    if pool_tool:
        subprocess.run([pool_tool, directory], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    good = sorted(f for f in os.listdir(directory) if not f.endswith(".cbi"))
    for name in good:
        data = open(os.path.join(directory, name), "rb").read()
        stem, ext = os.path.splitext(name)
        if len(data) > 4:
            cut = rng.randrange(1, len(data))
            write(directory, "%s-cut%s" % (stem, ext), data[:cut])
            flipped = bytearray(data)
            for _ in range(max(1, len(data) // 50)):
                flipped[rng.randrange(len(data))] = rng.randrange(256)
            write(directory, "%s-flip%s" % (stem, ext), bytes(flipped))
    for ext in (".pgn", ".fen", ".epd", ".eck", ".cbf"):
        write(directory, "empty" + ext, b"")
        write(directory, "noise" + ext, bytes(rng.randrange(256) for _ in range(rng.randrange(1, 4000))))
    if os.path.exists(os.path.join(directory, "base.cbi")):
        # A base whose index is cut short, and one with no index at all.
        cbi = open(os.path.join(directory, "base.cbi"), "rb").read()
        shutil.copy(os.path.join(directory, "base.cbf"), os.path.join(directory, "shortindex.cbf"))
        write(directory, "shortindex.cbi", cbi[:len(cbi) // 2])
        shutil.copy(os.path.join(directory, "base.cbf"), os.path.join(directory, "noindex.cbf"))
    return sorted(os.path.join(directory, f) for f in os.listdir(directory) if not f.endswith(".cbi"))


def write(directory, name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(directory, name), mode, **({} if mode == "wb" else {"newline": ""})) as f:
        f.write(data)
