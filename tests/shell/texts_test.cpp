// The shipped table of texts: every row the program uses is there in every
// language, with the same placeholders, and reads back as the program shows it.
#include "shell/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

// The table is loaded once for the suite, since it is global and these tests only read it. The
// language is global too, but tests switch it, so each tear-down returns it to Polish.
class GameTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto r = pm::loadGameTexts(std::string(PM_SHARE_DIR) + "/texts.tsv");
        ASSERT_TRUE(r.ok()) << r.error();
    }
    void TearDown() override { g_language = pm::LANG_POLISH; }
    // Returns a reference into the shared table without copying; it holds only while that table is
    // not replaced.
    static const std::string& t(int row, int lang) { return pm::gameTexts().text(row, lang); }
};

// Row 185 holds tabs and line breaks, the characters that separate the fields and rows of the
// file, so reading must decode them. Row 115 must also keep its trailing space.
TEST_F(GameTexts, EnglishColumnHoldsTheTextsAsTheProgramShowsThem) {
    struct Case {
        int row;
        const char* english;
    } cases[] = {
        {0, "Chessboard and chessmen"},
        {35, "Game n° %d"},
        {82, "White wins :\nCheckmate"},
        {105, "Pellomar II"},
        {115, "Max. number of boards : %d "},
        {131, "%s not found"},
        {132, "Bad novice"},
        {150, "Custom..."},
        {151, " pnbrqk          PNBRQK"},
        {185, "Moves\tWhite\tBlack\tScore\tNodes\tAnalyse\r\n"},
        {191, "Pellomar II is designed to run in thousand colours.\r\nContinue ?"},
        {213, "Configuration files are out of date. Erase them ?"},
        {252, "Maximum games Allowed : %d"},
        {258, "Invalid version.\r\nCurrent :  %s <=> File : %s"},
        {277, "Wide angle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t(c.row, pm::LANG_ENGLISH), c.english);
    }
}

TEST_F(GameTexts, EveryLanguageHasEveryRowWithTheSamePlaceholders) {
    const std::regex placeholder("%[ds]");
    // Rows after this one are checked like the others but left out of the count below.
    constexpr int kLastSpecifiedRow = 337;
    int rowsWithText = 0;
    for (int row = 0; row < pm::kGameTextRows; ++row) {
        const std::string& en = t(row, pm::LANG_ENGLISH);
        if (en.empty()) {
            // An empty English text marks an unused row, and then no language may have a text
            // there.
            for (int l = 0; l < pm::kLanguageCount; ++l) EXPECT_EQ(t(row, l), "") << row;
            continue;
        }
        if (row <= kLastSpecifiedRow) ++rowsWithText;
        // The placeholders are joined in order, so "%s ( %d bytes)" gives "%s%d". A translation
        // that swaps them gives "%d%s" and fails, because values are filled in by position.
        std::string enHoles;
        for (std::sregex_iterator it(en.begin(), en.end(), placeholder), end; it != end; ++it) enHoles += it->str();
        for (int l = 0; l < pm::kLanguageCount; ++l) {
            SCOPED_TRACE("row " + std::to_string(row) + " language " + std::to_string(l));
            const std::string& s = t(row, l);
            EXPECT_FALSE(s.empty());
            std::string holes;
            for (std::sregex_iterator it(s.begin(), s.end(), placeholder), end; it != end; ++it) holes += it->str();
            EXPECT_EQ(holes, enHoles);
        }
    }
    // Needed besides the loop: a row emptied in every language would pass there as unused, and
    // only this count would show the loss.
    EXPECT_EQ(rowsWithText, 276); // with the two wins on time and the About box's credits; later dialogs' rows not counted
    for (int row : {225, 279, 300, 335}) EXPECT_EQ(t(row, pm::LANG_ENGLISH), "") << row;
    // Columns 7 and 8 lie past the last language. Row 261 fills them and must still be readable
    // there, while row 0 has nothing and reads as empty.
    EXPECT_EQ(t(261, 7), "OK");
    EXPECT_EQ(t(261, 8), "OK");
    EXPECT_EQ(t(0, 7), "");
}

// Every English text the program looks up by its words (boxes of the game
// model, the file readers and network play) is a row of the table, so that no
// box shows English.
TEST_F(GameTexts, EveryTextLookedUpByItsWordsIsARow) {
    std::set<std::string> english;
    for (int row = 0; row < pm::kGameTextRows; ++row) english.insert(t(row, pm::LANG_ENGLISH));
    // Three steps up from the test data folder must lead to the folder that holds the source
    // folders listed below.
    const std::filesystem::path root = std::filesystem::path(PM_TEST_DATA).parent_path().parent_path().parent_path();
    // The first group is the function, the second its text with escapes still in place. A text is
    // checked only when it is written as a literal straight after the parenthesis.
    const std::regex call(R"re((localText|localFormat|localQ|FormatRow|FormatRowNumber|ShowWizardError)\(\s*"((?:[^"\\]|\\.)*)")re");
    int found = 0;
    for (const char* folder : {"gamestate", "gamefiles", "shell", "netplay", "board2d", "board3d"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                std::string literal = (*it)[2].str(), plain;
                // The C++ escapes the texts use.
                for (size_t i = 0; i < literal.size(); ++i) {
                    // An ordinary character is copied as it is; the second condition keeps the
                    // read of the escape letter inside the string.
                    if (literal[i] != '\\' || i + 1 == literal.size()) {
                        plain += literal[i];
                        continue;
                    }
                    const char e = literal[++i];
                    if (e == 'n') plain += '\n';
                    else if (e == 'r') plain += '\r';
                    else if (e == 't') plain += '\t';
                    else if (e == 'x' && i + 2 < literal.size()) {
                        // Takes exactly two hex digits, so "\xC2\xB0" becomes the two bytes of the
                        // degree sign in UTF-8. The index then moves past both digits.
                        plain += static_cast<char>(std::stoi(literal.substr(i + 1, 2), nullptr, 16));
                        i += 2;
                    } else plain += e;
                }
                ++found;
                EXPECT_TRUE(english.count(plain)) << entry.path().filename().string() << ": \"" << plain << "\"";
            }
        }
    }
    // If the lookup functions were renamed, the search would match nothing and the loop would pass
    // without checking a single text.
    EXPECT_GT(found, 50) << "the texts are still found in the sources";
}

// The order of the names is the numbering of the languages, from 0 for French to 6 for Polish.
TEST_F(GameTexts, LanguageRowNamesEachLanguageInItself) {
    const char* names[] = {"Français", "English", "Español", "Nederlandse", "Italian", "Deutsch", "Polski"};
    for (int l = 0; l < pm::kLanguageCount; ++l) EXPECT_EQ(t(pm::ROW_LANGUAGE_NAME, l), names[l]);
}

// A letter's index is its piece code: 1 to 6 in lower case and the same plus 16 in upper case. The
// last index is thus 22 and the length 23; in Polish, index 17 is "P" and index 22 "K".
TEST_F(GameTexts, PieceLetterRowsPutEachLetterAtItsPieceCode) {
    for (int l = 0; l < pm::kLanguageCount; ++l) {
        const std::string& s = t(pm::ROW_PIECE_LETTERS, l);
        // Fatal, because the loop below indexes up to 22 and would read past a shorter text.
        ASSERT_EQ(s.size(), 23u) << l;
        for (int code = 1; code <= 6; ++code) {
            // The cast is needed because toupper is undefined for a negative char.
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(s[static_cast<size_t>(code)])), s[static_cast<size_t>(code + 16)])
                << "language " << l << " piece " << code;
        }
    }
    EXPECT_EQ(t(pm::ROW_PIECE_LETTERS, pm::LANG_POLISH).substr(17), "PSGWHK");
}

// Text() and FormatRow() take no language; they follow g_language, so row 35 changes with the
// switch in the middle.
TEST_F(GameTexts, PolishIsTheLanguageInUse) {
    EXPECT_EQ(g_language, pm::LANG_POLISH);
    EXPECT_EQ(pm::Text(56), "Hetman");
    EXPECT_EQ(pm::Text(pm::ROW_FIRST_LEVEL + 18), "Własny...");
    EXPECT_EQ(pm::FormatRow(35, {7}), "Partia nr 7");
    g_language = pm::LANG_ENGLISH;
    EXPECT_EQ(pm::FormatRow(35, {7}), "Game n° 7");
}

// A placeholder with no value left, or with a value of the other kind, stays in the text as
// written. "%%" becomes "%", while an unknown "%x" and a lone "%" at the end pass through
// unchanged.
TEST(FormatText, FillsPlaceholdersInOrderAndNeverReadsPastTheValues) {
    struct Case {
        const char* pattern;
        std::vector<pm::TextArg> args;
        const char* expected;
    } cases[] = {
        {"%s not found", {std::string("clock01.x")}, "clock01.x not found"},
        {"%s ( %d bytes)", {std::string("a.pgn"), 12}, "a.pgn ( 12 bytes)"},
        {"Max : %d ", {40}, "Max : 40 "},
        {"%d and %d", {1}, "1 and %d"},          // too few values
        {"%s", {5}, "%s"},                        // a value of the other kind
        {"100%% %x %", {}, "100% %x %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(pm::formatText(c.pattern, c.args), c.expected);
    }
}

} // namespace
