#pragma once
// The token-level rules of PGN movetext: results, move numbers, NAGs,
// annotation symbols and the engine-settings directive of a comment.
#include <string>
#include <string_view>

// Kinds of ClassifyMoveToken.
enum MoveTokenKind : int {
    TOKEN_NOTHING = 0, TOKEN_NUMBER = 1, TOKEN_NAG = 2, TOKEN_MOVE = 3, TOKEN_NUMBER_BLACK = 4
};

// The annotation code of the symbol at the start of text, longest form
// first, or -1; length receives the symbol's length.
int ParseAnnotationSymbol(std::string_view text, size_t* length = nullptr);
// The code when the whole text is annotation symbols (the last one that is a
// position mark and the last move mark both count), else -1 for each.
bool ParseStandaloneSymbols(std::string_view text, int& moveMark, int& positionMark);

int ClassifyMoveToken(std::string_view text);
// 1 White wins, 2 Black wins, 3 draw, 0 when the token is no result.
int ParseResultToken(std::string_view token);
// The token without a leading move number and its dots ("12.e4" gives "e4").
std::string_view SkipMoveNumber(std::string_view token);
// The value of a "$n" token (0 when no digits follow).
int ParseNag(std::string_view token);

// The level, book and contempt that comments of a movetext carry.
struct PgnEngineSettings {
    int level = 7;
    int bookOn = 1;
    int bookPolicy = 1; // 0 Tournament, 1 Normal, 2 Blitz
    int contempt = 0;   // hundredths of a pawn
};

// Reads every "PMI(...)" directive of a comment into settings, in order (a
// later one's values win), and cuts them out; a directive's values are read
// from its own text alone.
void ExtractEngineSettingsDirective(PgnEngineSettings& settings, std::string& comment);
