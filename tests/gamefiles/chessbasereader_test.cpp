/*
 * Checks the ChessBase reader and the import into the game tree against small bases written to the
 * temporary folder. A FixtureGame holds the plain values, encode() packs and scrambles them into a
 * record, and writeBase() joins the records into a .cbf file with its .cbi index. Move bytes are
 * found by asking the decoder under test, so a move has to be looked up in the position it is
 * played from, and each board is advanced in step with the bytes. Because the writer and the
 * reader could share a mistake, the last test reads a record worked out by hand.
 */
#include "gamefiles/chessbasereader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "gamefiles/cbfscramble.h"
#include "gamefiles/chessbaseimport.h"
#include "tests/gamefiles/filesfixture.h"
#include "tests/gamefiles/treedump.h"

namespace {

// Takes a lower-case file letter and a rank digit, and gives the index that CbfBoard::squares and
// CbfMove use.
int sq(const char* s) { return CbfBoard::index(s[0] - 'a', s[1] - '1'); }

// The number of a move in the format's enumeration, found by asking the decoder.
uint8_t moveByte(const CbfBoard& b, const char* from, const char* to, int promotion = 0) {
    CbfMove m;
    // Numbers begin at 1, and the decoder returns false past the last move, which ends the search.
    // The promotion piece must match too, since the promotions of one pawn share their squares.
    for (int n = 1; DecodeCbfMove(b, n, m); ++n)
        if (m.from == sq(from) && m.to == sq(to) && m.promotion == promotion) return static_cast<uint8_t>(n);
    // This records a failure without stopping the test, so the caller goes on with 0, a number the
    // decoder refuses.
    ADD_FAILURE() << "no move " << from << to;
    return 0;
}

// Our own writer of the format, for fixtures.
struct FixtureGame {
    // The defaults read back as 1990, 1-0, 2200 and no rating. The year counts from 1900, and a
    // rating is 1600 plus five times the byte: 120 gives 2200 and 110 gives 2150.
    uint8_t year = 90, result = 2, whiteRating = 120, blackRating = 0;
    // An ECO code is stored as 1 + 100 for each letter after A + its number, so C44 is 1 + 200 +
    // 44 = 245, and 0 means none.
    int eco = 0, ecoSub = 0;
    std::string players = "Alpha-Beta Gamma (4)", event = "Open [Club]";
    std::vector<uint8_t> moves; // plain move bytes
    std::vector<uint8_t> setUp; // 33 bytes, or empty
    uint8_t setUpFlags = 0;     // header byte 10 bits 1-5 with a set-up
    uint8_t epFile = 0;         // header byte 11 with a set-up
};

// The record is the 14-byte header, both names, the moves, the annotations and, if there is one,
// the 33-byte set-up. The lengths in the header are how a reader finds each part, so the order
// here must not change.
std::vector<uint8_t> encode(const FixtureGame& g) {
    uint8_t h[14] = {};
    h[0] = g.year;
    h[1] = g.result;
    // The stored length is one more than the number of move bytes: five moves are written as 6,
    // high byte first.
    size_t s = g.moves.size() + 1;
    h[2] = static_cast<uint8_t>(s >> 8);
    h[3] = static_cast<uint8_t>(s);
    // The length has only the low six bits, because the top two carry part of the ECO number. A
    // fixture name must therefore stay under 64 characters, or its length would spill into those
    // bits. For 245 and a length of 29 this byte is 29 + 3 * 64 = 221 and the next 29 + 64 = 93.
    h[4] = static_cast<uint8_t>(g.players.size() | (((g.eco >> 5) & 3) << 6));
    h[5] = static_cast<uint8_t>(g.event.size() | (((g.eco >> 7) & 3) << 6));
    h[6] = 0;
    h[7] = 2; // two annotation bytes, never used
    h[8] = g.whiteRating;
    h[9] = g.blackRating;
    // Bytes 10 and 11 have two uses. Without a set-up they hold the low five ECO bits and the
    // sub-code, whose bit 6 is moved to bit 7: 70 becomes 6 + 128 = 134. With a set-up, bit 0 is
    // set and they hold castling rights and the en passant file, so such a game has no ECO code.
    if (g.setUp.empty()) {
        h[10] = static_cast<uint8_t>((g.eco & 31) << 1);
        h[11] = static_cast<uint8_t>((g.ecoSub & 63) | ((g.ecoSub >> 6) << 7));
    } else {
        h[10] = static_cast<uint8_t>(1 | g.setUpFlags);
        h[11] = g.epFile;
    }
    ScrambleCbfHeader(h);
    std::vector<uint8_t> out(h, h + 14);
    std::vector<uint8_t> names(g.players.begin(), g.players.end());
    names.insert(names.end(), g.event.begin(), g.event.end());
    // The descrambler turns plain text into scrambled text because applying it twice gives the
    // original back. Both names are passed as one run, as they lie in the record.
    DescrambleCbfNames(names.data(), names.size());
    out.insert(out.end(), names.begin(), names.end());
    std::vector<uint8_t> moves = g.moves;
    DescrambleCbfMoves(moves.data(), s);
    out.insert(out.end(), moves.begin(), moves.end());
    out.push_back(0xAA);
    out.push_back(0x55);
    out.insert(out.end(), g.setUp.begin(), g.setUp.end());
    return out;
}

// A set-up position kept both as the record's nibbles and as a board.
struct SetUpFixture {
    FixtureGame game;
    CbfBoard board;
    SetUpFixture() {
        // Two squares to a byte make 32 bytes for the board, and the last byte is for the move
        // number.
        game.setUp.assign(33, 0);
        board.standardStart();
        // Only the men are removed; the rest of the starting state, such as White being on move,
        // is kept for the move lookups.
        std::memset(board.squares, 0, sizeof board.squares);
    }
    void put(const char* s, uint8_t p) {
        int file = s[0] - 'a', rank = s[1] - '1';
        // Files a, c, e and g take the high half of a byte, the others the low half: e1 is the
        // high half of byte 2 and h5 the low half of byte 19. The value is combined with what is
        // there, so a square may be filled only once.
        game.setUp[rank * 4 + file / 2] |= file % 2 ? p : static_cast<uint8_t>(p << 4);
        board.squares[CbfBoard::index(file, rank)] = p;
    }
};

// The index holds its numbers with the high byte first.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int shift : {24, 16, 8, 0}) v.push_back(static_cast<uint8_t>(x >> shift));
}

