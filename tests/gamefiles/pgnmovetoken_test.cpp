/*
 * Checks how movetext is cut into tokens, comments and brackets, and how single tokens are then
 * read. The lexer tests mostly go through lex, which calls next() until END and flattens the
 * stream into strings, so one comparison covers kinds, texts and order. The token tests use no
 * lexer: they hand fixed strings to the parsing functions and compare the codes that come back.
 */
#include "gamefiles/pgnmovetextlexer.h"
#include "gamefiles/pgnmovetoken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lexer's items as "T:text", "C:text", "(" and ")"; with numbers, the
// last move number kept before an item as "N:number".
std::vector<std::string> lex(const std::string& text, bool numbers = false) {
    PgnMoveTextLexer lexer(text);
    std::vector<std::string> out;
    // -1 marks that no number has come since the last item. The lexer writes through the pointer
    // while next() runs, so the mark is set again after every call, or an old number would be
    // reported twice.
    int number = -1;
    if (numbers) lexer.takeMoveNumbers(&number);
    for (;;) {
        const PgnMoveTextLexer::Kind kind = lexer.next();
        // The number goes out before the kind is looked at, so one with no item behind it still
        // shows: "8.{c}9." ends in "N:9" although next() returns END.
        if (number != -1) out.push_back("N:" + std::to_string(number));
        number = -1;
        switch (kind) {
        case PgnMoveTextLexer::TOKEN: out.push_back("T:" + std::string(lexer.text())); break;
        case PgnMoveTextLexer::COMMENT: out.push_back("C:" + std::string(lexer.text())); break;
        case PgnMoveTextLexer::OPEN: out.push_back("("); break;
        case PgnMoveTextLexer::CLOSE: out.push_back(")"); break;
        case PgnMoveTextLexer::END: return out;
        }
    }
}

using Items = std::vector<std::string>;

