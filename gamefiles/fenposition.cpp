/*
 * Turns FEN text into a FenPosition and a board back into FEN text. Reading makes one pass with a
 * single index: a table built at compile time classifies each placement character, then the side,
 * castling and en-passant fields are taken in that order, each leaving what it does not recognise
 * to the next. Castling rights are checked against the finished board at the end, while the
 * en-passant square is checked only when enPassantSquare is asked with a side. Writing needs no
 * table and goes through FenLetter for each square.
 */
#include "gamefiles/fenposition.h"

#include "gamestate/hostservices.h"
#include "motlib/moteur.h"

namespace {

// What each character is in a placement: a man (with its code), a count of
// empty squares, the rank separator, a blank that ends the field, or nothing.
enum : uint8_t { kOtherChar, kManChar, kCountChar, kSlashChar, kBlankChar };
// Indexed by the character as unsigned char, since a plain char above 127 can be negative.
// Characters given no entry keep kind 0, which is kOtherChar.
struct PlacementChars {
    uint8_t kind[256] = {}, value[256] = {};
    constexpr PlacementChars() {
        const char* letters = "PNBRQKpnbrqk";
        const uint8_t men[12] = {PION,        CAVALIER,        FOU,        TOUR,        DAME,        ROI,
                                 PION | NOIR, CAVALIER | NOIR, FOU | NOIR, TOUR | NOIR, DAME | NOIR, ROI | NOIR};
        for (int i = 0; i < 12; ++i) {
            const auto c = static_cast<unsigned char>(letters[i]);
            kind[c] = kManChar;
            value[c] = men[i];
        }
        for (int d = 1; d <= 8; ++d) {
            kind['0' + d] = kCountChar;
            value['0' + d] = static_cast<uint8_t>(d);
        }
        kind[static_cast<unsigned char>('/')] = kSlashChar;
        for (char c : {' ', '\t', '\r', '\n'}) kind[static_cast<unsigned char>(c)] = kBlankChar;
    }
};
constexpr PlacementChars kPlacement;

} // namespace

uint8_t PieceOfFenLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The kind is tested first because digits have values too: '3' holds 3, which must not come
    // back as a piece code.
    return kPlacement.kind[u] == kManChar ? kPlacement.value[u] : 0;
}

namespace {

bool isBlank(char c) { return kPlacement.kind[static_cast<unsigned char>(c)] == kBlankChar; }

pm::Error rankError(const char* english, int rank) { return pm::fail(pm::localFormat(english, {rank + 1})); }

// A right whose king or rook has left its square is one the position cannot have.
void dropImpossibleCastling(FenPosition& p) {
    for (int side = 0; side < 2; ++side) {
        uint8_t& rights = side ? p.castlingBlack : p.castlingWhite;
        const int rank = side ? 7 : 0;
        const uint8_t colour = side ? NOIR : 0;
        // A king away from the e-file square costs both rights, a missing rook only its own: with
        // no white rook on h1, rights 3 become 2.
        if (p.board[4][rank] != (ROI | colour)) rights = 0;
        if (p.board[7][rank] != (TOUR | colour)) rights &= ~1;
        if (p.board[0][rank] != (TOUR | colour)) rights &= ~2;
    }
}

} // namespace

char FenLetter(uint8_t code) {
    static const char white[] = " PNBRQK";
    int t = TypePiece(code);
    if (code == 0 || t < 1 || t > 6) return 0;
    // The type is the index, so the letters must stay in the order of the piece types 1 to 6; the
    // blank only fills index 0.
    char c = white[t];
    return CouleurPiece(code) ? static_cast<char>(c - 'A' + 'a') : c;
}

int FenPosition::enPassantSquare(int sideToMove) const {
    if (epFile < 0) return 0;
    // White to move captures onto rank 6 behind a black pawn on rank 5, and the reverse.
    int rank = sideToMove == 0 ? 5 : 2;
    int pawnRank = sideToMove == 0 ? 4 : 3;
    int startRank = sideToMove == 0 ? 6 : 1;
    uint8_t pawn = sideToMove == 0 ? (PION | NOIR) : PION;
    // With White to move and e6 named, a black pawn must stand on e5 and both e6 and e7 must be
    // empty, as the pawn has just crossed them. A square on the wrong rank for the side, such as
    // e3 with White to move, gives 0.
    if (epRank != rank || board[epFile][pawnRank] != pawn || board[epFile][rank] != 0 ||
        board[epFile][startRank] != 0)
        return 0;
    return Case(epFile, rank);
}