// Returns the path without an extension, as the reader takes it. cutGames shortens the game file
// alone, so the index still points to records that are no longer whole; the default leaves the
// file uncut.
std::string writeBase(const std::vector<FixtureGame>& games, const char* name, size_t cutGames = SIZE_MAX) {
    // The process id keeps parallel runs of the suite from sharing files.
    std::string base = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    std::vector<uint8_t> cbi, cbf;
    put32(cbi, static_cast<uint32_t>(games.size() + 1));
    for (size_t i = 0; i < games.size(); ++i) {
        // An entry is the record's offset plus the game's number plus 1. The first game at offset
        // 0 gives 2, and with records of 47 bytes the second gives 47 + 2 + 1 = 50.
        put32(cbi, static_cast<uint32_t>(cbf.size() + i + 2));
        std::vector<uint8_t> rec = encode(games[i]);
        cbf.insert(cbf.end(), rec.begin(), rec.end());
    }
    // One entry more than there are games marks where the last record ends, by the same rule.
    put32(cbi, static_cast<uint32_t>(cbf.size() + games.size() + 2));
    if (cutGames < cbf.size()) cbf.resize(cutGames);
    for (auto [ext, data] : {std::pair{".cbi", &cbi}, std::pair{".cbf", &cbf}}) {
        std::FILE* f = std::fopen((base + ext).c_str(), "wb");
        std::fwrite(data->data(), 1, data->size(), f);
        std::fclose(f);
    }
    return base;
}

