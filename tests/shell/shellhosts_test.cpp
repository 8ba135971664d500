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
    g_language = pm::LANG_GERMAN;
    EXPECT_EQ(table.text("Invalid PGN file."), "Ungültige PGN-Datei.");
    g_language = pm::LANG_POLISH;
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
    ArretRecherche = 0;
    link.setAbort();
    EXPECT_EQ(ArretRecherche, 1);
    ArretRecherche = 0;
    PollInterval = savedPoll;
    PollIntervalSaved = savedSaved;
    TempsOperateur = savedOperator;
}

} // namespace