// Numbers are not asked for here, so "2." stays a token. In the rows a line end inside braces
// becomes one blank, a second "{" drops what the comment held so far ("{x {y}" gives "y"), and
// "E.P.+" is rewritten to "ep.+" when it joins the token before it.
TEST(PgnLexer, Table) {
    struct Case {
        const char* text;
        Items items;
    } cases[] = {
        {"1.e4 e5\r\n2. Nf3", {"T:1.e4", "T:e5", "T:2.", "T:Nf3"}},
        {"e4(d4){c}e5", {"T:e4", "(", "T:d4", ")", "C:c", "T:e5"}},
        {"{a\r\nb} {x {y} z", {"C:a b", "C:y", "T:z"}},
        {"e4 ; to the end {\r\ne5", {"T:e4", "C: to the end {", "T:e5"}},
        {"%escape line\ne4 %not at line start", {"T:e4", "T:%not", "T:at", "T:line", "T:start"}},
        {"exd6 ep. e.p. exd6 E.P.+ Kf2 ep", {"T:exd6 ep.", "T:e.p.", "T:exd6 ep.+", "T:Kf2", "T:ep"}},
        // One mark goes with the joined "ep."; a second is a token of its own.
        {"exd6\tep.#+ e4  ep.(", {"T:exd6 ep.#", "T:+", "T:e4 ep.", "("}},
        {"Nf3!? $14 ", {"T:Nf3!?", "T:$14"}},
        {"{unclosed comment", {"C:unclosed comment"}},
        {"", {}},
        // A "%" passes its line over only where it starts the line, after a
        // line end or at the very start, whatever came before the line end.
        {"e4\r\n%skip (d4)\n%again\ne5", {"T:e4", "T:e5"}},
        {"e4\n %x {c}%y\n(%z)", {"T:e4", "T:%x", "C:c", "T:%y", "(", "T:%z", ")"}},
        {"e4 ;c\n%skip\ne5%x", {"T:e4", "C:c", "T:e5%x"}},
        {"{c\n}%x", {"C:c ", "T:%x"}},
        // "ep." after a line end, or cut short, is a token of its own.
        {"exd6\nep. e5 epx e.p", {"T:exd6", "T:ep.", "T:e5", "T:epx", "T:e.p"}},
        {"exd6 \nep. e5 \r", {"T:exd6", "T:ep.", "T:e5"}},
        {"; a\r b\r\n} \r\n\t", {"C: a b", "T:}"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lex(c.text), c.items) << c.text;
    std::string longToken(100, 'a');
    EXPECT_EQ(lex(longToken + " e4"), (Items{"T:" + longToken, "T:e4"}));
}

// A number keeps its first nine digits, so 1234567890123 becomes 123456789 and fits a 32-bit int.
// Where two numbers follow each other, as in "1. 2. e4", the later one replaces the earlier.
TEST(PgnLexer, MoveNumbersAloneAreKeptWhenAsked) {
    struct Case {
        const char* text;
        Items items;
    } cases[] = {
        {"1. e4 e5 12... Nf6", {"N:1", "T:e4", "T:e5", "N:12", "T:Nf6"}},
        {"3.\n\tNf3 7.(d4) 8.{c}9.", {"N:3", "T:Nf3", "N:7", "(", "T:d4", ")", "N:8", "C:c", "N:9"}},
        // Glued to a move, without a dot, from 0 or with other bytes: tokens.
        {"1.e4 12 0. 5.! 6.. 2x.", {"T:1.e4", "T:12", "T:0.", "T:5.!", "N:6", "T:2x."}},
        // An "ep." after one joins it as after any token; an "e" move does not.
        {"5. ep. 6. exd6 7.\te.p. 8. E", {"T:5. ep.", "N:6", "T:exd6", "T:7. ep.", "N:8", "T:E"}},
        {"1234567890123. e4", {"N:123456789", "T:e4"}},
        {"1. 2. e4 %x\n%y\n3. Nc3", {"N:2", "T:e4", "T:%x", "N:3", "T:Nc3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lex(c.text, true), c.items) << c.text;
    // Not asked, they stay tokens.
    EXPECT_EQ(lex("1. e4 2... e5"), (Items{"T:1.", "T:e4", "T:2...", "T:e5"}));
}

// The 100 characters over the limit must be passed over and not come back as a token: the item
// after the cut comment is e4.
TEST(PgnLexer, LongCommentsAreCutAndAnOpenOneIsTold) {
    const std::string body(PgnMoveTextLexer::kMaxComment + 100, 'a');
    for (const std::string& text : {"{" + body + "} e4", ";" + body + "\ne4"}) {
        PgnMoveTextLexer lexer(text);
        ASSERT_EQ(lexer.next(), PgnMoveTextLexer::COMMENT);
        EXPECT_EQ(lexer.text(), body.substr(0, PgnMoveTextLexer::kMaxComment));
        ASSERT_EQ(lexer.next(), PgnMoveTextLexer::TOKEN);
        EXPECT_EQ(lexer.text(), "e4");
        EXPECT_FALSE(lexer.endedInComment());
    }
    // A comment left open is still returned as an item, then END follows, and the flag is asked
    // after that.
    PgnMoveTextLexer open("e4 {to the end");
    EXPECT_EQ(open.next(), PgnMoveTextLexer::TOKEN);
    EXPECT_EQ(open.next(), PgnMoveTextLexer::COMMENT);
    EXPECT_EQ(open.next(), PgnMoveTextLexer::END);
    EXPECT_TRUE(open.endedInComment());
}

// -1 means no symbol, and the whole text has to match: "+" alone is none, although "+=" and "+-"
// begin with it.
TEST(PgnTokens, AnnotationSymbols) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"!", 1},   {"?", 2},    {"!!", 3},   {"??", 4},  {"!?", 5},  {"?!", 6},  {"=", 10},
                 {"/", 13},  {"+=", 14},  {"=+", 15},  {"+/-", 16}, {"-/+", 17}, {"+-", 18}, {"-+", 19},
                 {"+", -1},  {"", -1},    {"x", -1}};
    for (const Case& c : cases) EXPECT_EQ(ParseAnnotationSymbol(c.text), c.code) << c.text;
    int move, position;
    // The run is split in two: "!?" gives 5 for the move and "+=" gives 14 for the position. After
    // the failing call below, neither number is looked at.
    EXPECT_TRUE(ParseStandaloneSymbols("!?+=", move, position));
    EXPECT_EQ(move, 5);
    EXPECT_EQ(position, 14);
    EXPECT_FALSE(ParseStandaloneSymbols("!x", move, position));
}

// A dotted text counts as a move number only with digits before the dots, so "a..." and "x." get
// 0, while "exd6 ep." is a move in spite of its last dot.
TEST(PgnTokens, ClassifyResultsAndNumbers) {
    struct Case {
        const char* text;
        int kind;
    } kinds[] = {{"", 0}, {"$1", 2}, {"exd6 ep.", 3}, {"e4", 3}, {"12...", 4}, {"a...", 0}, {"12.", 1}, {"x.", 0}};
    for (const Case& c : kinds) EXPECT_EQ(ClassifyMoveToken(c.text), c.kind) << c.text;
    struct Result {
        const char* text;
        // A letter O passes for a zero, and the half sign is taken both as the single byte BD and
        // as its UTF-8 pair. "*" gets 0 just as "e4" does, so 0 alone does not tell an open result
        // from a move.
        int code;
    } results[] = {{"1-0", 1}, {"1-O", 1}, {"0-1", 2}, {"o-1", 2}, {"1/2-1/2", 3}, {"1-2/1-2", 3},
                   {"\xBD-\xBD", 3}, {"\xC2\xBD-\xC2\xBD", 3}, {"*", 0}, {"1/2", 0}, {"e4", 0}};
    for (const Result& r : results) EXPECT_EQ(ParseResultToken(r.text), r.code) << r.text;
    EXPECT_EQ(SkipMoveNumber("12.e4"), "e4");
    EXPECT_EQ(SkipMoveNumber("12..."), "");
    // Digits without a dot are no move number, which keeps castling written with zeros whole.
    EXPECT_EQ(SkipMoveNumber("0-0"), "0-0");
    EXPECT_EQ(ParseNag("$14"), 14);
    EXPECT_EQ(ParseNag("$"), 0);
}

TEST(PgnTokens, EngineSettingsDirective) {
    struct Case {
        const char* comment;
        const char* left;
        // What the settings hold after the call. A setting that no directive names keeps its
        // default, 7, 1, 1 and 0. Contempt is in hundredths and has to be rounded: 0.29 * 100 is a
        // little under 29 as a double, so cutting it off would give -28 for the second row.
        int level, bookOn, policy, contempt;
    } cases[] = {
        {"PMI(Level=Elo 1600,Book=Blitz,Contempt=0.25)", "", 6, 1, 2, 25},
        {"before PMI(Level=Custom...,Book=None,\r\nContempt=-0.29,Hash=1024K) after", "before  after", 18, 0, 1, -29},
        {"PMI(Book=Tournament", "PMI(Book=Tournament", 7, 1, 1, 0},
        {"no directive", "no directive", 7, 1, 1, 0},
        {"PMI(Level=Unknown)", "", 7, 1, 1, 0},
        // Each directive goes, a second one too, and even one that the cuts join.
        {"PMI(Level=Elo 1600) x PMI(Book=Blitz,Contempt=0.25)", " x ", 6, 1, 2, 25},
        {"PMPMI(Book=Blitz)I(Level=Elo 1600)", "", 6, 1, 2, 0},
        {"PMI(Book=Blitz) PMI(Book=Normal,Contempt=-0.1)", " ", 7, 1, 1, -10},
        // The text around a directive is no part of it.
        {"Book=none Level=Elo 1600 PMI(Contempt=0.5) Book=x", "Book=none Level=Elo 1600  Book=x", 7, 1, 1, 50},
    };
    for (const Case& c : cases) {
        PgnEngineSettings s;
        std::string comment = c.comment;
        // Edits the comment in place. In "PMPMI(Book=Blitz)I(Level=Elo 1600)" cutting the inner
        // directive leaves "PMI(Level=Elo 1600)", which must be found in its turn. One without its
        // closing bracket stays in the text and sets nothing.
        ExtractEngineSettingsDirective(s, comment);
        EXPECT_EQ(comment, c.left) << c.comment;
        EXPECT_EQ(s.level, c.level) << c.comment;
        EXPECT_EQ(s.bookOn, c.bookOn) << c.comment;
        EXPECT_EQ(s.bookPolicy, c.policy) << c.comment;
        EXPECT_EQ(s.contempt, c.contempt) << c.comment;
    }
}

} // namespace