TEST(ChessBase, HeaderKeysAndStartEnumeration) {
    uint8_t h[14] = {};
    // The keys are combined with the data by exclusive or, so a header of zeros comes out as the
    // keys themselves.
    DescrambleCbfHeader(h);
    const uint8_t keys[14] = {63, 21, 7, 173, 143, 133, 215, 157, 223, 245, 167, 141 ^ 34, 47, 101};
    EXPECT_EQ(0, std::memcmp(h, keys, 14));
    CbfBoard b;
    b.standardStart();
    // The enumeration goes through the squares file by file from a1 upwards, so the a2 pawn comes
    // before the b1 knight, and a pawn's double step comes before its single one.
    struct Case {
        int n;
        const char *from, *to;
    } cases[] = {{1, "a2", "a4"}, {2, "a2", "a3"}, {3, "b1", "a3"}, {4, "b1", "c3"}};
    for (const Case& c : cases) {
        CbfMove m;
        ASSERT_TRUE(DecodeCbfMove(b, c.n, m));
        EXPECT_EQ(m.from, sq(c.from)) << c.n;
        EXPECT_EQ(m.to, sq(c.to)) << c.n;
    }
    CbfMove m;
    EXPECT_FALSE(DecodeCbfMove(b, 21, m)); // twenty moves at the start
    EXPECT_TRUE(DecodeCbfMove(b, 20, m));
    EXPECT_FALSE(DecodeCbfMove(b, 0, m));
}

TEST(ChessBase, RowsAndNames) {
    FixtureGame a, b, c;
    // With two hyphens the names are split at the last one, giving "Alpha-Beta" and "Gamma". There
    // is no round here, so it is taken from the event, despite the space at its end.
    b.players = "Alpha-Beta-Gamma";
    b.event = "Event (12) ";
    // The year byte is signed: -5 gives 1895, while 127, used for the third game, means unknown
    // and gives -1.
    b.year = static_cast<uint8_t>(-5);
    b.result = 1;
    b.eco = 1 + 4 * 100 + 20; // E20
    b.ecoSub = 70;
    c.year = 127;
    c.players = "Solo";
    // The bracket follows a slash, not a space, so it is not read as a round and the text stays
    // whole.
    c.event = "Cup/(3)";
    c.result = 3;
    c.whiteRating = 0;
    std::string base = writeBase({a, b, c}, "rows");
    CbfReadOut out;
    // A count of -1 reads to the end of the base, and true asks for the rows only, without moves.
    // nextGame is then one past the last game.
    ASSERT_EQ(ReadChessBaseGames(base, 1, -1, true, out), CBF_OK) << out.error;
    ASSERT_EQ(out.rows.size(), 3u);
    EXPECT_EQ(out.gameCount, 3);
    EXPECT_EQ(out.nextGame, 4);
    const CbfGameRow& r = out.rows[0];
    EXPECT_STREQ(r.White, "Alpha");
    EXPECT_STREQ(r.Black, "Beta Gamma");
    EXPECT_STREQ(r.Round, "4");
    EXPECT_STREQ(r.Event, "Open");
    EXPECT_STREQ(r.Source, "Club");
    EXPECT_EQ(r.Year, 1990);
    EXPECT_EQ(r.WhiteElo, 2200);
    EXPECT_EQ(r.BlackElo, 0);
    EXPECT_STREQ(r.Result, "1-0");
    EXPECT_STREQ(r.ECO, "");
    EXPECT_STREQ(out.rows[1].White, "Alpha-Beta");
    EXPECT_STREQ(out.rows[1].Black, "Gamma");
    EXPECT_STREQ(out.rows[1].Round, "12");
    EXPECT_STREQ(out.rows[1].Event, "Event");
    EXPECT_EQ(out.rows[1].Year, 1895);
    EXPECT_STREQ(out.rows[1].ECO, "E20/70");
    EXPECT_STREQ(out.rows[1].Result, "\xC2\xBD-\xC2\xBD");
    EXPECT_EQ(out.rows[2].Year, -1);
    EXPECT_STREQ(out.rows[2].White, "Solo");
    EXPECT_STREQ(out.rows[2].Round, "");
    EXPECT_STREQ(out.rows[2].Event, "Cup/(3)");
    EXPECT_STREQ(out.rows[2].Result, "*");
    // Asking for more games than remain is no error. The rows are replaced, not added to, so two
    // are left from the three read before.
    ASSERT_EQ(ReadChessBaseGames(base, 2, 5, true, out), CBF_OK);
    EXPECT_EQ(out.rows.size(), 2u);
}

