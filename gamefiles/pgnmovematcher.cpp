/*
 * Finds which candidate move a movetext token names. match() tries the readings from cheap to
 * dear: bare squares, then a parse of piece letter, squares and suffix, and last a comparison with
 * each candidate's generated text. Those texts are made on first need and kept with the
 * candidates, so a token settled by its squares seldom costs any. TokenManKind and
 * TokenTargetSquare read the token alone, without a move list.
 */
#include "gamefiles/pgnmovematcher.h"

#include "gamefiles/fenposition.h"
#include "gamefiles/pgnmovetoken.h"
#include "gamestate/movetext.h"
#include "motlib/moteur.h"

namespace {

bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }
int square(char file, char rank) { return Case(file - 'a', rank - '1'); }

// The kind of man of a capital piece letter (PNBRQK), else 0: a small letter is a file.
int pieceOfLetter(char c) { return c >= 'A' && c <= 'Z' ? PieceOfFenLetter(c) : 0; }

bool endsWithEpText(std::string_view s) {
    if (s.size() < 4) return false;
    std::string_view e = s.substr(s.size() - 3);
    return (e[0] == 'e' || e[0] == 'E') && (e[1] == 'p' || e[1] == 'P') && e[2] == '.';
}

// What may follow a move: en-passant marks, check marks, then annotation symbols.
template <typename CheckTest>
bool readSuffix(std::string_view rest, CheckTest givesCheck, int& symbol) {
    // -1 stands for no annotation symbol.
    symbol = -1;
    // Check and mate marks alone, the commonest suffix, are no annotation symbol.
    if (rest.find_first_not_of("+#") == std::string_view::npos) return true;
    for (std::string_view ep : {" ep.", "ep.", "e.p.", " e.p."})
        if (rest.substr(0, ep.size()) == ep) {
            rest.remove_prefix(ep.size());
            break;
        }
    int moveMark, positionMark;
    // "+=" after a move without check is a position mark, not a check mark.
    bool symbolsOnly = ParseStandaloneSymbols(rest, moveMark, positionMark);
    // givesCheck is called only when the whole rest parses as symbols, since it may have to
    // generate the move's text. For a checking move with "+!", the "+" goes and "!" is left as the
    // symbol.
    if (!(symbolsOnly && !givesCheck()))
        while (!rest.empty() && (rest[0] == '+' || rest[0] == '#')) rest.remove_prefix(1);
    if (rest.empty()) return true;
    // Anything else left over refuses the token, even though its squares fitted a move.
    if (!ParseStandaloneSymbols(rest, moveMark, positionMark)) return false;
    symbol = ParseAnnotationSymbol(rest);
    return true;
}

} // namespace

const std::string& PgnMoveMatcher::textOf(size_t i) const {
    MoveCandidate& c = moves_[i];
    if (!c.hasText) {
        // legal_ is passed with the size of moves_, so the two lists must be equally long.
        if (legal_)
            MoveToText(c.coup, legal_, static_cast<int>(moves_.size()), c.text);
        else
            MoveToText(c.coup, c.text);
        c.hasText = true;
    }
    return c.text;
}

bool PgnMoveMatcher::givesCheck(size_t i) const {
    const std::string& t = textOf(i);
    return !t.empty() && (t.back() == '+' || t.back() == '#');
}

// Moves that share both squares, as one pawn's promotions do, yield the first in list order.
int PgnMoveMatcher::findBySquares(int from, int to) const {
    for (size_t i = 0; i < moves_.size(); ++i)
        if (moves_[i].coup.from == from && moves_[i].coup.to == to) return static_cast<int>(i);
    return -1;
}

int PgnMoveMatcher::coordinate(std::string_view t) const {
    auto sq = [&](size_t i) { return isFile(t[i]) && isRank(t[i + 1]) ? square(t[i], t[i + 1]) : -1; };
    auto both = [&](size_t a, size_t b) {
        int from = sq(a), to = sq(b);
        return from < 0 || to < 0 ? -1 : findBySquares(from, to);
    };
    // The length picks the form: 2 is "e4", 4 is "e2e4", 5 is "e2-e4" or "Ng1f3", 6 is "Ng1-f3".
    // The leading letter is not compared with the man that moves.
    switch (t.size()) {
    case 2: {
        int to = sq(0);
        if (to < 0) return -1;
        // For "e4", square 55, this tries 45, 65, 35 and 75, single steps before double ones. The
        // pawn test keeps a rook going e3-e4 from answering to a bare "e4".
        for (int step : {-10, 10, -20, 20}) {
            int from = to + step;
            if (SurEchiquier(from) && TypePiece(board_[from]) == PION)
                if (int i = findBySquares(from, to); i >= 0) return i;
        }
        return -1;
    }
    case 4: return both(0, 2);
    case 5:
        if (t[2] == '-' || t[2] == 'x' || t[2] == 'X') return both(0, 3);
        return both(1, 3);
    case 6:
        if (t[3] == '-' || t[3] == 'x' || t[3] == 'X') return both(1, 4);
        return -1;
    default: return -1;
    }
}

