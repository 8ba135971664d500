// The engine sheet, the hash-table dialog and the About box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include "gameframe.h"
#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "motlib/moteur.h"
#include "motlib/recherche.h"
#include "shell/caboutdialog.h"
#include "shell/chashtabledialog.h"
#include "shell/cmoteursheet.h"
#include "shell/cnodepage.h"
#include "shell/cvaleurpiecepage.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace {

using Piece = CValeurPiecePage::Piece;

// The sheet and dialogs over the frame's two games, game 1 current.
class EngineDialogs : public pm::testing::GameFrame {
protected:
    void SetUp() override {
        // The base fixture runs first because the tests need its frame, its engine and its two
        // games before the sheet can be built on them.
        GameFrame::SetUp();
        // The piece values are one global array, and accepting the sheet may write into it, so
        // they are kept here before a test can move a slider.
        std::copy(std::begin(ValeurPieces), std::end(ValeurPieces), liveValues);
        // The probe captures the fixture, so it reads totalBytes and freeBytes at the moment of
        // the call. The dialog then sees fixed figures instead of those of the machine running the
        // test.
        CHashTableDialog::memoryProbe() = [this] {
            pm::MachineFigures f;
            f.totalMemory = totalBytes;
            f.freeMemory = freeBytes;
            return f;
        };
    }
    void TearDown() override {
        std::copy(std::begin(liveValues), std::end(liveValues), ValeurPieces);
        // A probe without a capture has to replace the one from SetUp, because that one would
        // point at a destroyed fixture once this test is over.
        CHashTableDialog::memoryProbe() = [] { return pm::readMachineFigures(); };
        // The settings are global too; without this the node limit set by one test would reach the
        // next.
        pm::settings() = pm::Settings();
        GameFrame::TearDown();
    }
    // The engine busy on a game.
    void computing(int game) {
        // The two values go together: the state says that a search runs, and computedGame says
        // which game it runs for.
        engine.state = CS_SEARCH;
        Controleur().computedGame = game;
    }
    // The order is queen, rook, bishop, knight, pawn, whatever the index constants are, so element
    // 1 is the rook in the checks below.
    std::vector<int> gameValues(int game) {
        const int32_t* v = g_games[game]->position.ValeurPieces;
        return {v[DAME], v[TOUR], v[FOU], v[CAVALIER], v[PION]};
    }
    // The same order as gameValues, but read from the engine's global array and not from a game's
    // record.
    std::vector<int> live() { return {ValeurPieces[DAME], ValeurPieces[TOUR], ValeurPieces[FOU], ValeurPieces[CAVALIER], ValeurPieces[PION]}; }
    int32_t liveValues[7] = {};
    // In the kilobytes the dialog shows, these are 524288 in all and 307200 free.
    uint64_t totalBytes = 512ull << 20, freeBytes = 300ull << 20;
};

TEST_F(EngineDialogs, PieceValuesGoToTheCurrentGameAndDefaultRestoresThem) {
    CMoteurSheet sheet(8, nullptr);
    EXPECT_EQ(sheet.windowTitle().toStdString(), pm::Text(8));
    ASSERT_EQ(sheet.tabs()->count(), 2);
    EXPECT_EQ(sheet.tabs()->tabText(0), QStringLiteral("1)"));
    CValeurPiecePage& page = *sheet.piecePage();
    EXPECT_EQ(page.slider(CValeurPiecePage::Queen)->maximum(), 2000);
    EXPECT_EQ(page.slider(CValeurPiecePage::Pawn)->minimum(), 1);
    // Moving a slider must carry the number into its edit field, which is read-only and so cannot
    // be typed into.
    page.slider(CValeurPiecePage::Queen)->setValue(1800);
    page.slider(CValeurPiecePage::Knight)->setValue(290);
    EXPECT_EQ(page.edit(CValeurPiecePage::Queen)->text(), QStringLiteral("1800"));
    EXPECT_TRUE(page.edit(CValeurPiecePage::Queen)->isReadOnly());
    sheet.accept();
    // Queen and knight are the two that were moved; the other three keep their values, and game 2
    // keeps its whole set.
    EXPECT_EQ(gameValues(1), (std::vector<int>{1800, 500, 330, 290, 100}));
    EXPECT_EQ(gameValues(2), (std::vector<int>{970, 500, 330, 330, 100}));

    // A fresh sheet has only the game's record to read from, so 1800 proves that the value was
    // stored there and not just kept in the first page.
    CMoteurSheet again(8, nullptr);
    EXPECT_EQ(again.piecePage()->value(CValeurPiecePage::Queen), 1800) << "the game's values come back";
    again.piecePage()->OnDefault();
    EXPECT_EQ(again.piecePage()->slider(CValeurPiecePage::Knight)->value(), 330);
    EXPECT_EQ(again.piecePage()->edit(CValeurPiecePage::Queen)->text(), QStringLiteral("970"));
    again.accept();
    EXPECT_EQ(gameValues(1), (std::vector<int>{970, 500, 330, 330, 100}));
}

