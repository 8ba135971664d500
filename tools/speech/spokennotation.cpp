#include "tools/speech/spokennotation.h"

#include <regex>
#include <string_view>

namespace {

bool wordByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string pieceName(char letter) {
    switch (letter) {
    case 'K': return "król";
    case 'H': return "hetman";
    case 'W': return "wieża";
    case 'G': return "goniec";
    case 'S': return "skoczek";
    }
    return "";
}

// The piece a pawn becomes, in the accusative that "promocja na" takes.
std::string promotedName(char letter) {
    switch (letter) {
    case 'H': return "hetmana";
    case 'W': return "wieżę";
    case 'G': return "gońca";
    case 'S': return "skoczka";
    }
    return "";
}

std::string annotation(const std::string& sign) {
    if (sign == "!!") return ", znakomity ruch";
    if (sign == "!") return ", dobry ruch";
    if (sign == "??") return ", poważny błąd";
    if (sign == "?") return ", błąd";
    if (sign == "!?") return ", ciekawy ruch";
    if (sign == "?!") return ", wątpliwy ruch";
    return "";
}

std::string ending(const std::string& promotion, const std::string& check, const std::string& sign) {
    std::string out;
    if (!promotion.empty()) out += ", promocja na " + promotedName(promotion.back());
    if (check == "+") out += ", szach";
    if (check == "#") out += ", mat";
    return out + annotation(sign);
}

// A pawn move's sign is read only in a line of moves ("12. e5?"): after a bare
// square, "?" and "!" end a sentence ("Kto pilnuje pola d8?").
bool inMoveList(const std::string& text, size_t at) {
    static const std::regex numbered(R"((^|[^0-9])[0-9]+\.(\.\.)? ?(\S+ )?$)");
    return std::regex_search(text.substr(at > 16 ? at - 16 : 0, at > 16 ? 16 : at), numbered);
}

// The words of the notation that starts the text, and its length; 0 when none does.
size_t spokenAt(const std::string& text, size_t at, std::string& words) {
    static const std::regex castling(R"(^(0-0-0|O-O-O|0-0|O-O)([+#])?(!!|\?\?|!\?|\?!|!|\?)?)");
    static const std::regex piece(R"(^([KHWGS])([a-h])?([1-8])?(x)?([a-h][1-8])()([+#])?(!!|\?\?|!\?|\?!|!|\?)?)");
    static const std::regex pawnCapture(R"(^([a-h])x([a-h][1-8])(=?[HWGS])?([+#])?(!!|\?\?|!\?|\?!|!|\?)?)");
    static const std::regex pawnMove(R"(^([a-h][1-8])(=?[HWGS])?([+#])?(!!|\?\?|!\?|\?!|!|\?)?)");
    static const std::regex result(R"(^(1-0|0-1|1/2-1/2|½-½))");
    const std::string rest = text.substr(at);
    std::smatch m;
    if (std::regex_search(rest, m, result)) {
        words = m[1] == "1-0" ? "wygrały białe" : m[1] == "0-1" ? "wygrały czarne" : "remis";
    } else if (std::regex_search(rest, m, castling)) {
        words = (m[1].length() == 5 ? "długa roszada" : "krótka roszada") + ending("", m[2], m[3]);
    } else if (std::regex_search(rest, m, piece)) {
        words = pieceName(m.str(1)[0]);
        if (m[2].matched || m[3].matched) words += " z " + m.str(2) + m.str(3);
        words += (m[4].matched ? " bije na " : " na ") + m.str(5) + ending("", m[7], m[8]);
    } else if (std::regex_search(rest, m, pawnCapture)) {
        words = m.str(1) + " bije na " + m.str(2) + ending(m[3], m[4], m[5]);
    } else if (std::regex_search(rest, m, pawnMove) && (m[2].matched || m[3].matched)) {
        words = m.str(1) + ending(m[2], m[3], m[4]);
    } else if (std::regex_search(rest, m, pawnMove) && m[4].matched && inMoveList(text, at)) {
        words = m.str(1) + ending(m[2], m[3], m[4]);
    } else {
        return 0;
    }
    const size_t end = at + static_cast<size_t>(m.length(0));
    // Notation is a word of its own: "Sa" in the middle of a word is not a move.
    if (end < text.size() && wordByte(text[end])) return 0;
    return static_cast<size_t>(m.length(0));
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool startsWith(const std::string& s, size_t at, const std::string& start) {
    return s.compare(at, start.size(), start) == 0;
}

// The Polish letters that are not ASCII, as their two UTF-8 bytes.
bool polishLetterAt(const std::string& text, size_t at, bool upper) {
    static const char* const lower[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};
    static const char* const capital[] = {"Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};
    for (const char* letter : upper ? capital : lower)
        if (text.compare(at, 2, letter) == 0) return true;
    return false;
}

// A word of the sentence starts at: a lower-case letter that does not begin a move or a square.
bool lowerWordAt(const std::string& text, size_t at) {
    if (at >= text.size()) return false;
    if (polishLetterAt(text, at, false)) return true;
    const char c = text[at];
    if (c < 'a' || c > 'z') return false;
    return !(c <= 'h' && at + 1 < text.size() && ((text[at + 1] >= '1' && text[at + 1] <= '8') || text[at + 1] == 'x'));
}

bool upperAt(const std::string& text, size_t at) {
    return at < text.size() && ((text[at] >= 'A' && text[at] <= 'Z') || polishLetterAt(text, at, true));
}

} // namespace

std::string SpokenNotation(const std::string& text) {
    // What follows a check in the sentence and already says it.
    static const char* const saysCheck[] = {" to szach", " to też szach", " też jest szachem", " też szachuje",
                                            " daje szacha", " też daje szacha", " też daje podwójny szach",
                                            " to też podwójny szach"};
    // Words that go on from a move without a pause.
    static const char* const joined[] = {"i ", "a ", "albo ", "lub ", "czy ", "to ", "oraz ", "ani ", "też ", "jest ", "z "};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        std::string words;
        const size_t length = (i == 0 || !wordByte(text[i - 1])) ? spokenAt(text, i, words) : 0;
        if (length == 0) {
            out += text[i++];
            continue;
        }
        const size_t next = i + length;
        // "po Hb4+" is said "po ruchu hetman na b4, szach".
        if (endsWith(out, "po ") || endsWith(out, "Po ")) out += "ruchu ";
        if (endsWith(words, ", szach"))
            for (const char* says : saysCheck)
                if (startsWith(text, next, says)) words.resize(words.size() - 7);
        out += words;
        // The voice pauses after the move: a comma before the sentence goes
        // on, a full stop where a sign ended it.
        const bool signed_ = endsWith(words, "ruch") || endsWith(words, "błąd");
        const bool checked = endsWith(words, "szach") || endsWith(words, "mat");
        if (next + 1 < text.size() && text[next] == ' ') {
            std::string after;
            const bool moveFollows = spokenAt(text, next + 1, after) > 0;
            bool goesOn = false;
            for (const char* word : joined)
                goesOn = goesOn || startsWith(text, next + 1, word);
            if (moveFollows)
                out += signed_ || checked ? "," : "";
            else if (signed_ && upperAt(text, next + 1))
                out += '.';
            else if (lowerWordAt(text, next + 1) && (signed_ || checked || !goesOn))
                out += ',';
        }
        i = next;
    }
    return out;
}