MoveTokenMatch PgnMoveMatcher::byText(std::string_view t) const {
    MoveTokenMatch m;
    for (size_t i = 0; i < moves_.size(); ++i) {
        std::string_view text = textOf(i);
        // t must not be empty here; match() sees to that.
        if (text.empty() || text[0] != t[0]) continue;
        bool fits = t == text;
        if (!fits && t.size() > text.size() && t.substr(0, text.size()) == text)
            fits = std::string_view("!#+=/$?").find(t[text.size()]) != std::string_view::npos;
        // The en-passant mark may be missing from the token: "exd6" fits "exd6 ep.".
        if (!fits && text.size() > 6 && endsWithEpText(text) && text.substr(0, t.size()) == t) fits = true;
        if (!fits && ((t.size() == 2) || (t.size() == 3 && t[2] == '+')) && text.size() >= 4 && isFile(t[0]) &&
            isFile(t[1]) && (t[1] - t[0] == 1 || t[0] - t[1] == 1)) {
            // A capture given by files alone: "ed" is tried as "exd1" to "exd7" and fits only a
            // four-character text, while "ed+" needs the check mark after the rank. Rank 8 is left
            // out because a pawn arriving there promotes.
            for (char r = '1'; r <= '7' && !fits; ++r) {
                std::string form{t[0], 'x', t[1], r};
                if (t.size() == 3) form.push_back('+');
                fits = (t.size() == 2 ? text.size() == 4 : true) && text.substr(0, form.size()) == form;
            }
        }
        if (!fits) continue;
        m.index = static_cast<int>(i);
        if (t.size() > text.size()) m.symbol = ParseAnnotationSymbol(t.substr(text.size()));
        return m;
    }
    return m;
}

MoveTokenMatch PgnMoveMatcher::bySquares(std::string_view t) const {
    MoveTokenMatch none;
    size_t i = 0;
    // Castling.
    if (t.substr(0, 5) == "O-O-O" || (t.substr(0, 3) == "O-O")) {
        // "O-O" is also the start of "O-O-O", so five characters decide the side. On the board the
        // king goes from 25 to 23 or 27, hence the comparison of to with from.
        bool queenSide = t.substr(0, 5) == "O-O-O";
        for (size_t k = 0; k < moves_.size(); ++k) {
            const Coup& c = moves_[k].coup;
            if (!(c.flags & COUP_ROQUE) || (c.to < c.from) != queenSide) continue;
            MoveTokenMatch m;
            if (!readSuffix(t.substr(queenSide ? 5 : 3), [&] { return givesCheck(k); }, m.symbol)) return none;
            m.index = static_cast<int>(k);
            return m;
        }
        return none;
    }
    int type = PION;
    if (int letter = i < t.size() ? pieceOfLetter(t[i]) : 0) {
        type = letter;
        ++i;
    }
    // The squares: up to two files and ranks, with "x", "-" or ":" between them.
    char f[2] = {0, 0}, r[2] = {0, 0};
    int files = 0, ranks = 0;
    size_t end = i; // just past the last square character
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (isFile(c) && files < 2) {
            // A rank digit counts only after a file letter. "N1f3" therefore stops at the "1" with
            // no target and is left to byText.
            f[files++] = c;
        } else if (isRank(c) && ranks < 2 && ranks < files) {
            r[ranks++] = c;
            end = i + 1;
        } else if (c != 'x' && c != '-' && c != ':') {
            break;
        }
    }
    // Separators passed after the last square are given back: in "Rd1-+" the scan skips the "-",
    // and readSuffix must still see "-+" whole.
    i = end;
    // The last file and rank are the target; what stands before them narrows the man.
    char toFile = files ? f[files - 1] : 0;
    char toRank = ranks ? r[ranks - 1] : 0;
    if (!toFile || !toRank || (files == 2 && ranks == 1 && r[0] != toRank)) return none;
    char fromFile = files == 2 ? f[0] : 0;
    char fromRank = ranks == 2 ? r[0] : 0;
    if (files == 1 && ranks == 2) return none;
    // A full from square without a piece letter is a coordinate form, read elsewhere.
    if (type == PION && fromFile && fromRank && t[0] != 'P') return none;
    int promotion = 0;
    if (i < t.size() && t[i] == '=') ++i;
    if (i < t.size() && std::string_view("NBRQnbrq").find(t[i]) != std::string_view::npos && type == PION) {
        // Clearing bit 0x20 makes the letter a capital, and adding 2 turns its index into a piece
        // kind: "q" becomes "Q", index 3, kind 5.
        promotion = static_cast<int>(std::string_view("NBRQ").find(static_cast<char>(t[i] & ~0x20))) + 2;
        ++i;
    }
    int to = square(toFile, toRank);
    int found = -1;
    for (size_t k = 0; k < moves_.size(); ++k) {
        const Coup& c = moves_[k].coup;
        if (c.to != to || TypePiece(board_[c.from]) != type || (c.flags & COUP_ROQUE)) continue;
        // Squares count ten to a rank with a border: e4 is 55, so 55 % 10 - 1 = 4 is the e-file
        // and 55 / 10 - 2 = 3 the fourth rank, both from 0.
        if (fromFile && c.from % 10 - 1 != fromFile - 'a') continue;
        if (fromRank && c.from / 10 - 2 != fromRank - '1') continue;
        bool isPromotion = (c.flags & COUP_PROMOTION) != 0;
        // A promotion must name its piece, and any other move must name none.
        if (isPromotion != (promotion != 0) || (isPromotion && PiecePromotion(c) != promotion)) continue;
        if (found >= 0) return none; // ambiguous
        found = static_cast<int>(k);
    }
    if (found < 0) return none;
    MoveTokenMatch m;
    if (!readSuffix(t.substr(i), [&] { return givesCheck(static_cast<size_t>(found)); }, m.symbol)) return none;
    m.index = found;
    return m;
}