pm::Result<FenPosition> ReadFenText(std::string_view text, bool placementOnly) {
    static constexpr const char* kTooLong = "FEN: more than eight squares on rank %d.";
    static constexpr const char* kTooManyRanks = "FEN: more than eight ranks.";
    FenPosition p;
    p.placementOnly = placementOnly;
    size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    // 1. Placement, rank 8 down to rank 1.
    int file = 0, rank = 7;
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const uint8_t kind = kPlacement.kind[c];
        if (kind == kManChar) {
            // file is the next square to fill, and 8 means the rank is full. A man therefore needs
            // file at 7 or less, while a count may bring it to exactly 8.
            if (file > 7) return rankError(kTooLong, rank);
            p.board[file++][rank] = kPlacement.value[c];
        } else if (kind == kCountChar) {
            file += kPlacement.value[c];
            if (file > 8) return rankError(kTooLong, rank);
        } else if (kind == kSlashChar) {
            if (rank == 0) return pm::fail(pm::localText(kTooManyRanks));
            if (file < 8) return rankError("FEN: fewer than eight squares on rank %d.", rank);
            --rank;
            file = 0;
        } else if (kind == kBlankChar) {
            break;
        } else {
            continue; // unknown characters are passed over
        }
        // Reading stops as soon as h1 is accounted for, without waiting for a blank, so the side
        // letter may follow directly. A slash in that place would open a ninth rank and is refused
        // below.
        if (rank == 0 && file == 8) {
            ++i;
            break;
        }
    }
    if (!(rank == 0 && file == 8))
        return pm::fail(pm::localText("FEN: the placement ends before the last square of rank 1."));
    if (i < n && text[i] == '/') return pm::fail(pm::localText(kTooManyRanks));
    if (placementOnly) return p;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    // 2. Side to move; any other character is left for the next field.
    skipBlanks();
    // When neither letter fits, side stays -1 and the index does not move; ParseFen then keeps the
    // side the game already has.
    if (i < n && (text[i] == 'w' || text[i] == 'W')) p.side = 0, ++i;
    else if (i < n && (text[i] == 'b' || text[i] == 'B')) p.side = 1, ++i;
    // 3. Castling rights.
    skipBlanks();
    for (; i < n; ++i) {
        char c = text[i];
        if (c == 'K') p.castlingWhite |= 1;
        else if (c == 'Q') p.castlingWhite |= 2;
        else if (c == 'k') p.castlingBlack |= 1;
        else if (c == 'q') p.castlingBlack |= 2;
        else if (c == '-') {
            // The dash is consumed here, so in "- -" the second one is left for the en-passant
            // field.
            ++i;
            break;
        } else break;
    }
    // 4. En-passant square.
    skipBlanks();
    if (i < n && text[i] == '-') {
        ++i;
    } else if (i + 1 < n && text[i] >= 'a' && text[i] <= 'h' && (text[i + 1] == '3' || text[i + 1] == '6')) {
        // "e3" gives file 4 and rank 2, both counted from 0.
        p.epFile = text[i] - 'a';
        p.epRank = text[i + 1] - '1';
    }
    // Needs the whole board and both rights, so it runs last. The en-passant square cannot be
    // judged here, because the side may still be unknown.
    dropImpossibleCastling(p);
    return p;
}

std::string FormatFen(const uint8_t board[8][8], int side, uint8_t castlingWhite, uint8_t castlingBlack,
                      int epSquare) {
    // Written into a buffer of the longest line: a string grown a character at a time costs more.
    char out[96];
    // At most 64 letters, 7 slashes, 3 characters for the side, 4 rights, a blank and 2 for the
    // square are written, 81 in all. No terminator is needed, as the string is built from the
    // range out to p.
    char* p = out;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            char c = FenLetter(board[file][rank]);
            if (!c) {
                ++empty;
                continue;
            }
            // A run of empty squares is written only when a man or the end of the rank closes it:
            // a lone white king on the e-file gives "4K3".
            if (empty) *p++ = static_cast<char>('0' + empty);
            empty = 0;
            *p++ = c;
        }
        if (empty) *p++ = static_cast<char>('0' + empty);
        if (rank) *p++ = '/';
    }
    *p++ = ' ';
    *p++ = side ? 'b' : 'w';
    *p++ = ' ';
    if (castlingWhite & 1) *p++ = 'K';
    if ((castlingWhite & 3) >= 2) *p++ = 'Q';
    if (castlingBlack & 1) *p++ = 'k';
    if ((castlingBlack & 3) >= 2) *p++ = 'q';
    if (!(castlingWhite & 3) && !(castlingBlack & 3)) *p++ = '-';
    *p++ = ' ';
    // The tens digit is the rank plus 1 and the units digit the file from 1, so 4 and 7 stand for
    // ranks 3 and 6: square 75 becomes "e6".
    if (SurEchiquier(epSquare) && (epSquare / 10 == 4 || epSquare / 10 == 7)) {
        *p++ = static_cast<char>('a' + epSquare % 10 - 1);
        *p++ = static_cast<char>('1' + epSquare / 10 - 2);
    } else {
        *p++ = '-';
    }
    return std::string(out, p);
}
