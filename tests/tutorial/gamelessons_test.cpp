// The lessons of the games-analysis pages replay famous games. The moves a
// script shows, and those it expects of the pupil, must make the game's true
// score under the rules of chess and end in the position the lesson claims;
// and what the lessons write must fit the text box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "motlib/etatpartie.h"
#include "motlib/generecoups.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"
#include "motlib/notation.h"
#include "tutorial/commentbase.h"
#include "tutorial/lessonboard.h"
#include "tutorial/lessoncompiler.h"

namespace {

// A row ties a lesson file to the game it replays. Score, placement and status describe the same
// final position, so a change to one usually means changing the others.
struct Game {
    const char* lesson;
    // Compared as text, move by move, so check and mate signs, "x" and "=Q" count as much as the
    // squares.
    const char* score;     // as the public record gives it
    const char* placement; // the final position's men
    // ETAT_NORMAL stands where the score stops without check, ETAT_ECHEC where its last move gives
    // check, ETAT_MAT where it mates.
    int status;            // of the side to move at the end
};

// A score split over several literals needs the space at the end of each part. Without it "cxb5 "
// and "11.Bxb5+" would join into one word, and movesOf, which cuts up to the last dot, would lose
// cxb5.
const Game kGames[] = {
    {"lec8a.lec",
     "1.e4 e5 2.Nf3 d6 3.d4 Bg4 4.dxe5 Bxf3 5.Qxf3 dxe5 6.Bc4 Nf6 7.Qb3 Qe7 8.Nc3 c6 9.Bg5 b5 10.Nxb5 cxb5 "
     "11.Bxb5+ Nbd7 12.O-O-O Rd8 13.Rxd7 Rxd7 14.Rd1 Qe6 15.Bxd7+ Nxd7 16.Qb8+ Nxb8 17.Rd8#",
     "1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5", ETAT_MAT},
    {"lec8b.lec",
     "1.e4 e5 2.f4 exf4 3.Bc4 Qh4+ 4.Kf1 b5 5.Bxb5 Nf6 6.Nf3 Qh6 7.d3 Nh5 8.Nh4 Qg5 9.Nf5 c6 10.g4 Nf6 "
     "11.Rg1 cxb5 12.h4 Qg6 13.h5 Qg5 14.Qf3 Ng8 15.Bxf4 Qf6 16.Nc3 Bc5 17.Nd5 Qxb2 18.Bd6 Bxg1 19.e5 "
     "Qxa1+ 20.Ke2 Na6 21.Nxg7+ Kd8 22.Qf6+ Nxf6 23.Be7#",
     "r1bk3r/p2pBpNp/n4n2/1p1NP2P/6P1/3P4/P1P1K3/q5b1", ETAT_MAT},
    {"lec8c.lec",
     "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.b4 Bxb4 5.c3 Ba5 6.d4 exd4 7.O-O d3 8.Qb3 Qf6 9.e5 Qg6 10.Re1 Nge7 "
     "11.Ba3 b5 12.Qxb5 Rb8 13.Qa4 Bb6 14.Nbd2 Bb7 15.Ne4 Qf5 16.Bxd3 Qh5 17.Nf6+ gxf6 18.exf6 Rg8 19.Rad1 "
     "Qxf3 20.Rxe7+ Nxe7 21.Qxd7+ Kxd7 22.Bf5+ Ke8 23.Bd7+ Kf8 24.Bxe7#",
     "1r3kr1/pbpBBp1p/1b3P2/8/8/2P2q2/P4PPP/3R2K1", ETAT_MAT},
    {"lec8d.lec",
     "1.e4 e5 2.Nf3 Nc6 3.Nc3 Nf6 4.Bb5 Bc5 5.O-O O-O 6.Nxe5 Re8 7.Nxc6 dxc6 8.Bc4 b5 9.Be2 Nxe4 10.Nxe4 "
     "Rxe4 11.Bf3 Re6 12.c3 Qd3 13.b4 Bb6 14.a4 bxa4 15.Qxa4 Bd7 16.Ra2 Rae8 17.Qa6 Qxf3 18.gxf3 Rg6+ "
     "19.Kh1 Bh3 20.Rd1 Bg2+ 21.Kg1 Bxf3+ 22.Kf1 Bg2+ 23.Kg1 Bh3+ 24.Kh1 Bxf2 25.Qf1 Bxf1 26.Rxf1 Re2 "
     "27.Ra1 Rh6 28.d4 Be3",
     "6k1/p1p2ppp/2p4r/8/1P1P4/2P1b3/4r2P/R1B2R1K", ETAT_NORMAL},
    {"lec8e.lec",
     "1.e4 e5 2.Nc3 Bc5 3.Na4 Bxf2+ 4.Kxf2 Qh4+ 5.Ke3 Qf4+ 6.Kd3 d5 7.Kc3 Qxe4 8.Kb3 Na6 9.a3 Qxa4+ "
     "10.Kxa4 Nc5+ 11.Kb4 a5+ 12.Kxc5 Ne7 13.Bb5+ Kd8 14.Bc6 b6+ 15.Kb5 Nxc6 16.Kxc6 Bb7+ 17.Kb5 Ba6+ "
     "18.Kc6 Bb7+",
     "r2k3r/1bp2ppp/1pK5/p2pp3/8/P7/1PPP2PP/R1BQ2NR", ETAT_ECHEC},
    {"lec8f.lec",
     "1.f4 d5 2.e3 Nf6 3.b3 e6 4.Bb2 Be7 5.Bd3 b6 6.Nc3 Bb7 7.Nf3 Nbd7 8.O-O O-O 9.Ne2 c5 10.Ng3 Qc7 "
     "11.Ne5 Nxe5 12.Bxe5 Qc6 13.Qe2 a6 14.Nh5 Nxh5 15.Bxh7+ Kxh7 16.Qxh5+ Kg8 17.Bxg7 Kxg7 18.Qg4+ Kh7 "
     "19.Rf3 e5 20.Rh3+ Qh6 21.Rxh6+ Kxh6 22.Qd7 Bf6 23.Qxb7 Kg7 24.Rf1 Rab8 25.Qd7 Rfd8 26.Qg4+ Kf8 "
     "27.fxe5 Bg7 28.e6 Rb7 29.Qg6 f6 30.Rxf6+ Bxf6 31.Qxf6+ Ke8 32.Qh8+ Ke7 33.Qg7+ Kxe6 34.Qxb7 Rd6 "
     "35.Qxa6 d4 36.exd4 cxd4 37.h4 d3 38.Qxd3",
     "8/8/1p1rk3/8/7P/1P1Q4/P1PP2P1/6K1", ETAT_NORMAL},
    {"lec8g.lec",
     "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.c3 Nf6 5.d4 exd4 6.cxd4 Bb4+ 7.Nc3 d5 8.exd5 Nxd5 9.O-O Be6 10.Bg5 Be7 "
     "11.Bxd5 Bxd5 12.Nxd5 Qxd5 13.Bxe7 Nxe7 14.Re1 f6 15.Qe2 Qd7 16.Rac1 c6 17.d5 cxd5 18.Nd4 Kf7 19.Ne6 "
     "Rhc8 20.Qg4 g6 21.Ng5+ Ke8 22.Rxe7+ Kf8 23.Rf7+ Kg8 24.Rg7+ Kh8 25.Rxh7+",
     "r1r4k/pp1q3R/5pp1/3p2N1/6Q1/8/PP3PPP/2R3K1", ETAT_ECHEC},
    {"lec8h.lec",
     "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.b4 Bxb4 5.c3 Ba5 6.d4 exd4 7.O-O dxc3 8.Qb3 Qe7 9.Nxc3 Nf6 10.Nd5 Nxd5 "
     "11.exd5 Ne5 12.Nxe5 Qxe5 13.Bb2 Qg5 14.h4 Qxh4 15.Bxg7 Rg8 16.Rfe1+ Kd8 17.Qg3",
     "r1bk2r1/pppp1pBp/8/b2P4/2B4q/6Q1/P4PP1/R3R1K1", ETAT_NORMAL},
    {"lec8i.lec",
     "1.b3 e5 2.Bb2 Nc6 3.c4 Nf6 4.Nf3 e4 5.Nd4 Bc5 6.Nxc6 dxc6 7.e3 Bf5 8.Qc2 Qe7 9.Be2 O-O-O 10.f4 Ng4 "
     "11.g3 h5 12.h3 h4 13.hxg4 hxg3 14.Rg1 Rh1 15.Rxh1 g2 16.Rf1 Qh4+ 17.Kd1 gxf1=Q+",
     "2kr4/ppp2pp1/2p5/2b2b2/2P1pPPq/1P2P3/PBQPB3/RN1K1q2", ETAT_ECHEC},
    {"lec8j.lec",
     "1.d4 d5 2.Nf3 e6 3.e3 c5 4.c4 Nc6 5.Nc3 Nf6 6.dxc5 Bxc5 7.a3 a6 8.b4 Bd6 9.Bb2 O-O 10.Qd2 Qe7 11.Bd3 "
     "dxc4 12.Bxc4 b5 13.Bd3 Rd8 14.Qe2 Bb7 15.O-O Ne5 16.Nxe5 Bxe5 17.f4 Bc7 18.e4 Rac8 19.e5 Bb6+ 20.Kh1 "
     "Ng4 21.Be4 Qh4 22.g3 Rxc3 23.gxh4 Rd2 24.Qxd2 Bxe4+ 25.Qg2 Rh3",
     "6k1/5ppp/pb2p3/1p2P3/1P2bPnP/P6r/1B4QP/R4R1K", ETAT_NORMAL},
    {"lec8k.lec",
     "1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.e3 d5 5.a3 Bxc3+ 6.bxc3 c5 7.cxd5 exd5 8.Bd3 O-O 9.Ne2 b6 10.O-O Ba6 "
     "11.Bxa6 Nxa6 12.Bb2 Qd7 13.a4 Rfe8 14.Qd3 c4 15.Qc2 Nb8 16.Rae1 Nc6 17.Ng3 Na5 18.f3 Nb3 19.e4 Qxa4 "
     "20.e5 Nd7 21.Qf2 g6 22.f4 f5 23.exf6 Nxf6 24.f5 Rxe1 25.Rxe1 Re8 26.Re6 Rxe6 27.fxe6 Kg7 28.Qf4 Qe8 "
     "29.Qe5 Qe7 30.Ba3 Qxa3 31.Nh5+ gxh5 32.Qg5+ Kf8 33.Qxf6+ Kg8 34.e7 Qc1+ 35.Kf2 Qc2+ 36.Kg3 Qd3+ "
     "37.Kh4 Qe4+ 38.Kxh5 Qe2+ 39.Kh4 Qe4+ 40.g4 Qe1+ 41.Kh5",
     "6k1/p3P2p/1p3Q2/3p3K/2pP2P1/1nP5/7P/4q3", ETAT_NORMAL},
    {"lec8l.lec",
     "1.Nf3 Nf6 2.c4 g6 3.Nc3 Bg7 4.d4 O-O 5.Bf4 d5 6.Qb3 dxc4 7.Qxc4 c6 8.e4 Nbd7 9.Rd1 Nb6 10.Qc5 Bg4 "
     "11.Bg5 Na4 12.Qa3 Nxc3 13.bxc3 Nxe4 14.Bxe7 Qb6 15.Bc4 Nxc3 16.Bc5 Rfe8+ 17.Kf1 Be6 18.Bxb6 Bxc4+ "
     "19.Kg1 Ne2+ 20.Kf1 Nxd4+ 21.Kg1 Ne2+ 22.Kf1 Nc3+ 23.Kg1 axb6 24.Qb4 Ra4 25.Qxb6 Nxd1 26.h3 Rxa2 "
     "27.Kh2 Nxf2 28.Re1 Rxe1 29.Qd8+ Bf8 30.Nxe1 Bd5 31.Nf3 Ne4 32.Qb8 b5 33.h4 h5 34.Ne5 Kg7 35.Kg1 Bc5+ "
     "36.Kf1 Ng3+ 37.Ke1 Bb4+ 38.Kd1 Bb3+ 39.Kc1 Ne2+ 40.Kb1 Nc3+ 41.Kc1 Rc2#",
     "1Q6/5pk1/2p3p1/1p2N2p/1b5P/1bn5/2r3P1/2K5", ETAT_MAT},
    {"lec8m.lec",
     "1.e4 c6 2.d4 d5 3.Nc3 dxe4 4.Nxe4 Nf6 5.Qd3 e5 6.dxe5 Qa5+ 7.Bd2 Qxe5 8.O-O-O Nxe4 9.Qd8+ Kxd8 "
     "10.Bg5+ Kc7 11.Bd8#",
     "rnbB1b1r/ppk2ppp/2p5/4q3/4n3/8/PPP2PPP/2KR1BNR", ETAT_MAT},
    {"lec8n.lec",
     "1.d4 e6 2.e4 d5 3.Nc3 c5 4.Nf3 Nc6 5.exd5 exd5 6.Be2 Nf6 7.O-O Be7 8.Bg5 O-O 9.dxc5 Be6 10.Nd4 Bxc5 "
     "11.Nxe6 fxe6 12.Bg4 Qd6 13.Bh3 Rae8 14.Qd2 Bb4 15.Bxf6 Rxf6 16.Rad1 Qc5 17.Qe2 Bxc3 18.bxc3 Qxc3 "
     "19.Rxd5 Nd4 20.Qh5 Ref8 21.Re5 Rh6 22.Qg5 Rxh3 23.Rc5 Qg3",
     "5rk1/pp4pp/4p3/2R3Q1/3n4/6qr/P1P2PPP/5RK1", ETAT_NORMAL},
    {"lec8o.lec",
     "1.d4 e6 2.Nf3 f5 3.Nc3 Nf6 4.Bg5 Be7 5.Bxf6 Bxf6 6.e4 fxe4 7.Nxe4 b6 8.Ne5 O-O 9.Bd3 Bb7 10.Qh5 Qe7 "
     "11.Qxh7+ Kxh7 12.Nxf6+ Kh6 13.Neg4+ Kg5 14.h4+ Kf4 15.g3+ Kf3 16.Be2+ Kg2 17.Rh2+ Kg1 18.Kd2#",
     "rn3r2/pbppq1p1/1p2pN2/8/3P2NP/6P1/PPPKBP1R/R5k1", ETAT_MAT},
};

// One thing a lesson does to the men on its main line.
struct Step {
    // The kind tells which fields count: Board uses only the board text, Move goes from a to b,
    // Remove empties a, and Show puts piece on a.
    enum Kind { Board, Move, Remove, Show } kind;
    Square a, b;
    // A LessonBoard code: the low three bits give the kind of man, and codes above 16 are black.
    int piece = 0;
    std::string board;
};

// Whether a branch leaves its block: the block goes on after a (Sort.
bool leaves(const TCommande* c) {
    // Only the branch's own level is searched. A (Sort inside a nested block leaves that inner
    // block and says nothing about this one, so subLists are not entered.
    for (; c && c->code != -1; c = c->next)
        if (c->code == 3 || c->code == 30) return true;
    return false;
}

// The main line: the top level, and in each block the first key that leaves
// it (in a promotion block its first key, the game's choice), up to the end
// of the lesson. A pupil's move key counts as a move.
bool mainLine(const TCommande* c, std::vector<Step>& out) {
    // True means that play goes on after this list, false that the lesson is over or no way on was
    // found. False is passed up through each enclosing block, so nothing written after the
    // lesson's end is collected.
    for (; c && c->code != -1; c = c->next) {
        const std::string& arg = c->argument;
        switch (c->code) {
        case 0:
            out.push_back({Step::Board, {}, {}, 0, arg});
            break;
        // The argument starts with the man's letter and has its square from the third character
        // on.
        case 13:
            out.push_back({Step::Show, squareFromText(arg, 2), {}, LessonBoard::WhatPiece(arg[0]), {}});
            break;
        // "E2E4" holds its squares at offsets 0 and 2, giving {4, 1} and {4, 3}.
        case 14:
            out.push_back({Step::Move, squareFromText(arg, 0), squareFromText(arg, 2), 0, {}});
            break;
        case 24:
            out.push_back({Step::Remove, squareFromText(arg, 0), {}, 0, {}});
            break;
        case 2:
        case 16:
        case 28: {
            size_t key = 0;
            // Keys without a branch are passed over. If D2D4 answers and takes the move back while
            // E2E4 ends in (Sort, the search skips D2D4 and follows E2E4; in a promotion block the
            // first key with a branch is enough.
            while (key < c->subLists.size() && !(c->subLists[key] && (c->code == 28 || leaves(c->subLists[key]))))
                ++key;
            // The failure doesn't end the test, so the steps collected so far are still replayed
            // by the caller.
            if (key == c->subLists.size()) {
                ADD_FAILURE() << "no key leaves the block at byte " << c->position;
                return false;
            }
            // The move is in the key, not in the branch, and has to be stored before the branch is
            // walked. The rook's move or the promoted man shown in that branch then follows it
            // directly, as the replay expects.
            if (c->code == 16)
                out.push_back({Step::Move, squareFromText(c->keys[key], 0), squareFromText(c->keys[key], 2), 0, {}});
            if (!mainLine(c->subLists[key], out)) return false;
            break;
        }
        // Ends this list only: the caller goes on with the command after the block.
        case 3:
            return true;
        case 30:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Writes the first field of a FEN, from rank 8 down to rank 1 and from file a to h, so that two
// boards, or a board and a kGames entry, can be compared as text.
std::string placementOf(const LessonBoard& b) {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = b.piece({file, rank});
            if (!code) {
                ++empty;
                continue;
            }
            // A run of empty squares is written when a man ends it, and once more after the last
            // file. A rank with a lone king on g1 becomes "6K1".
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            // The low three bits index the letters, P being 1 and K being 6; a code above 16 turns
            // the letter small. Code 21 has 5 in its low bits and so gives "q".
            const char letter = " PNBRQK"[code & 7];
            fen += code > 16 ? static_cast<char>(letter - 'A' + 'a') : letter;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    return fen;
}

// Copies the engine's global board into a lesson board, so that placementOf serves both. This
// relies on the engine and LessonBoard using the same codes for the men.
LessonBoard engineBoard() {
    LessonBoard b;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            b.setPiece({file, rank}, Echiquier[Case(file, rank)]);
    return b;
}

// The record's way of writing a move the engine names.
std::string recordText(const Coup& m) {
    // Starts from the engine's own text and changes only castling, en passant and promotion, the
    // cases where the record writes otherwise.
    char text[16];
    CoupEnAlgebrique(&m, text);
    std::string s = text;
    // A king going to a lower square number castles long, as from e1 to c1. The engine's text is
    // added behind, so for castling it may hold no more than a check sign.
    if (m.flags & COUP_ROQUE) return (m.to < m.from ? "O-O-O" : "O-O") + s;
    // Four characters are cut, the space included: "exf6 ep." becomes "exf6", and a sign behind
    // them would stay.
    if (const size_t ep = s.find(" ep."); ep != std::string::npos) s.erase(ep, 4);
    // "gxf1Q+" becomes "gxf1=Q+". The pawn's file letter is small, so the first capital found is
    // the new man.
    if (m.flags & COUP_PROMOTION) s.insert(s.find_first_of("NBRQ", 1), "=");
    return s;
}

// Splits at spaces and drops the move number stuck to White's move: "5.Qxf3" gives "Qxf3", while
// Black's "dxe5" has no dot and stays whole. A number standing alone leaves nothing and is not
// counted.
std::vector<std::string> movesOf(const std::string& score) {
    std::vector<std::string> moves;
    std::istringstream in(score);
    for (std::string t; in >> t;) {
        if (const size_t dot = t.rfind('.'); dot != std::string::npos) t.erase(0, dot + 1);
        if (!t.empty()) moves.push_back(t);
    }
    return moves;
}

// Read as binary so that the CRLF line ends reach the compiler unchanged. A file that can't be
// opened gives an empty string, which the replay test checks for.
std::string readLesson(const char* name) {
    std::ifstream in(std::string(PM_SHARE_DIR) + "/lecons/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameLessons, ReplayTheTrueScoreToTheClaimedEnd) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.lesson);
        const std::string bytes = readLesson(g.lesson);
        ASSERT_FALSE(bytes.empty());
        VerifieSyntaxe(bytes);
        std::vector<Step> steps;
        mainLine(Lecon().head, steps);
        // The steps hold their own copies of the texts, so the shared list can go now, before an
        // assertion can leave the test early and keep it for the next one.
        DeleteLecons();
        ASSERT_FALSE(steps.empty());
        // The first board line is what sets up the shown board; without it the moves would be
        // played on a board never compared with the engine's.
        ASSERT_EQ(steps[0].kind, Step::Board);

        // The engine's position lives in globals, so each game has to start by resetting them or
        // it would go on from the last one.
        InitMoteur();
        LessonBoard shown;
        std::vector<std::string> played;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            if (s.kind == Step::Board) {
                // A board line sets only the shown board. The engine is left alone, so a position
                // given in mid-lesson must be the one the moves have really reached.
                shown.SetEchiquierFromFEN(s.board);
                EXPECT_EQ(placementOf(shown), placementOf(engineBoard())) << "a board line at step " << i;
                continue;
            }
            ASSERT_EQ(s.kind, Step::Move) << "a piece shown or removed off the game's moves, step " << i;
            // Both calls work on the side to move, so they are repeated for every move. The moves
            // of ply 1 then lie in ListeCoups from BornesCoups[1] up to, but not including,
            // BornesCoups[2].
            CalculeEchecs(Trait);
            GenereCoups(1);
            // Two squares don't always name a single move: a promotion has one entry for each man
            // the pawn may become. All are kept, and the step that follows picks one.
            std::vector<Coup> matching;
            for (int k = BornesCoups[1]; k < BornesCoups[2]; ++k)
                if (ListeCoups[k].from == Case(s.a.file, s.a.rank) && ListeCoups[k].to == Case(s.b.file, s.b.rank))
                    matching.push_back(ListeCoups[k]);
            ASSERT_FALSE(matching.empty()) << "no legal move there after " << played.size() << " moves";
            // The third argument is what stands on the target square, read before the move
            // overwrites it.
            shown.PlayerMove(s.a, s.b, shown.piece(s.b));
            Coup m = matching[0];
            // The rest of a castling, a promotion or an en-passant capture
            // is the lesson's next step.
            const Step* rest = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
            // The lesson board has moved one man only, while the engine does the whole move at
            // once. The lesson must therefore finish the job in its very next step, or the two
            // boards would part.
            if (m.flags & (COUP_ROQUE | COUP_PROMOTION | COUP_EP)) {
                ASSERT_NE(rest, nullptr) << "the move after " << played.size() << " moves is left unfinished";
                if (m.flags & COUP_ROQUE) {
                    // The rook stays on the king's rank and goes from h to f, or from a to d when
                    // castling long: after E1C1 the lesson must move {0, 0} to {3, 0}.
                    const bool kingSide = m.to > m.from;
                    EXPECT_EQ(rest->kind, Step::Move);
                    EXPECT_EQ(rest->a, (Square{kingSide ? 7 : 0, s.a.rank}));
                    EXPECT_EQ(rest->b, (Square{kingSide ? 5 : 3, s.a.rank}));
                    shown.PlayerMove(rest->a, rest->b, 0);
                } else if (m.flags & COUP_PROMOTION) {
                    ASSERT_EQ(rest->kind, Step::Show);
                    ASSERT_EQ(rest->a, s.b);
                    // The man the lesson shows, stripped of its colour, selects the engine's move.
                    // If none fits, m stays the first entry and the check below reports it.
                    for (const Coup& c : matching)
                        if (PiecePromotion(c) == (rest->piece & 7)) m = c;
                    EXPECT_EQ(PiecePromotion(m), rest->piece & 7);
                    shown.setPiece(s.b, rest->piece);
                } else {
                    EXPECT_EQ(rest->kind, Step::Remove);
                    // The pawn taken stands on the file moved to but on the rank moved from: for
                    // e5 takes f6, {4, 4} to {5, 5}, the square to empty is f5, {5, 4}.
                    EXPECT_EQ(rest->a, (Square{s.b.file, s.a.rank}));
                    shown.setPiece(rest->a, 0);
                }
                // The finishing step is used up here. Taken as a move of its own, the rook's step
                // would be looked up among the other side's moves.
                ++i;
            }
            // The text is made while the engine still stands before the move; JoueCoup then
            // changes the board and the side to move.
            played.push_back(recordText(m));
            ASSERT_TRUE(JoueCoup(&m));
        }
        EXPECT_EQ(played, movesOf(g.score));
        // The engine's board shows that the moves lead to the claimed end; the shown board shows
        // that the lesson also placed its rooks, promoted men and pawns taken in passing
        // correctly.
        EXPECT_EQ(placementOf(engineBoard()), g.placement);
        EXPECT_EQ(placementOf(shown), g.placement) << "the board the pupil sees";
        EXPECT_EQ(EtatPartie(), g.status);
    }
}

// Every line a lesson or one of its comments writes fits the text box,
// 453 pixels wide and four lines high in the lesson page's font.
void collectTexts(const TCommande* c, const BaseCommentaire& comments, std::vector<std::string>& out) {
    // Unlike mainLine, this enters every branch, wrong answers included, because a pupil may get
    // to read any of them. An empty comment is kept too, so that the caller reports it. A key
    // without a branch is a null list and ends the loop at once.
    for (; c && c->code != -1; c = c->next) {
        if (c->code == 1) out.push_back(c->argument);
        if (c->code == 32) out.push_back(comments.comment(std::atoi(c->argument.c_str())));
        for (const TCommande* sub : c->subLists)
            collectTexts(sub, comments, out);
    }
}

TEST(GameLessons, TextsFitTheTextBox) {
    // Font metrics need a running QApplication, and Qt keeps a reference to argc and argv, so
    // these have to outlive the test. An application made by another test is reused.
    static int argc = 1;
    static char name[] = "test_tutorial";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the widths independent of the screen's resolution, which a size in
    // points would not.
    font.setPixelSize(14);
    const QFontMetrics metrics(font);

    std::ifstream in(std::string(PM_SHARE_DIR) + "/pl/comment", std::ios::binary);
    BaseCommentaire comments;
    comments.parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.lesson);
        VerifieSyntaxe(readLesson(g.lesson));
        std::vector<std::string> texts;
        collectTexts(Lecon().head, comments, texts);
        DeleteLecons();
        // Added by hand because it is measured with each lesson's texts whether or not a command
        // in the script names it.
        texts.push_back(comments.comment(1050));
        for (const std::string& t : texts) {
            EXPECT_FALSE(t.empty());
            std::istringstream lines(t);
            int count = 0;
            // getline doesn't report an empty line after a final line break, so "a\r\nb\r\n"
            // counts as two lines; a blank line between two others does count towards the four.
            for (std::string line; std::getline(lines, line); ++count) {
                // The carriage return belongs to the line end, so it must not add to the width
                // measured.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line)), 453) << line;
            }
            EXPECT_LE(count, 4) << t;
        }
    }
}

} // namespace
