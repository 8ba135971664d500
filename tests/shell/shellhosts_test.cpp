/*
 * Checks three pieces the shell puts between the program and its surroundings: lookup of a
 * translation by its English words, conversion of file filters to Qt's form, and the link through
 * which the engine's settings are changed. The tests work on shared globals: the language, the
 * table of texts and the engine's variables. A test that replaces the table or sets engine values
 * therefore keeps the old ones first and puts them back at its end.
 */
#include "shell/qthostservices.h"
#include "shell/shellhosts.h"

#include <gtest/gtest.h>

#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "shell/texts.h"

namespace {

TEST(ShellTextTable, FindsRowsByTheirEnglishText) {
    ASSERT_TRUE(pm::loadGameTexts(std::string(PM_SHARE_DIR) + "/texts.tsv").ok());
    pm::ShellTextTable table;
    g_language = pm::LANG_POLISH;
    EXPECT_EQ(table.text("Invalid PGN file."), "Nieprawidłowy plik PGN.");
    EXPECT_EQ(table.text("Bad novice"), "Słaby nowicjusz");
    EXPECT_EQ(table.text("Recentre"), "Wyśrodkuj");  // a text of several rows
    EXPECT_EQ(table.text("no such row"), "no such row");
    // The table object was made before this switch and now answers in German: the language is read
    // at each lookup, not kept from construction.
    g_language = pm::LANG_GERMAN;
    EXPECT_EQ(table.text("Invalid PGN file."), "Ungültige PGN-Datei.");
    g_language = pm::LANG_POLISH;
}

// The game and the network format these texts with printf: a translation
// whose conversions differ from the English text's is not used.
TEST(ShellTextTable, TranslationsTakeTheArgumentsOfTheirEnglishText) {
    // The fields after the row number are the languages in order, so English (1) is the second and
    // Polish (6) the seventh; the runs of tabs skip the others.
    auto parsed = pm::TextTable::parse("1\t\t%s not found\t\t\t\t\tBrak %s\n"
                                       "2\t\tGame n\xC2\xB0 %d\t\t\t\t\tPartia %s\n"
                                       "3\t\tThe file %s ( %d bytes)\t\t\t\t\tPlik %s (%d bajt\xC3\xB3w, 100%%)\n"
                                       "4\t\tFile %s\t\t\t\t\t\n"
                                       "5\t\tHash\t\t\t\t\t%n%n%s\n"
                                       "6\t\tSaved %s\t\t\t\t\tZapisano %s w 100%\n",
                                       pm::kGameTextRows);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // A copy, because the next line overwrites the shared table. The assertion that can leave the
    // test early comes before that, so the made-up rows cannot stay installed.
    const pm::TextTable shipped = pm::gameTexts();
    pm::gameTexts() = *parsed;
    pm::ShellTextTable table;
    g_language = pm::LANG_POLISH;
    // Row 3 is taken because "%%" uses no argument and both texts otherwise ask for a string, then
    // a number. Row 5 is refused: its English text takes nothing, its translation three arguments.
    struct Case {
        const char* english;
        const char* shown;
    } cases[] = {
        {"%s not found", "Brak %s"},
        {"Game n\xC2\xB0 %d", "Game n\xC2\xB0 %d"}, // a string for a number
        {"The file %s ( %d bytes)", "Plik %s (%d bajt\xC3\xB3w, 100%%)"},
        {"File %s", "File %s"}, // an empty translation takes nothing
        {"Hash", "Hash"},
        {"Saved %s", "Saved %s"}, // a "%" left open at the end
    };
    for (const Case& c : cases) EXPECT_EQ(table.text(c.english), c.shown) << c.english;
    pm::gameTexts() = shipped;
}

// The file dialogs' filters show each pattern once, after the format's name.
TEST(QtFileFilter, EachPatternOnce) {
    // The input alternates description and patterns between bars. "Chess Base File(*.CBF)|*.cbf;"
    // becomes "Chess Base File (*.cbf)", while a description that holds only the pattern leaves
    // "*.env" bare.
    struct Case {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Portable Game Notation (*.PGN)|*.pgn;\t\t\t|Forsyth-Edwards Notation (*.FEN)|*.fen;\t\t\t||",
         "Portable Game Notation (*.pgn);;Forsyth-Edwards Notation (*.fen)"},
        {"*.PGN;*.CBF;*.EPD;*.FEN;*.ECK|*.pgn;*.cbf;*.epd;*.fen;*.eck;\t\t|Chess Base File(*.CBF)|*.cbf;\t\t|"
         "(*.ECK (Windows))|*.eck||",
         "*.pgn *.cbf *.epd *.fen *.eck;;Chess Base File (*.cbf);;ECK (Windows) (*.eck)"},
        {"(*.env)|*.env||", "*.env"},
        {"(*.*)|*.*||", "*.*"},
    };
    for (const Case& c : cases) EXPECT_EQ(pm::QtFileFilter(c.filter).toStdString(), c.qt) << c.filter;
}

TEST(ControllerEngineLink, ReachesTheEngineAndTheController) {
    pm::ControllerEngineLink link;
    const int savedPoll = PollInterval, savedSaved = PollIntervalSaved;
    const int16_t savedOperator = TempsOperateur;
    link.setPollInterval(777);
    EXPECT_EQ(PollInterval, 777);
    EXPECT_EQ(PollIntervalSaved, 777);
    EXPECT_EQ(link.pollInterval(), 777);
    link.setOperatorTime(4);
    EXPECT_EQ(TempsOperateur, 4);
    EXPECT_EQ(link.tableEntrySize(), 16);
    EXPECT_EQ(link.controllerState(), Controleur().state);
    // Cleared first so that the 1 read below can only come from setAbort(), and again afterwards
    // because the flag would outlast this test.
    ArretRecherche = 0;
    link.setAbort();
    EXPECT_EQ(ArretRecherche, 1);
    ArretRecherche = 0;
    PollInterval = savedPoll;
    PollIntervalSaved = savedSaved;
    TempsOperateur = savedOperator;
}

} // namespace