// 1. e4 e5 (1... c5 2. Nf3 (2. d4 cxd4) (2. c3) 2... d6) 2. Nf3
FixtureGame variationGame() {
    // In the move bytes 255 opens a variation, 128 closes it, and the high bit on a move marks an
    // annotation. A variation replaces the move just before it, so each one starts from a board
    // copied before that move was made. The main line has no closing byte; it ends with the stored
    // length.
    CbfBoard b;
    b.standardStart();
    FixtureGame g;
    // 1. e4 e5 (1... c5 2. Nf3 (2. d4 cxd4) (2. c3) 2... d6) 2. Nf3
    auto play = [&](CbfBoard& board, const char* f, const char* t) {
        // The number has to be found before the move is made, since it counts the moves of the
        // position the piece leaves.
        uint8_t n = moveByte(board, f, t);
        CbfMove m;
        DecodeCbfMove(board, n, m);
        MakeCbfMove(board, m);
        return n;
    };
    CbfBoard main = b;
    g.moves.push_back(play(main, "e2", "e4"));
    CbfBoard beforeE5 = main;
    g.moves.push_back(play(main, "e7", "e5") | 0x80); // annotated
    g.moves.push_back(255);
    CbfBoard v = beforeE5;
    g.moves.push_back(play(v, "c7", "c5"));
    CbfBoard beforeNf3 = v;
    g.moves.push_back(play(v, "g1", "f3"));
    g.moves.push_back(255);
    CbfBoard v2 = beforeNf3;
    g.moves.push_back(play(v2, "d2", "d4"));
    g.moves.push_back(play(v2, "c5", "d4"));
    g.moves.push_back(128);
    g.moves.push_back(255);
    CbfBoard v3 = beforeNf3;
    g.moves.push_back(play(v3, "c2", "c3"));
    g.moves.push_back(128);
    // The line goes on from v, which the two inner variations did not touch because they were
    // played on their own copies.
    g.moves.push_back(play(v, "d7", "d6"));
    g.moves.push_back(128);
    g.moves.push_back(play(main, "g1", "f3"));
    return g;
}

TEST(ChessBase, MovesWithVariationsDecodeFromTheirOwnPosition) {
    FixtureGame g = variationGame();
    std::string base = writeBase({FixtureGame{}, g}, "moves");
    CbfReadOut out;
    ASSERT_EQ(ReadChessBaseGames(base, 2, 1, false, out), CBF_OK) << out.error;
    // The annotation bit on e7-e5 must leave no trace, and Nf3 at the end shows that the main
    // position came back after the nested variations.
    EXPECT_EQ(out.moves,
              "E2E4  E7E5  ( C7C5  G1F3  ( D2D4  C5D4  ) ( C2C3  ) D7D6  ) G1F3  ");
    EXPECT_FALSE(out.setUp);
}

TEST(ChessBase, SetUpPositionCastlingAndEnPassant) {
    // White: Ke1 Ra1 Rh1 Pg5; Black: Ke8 Ph5 (just played h7-h5); White to move.
    SetUpFixture f;
    f.put("e1", CbfBoard::KING);
    f.put("a1", CbfBoard::ROOK);
    f.put("h1", CbfBoard::ROOK);
    f.put("g5", CbfBoard::PAWN);
    f.put("e8", CbfBoard::KING | CbfBoard::BLACK);
    f.put("h5", CbfBoard::PAWN | CbfBoard::BLACK);
    FixtureGame& g = f.game;
    // The byte holds the move number less one.
    g.setUp[32] = 29;                   // move 30
    g.setUpFlags = (1 << 3) | (1 << 4); // White O-O, Black O-O-O
    g.epFile = 8;                       // h-file
    // The marker counts files from 1, so h is 8. It has to be set on the board before the lookup
    // below, because without it the capture on h6 is not among the moves and moveByte() fails.
    f.board.epMarker = 8;
    g.moves = {moveByte(f.board, "g5", "h6")};
    std::string base = writeBase({g}, "setup");
    CbfReadOut out;
    ASSERT_EQ(ReadChessBaseGames(base, 1, 1, false, out), CBF_OK) << out.error;
    EXPECT_TRUE(out.setUp);
    EXPECT_EQ(out.start.moveNumber, 30);
    EXPECT_EQ(out.start.blackToMove, 0);
    EXPECT_TRUE(out.start.castleWK);
    EXPECT_FALSE(out.start.castleWQ);
    EXPECT_FALSE(out.start.castleBK);
    EXPECT_TRUE(out.start.castleBQ);
    EXPECT_EQ(out.start.epMarker, 8);
    EXPECT_EQ(out.moves, "G5H6  ");
    // The header bytes that would hold the rest of the ECO code carry the set-up here, so no code
    // may be made out of them.
    EXPECT_STREQ(out.rows[0].ECO, "");
}

