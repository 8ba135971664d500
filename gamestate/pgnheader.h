#pragma once
// The tags of one game as the game record keeps them. Every text is
// zero-terminated within its field; values longer than a field are cut.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

struct PgnHeader {
    char Event[50];
    char White[50];
    char Black[50];
    char Site[50];
    char Round[6];
    char Date[20];
    char ECO[10];
    char WhiteElo[6];
    char BlackElo[6];
    char Annotator[50];
    char FEN[100];
    char CurrentMove[100];
    int8_t result;     // 1 White wins, 2 Black wins, 3 draw, 4 unknown (also "any" in a filter)
    int32_t gameNumber; // index among the games scanned from the reader page's start
};

// A tag whole, as a file gave it: its value without quotes or escapes.
struct PgnTag {
    std::string name, value;
};
using PgnTagList = std::vector<PgnTag>;

// Result codes of a header and of the movetext.
enum PgnResult : int8_t { PGN_WHITE_WINS = 1, PGN_BLACK_WINS = 2, PGN_DRAW = 3, PGN_UNKNOWN = 4 };

// Empties the twelve texts and sets the result to unknown; the game number stays.
void InitPgnHeader(PgnHeader& header);

// Copies a value into a field, cut to the field's width minus one bytes at a
// character boundary, so a cut never leaves half a UTF-8 sequence.
void SetPgnField(char* field, size_t width, std::string_view value);

template <size_t N>
void SetPgnField(char (&field)[N], std::string_view value) {
    SetPgnField(field, N, value);
}

// Copies the tags and the result; the destination keeps its game number.
inline void CopyPgnTags(PgnHeader& dst, const PgnHeader& src) {
    const int32_t number = dst.gameNumber;
    dst = src;
    dst.gameNumber = number;
}

// "1-0", "0-1", "1/2-1/2" or "*" for a result code.
const char* PgnResultText(int result);