TEST_F(EngineDialogs, ValuesChangedWhileTheEngineWorksOnAnotherGameTouchOnlyTheCurrentGame) {
    // The current game is 1, so the sheet edits a game the engine is not working on.
    computing(2);
    CMoteurSheet sheet(8, nullptr);
    sheet.piecePage()->slider(CValeurPiecePage::Rook)->setValue(620);
    sheet.nodePage()->contemptSlider()->setValue(-250);
    sheet.accept();
    EXPECT_EQ(gameValues(1)[1], 620);
    EXPECT_EQ(g_games[1]->position.Contempt, -250);
    EXPECT_EQ(gameValues(2)[1], 500);
    EXPECT_EQ(g_games[2]->position.Contempt, 0);
    // liveValues was copied in SetUp, so equality means that accepting left the global array
    // alone.
    EXPECT_EQ(live()[1], liveValues[TOUR]) << "the search of game 2 keeps its values";

    // On the game being computed the engine's own values change at once.
    computing(1);
    // Game 1 already holds a rook of 620 from the first sheet. Accepting now hands the engine the
    // game's whole set, so the live values show 620 as well as the new bishop of 350.
    CMoteurSheet onComputed(8, nullptr);
    onComputed.piecePage()->slider(CValeurPiecePage::Bishop)->setValue(350);
    onComputed.accept();
    EXPECT_EQ(live(), (std::vector<int>{970, 620, 350, 330, 100}));
    Controleur().computedGame = -1;
}

TEST_F(EngineDialogs, ACurrentGamesChangeIsMadeAgainOnceItsSearchHasReturned) {
    computing(1);
    CMoteurSheet sheet(8, nullptr);
    sheet.nodePage()->contemptSlider()->setValue(300);
    sheet.accept();
    // The search saves its own contempt back into the record as it returns.
    g_games[1]->position.Contempt = 0;
    engine.state = CS_IDLE;
    Controleur().computedGame = -1;
    // The value is put back through the event loop some time after the search ends, so the test
    // polls: up to 40 rounds of 5 ms, about 200 ms, stopping as soon as 300 appears. The check
    // after the loop decides.
    for (int i = 0; i < 40 && g_games[1]->position.Contempt != 300; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(g_games[1]->position.Contempt, 300);
}

TEST_F(EngineDialogs, NodesUpToMaxNodesToDoAreTakenOneMoreIsRefused) {
    // The limit is set before the sheet is built, and the node slider then takes it as its
    // maximum.
    pm::settings().maxNodesToDo = 100000;
    engine.setPollInterval(9000);
    // The third argument picks the page shown first; 1 is the node page.
    CMoteurSheet sheet(8, nullptr, 1);
    CNodePage& page = *sheet.nodePage();
    EXPECT_EQ(sheet.tabs()->currentWidget(), &page);
    EXPECT_EQ(page.nodesSlider()->maximum(), 100000);
    EXPECT_EQ(page.nodesSlider()->minimum(), 10);
    EXPECT_EQ(page.nodesEdit()->text(), QStringLiteral("9000"));
    // Contempt is held in hundredths, so 125 reads as 1.25.
    page.contemptSlider()->setValue(125);
    EXPECT_EQ(page.contemptEdit()->text(), QStringLiteral("1.25"));

    // One above the slider's maximum can only come from typing, which is why the text is set and
    // not the slider.
    page.nodesEdit()->setText(QStringLiteral("100001"));
    messages.answers.push_back(pm::ui::BOX_ANSWER_OK);
    sheet.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, pm::Text(249));
    EXPECT_EQ(messages.shown[0].caption, pm::Text(97));
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(engine.pollInterval(), 9000);
    // Contempt was already moved to 125 on the same sheet, yet the record still has 0: the node
    // count is checked before anything is written.
    EXPECT_EQ(g_games[1]->position.Contempt, 0) << "a refusal changes nothing";

    // The refused sheet stays usable. The limit itself passes, and the contempt set before the
    // refusal is stored along with it.
    page.nodesEdit()->setText(QStringLiteral("100000"));
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(engine.pollInterval(), 100000);
    EXPECT_EQ(g_games[1]->position.Contempt, 125);
    page.nodesSlider()->setValue(420);
    EXPECT_EQ(page.nodesEdit()->text(), QStringLiteral("420"));
}