TEST(ChessBase, PromotionAndCastlingMoves) {
    CbfBoard b;
    b.standardStart();
    std::memset(b.squares, 0, sizeof b.squares);
    b.squares[sq("e1")] = CbfBoard::KING;
    b.squares[sq("h1")] = CbfBoard::ROOK;
    b.squares[sq("b7")] = CbfBoard::PAWN;
    b.squares[sq("e8")] = CbfBoard::KING | CbfBoard::BLACK;
    CbfMove m;
    // Castling is stored as the king's move of two squares, and making it must move the rook as
    // well. It is made on a copy so that the promotion below starts from the same position, with
    // White to move.
    ASSERT_TRUE(DecodeCbfMove(b, moveByte(b, "e1", "g1"), m));
    CbfBoard c = b;
    MakeCbfMove(c, m);
    EXPECT_EQ(c.squares[sq("f1")], CbfBoard::ROOK);
    EXPECT_EQ(c.squares[sq("h1")], 0);
    ASSERT_TRUE(DecodeCbfMove(b, moveByte(b, "b7", "b8", CbfBoard::KNIGHT), m));
    MakeCbfMove(b, m);
    EXPECT_EQ(b.squares[sq("b8")], CbfBoard::KNIGHT);
    EXPECT_EQ(b.blackToMove, 1);
}

