#include "tutorial/lessoncompiler.h"

#include <array>
#include <fstream>
#include <iterator>

namespace {

// Blocks nested deeper than this are refused: the compiler recurses per level.
constexpr int kMaxDepth = 48;

enum class Arg { None, Fixed, Line };
enum class Block { None, Click, Move, Promotion };

// One keyword: the code it makes, how its argument is read, and for a block
// begin keyword the end keywords that close it.
struct Keyword {
    const char* word;
    int code;
    Arg arg = Arg::None;
    int width = 0;
    int skipExtra = 0; // characters skipped beyond the keyword
    Block block = Block::None;
    std::array<const char*, 2> ends{};
};

// Tried in this order at an opening parenthesis; "(Commentaire" stands before
// "(Comment", which is a prefix of it.
const std::array<Keyword, 52> kKeywords{{
    {"(DebutClick", 2, Arg::None, 0, 0, Block::Click, {"(FinClick", "(EndClick"}},
    {"(BeginClick", 2, Arg::None, 0, 0, Block::Click, {"(FinClick", "(EndClick"}},
    {"(DebutDeplacement", 16, Arg::None, 0, 0, Block::Move, {"(FinDeplacement", nullptr}},
    {"(BeginMove", 16, Arg::None, 0, 0, Block::Move, {"(EndMove", nullptr}},
    {"(Commentaire", 32, Arg::Line},
    {"(Comment", 32, Arg::Line},
    {"(DebutPromotion", 28, Arg::None, 0, 0, Block::Promotion, {"(FinPromotion", "(EndPromotion"}},
    {"(BeginPromotion", 28, Arg::None, 0, 0, Block::Promotion, {"(FinPromotion", "(EndPromotion"}},
    {"(Sort", 3},
    {"(Exit", 3},
    {"(HCoordinate", 33},
    {"(VCoordinate", 34},
    {"(Croix", 4, Arg::Fixed, 2},
    {"(Cross", 4, Arg::Fixed, 2},
    {"(Rond", 5, Arg::Fixed, 2},
    {"(Round", 5, Arg::Fixed, 2},
    {"(Son", 6, Arg::Line},
    {"(Sound", 6, Arg::Line},
    {"(Corvane", 7, Arg::Line},
    {"(Click", 8},
    {"(Clignote", 9, Arg::Fixed, 2},
    {"(Blink", 9, Arg::Fixed, 2},
    {"(DeplacementPossible", 10},
    {"(AllowMove", 10},
    {"(DeplacementImpossible", 11},
    {"(ForbidMove", 11},
    {"(CoordonneesVisibles", 19},
    {"(CoordonneesInvisibles", 20},
    {"(SansBords", 22},
    {"(AvecBords", 21},
    {"(Rafraichit", 25},
    {"(UpdateChessBoard", 25},
    {"(Reprendre", 23},
    {"(UnMove", 23, Arg::None, 0, 1},
    {"(Fleche", 12, Arg::Fixed, 2},
    {"(Arrow", 12, Arg::Fixed, 2},
    {"(Main", 17, Arg::Fixed, 4},
    {"(Hand", 17, Arg::Fixed, 4},
    {"(StopSon", 29, Arg::Line},
    {"(StopSound", 29, Arg::Line},
    {"(Encadre", 26, Arg::Fixed, 4},
    {"(Box", 26, Arg::Fixed, 4},
    {"(MontrePiece", 13, Arg::Fixed, 4, 1},
    {"(ShowPiece", 13, Arg::Fixed, 4, 1},
    {"(EffaceCase", 24, Arg::Fixed, 2, 1},
    {"(RemoveSquare", 24, Arg::Fixed, 2},
    {"(DeplacePiece", 14, Arg::Fixed, 4, 1},
    {"(MovePiece", 14, Arg::Fixed, 4},
    {"(Attendre", 15, Arg::Line, 0, 1},
    {"(Wait", 15, Arg::Line},
    {"(FinDeLecon", 30},
    {"(EndLesson", 30},
}};

int length(const char* word) {
    return static_cast<int>(std::char_traits<char>::length(word));
}

// True when word stands at position and the text runs on beyond it.
bool matchesAt(const std::string& text, int position, const char* word) {
    const int n = static_cast<int>(text.size());
    const int len = length(word);
    return n - position > len &&
           text.compare(static_cast<size_t>(position), static_cast<size_t>(len), word) == 0;
}

int findFrom(const std::string& text, int from, const char* word) {
    if (!word) return -1;
    const size_t at = text.find(word, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Up to the carriage return or the end of the text.
int lineEnd(const std::string& text, int from) {
    const size_t at = text.find('\r', static_cast<size_t>(from));
    return at == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(at);
}

std::string slice(const std::string& text, int from, int to) {
    const int n = static_cast<int>(text.size());
    from = std::max(0, std::min(from, n));
    to = std::max(from, std::min(to, n));
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void readArgument(const std::string& text, int from, const Keyword& kw, TCommande* command) {
    command->code = kw.code;
    if (kw.arg == Arg::Fixed)
        command->argument = slice(text, from, from + kw.width);
    else if (kw.arg == Arg::Line)
        command->argument = slice(text, from, lineEnd(text, from));
    // The hand and the frame take one square when the line ends after it.
    if (kw.code == 17 || kw.code == 26) {
        const std::string& a = command->argument;
        if (a.size() >= 3 && a[2] != '\r') command->code += 1;
    }
}

// Distance from the opening quote to the closing one: the first quote that is
// neither doubled nor part of a doubled pair; the end of the text without one.
int closingQuote(const std::string& text, int open) {
    const int n = static_cast<int>(text.size());
    for (int j = open + 1; j < n; ++j) {
        if (text[static_cast<size_t>(j)] != '"') continue;
        const bool before = j - 1 > open && text[static_cast<size_t>(j - 1)] == '"';
        const bool after = j + 1 < n && text[static_cast<size_t>(j + 1)] == '"';
        if (!before && !after) return j - open;
        if (after) ++j;
    }
    return n - open;
}

TCommande* append(TCommande* current) {
    current->next = new TCommande;
    return current->next;
}

// Where the end keyword of a block begun at position stands; -1 when no
// block begins there.
int blockEnd(const std::string& text, int position) {
    for (const Keyword& kw : kKeywords) {
        if (kw.block == Block::None || !matchesAt(text, position, kw.word)) continue;
        int endAt = -1;
        for (const char* e : kw.ends) {
            const int at = findFrom(text, position + length(kw.word), e);
            if (at >= 0 && (endAt < 0 || at < endAt)) endAt = at;
        }
        if (endAt >= 0) return endAt;
    }
    return -1;
}

// Fills a block from its inside [start, end): key lines ("E4:" or
// "A1,B2:" then the line break) each followed by the elements of its keys.
void compileBlockInside(const std::string& text, int start, int end, Block kind, TCommande* command,
                        int depth) {
    const int width = kind == Block::Click ? 2 : kind == Block::Move ? 4 : 1;
    int pendingColon = -1;
    int subStart = 0;
    auto closeKeyLine = [&](int reached) {
        if (static_cast<int>(command->keys.size()) >= kMaxKeys) return;
        auto* sub = new TCommande;
        command->keys.push_back(slice(text, pendingColon - width, pendingColon));
        command->subLists.push_back(sub);
        CompileBlock(text, subStart, reached, sub, depth + 1);
        int keyStart = pendingColon - width;
        while (kind != Block::Promotion && keyStart > 0 && text[static_cast<size_t>(keyStart - 1)] == ',' &&
               static_cast<int>(command->keys.size()) < kMaxKeys) {
            const int comma = keyStart - 1;
            command->keys.push_back(slice(text, comma - width, comma));
            command->subLists.push_back(sub);
            keyStart = comma - width;
        }
    };
    for (int i = start; i < end; ++i) {
        // A text is never a key line, whatever its lines end with; the quote
        // rule is the sub-list's own (a doubled quote opens at its second).
        if (text[static_cast<size_t>(i)] == '"') {
            if (static_cast<size_t>(i + 1) < text.size() && text[static_cast<size_t>(i + 1)] == '"') ++i;
            i += closingQuote(text, i);
            continue;
        }
        // Key lines of a block nested in a sub-list are that block's own.
        if (text[static_cast<size_t>(i)] == '(') {
            if (const int nestedEnd = blockEnd(text, i); nestedEnd > i) i = nestedEnd;
            continue;
        }
        if (text[static_cast<size_t>(i)] != ':' || static_cast<size_t>(i + 1) >= text.size() ||
            text[static_cast<size_t>(i + 1)] != '\r')
            continue;
        if (pendingColon >= 0) closeKeyLine(i);
        pendingColon = i;
        subStart = i + 3;
        if (subStart > end) return;
    }
    if (pendingColon >= 0) closeKeyLine(end);
}

// Scans [start, end) for elements into the list that starts at current.
void scanElements(const std::string& text, int start, int end, TCommande* current, bool inBlock, int depth) {
    int i = start;
    while (i < end) {
        const char c = text[static_cast<size_t>(i)];
        if (c == '"') {
            if (inBlock && i + 1 < static_cast<int>(text.size()) && text[static_cast<size_t>(i + 1)] == '"') {
                ++i;
                continue;
            }
            const int distance = closingQuote(text, i);
            current->code = 1;
            current->position = i;
            current->argument = slice(text, i + 1, i + distance);
            current = append(current);
            i += distance + 3;
        } else if (c == '(') {
            current->code = -1;
            current->position = i;
            const int skip = CompileCorvane(text, i, current, depth);
            if (skip < 0) {
                ++i;
                continue;
            }
            current = append(current);
            i += skip + 1;
        } else if (c == '{') {
            const int cr = lineEnd(text, i);
            current->code = 0;
            current->position = i;
            current->argument = slice(text, i, cr);
            current = append(current);
            i = cr + 2;
        } else {
            ++i;
        }
    }
    current->code = -1;
    current->next = nullptr;
}

} // namespace

std::vector<CompileFault>& CompileFaults() {
    static std::vector<CompileFault> faults;
    return faults;
}

bool IsLessonText(std::string_view bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

int CompileCorvane(const std::string& text, int position, TCommande* command, int depth) {
    command->code = -1;
    command->argument.clear();
    for (const Keyword& kw : kKeywords) {
        if (!matchesAt(text, position, kw.word)) continue;
        const int from = position + length(kw.word);
        if (kw.block == Block::None) {
            readArgument(text, from + 1, kw, command);
            return length(kw.word) + kw.skipExtra;
        }
        const int endAt = blockEnd(text, position);
        if (endAt < 0) continue; // no end keyword follows: not a block, try the rest
        if (depth >= kMaxDepth) {
            CompileFaults().push_back({CompileFault::TooDeep, position});
            return endAt - position + 1;
        }
        command->code = kw.code;
        if (kw.block == Block::Promotion) command->argument = slice(text, from + 1, from + 2);
        compileBlockInside(text, from, endAt, kw.block, command, depth);
        return endAt - position + 1;
    }
    // An unknown word is reported where it stands and passed over; a keyword
    // further on is then met by the scan in its own place.
    CompileFaults().push_back({CompileFault::UnknownWord, position});
    return -1;
}

void CompileBlock(const std::string& text, int start, int end, TCommande* first, int depth) {
    scanElements(text, start, std::min(end, static_cast<int>(text.size())), first, true, depth);
}

void CompileLecon(const std::string& text, int start, int end, TCommande* head) {
    LeconRecord& lecon = Lecon();
    head->code = -1;
    head->argument.clear();
    lecon.loaded = true;
    const int titleEnd = lineEnd(text, start);
    lecon.title = slice(text, start, std::min(titleEnd, start + 79));
    scanElements(text, titleEnd, std::min(end, static_cast<int>(text.size())), head, false, 0);
}

void VerifieSyntaxe(std::string_view bytes) {
    std::string text(bytes);
    text.push_back(' ');
    InitLecons();
    CompileFaults().clear();
    LeconRecord& lecon = Lecon();
    lecon.head = new TCommande;
    CompileLecon(text, 0, static_cast<int>(text.size()), lecon.head);
}

LessonRead CompileFichier(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LessonRead::Unreadable;
    std::string bytes;
    bytes.resize(kLeconFichierSize);
    in.read(bytes.data(), static_cast<std::streamsize>(kLeconFichierSize));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.empty() || bytes.size() >= kLeconFichierSize || !IsLessonText(bytes))
        return LessonRead::NotText;
    VerifieSyntaxe(bytes);
    return LessonRead::Compiled;
}
