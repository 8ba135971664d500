#pragma once
// Positions whose moves and replies reach the corners of move reading:
// disambiguation, promotions, en passant, pins, checks and mates.
inline const char* const kMovePositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
    "4k3/8/8/8/8/1N3N2/8/R3K2R w KQ - 0 1",          // knights and rooks told apart
    "7k/8/8/1Q1Q4/8/1Q6/8/4K3 w - - 0 1",            // by file, by rank, by both
    "r1n1k3/1P6/8/8/8/8/6p1/4K2R w K - 0 1",         // promotions, with captures
    "4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",             // en passant
    "8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1",             // en passant that bares the king
    "r5k1/8/8/8/8/8/4BPPP/6K1 b - - 0 1",            // a check met by a man between
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",             // back-rank mate
    "6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1",             // smothered mate
    "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2",
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "k7/8/1K6/8/8/8/8/1R6 w - - 0 1",
    "8/8/3Q4/k7/2p5/2N5/1P6/4K3 w - - 0 1",          // a double step met en passant
    "4r1k1/8/8/8/2N1N3/8/8/4K3 w - - 0 1",           // a pinned knight beside a free one
    "3k4/8/8/q7/8/2N1N3/8/4K2R w K - 0 1",           // a diagonal pin, castling
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};
