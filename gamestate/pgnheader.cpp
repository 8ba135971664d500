/*
 * Empties a header, writes texts into its fixed-width fields and names its result.
 */
#include "gamestate/pgnheader.h"

void InitPgnHeader(PgnHeader& header) {
    // The memset below would wipe the number too.
    int32_t number = header.gameNumber;
    std::memset(&header, 0, sizeof header);
    header.result = PGN_UNKNOWN;
    header.gameNumber = number;
}

void SetPgnField(char* field, size_t width, std::string_view value) {
    // One byte is kept for the closing zero. width must be at least 1, or width - 1 wraps around.
    size_t n = value.size() < width - 1 ? value.size() : width - 1;
    // Step back over UTF-8 continuation bytes when the cut falls inside a character.
    if (n < value.size())
        while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    std::memcpy(field, value.data(), n);
    field[n] = 0;
}

const char* PgnResultText(int result) {
    switch (result) {
    case PGN_WHITE_WINS: return "1-0";
    case PGN_BLACK_WINS: return "0-1";
    case PGN_DRAW: return "1/2-1/2";
    default: return "*";
    }
}