// Whatever opens with neither a piece letter nor a castling sign counts as a pawn's, even when it
// is no move at all.
int TokenManKind(std::string_view t) {
    if (t.empty()) return 0;
    if (int type = pieceOfLetter(t[0])) return type;
    return t[0] == 'O' || t[0] == '0' || t[0] == 'o' ? ROI : PION;
}

int TokenTargetSquare(std::string_view t, int side) {
    // Castling as match() reads it, zeros and small o's included.
    auto o = [&](size_t i) { return i < t.size() && (t[i] == 'O' || t[i] == '0' || t[i] == 'o'); };
    // Both signs must be capitals or both not, because match() converts zeros and small o's only
    // when the first and third characters are such.
    if (t.size() >= 3 && o(0) && t[1] == '-' && o(2) && (t[0] == 'O') == (t[2] == 'O')) {
        const bool queenSide = t.size() >= 5 && t[3] == '-' && (t[0] == 'O' ? t[4] == 'O' : o(4));
        // 25 and 95 are the kings' home squares e1 and e8; two steps either way give the c-file or
        // the g-file.
        return (side ? 95 : 25) + (queenSide ? -2 : 2);
    }
    // Searched from the end, so the target is found before any from square: "Ng1f3+" gives f3. A
    // token without a full square, such as "ed", gives -1.
    for (size_t i = t.size(); i-- > 1;)
        if (isRank(t[i]) && isFile(t[i - 1])) return square(t[i - 1], t[i]);
    return -1;
}

MoveTokenMatch PgnMoveMatcher::match(std::string_view t, bool withTexts) const {
    MoveTokenMatch m;
    if (t.empty()) return m;
    if (int i = coordinate(t); i >= 0) {
        m.index = i;
        m.coordinate = true;
        return m;
    }
    // Castling written with zeros or small o's.
    std::string capitals;
    if (t.size() >= 3 && (t[0] == '0' || t[0] == 'o') && (t[2] == '0' || t[2] == 'o')) {
        // t becomes a view of capitals, which is declared outside this block so that it outlives
        // the parsing below.
        capitals.assign(t);
        capitals[0] = capitals[2] = 'O';
        if (capitals.size() >= 5 && (capitals[4] == '0' || capitals[4] == 'o')) capitals[4] = 'O';
        t = capitals;
    }
    m = bySquares(t);
    // Without withTexts the costly comparison is skipped, and a token that the squares leave
    // ambiguous stays unmatched.
    if (m.index >= 0 || !withTexts) return m;
    return byText(t);
}