TEST(ChessBase, MalformedBasesGiveStatusAndKeepWhatWasRead) {
    FixtureGame g;
    CbfBoard b;
    b.standardStart();
    // The position after e2-e4 has far fewer than 100 moves, so the second byte cannot be decoded.
    // The text of the first move must still be there.
    g.moves = {moveByte(b, "e2", "e4"), 100};
    CbfReadOut out;
    std::string base = writeBase({FixtureGame{}, g}, "bad");
    EXPECT_EQ(ReadChessBaseGames(base, 2, 1, false, out), CBF_BAD_MOVE);
    EXPECT_EQ(out.moves, "E2E4  ");
    EXPECT_FALSE(out.error.empty());
    EXPECT_EQ(ReadChessBaseGames(::testing::TempDir() + "none", 1, 1, true, out), CBF_NO_INDEX);
    // The index stays behind, which tells a missing game file apart from the missing index tested
    // just above.
    std::remove((base + ".cbf").c_str());
    EXPECT_EQ(ReadChessBaseGames(base, 1, 1, true, out), CBF_NO_GAMES);
    // Random bytes in the record: a status, never a crash.
    std::mt19937 rng(3);
    std::vector<FixtureGame> games(3);
    std::string rb = writeBase(games, "random");
    std::vector<uint8_t> bytes;
    {
        std::FILE* f = std::fopen((rb + ".cbf").c_str(), "rb");
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    for (int round = 0; round < 300; ++round) {
        // Each round damages a new copy of the intact file, so no more than four bytes are wrong
        // at a time and damage does not pile up.
        std::vector<uint8_t> b = bytes;
        for (int k = 0; k < 4; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
        std::FILE* f = std::fopen((rb + ".cbf").c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
        // The index is left whole, so the reader always gets as far as the records, and only a
        // read error or a bad move may be reported besides success.
        int status = ReadChessBaseGames(rb, 1 + static_cast<int>(rng() % 3), 1, false, out);
        EXPECT_TRUE(status == CBF_OK || status == CBF_READ_ERROR || status == CBF_BAD_MOVE) << status;
    }
    // A game file cut at every length: a clear status, the rows before the cut kept.
    size_t full = encode(FixtureGame{}).size() * 2;
    // A default record has 14 + 20 + 11 + 2 = 47 bytes, so the cuts run from 0 to 93. The second
    // game is short at every one of them, and the first counts as read from 47 on.
    for (size_t cut = 0; cut < full; ++cut) {
        SCOPED_TRACE(cut);
        std::string cb = writeBase({FixtureGame{}, FixtureGame{}}, "cut", cut);
        int status = ReadChessBaseGames(cb, 1, -1, true, out);
        size_t one = encode(FixtureGame{}).size();
        EXPECT_EQ(status, CBF_READ_ERROR);
        EXPECT_EQ(out.rows.size(), cut >= one ? 1u : 0u);
        // Going straight to the second game must fail as well, even where its offset lies beyond
        // the end of the file.
        EXPECT_EQ(ReadChessBaseGames(cb, 2, 1, false, out), CBF_READ_ERROR);
    }
}

using ChessBaseImport = FilesTest;

TEST_F(ChessBaseImport, GamesWithVariationsAndHeaders) {
    FixtureGame plain;
    CbfBoard b;
    b.standardStart();
    plain.moves = {moveByte(b, "e2", "e4")};
    std::string base = writeBase({plain, variationGame()}, "import");
    ASSERT_TRUE(LoadChessBaseGame(base, 2, 1).ok());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5 (c5 Nf3 (d4 cxd4) (c3) d6) Nf3");
    const PgnHeader& h = game().header;
    EXPECT_STREQ(h.White, "Alpha");
    EXPECT_STREQ(h.Black, "Beta Gamma");
    EXPECT_STREQ(h.Round, "4");
    // The format has only a year, so the date is the year alone. A rating of 0 becomes an empty
    // text, and the source in square brackets goes to Annotator, not Site.
    EXPECT_STREQ(h.Date, "1990");
    EXPECT_STREQ(h.WhiteElo, "2200");
    EXPECT_STREQ(h.BlackElo, "");
    EXPECT_STREQ(h.Annotator, "Club");
    EXPECT_STREQ(h.Site, "");
    EXPECT_EQ(h.result, PGN_WHITE_WINS);
    EXPECT_EQ(game().sourceText, "\"" + base + "\", 2\r\n");
    EXPECT_EQ(game().position.DernierCoupMoteur, game().position.DemiCoupCourant);
}

TEST_F(ChessBaseImport, SetUpPositionsAndIllegalMoves) {
    // White: Ke1 Rh1 Pb7; Black: Ke8 Rd8. White O-O only.
    SetUpFixture f;
    f.put("e1", CbfBoard::KING);
    f.put("h1", CbfBoard::ROOK);
    f.put("b7", CbfBoard::PAWN);
    f.put("e8", CbfBoard::KING | CbfBoard::BLACK);
    f.put("d8", CbfBoard::ROOK | CbfBoard::BLACK);
    FixtureGame& g = f.game;
    g.setUpFlags = 1 << 3;
    // The moves are tried out on a copy that advances with them, because each number depends on
    // the position its move is played from.
    CbfBoard after = f.board;
    CbfMove m;
    uint8_t promote = moveByte(after, "b7", "b8", CbfBoard::QUEEN);
    DecodeCbfMove(after, promote, m);
    MakeCbfMove(after, m);
    uint8_t kingMove = moveByte(after, "e8", "f7");
    DecodeCbfMove(after, kingMove, m);
    MakeCbfMove(after, m);
    // The decoder lists moves without regard to check, so this one has a number. It is the import
    // that refuses it, and the tree keeps the two legal moves before it.
    g.moves = {promote, kingMove, moveByte(after, "e1", "d1")}; // d1 is attacked by the rook
    std::string base = writeBase({g}, "setupimport");
    auto r = LoadChessBaseGame(base, 1, 1);
    EXPECT_FALSE(r.ok());
    // The header keeps the set-up position although the load failed. Its castling field holds just
    // K, from the single flag set above.
    EXPECT_STREQ(game().header.FEN, "3rk3/1P6/8/8/8/8/8/4K2R w K -");
    EXPECT_EQ(DumpTree(game().treeRoot), "b8=Q Kf7");
    EXPECT_EQ(LoadChessBaseGame(::testing::TempDir() + "nothing", 1, 1).ok(), false);
    const auto& lines = host.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message Error: Invalid game"), lines.end());
}

} // namespace

namespace {

// One game written out by hand from the format's description, every byte
// scrambled with the format's keys: header 101 x 3 and addend 14, names 3,
// moves 49 and 7. 1995, 1-0, C44/05, 2200 and 2150; players "Nowak,
// Jan-Kowalska, Anna (3)", event "Mistrzostwa Polski [Warszawa]"; moves 11 11
// 24 6 12 (e4 e5 Nf3 Nc6 Ke2 in the format's enumeration); two annotation bytes.
const uint8_t kHandBuiltCbf[] = {
    // header, descrambled 95 2 0 6 221 93 0 2 120 110 42 5 0 0
    0x60, 0x17, 0x07, 0xAB, 0x52, 0xD8, 0xD7, 0x9F, 0xA7, 0x9B, 0x8D, 0xC0, 0x2F, 0x65,
    // names, 29 + 29 bytes
    0x84, 0x81, 0x8D, 0x9F, 0xC1, 0xA2, 0xFA, 0xD4, 0xEB, 0x40, 0x97, 0x75, 0x05, 0xB9, 0xFB, 0xB2, 0x39, 0x05,
    0x1B, 0x52, 0x0A, 0x4F, 0x34, 0x70, 0x6B, 0x8E, 0x12, 0x8D, 0xC3, 0x03, 0x73, 0x2D, 0xBE, 0x9C, 0x80, 0x91,
    0xD9, 0xFA, 0xAD, 0xFF, 0xAA, 0x7E, 0xD5, 0x52, 0x19, 0xA5, 0xF3, 0xFE, 0x11, 0x39, 0x1B, 0x0C, 0x59, 0x74,
    0x3B, 0x69, 0x6B, 0xF3,
    // moves, the first byte as it stands
    0x0B, 0xE1, 0x5E, 0x0C, 0x2A,
    // annotations
    0x00, 0x00,
};
// The index: one game (count plus one), then game 1 at offset 0 (0 + 1 + 1).
const uint8_t kHandBuiltCbi[] = {0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02};

} // namespace

// Nothing here passes through encode() or moveByte(), so an error made alike in the writer and the
// reader would show up.
TEST_F(ChessBaseImport, AHandBuiltRecord) {
    const std::string base = ::testing::TempDir() + std::to_string(::getpid()) + "_byhand";
    for (auto [ext, data, size] : {std::tuple{".cbi", kHandBuiltCbi, sizeof kHandBuiltCbi},
                                   std::tuple{".cbf", kHandBuiltCbf, sizeof kHandBuiltCbf}}) {
        std::FILE* f = std::fopen((base + ext).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CbfReadOut out;
    ASSERT_EQ(ReadChessBaseGames(base, 1, 1, false, out), CBF_OK) << out.error;
    ASSERT_EQ(out.rows.size(), 1u);
    const CbfGameRow& r = out.rows[0];
    EXPECT_EQ(r.Year, 1995);
    EXPECT_STREQ(r.Result, "1-0");
    EXPECT_STREQ(r.ECO, "C44/05");
    EXPECT_EQ(r.WhiteElo, 2200);
    EXPECT_EQ(r.BlackElo, 2150);
    EXPECT_STREQ(r.White, "Nowak, Jan");
    EXPECT_STREQ(r.Black, "Kowalska, Anna");
    EXPECT_STREQ(r.Round, "3");
    EXPECT_STREQ(r.Event, "Mistrzostwa Polski");
    EXPECT_STREQ(r.Source, "Warszawa");
    // The first two moves are both number 11: a2, b1, b2, c2 and d2 have two moves each, so e2-e4
    // comes next, and Black's side is counted the same way.
    EXPECT_EQ(out.moves, "E2E4  E7E5  G1F3  B8C6  E1E2  ");
    // The same record also goes through the import, where the legality of the moves is checked and
    // the king's move must appear as Ke2.
    ASSERT_TRUE(LoadChessBaseGame(base, 1, 1).ok());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5 Nf3 Nc6 Ke2");
}