TEST(HashSize, KilobytesBecomeWholeUnitsBelowThePhysicalMemory) {
    const uint64_t mb = 1ull << 20;
    struct Case {
        uint64_t kilobytes, total;
        int units;
    };
    // A unit is 64 KB and fractions are dropped: 1000 / 64 gives 15. Below 256 KB the answer is
    // -1, and so it is for the whole memory: with 512 MB, 524288 is refused while 524224, one unit
    // less, gives 8191. With 4 GB, 2000000 KB yields 15624 and not 31250, so a large request is
    // cut down.
    const Case cases[] = {
        {255, 512 * mb, -1},    {256, 512 * mb, 4},      {1000, 512 * mb, 15},     {0, 512 * mb, -1},
        {2000000, 512 * mb, -1}, {2000000, 4096 * mb, 15624}, {524288, 512 * mb, -1}, {524224, 512 * mb, 8191},
    };
    for (const Case& c : cases) EXPECT_EQ(HashUnitsForKilobytes(c.kilobytes, c.total), c.units) << c.kilobytes;
}

TEST_F(EngineDialogs, TheHashDialogShowsTheMemoryAndSetsTheTableOrPostsIt) {
    // 16 units of 64 KB are the 1024 KB expected in the edit field.
    engine.setHashSize(16);
    CHashTableDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), pm::Text(260));
    EXPECT_EQ(dialog.sizeEdit()->text(), QStringLiteral("1024"));
    EXPECT_EQ(dialog.totalLabel()->text(), QStringLiteral("524288"));
    EXPECT_EQ(dialog.availableLabel()->text(), QStringLiteral("307200"));
    // This button fills in the free memory and the next one the total. The total is then refused,
    // since the table must stay below it.
    dialog.physicalButton()->click();
    EXPECT_EQ(dialog.sizeEdit()->text(), QStringLiteral("307200"));
    dialog.maximumButton()->click();
    EXPECT_EQ(dialog.sizeEdit()->text(), QStringLiteral("524288"));
    messages.answers.push_back(pm::ui::BOX_ANSWER_OK);
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u) << "all the memory is refused";
    EXPECT_EQ(messages.shown[0].text, pm::Text(214));
    EXPECT_EQ(messages.shown[0].caption, pm::Text(105));

    // One kilobyte under the minimum brings a second message, and the table keeps its 16 units.
    dialog.sizeEdit()->setText(QStringLiteral("255"));
    messages.answers.push_back(pm::ui::BOX_ANSWER_OK);
    dialog.accept();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(engine.hashUnits(), 16);

    dialog.minimumButton()->click();
    EXPECT_EQ(dialog.sizeEdit()->text(), QStringLiteral("256"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(engine.hashUnits(), 4);

    // While the engine works the change waits for it.
    engine.state = CS_SEARCH;
    CHashTableDialog busy(nullptr);
    busy.sizeEdit()->setText(QStringLiteral("1000"));
    busy.accept();
    EXPECT_EQ(engine.hashUnits(), 4);
    // 1000 KB becomes 15 units in the request. It is the sole entry, so the accept on the idle
    // engine above set the table directly.
    EXPECT_EQ(engine.requests, (std::vector<std::pair<int, int>>{{REQ_SET_HASH_SIZE, 15}}));
}

TEST_F(EngineDialogs, TheAboutBoxTurnsItsMedallionsInOppositeDirections) {
    CAboutDialog about(nullptr);
    EXPECT_EQ(about.windowTitle().toStdString(), pm::Text(105));
    // The labels are found by object name, which here is a number written as text.
    auto* title = about.findChild<QLabel*>(QStringLiteral("1146"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Pellomar II  ( 2.03 )"));
    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("1173"))->text().isEmpty()) << "the credits";
    // The starting counters are not assumed, only their range, so the later checks are relative to
    // the values read here.
    const int left = about.leftCounter(), right = about.rightCounter();
    EXPECT_TRUE(left >= 0 && left < 14 && right >= 0 && right < 14);
    // The copy is a picture of its own and does not change when the surface is redrawn. Its centre
    // lies on the medallion and its corner outside it.
    const QImage before = about.Surface().copy(25, 5, 48, 48);
    EXPECT_NE(before.pixel(24, 24), before.pixel(1, 1)) << "a medallion is drawn over the background";
    about.OnTimer();
    about.OnTimer();
    EXPECT_EQ(about.leftCounter(), left + 2);
    // The right counter runs down and wraps below zero. After two ticks 5 becomes 3, 1 goes
    // through 0 to kCounterWrap, and 0 goes to kCounterWrap and then one less.
    EXPECT_EQ(about.rightCounter(), right >= 2 ? right - 2 : right == 1 ? CAboutDialog::kCounterWrap : CAboutDialog::kCounterWrap - 1);
    EXPECT_NE(about.Surface().copy(25, 5, 48, 48), before) << "the left medallion turned";
}

TEST_F(EngineDialogs, TheEngineScoresItsNextMoveWithTheSheetsValues) {
    // Black, the engine, is a queen down in both games; no pondering between
    // the two moves.
    g_pondering = 0;
    // Both games get the same position, players and depth, so the piece values are the one thing
    // that can make their scores differ.
    for (int game : {1, 2}) {
        CPartie& g = *g_games[game];
        ASSERT_TRUE(ParseFen("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -", game, 0).ok());
        g.playerType[0] = PT_HUMAN;
        g.playerType[1] = PT_COMPUTER;
        // The book is switched off here and in the position, so that the move comes from a search
        // and leaves a score.
        g.bookOn = 0;
        g.SetLevel(17);
        g.position.UtiliseLivre = 0;
        // The depth is set after SetLevel so that 2 stands whatever the level has chosen.
        g.position.ProfondeurMax = 2;
    }
    auto engineScore = [](int game) {
        CPartie& g = *g_games[game];
        g_currentGame = game;
        Controleur().QueueGame(game);
        Controleur().RunGameQueue();
        // DemiCoupCourant is the index of the last half-move, so 0 means exactly one was played.
        // ASSERT could not be used here, as it returns nothing and the lambda returns a score.
        EXPECT_EQ(g.position.DemiCoupCourant, 0) << "the engine moved";
        return g.lastScore;
    };
    g_currentGame = 1;
    CMoteurSheet sheet(8, nullptr);
    sheet.piecePage()->slider(CValeurPiecePage::Queen)->setValue(1500);
    sheet.accept();
    const int byDefault = engineScore(2);
    // Black lacks one queen, so raising her from 970 to 1500 lowers Black's score by the
    // difference, 530.
    EXPECT_EQ(engineScore(1), byDefault - (1500 - 970));
}

} // namespace
