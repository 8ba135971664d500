/*
 * Reads the index and games files of a ChessBase base and turns records into rows, or one record
 * into a row and move text. ReadChessBaseGames finds each record through its index entry, checks
 * that all its parts fit, and descrambles each part before using it. The header comes first,
 * because it holds the lengths of the rest. fillRow then makes the row; for a single game,
 * readSetUp or the standard start gives the board on which decodeMoves plays the moves.
 */
#include "gamefiles/chessbasereader.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "gamefiles/cbfscramble.h"
#include "gamefiles/pgnheader.h"
#include "platform/core/textencoding.h"

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool readAt(std::FILE* f, int64_t offset, void* dst, size_t n) {
    return fseeko(f, offset, SEEK_SET) == 0 && std::fread(dst, 1, n, f) == n;
}

// Entries are four bytes, high byte first: 00 00 01 2C is 300.
bool readEntry(std::FILE* f, int64_t i, uint32_t& value) {
    uint8_t b[4];
    if (!readAt(f, 4 * i, b, 4)) return false;
    value = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return true;
}

int64_t fileSize(std::FILE* f) {
    if (fseeko(f, 0, SEEK_END) != 0) return 0;
    return ftello(f);
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(std::string s) {
    s = trimRight(std::move(s));
    size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : s.substr(i);
}

// Cuts a closing group "(...)" or "[...]" off the end of text and returns what stands inside.
bool cutEndGroup(std::string& text, char open, char close, bool needDigit, std::string& inside) {
    // The work is done on a copy; text and inside change only when a group is really cut, so a
    // caller may try another text after a false return.
    std::string t = trimRight(text);
    if (t.empty() || t.back() != close) return false;
    size_t at = t.rfind(open);
    if (at == std::string::npos) return false;
    std::string in = t.substr(at + 1, t.size() - at - 2);
    if (needDigit && in.find_first_of("0123456789") == std::string::npos) return false;
    // A round bracket right after a slash belongs to the text and is not cut.
    if (open == '(' && at > 0 && t[at - 1] == '/') return false;
    inside = in;
    text = t.substr(0, at);
    return true;
}

// The header bytes have meaning only after DescrambleCbfHeader; setUp reads one of them.
struct Record {
    uint8_t header[14];
    int64_t offset = 0, bound = 0;
    bool setUp() const { return header[10] & 1; }
};

void fillRow(const Record& r, const std::string& names, CbfGameRow& row) {
    std::memset(&row, 0, sizeof row);
    const uint8_t* h = r.header;
    size_t l1 = h[4] & 63, l2 = h[5] & 63;
    // The lengths count Cp1252 bytes, so the names are split before the conversion to UTF-8, which
    // can lengthen them.
    std::string raw1 = names.substr(0, l1), raw2 = names.substr(l1, l2);
    SplitCbfNames(pm::toUtf8(raw1, pm::CodePage::Cp1252), pm::toUtf8(raw2, pm::CodePage::Cp1252), row);
    // The year is a signed distance from 1900, with 127 for unknown: 95 is 1995 and -20 is 1880.
    int8_t year = static_cast<int8_t>(h[0]);
    row.Year = year == 127 ? -1 : 1900 + year;
    static const char* results[] = {"0-1", "\xC2\xBD-\xC2\xBD", "1-0", "*"};
    SetPgnField(row.Result, results[h[1] & 3]);
    // Ratings are stored in steps of 5 above 1600, so 200 means 2600; 0 means no rating.
    row.WhiteElo = h[8] ? 1600 + 5 * h[8] : 0;
    row.BlackElo = h[9] ? 1600 + 5 * h[9] : 0;
    if (!r.setUp()) {
        // A set-up record uses bytes 10 and 11 for side to move, castling and en passant, so only
        // other records have an ECO code here. Its nine bits come from byte 10 and the top two
        // bits of both name lengths. Values 1 to 500 run from A00 to E99: 291 gives letter C and
        // number 90.
        int eco = ((h[10] >> 1) & 31) | ((h[4] >> 6) << 5) | ((h[5] >> 6) << 7);
        int sub = (h[11] & 63) | ((h[11] >> 7) << 6);
        if (eco > 0 && eco <= 500) {
            char letter = static_cast<char>('A' + (eco - 1) / 100);
            if (sub) std::snprintf(row.ECO, sizeof row.ECO, "%c%02d/%02d", letter, (eco - 1) % 100, sub);
            else std::snprintf(row.ECO, sizeof row.ECO, "%c%02d", letter, (eco - 1) % 100);
        }
    }
}

// The start position of a set-up record: 32 bytes of nibbles and the move number.
bool readSetUp(const uint8_t* b, const uint8_t* header, CbfBoard& board) {
    board.standardStart();
    for (int rank = 0; rank < 8; ++rank)
        for (int k = 0; k < 4; ++k) {
            // The high nibble is the square further left: byte 5 has rank 1 and k 1, so it holds
            // c2 and then d2.
            uint8_t byte = b[rank * 4 + k];
            uint8_t nibbles[2] = {static_cast<uint8_t>(byte >> 4), static_cast<uint8_t>(byte & 15)};
            for (int j = 0; j < 2; ++j) {
                uint8_t p = nibbles[j];
                // Kind 7, or the colour flag without a man, refuses the whole position.
                if ((p & 7) == 7 || p == CbfBoard::BLACK) return false;
                board.squares[CbfBoard::index(2 * k + j, rank)] = p;
            }
        }
    board.moveNumber = b[32] + 1;
    board.blackToMove = (header[10] >> 1) & 1;
    board.castleWQ = (header[10] >> 2) & 1;
    board.castleWK = (header[10] >> 3) & 1;
    board.castleBQ = (header[10] >> 4) & 1;
    board.castleBK = (header[10] >> 5) & 1;
    board.epMarker = header[11] & 0x0F;
    if (board.epMarker > 8) board.epMarker = 0;
    return true;
}

// Decodes the moves part, keeping the position before the last move of each
// line so that a variation starts where the move it replaces started.
int decodeMoves(const uint8_t* moves, size_t n, const CbfBoard& start, std::string& out, std::string& error) {
    // A move replaces before with the position it was played from, which is where a variation on
    // that move has to begin.
    struct Line {
        CbfBoard now, before;
    };
    std::vector<Line> stack;
    Line line{start, start};
    char text[8];
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = moves[i];
        if (b == 255) {
            // After 1.e4 e5 an opening byte saves the line and goes back to the position after e4,
            // so the next move is an alternative to e5. The close restores both positions of the
            // saved line.
            stack.push_back(line);
            line.now = line.before;
            out += "( ";
            continue;
        }
        if (b == 128) {
            if (stack.empty()) continue; // a close without an open names nothing
            line = stack.back();
            stack.pop_back();
            out += ") ";
            continue;
        }
        CbfMove m;
        if (!DecodeCbfMove(line.now, b & 127, m)) {
            error = "move byte " + std::to_string(b) + " at " + std::to_string(i) + " names no move";
            return CBF_BAD_MOVE;
        }
        line.before = line.now;
        MakeCbfMove(line.now, m);
        static const char promo[] = {' ', ' ', 'Q', 'N', 'B', 'R'};
        // Squares count up the files, eight to a file: 33 is file 4, rank 1, written E2. A
        // promotion code without a letter gives a space, which keeps each move six characters
        // wide.
        std::snprintf(text, sizeof text, "%c%c%c%c%c ", 'A' + m.from / 8, '1' + m.from % 8, 'A' + m.to / 8,
                      '1' + m.to % 8, m.promotion > 0 && m.promotion < 6 ? promo[m.promotion] : ' ');
        out += text;
    }
    // Variations still open at the end are closed, so the brackets in the text balance.
    while (!stack.empty()) {
        stack.pop_back();
        out += ") ";
    }
    return CBF_OK;
}

} // namespace

