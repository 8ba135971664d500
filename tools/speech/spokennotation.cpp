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
    } else if (std::regex_search(rest, m, pawnMove) && (m[2].matched || m[3].matched || m[4].matched)) {
        words = m.str(1) + ending(m[2], m[3], m[4]);
    } else {
        return 0;
    }
    const size_t end = at + static_cast<size_t>(m.length(0));
    // Notation is a word of its own: "Sa" in the middle of a word is not a move.
    if (end < text.size() && wordByte(text[end])) return 0;
    return static_cast<size_t>(m.length(0));
}

} // namespace

std::string SpokenNotation(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        std::string words;
        const size_t length = (i == 0 || !wordByte(text[i - 1])) ? spokenAt(text, i, words) : 0;
        if (length == 0) {
            out += text[i++];
            continue;
        }
        out += words;
        i += length;
    }
    return out;
}
