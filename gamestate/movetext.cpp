#include "gamestate/movetext.h"

#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "motlib/notation.h"


namespace {
// The game record's form of the engine's algebraic text: castling in
// capitals, a promotion letter behind "=".
void FinishMoveText(const Coup& move, std::string_view algebraic, std::string& out) {
    if (move.flags & COUP_ROQUE) {
        // The engine writes a castling as its check mark alone.
        out = move.from < move.to ? "O-O" : "O-O-O";
        out += algebraic;
        return;
    }
    out = algebraic;
    // The engine's text is plain ASCII: a capital after the last digit is a promotion.
    for (size_t i = out.size(); i-- > 0;) {
        const char c = out[i];
        if (c >= '0' && c <= '9') break;
        if (c >= 'A' && c <= 'Z') {
            out.insert(i, 1, '=');
            break;
        }
    }
}
} // namespace

void MoveToText(const Coup& move, std::string& out) {
    char buf[32] = {};
    Coup m = move;
    CoupEnAlgebrique(&m, buf);
    FinishMoveText(move, buf, out);
}

void MoveToText(const Coup& move, const Coup* legal, int count, std::string& out) {
    char buf[32] = {};
    Coup m = move;
    const int n = CoupEnAlgebriqueParmi(&m, legal, count, buf);
    FinishMoveText(move, std::string_view(buf, static_cast<size_t>(n)), out);
}

void MoveToTextWithoutCheck(const Coup& move, const Coup* legal, int count, std::string& out) {
    char buf[32] = {};
    Coup m = move;
    const int n = CoupEnAlgebriqueSansEchec(&m, legal, count, buf);
    FinishMoveText(move, std::string_view(buf, static_cast<size_t>(n)), out);
}

void SquareToText(std::string& out, int from, int to) {
    out.clear();
    for (int sq : {from, to}) {
        if (!out.empty()) out += '-';
        out += static_cast<char>(sq % 10 + 'a' - 1);
        out += static_cast<char>(sq / 10 - 1 + '0');
    }
}

void SquareToDigits(std::string& out, int from, int to) {
    out.clear();
    for (int sq : {from, to}) {
        out += static_cast<char>(sq % 10 + '0');
        out += static_cast<char>(sq / 10 - 1 + '0');
    }
}

bool SameMove(const Coup& a, const Coup& b) {
    // En passant, capture, promotion, castling, both castling-right pairs,
    // captured type and promotion piece: bits 0 to 12.
    const uint32_t identity = 0x1FFFu;
    return a.from == b.from && a.to == b.to && (a.flags & identity) == (b.flags & identity);
}

void AppendNewlines(std::string& text, int n) {
    for (int i = 0; i < n; ++i) text += "\r\n";
}

void AppendChar(std::string& text, char c) { text += c; }

void LanguageFolder(std::string& out) {
    static const char* const codes[] = {"fr", "uk", "sp", "nl", "it", "d", "pl"};
    if (g_language < 7) out = codes[g_language];
}

std::string LocalPieceLetters() {
    const std::string row = pm::localText(" pnbrqk          PNBRQK");
    return row.size() >= 23 ? row.substr(18, 5) : std::string("NBRQK");
}

void LocalizePieceLetter(std::string& text) {
    if (text.empty()) return;
    static const std::string english = "NBRQK";
    const auto k = english.find(text[0]);
    if (k == std::string::npos) return;
    text[0] = LocalPieceLetters()[k];
}