void SplitCbfNames(const std::string& players, const std::string& event, CbfGameRow& row) {
    std::string first = players, second = event, round, source;
    // The source stands last, so it must go before a round can be seen at the end: "Open (5) [X]"
    // gives source X, round 5 and event "Open". The round is sought after the players first, and
    // must hold a digit, so "(ch)" stays in the name.
    cutEndGroup(second, '[', ']', false, source);
    if (!cutEndGroup(first, '(', ')', true, round)) cutEndGroup(second, '(', ')', true, round);
    // The last hyphen divides the players: "A-B-C" gives White "A-B" and Black "C". Without a
    // hyphen the whole text is White's.
    size_t dash = first.rfind('-');
    std::string white = dash == std::string::npos ? first : first.substr(0, dash);
    std::string black = dash == std::string::npos ? std::string() : first.substr(dash + 1);
    SetPgnField(row.White, trim(white));
    SetPgnField(row.Black, trim(black));
    SetPgnField(row.Event, trim(second));
    SetPgnField(row.Round, trim(round));
    SetPgnField(row.Source, trim(source));
}

int ReadChessBaseGames(const std::string& base, int first, int count, bool rowsOnly, CbfReadOut& out) {
    out.rows.clear();
    out.moves.clear();
    out.error.clear();
    File index(std::fopen((base + ".cbi").c_str(), "rb"));
    if (!index) {
        out.error = "cannot open " + base + ".cbi";
        return CBF_NO_INDEX;
    }
    File games(std::fopen((base + ".cbf").c_str(), "rb"));
    if (!games) {
        out.error = "cannot open " + base + ".cbf";
        return CBF_NO_GAMES;
    }
    auto readError = [&](const std::string& what) {
        out.error = what;
        return CBF_READ_ERROR;
    };
    uint32_t entry0;
    if (!readEntry(index.get(), 0, entry0) || entry0 < 1) return readError("the index has no game count");
    // Entry 0 holds one more than the number of games.
    out.gameCount = static_cast<int>(entry0 - 1);
    int64_t gamesSize = fileSize(games.get());
    int last = rowsOnly ? (count < 0 ? out.gameCount : first + count - 1) : first;
    if (last > out.gameCount) last = out.gameCount;
    if (first < 1) first = 1;
    out.nextGame = first;

    for (int i = first; i <= last; ++i) {
        std::string where = "game " + std::to_string(i) + ": ";
        uint32_t e, next;
        if (!readEntry(index.get(), i, e)) return readError(where + "short index entry");
        Record r;
        // The entry of game i is its offset plus i + 1: an entry of 504 for game 3 means offset
        // 500.
        r.offset = int64_t{e} - (i + 1);
        // The next entry (for the last game, the first free offset) bounds the record.
        r.bound = readEntry(index.get(), i + 1, next) ? int64_t{next} - (i + 2) : gamesSize;
        // Records need not lie in index order; when the next one starts earlier, only the file's
        // end bounds this one.
        if (r.bound > gamesSize || r.bound < r.offset) r.bound = gamesSize;
        if (r.offset < 0 || r.offset + 14 > r.bound || !readAt(games.get(), r.offset, r.header, 14))
            return readError(where + "short record");
        DescrambleCbfHeader(r.header);
        size_t l = (r.header[4] & 63) + (r.header[5] & 63);
        size_t s = (size_t{r.header[2]} << 8) | r.header[3];
        size_t a = (size_t{r.header[6]} << 8) | r.header[7];
        size_t movesSize = s > 0 ? s - 1 : 0;
        // The parts follow one another: 14 header bytes, names, moves, a part of length a that is
        // skipped, and 33 set-up bytes if there are any. With l 20, s 61 and a 0, a set-up game
        // needs 14 + 20 + 60 + 33 = 127 bytes.
        int64_t need = 14 + int64_t(l) + int64_t(movesSize) + int64_t(a) + (r.setUp() ? 33 : 0);
        if (r.offset + need > r.bound) return readError(where + "short record");
        std::vector<uint8_t> names(l);
        if (l && !readAt(games.get(), r.offset + 14, names.data(), l)) return readError(where + "short record");
        DescrambleCbfNames(names.data(), l);
        out.rows.emplace_back();
        fillRow(r, std::string(names.begin(), names.end()), out.rows.back());
        // This moves on only once the row is complete, so after a failed row nextGame is the
        // number of the game that failed.
        out.nextGame = i + 1;
        if (rowsOnly) continue;

        std::vector<uint8_t> moves(movesSize);
        int64_t at = r.offset + 14 + int64_t(l);
        if (movesSize && !readAt(games.get(), at, moves.data(), movesSize)) return readError(where + "short moves");
        DescrambleCbfMoves(moves.data(), s);
        at += int64_t(movesSize) + int64_t(a);
        out.setUp = r.setUp();
        if (out.setUp) {
            uint8_t setUp[33];
            if (!readAt(games.get(), at, setUp, 33)) return readError(where + "short set-up");
            if (!readSetUp(setUp, r.header, out.start)) return readError(where + "bad set-up position");
        } else {
            out.start.standardStart();
        }
        // Without rowsOnly the loop ends in its first round; the row stays in out even if a move
        // cannot be decoded.
        return decodeMoves(moves.data(), movesSize, out.start, out.moves, out.error);
    }
    return CBF_OK;
}
