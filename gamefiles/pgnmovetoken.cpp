/*
 * Sorts and decodes movetext tokens from their characters alone; no function here keeps state
 * between calls. ParseStandaloneSymbols takes a string apart with repeated calls of
 * ParseAnnotationSymbol, which walks one ordered table. ExtractEngineSettingsDirective finds a
 * directive, lets readDirective fill the settings from that span, then cuts it out and searches
 * again.
 */
#include "gamefiles/pgnmovetoken.h"

#include "gamestate/partie.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Symbol {
    const char* text;
    int code;
};

// Longest forms first, so that "!!" is not read as "!".
constexpr Symbol kSymbols[] = {
    {"+/-", 16}, {"-/+", 17}, {"!!", 3}, {"??", 4}, {"!?", 5}, {"?!", 6}, {"+=", 14},
    {"=+", 15},  {"+-", 18},  {"-+", 19}, {"!", 1}, {"?", 2},  {"=", 10}, {"/", 13},
};


bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool endsWithEp(std::string_view s) {
    if (s.size() < 4) return false;
    std::string_view e = s.substr(s.size() - 4);
    return e[0] == ' ' && (e[1] == 'e' || e[1] == 'E') && (e[2] == 'p' || e[2] == 'P') && e[3] == '.';
}

} // namespace

int ParseAnnotationSymbol(std::string_view text, size_t* length) {
    for (const Symbol& s : kSymbols) {
        size_t n = std::strlen(s.text);
        if (text.substr(0, n) == s.text) {
            if (length) *length = n;
            return s.code;
        }
    }
    if (length) *length = 0;
    return -1;
}

// Codes up to 6 go to the move mark and higher ones to the position mark, so "!?+=" gives 5 and
// 14. A single stretch that matches no symbol fails the whole text.
bool ParseStandaloneSymbols(std::string_view text, int& moveMark, int& positionMark) {
    moveMark = positionMark = -1;
    if (text.empty()) return false;
    while (!text.empty()) {
        size_t n;
        int code = ParseAnnotationSymbol(text, &n);
        if (code < 0) return false;
        (code <= 6 ? moveMark : positionMark) = code;
        text.remove_prefix(n);
    }
    return true;
}

int ClassifyMoveToken(std::string_view t) {
    if (t.empty()) return TOKEN_NOTHING;
    if (t[0] == '$') return TOKEN_NAG;
    // The final dot of "exd6 e.p." belongs to the move, so this test has to come before those that
    // take a closing dot for a move number.
    if (t.size() > 4 && endsWithEp(t)) return TOKEN_MOVE;
    if (t.back() != '.') return TOKEN_MOVE;
    // "12..." leaves "12" and is Black's number; a bare "..." leaves nothing, which allDigits
    // refuses.
    if (t.size() >= 3 && t.substr(t.size() - 3) == "...")
        return allDigits(t.substr(0, t.size() - 3)) ? TOKEN_NUMBER_BLACK : TOKEN_NOTHING;
    return allDigits(t.substr(0, t.size() - 1)) ? TOKEN_NUMBER : TOKEN_NOTHING;
}

int ParseResultToken(std::string_view token) {
    std::string t(token);
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Just the first three characters count here, and the letter o passes for a zero. Castling
    // "O-O" has no 1 on either side, so it falls through to 0.
    if (t.size() >= 3 && t[1] == '-') {
        if (t[0] == '1' && (t[2] == '0' || t[2] == 'o')) return 1;
        if ((t[0] == '0' || t[0] == 'o') && t[2] == '1') return 2;
    }
    if (t == "\xBD-\xBD" || t == "\xC2\xBD-\xC2\xBD" || t == "1/2-1/2" || t == "1-2/1-2") return 3;
    return 0;
}

// A number must begin with 1 to 9, which leaves castling written "0-0" whole. "1-0" would become
// "-0", so a result has to be recognised before this is applied.
std::string_view SkipMoveNumber(std::string_view t) {
    if (t.empty() || t[0] < '1' || t[0] > '9') return t;
    size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    while (i < t.size() && t[i] == '.') ++i;
    return t.substr(i);
}

int ParseNag(std::string_view t) {
    std::string digits(t.substr(1));
    return std::atoi(digits.c_str());
}

namespace {

// The values one directive "PMI(...)" sets, read from its text.
void readDirective(PgnEngineSettings& s, std::string_view scope) {
    if (size_t k = scope.find("Level="); k != std::string::npos) {
        std::string_view v = scope.substr(k + 6);
        for (int level = 0; level < 19; ++level)
            if (const char* name = LevelEnglishName(level); v.substr(0, std::strlen(name)) == name) {
                s.level = level;
                break;
            }
    }
    if (size_t k = scope.find("Book="); k != std::string::npos) {
        std::string_view v = scope.substr(k + 5);
        // A Book entry with none of the three names leaves the book off and the policy as it was.
        s.bookOn = 0;
        const std::pair<const char*, int> policies[] = {{"Blitz", 2}, {"Normal", 1}, {"Tournament", 0}};
        for (const auto& [name, policy] : policies)
            if (v.substr(0, std::strlen(name)) == name) {
                s.bookOn = 1;
                s.bookPolicy = policy;
            }
    }
    if (size_t k = scope.find("Contempt="); k != std::string::npos) {
        // strtod needs a terminated string, which a view into the comment is not.
        std::string number(scope.substr(k + 9));
        // The tiny bias keeps a written "0.29" from reading back as 28.
        double v = std::strtod(number.c_str(), nullptr) * 100.0;
        s.contempt = static_cast<int>(v + (v < 0 ? -1e-6 : 1e-6));
    }
}

} // namespace

void ExtractEngineSettingsDirective(PgnEngineSettings& s, std::string& comment) {
    // Every directive goes, so that a comment written back holds none to read again.
    for (;;) {
        if (comment.size() <= 5) return;
        const size_t start = comment.find("PMI(");
        if (start == std::string::npos) return;
        const size_t end = comment.find(')', start);
        // An unclosed directive stays in the comment and ends the search.
        if (end == std::string::npos) return;
        readDirective(s, std::string_view(comment).substr(start, end + 1 - start));
        comment.erase(start, end + 1 - start);
    }
}
