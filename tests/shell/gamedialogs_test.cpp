/*
 * Builds the game dialogs directly, fills in their fields, ends them with accept, reject or a
 * click, and checks what reaches the game, the settings file, the host's log and the engine link.
 * Most dialogs hold the input until they are accepted, and a refused entry leaves both the dialog
 * unaccepted and the game unchanged. The tests of plain conversions need no fixture; the others
 * work on game 1 of the frame. The engine link and the end dialog's test answer are global hooks,
 * set before the dialog needs them and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "board2d/cpositionenddialog.h"
#include "board3d/board3dlink.h"
#include "gamefiles/pgnmovetextreader.h"
#include "gameframe.h"
#include "gamestate/controleur.h"
#include "gamestate/gamesettings.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "platform/profile/profilefile.h"
#include "platform/ui/messagebox.h"
#include "shell/enginelink.h"
#include "shell/gameoverdialog.h"
#include "shell/joueursdlg.h"
#include "shell/numberdialog.h"
#include "shell/playersdialog.h"
#include "shell/qthostservices.h"
#include "shell/texts.h"
#include "shell/timecontroldialog.h"
#include "shell/timecorrectiondialog.h"
#include "shell/variantesdialog.h"
#include "shell/variationdialog.h"
#include "tests/support/fakehost.h"

namespace {

// The dialogs over game 1 of the frame's two games, on board "b1".
class GameDialogs : public pm::testing::GameFrame {
protected:
    CPartie& game() { return *g_games[1]; }
};

TEST(NumberField, DigitsUpToNineAreTheNumber) {
    // The tenth digit is dropped, so the largest result is 999999999, which fits a 32-bit int. An
    // empty field is 0, and reading 12a yields 12.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"0", 0}, {"42", 42}, {"1234567890", 123456789}, {"12a", 12}};
    for (auto [text, value] : cases)
        EXPECT_EQ(NumberOfDigits(text), value) << text;
}

TEST(EloField, FourDigitsBelowFiveThousandPass) {
    // 4999 is the highest rating that passes and 5000 fails on its value alone. An empty field
    // passes, so a player may go without a rating.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {"4999", true}, {"5000", false}, {"12345", false}};
    for (auto [text, ok] : cases)
        EXPECT_EQ(EloAccepted(text), ok) << text;
}

TEST_F(GameDialogs, NumberDialogShowsTheValueAndTakesWhatIsTyped) {
    // The dialog keeps a reference to this variable and writes to it on accept.
    int value = 17;
    CNumberDialog dialog(nullptr, value, "Caption", "How many?");
    EXPECT_EQ(dialog.field()->text(), QStringLiteral("17"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caption"));
    // An emptied field is accepted as 0 and does not count as a cancel.
    dialog.field()->clear();
    dialog.accept();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(GameDialogs, OnlyOneSideMayBeTheNetworkPlayer) {
    uint8_t types[2] = {PT_HUMAN, PT_NETWORK};
    CPlayersDialog dialog(nullptr, types);
    EXPECT_TRUE(dialog.button(1, PT_NETWORK)->isChecked());
    EXPECT_TRUE(dialog.button(0, PT_HUMAN)->isChecked());
    // The other side already holds the network player, so the click is undone and the earlier
    // choice comes back.
    dialog.button(0, PT_NETWORK)->click();
    EXPECT_TRUE(dialog.button(0, PT_HUMAN)->isChecked());
    EXPECT_FALSE(dialog.button(0, PT_NETWORK)->isChecked());
    // Once this side has given up the network player, the same click on side 0 is accepted.
    dialog.button(1, PT_COMPUTER)->click();
    dialog.button(0, PT_NETWORK)->click();
    EXPECT_FALSE(dialog.button(1, PT_NETWORK)->isChecked());
    EXPECT_EQ(types[0], PT_HUMAN); // nothing is written before OK
    dialog.accept();
    EXPECT_EQ(types[0], PT_NETWORK);
    EXPECT_EQ(types[1], PT_COMPUTER);
}

TEST_F(GameDialogs, PlayerNamesRefuseAHighEloAndKeepTheNamesOfPeople) {
    SetPgnField(game().header.Black, pm::Text(pm::ROW_PROGRAM_NAME));
    game().playerType[1] = PT_COMPUTER;
    // A copy, because the header field is a buffer that a successful accept overwrites.
    const std::string white = game().header.White;
    CJoueursDlg dialog(nullptr);
    EXPECT_TRUE(dialog.name(0)->isEnabled());
    EXPECT_FALSE(dialog.name(1)->isEnabled());
    dialog.name(0)->setText(QStringLiteral("Anna"));
    dialog.elo(0)->setText(QStringLiteral("5000"));
    // One bad rating refuses the whole dialog: the new name, though valid, is not written either.
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, pm::Text(208));
    EXPECT_EQ(messages.shown[0].caption, pm::Text(97));
    EXPECT_EQ(game().header.White, white);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.elo(0)->setText(QStringLiteral("4999"));
    dialog.accept();
    EXPECT_STREQ(game().header.White, "Anna");
    EXPECT_STREQ(game().header.WhiteElo, "4999");
    EXPECT_EQ(pm::profile::getString(path("pm200def.env"), "PGN", "White", "<none>"), "Anna");
    // The default comes back because no such key was written: Black is played by the program, and
    // only the names of people are kept for later games.
    EXPECT_EQ(pm::profile::getString(path("pm200def.env"), "PGN", "Black", "<none>"), "<none>");
    EXPECT_TRUE(host.log.contains("b1 title"));
}

TEST(GameOverTexts, ScoreAndReasonFollowTheStatus) {
    // The row is the text table's row for the reason. A mate has a row for each winner, 82 or 83.
    // The drawn cases mix both values of whiteWon, which must not affect their score.
    struct Case {
        int status, whiteWon;
        const char* score;
        int row;
    };
    const Case cases[] = {{ETAT_MAT, 1, "1 - 0", 82},        {ETAT_MAT, 0, "0 - 1", 83},
                          {ETAT_PAT, 0, "½ - ½", 84},        {ETAT_CINQUANTE, 1, "½ - ½", 85},
                          {ETAT_REPETITION, 0, "½ - ½", 86}, {ETAT_POSITION_MORTE, 1, "½ - ½", 550},
                          {kLostOnTime, 0, "0 - 1", 337}};
    for (const Case& c : cases) {
        GameOverText t = GameOverTextFor(c.status, c.whiteWon);
        EXPECT_EQ(t.score, c.score) << c.status;
        EXPECT_EQ(t.reasonRow, c.row) << c.status;
    }
}

TEST_F(GameDialogs, GameOverBoxIsOnePerGameAndHoldsTheBoardsUntilOk) {
    // Set before the box is created, since the score and the reason are derived from it.
    game().status = ETAT_MAT;
    game().playerType[0] = PT_HUMAN;
    game().playerType[1] = PT_COMPUTER;
    SetPgnField(game().header.White, "Kowalski");
    // The second argument is the game and the third says that White won, hence 1 - 0 below.
    CGameOverDialog::Create(nullptr, 1, 1);
    CGameOverDialog* box = CGameOverDialog::Of(1);
    ASSERT_NE(box, nullptr);
    // The players as the board names them.
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("whiteName"))->text().toStdString(), "Kowalski");
    // A computer player is shown under the text of row 105, not under a name from the header.
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("blackName"))->text().toStdString(), pm::Text(105));
    EXPECT_EQ(box->scoreLabel()->text(), QStringLiteral("1 - 0"));
    EXPECT_EQ(box->reasonLabel()->text().toStdString(), pm::Text(82));
    EXPECT_TRUE(host.log.contains("sound 11"));
    EXPECT_TRUE(host.log.contains("b1 disable"));
    // Each side's kind shows as its icon, named in its tip.
    for (const char* side : {"white", "black"}) {
        const auto* kind = box->findChild<QLabel*>(QString::fromLatin1(side));
        ASSERT_NE(kind, nullptr);
        EXPECT_FALSE(kind->pixmap().isNull()) << side;
        EXPECT_FALSE(kind->toolTip().isEmpty()) << side;
    }
    // Compared as images because QImage compares the pixels, so two separately loaded copies of
    // one icon would count as equal.
    EXPECT_NE(box->findChild<QLabel*>(QStringLiteral("white"))->pixmap().toImage(),
              box->findChild<QLabel*>(QStringLiteral("black"))->pixmap().toImage())
        << "a person against the program";
    // The game already has its box, so a second call, even with the other winner, makes no new one
    // and plays no second sound.
    CGameOverDialog::Create(nullptr, 1, 0);
    EXPECT_EQ(CGameOverDialog::Of(1), box);
    EXPECT_EQ(host.log.count("sound 11"), 1u);
    // Accepting removes the box from the lookup and enables the board again; the object itself is
    // freed by the delete below.
    box->accept();
    EXPECT_EQ(CGameOverDialog::Of(1), nullptr);
    EXPECT_TRUE(host.log.contains("b1 enable"));
    delete box;
}

TEST_F(GameDialogs, LineChoiceListsTheAlternativesAndAnswersTheChosenOne) {
    // One main move and two variations give three choices, in the order e4, d4, c4 as rows 0 to 2.
    ReadMoveText(game(), "1. e4 (1. d4) (1. c4) e5", [](const std::string&) { return true; });
    // The list offers the moves that follow the current position, so the game has to stand before
    // the first one.
    game().GoToStart();
    CVariantesDialog dialog(nullptr, 1);
    ASSERT_EQ(dialog.list()->count(), 3);
    EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("d4"));
    // Selecting a row is enough to end the dialog, and the result is the row's index.
    dialog.list()->setCurrentRow(2);
    EXPECT_EQ(dialog.result(), 2);
    CVariantesDialog none(nullptr, 1);
    none.reject();
    // Cancel needs a value of its own: 0, which QDialog uses for a rejected dialog, is here the
    // first row.
    EXPECT_EQ(none.result(), -1);
    EXPECT_FALSE(none.windowIcon().isNull()) << "its own icon";
    // The list losing the focus ends the dialog with what is selected.
    CVariantesDialog left(nullptr, 1);
    left.show();
    // With signals on, the selection itself would end the dialog as above. Blocking them leaves a
    // selected row in an open dialog, so that only the loss of focus can close it.
    left.list()->blockSignals(true);
    left.list()->setCurrentRow(1);
    left.list()->blockSignals(false);
    ASSERT_TRUE(left.isVisible());
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the event before it returns, so the result can be checked at once.
    QCoreApplication::sendEvent(left.list(), &out);
    EXPECT_FALSE(left.isVisible());
    EXPECT_EQ(left.result(), 1);
}

TEST_F(GameDialogs, MovePlacementButtonsAnswerOneToThree) {
    for (int choice : {1, 2, 3}) {
        CVariationDialog dialog(nullptr);
        dialog.findChild<QPushButton*>(QStringLiteral("choice%1").arg(choice))->click();
        EXPECT_EQ(dialog.result(), choice);
    }
}

TEST_F(GameDialogs, TimeControlOpensAsFortyInSixtyAndRefusesAnEmptyFirstPeriod) {
    // With no time control set, the dialog falls back on its defaults instead of reading the
    // game's values.
    game().clock.control.mode = 0;
    CTimeControlDialog dialog(nullptr, 1);
    // Edits are found by control id. The first period pairs 1091 for its moves with 1106 for its
    // minutes, so the ids do not run in order.
    for (int moves : {1091, 1093, 1095})
        EXPECT_EQ(dialog.edit(moves)->text(), QStringLiteral("40"));
    for (int minutes : {1106, 1092, 1094})
        EXPECT_EQ(dialog.edit(minutes)->text(), QStringLiteral("60"));
    const int level = game().level;
    dialog.radio(1098)->click();
    EXPECT_TRUE(dialog.edit(1091)->isEnabled());
    EXPECT_FALSE(dialog.edit(1096)->isEnabled());
    // A first period of no moves is refused as a whole: neither the level nor the control mode of
    // the game changes.
    dialog.edit(1091)->setText(QStringLiteral("0"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(game().level, level);
    EXPECT_EQ(game().clock.control.mode, 0);
}

TEST_F(GameDialogs, TimeControlKeepsPeriodsKoAndIncrementsBelowTwoMinutes) {
    // Kept to show that the increment of 120 typed below is not taken over.
    const int fischer = game().clock.control.increment;
    {
        CTimeControlDialog dialog(nullptr, 1);
        dialog.radio(1098)->click();
        dialog.edit(1091)->setText(QStringLiteral("30"));
        dialog.edit(1106)->setText(QStringLiteral("90"));
        // KO makes the second period last to the end of the game. Its move count then has no
        // meaning, so the edit is hidden and -9999 is stored in its place.
        dialog.ko(2)->setChecked(true);
        EXPECT_TRUE(dialog.edit(1093)->isHidden());
        // This radio chooses the kind of increment and belongs to another group than 1098: the
        // mode chosen above still holds on accept.
        dialog.radio(1101)->click();
        // 120 seconds is just over the limit and 119 just within it. The value over the limit does
        // not refuse the dialog: the old increment stays, while the delay is stored.
        dialog.edit(1102)->setText(QStringLiteral("120"));
        dialog.edit(1104)->setText(QStringLiteral("119"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const pm::TimeControl& c = game().clock.control;
    EXPECT_EQ(game().level, 18);
    EXPECT_EQ(c.mode, 3);
    EXPECT_EQ(c.periodMoves[0], 30);
    EXPECT_EQ(c.periodMinutes[0], 90);
    EXPECT_EQ(c.periodMoves[1], -9999);
    EXPECT_EQ(c.incrementKind, 1);
    EXPECT_EQ(c.increment, fischer);
    EXPECT_EQ(c.delay, 119);
    // A second dialog on the same game must rebuild its state from the stored control, including
    // the KO box from the -9999 marker.
    CTimeControlDialog again(nullptr, 1);
    EXPECT_EQ(again.ko(2)->text(), QStringLiteral("do końca partii")) << "the Polish of the KO boxes";
    EXPECT_EQ(again.radio(1100)->text(), QStringLiteral("Czas na partię"));
    EXPECT_TRUE(again.ko(2)->isChecked());
    EXPECT_FALSE(again.ko(3)->isChecked());
    EXPECT_TRUE(again.edit(1093)->isHidden());
    EXPECT_EQ(again.edit(1091)->text(), QStringLiteral("30"));
    EXPECT_TRUE(again.radio(1101)->isChecked());
}

// An engine link that remembers the operator time and ignores every request, so the test can read
// back what the dialog sets.
class OperatorTime : public pm::EngineLink {
public:
    int seconds = 3;
    int controllerState() const override { return 0; }
    void postEngineRequest(int, int) override {}
    void setAbort() override {}
    void clearQueue() override {}
    int operatorTime() const override { return seconds; }
    void setOperatorTime(int s) override { seconds = s; }
};

TEST_F(GameDialogs, TimeCorrectionSetsWhatParsesAndTheOperatorTime) {
    OperatorTime engine;
    // Installed before the dialog is built, because the dialog reads the operator time from the
    // link for its field.
    pm::setEngineLink(&engine);
    // Side 1 starts with 0 hours, 5 minutes and 0 seconds.
    game().clock.SetTimeHMS(1, 0, 5, 0);
    CTimeCorrectionDialog dialog(nullptr, 1);
    EXPECT_EQ(dialog.operatorTime()->text(), QStringLiteral("3"));
    dialog.sideTime(0)->setText(QStringLiteral("1:30:00"));
    dialog.sideTime(1)->setText(QStringLiteral("abc"));
    dialog.operatorTime()->setText(QStringLiteral("7"));
    dialog.accept();
    // 1:30:00 is 90 minutes, or 5400000 ms. The fields are applied one by one: abc does not parse,
    // so side 1 keeps its 300000 ms while the other two values are set.
    EXPECT_EQ(game().clock.GetTime(0), 90u * 60 * 1000);
    EXPECT_EQ(game().clock.GetTime(1), 5u * 60 * 1000);
    EXPECT_EQ(engine.seconds, 7);
    // The link is a local object, so the global pointer to it must not outlast the test.
    pm::setEngineLink(nullptr);
}

} // namespace

namespace {

TEST_F(GameDialogs, HeaderDialogOfASavedGameEditsTheHeaderAndTheSwitches) {
    int mode = -1;
    // Takes the place of the header dialog: it edits the header and turns one switch off, then
    // answers OK or Cancel according to headerOk.
    pm::gameFileDialogs().pgnHeader = [&](PgnHeader& h, PgnTagOptions& o, int m) {
        mode = m;
        SetPgnField(h.Site, "Here");
        o.on[PgnTagOptions::ECO] = 0;
        return headerOk;
    };
    pm::QtDialogHost dialogs;
    PgnHeader header{};
    uint8_t switches[PgnTagOptions::COUNT];
    // All switches start on, so the one turned off and those left alone can be told apart.
    std::fill(std::begin(switches), std::end(switches), 1);
    ASSERT_TRUE(dialogs.editPgnHeader(header, switches));
    EXPECT_EQ(mode, 1);
    EXPECT_STREQ(header.Site, "Here");
    EXPECT_EQ(switches[PgnTagOptions::ECO], 0);
    EXPECT_EQ(switches[PgnTagOptions::EVENT], 1);
    // Cancel leaves the switches as they were.
    headerOk = false;
    // Turned on again because the hook still clears it; if a cancelled dialog copied its switches
    // back, the 0 would show.
    switches[PgnTagOptions::ECO] = 1;
    EXPECT_FALSE(dialogs.editPgnHeader(header, switches));
    EXPECT_EQ(switches[PgnTagOptions::ECO], 1);
}

} // namespace

namespace {

// The end dialog of a 3D board's setup takes the position over and leaves
// the offer of the new start to the network peer to the board, which makes
// it once the board is back in play.
TEST_F(GameDialogs, TheEndOfA3DSetupLeavesTheOfferToThePeerToTheBoard) {
    CPartie& g = game();
    // Together these make game 1 a connected network game with a peer, where an offer could go
    // out; otherwise the missing log line would prove nothing.
    g_networkGame = 1;
    g.playerType[1] = PT_NETWORK;
    g.ownPlayerCreated = g.peerConnected = 1;
    g.networkGameNumber = 5;
    // Answers the dialog in the user's place by accepting it as soon as it comes up.
    CPositionEndDialog::TestAnswer() = [](CPositionEndDialog& d) {
        d.accept();
        return true;
    };
    EXPECT_EQ(pm::finishBoard3DSetup(nullptr, 1), 1);
    CPositionEndDialog::TestAnswer() = nullptr;
    // Network traffic of this game is logged with the prefix "net game 5 ". rfind from position 0
    // returns 0 just when the line begins with it, so one such line fails the test.
    for (const std::string& line : host.log.lines()) EXPECT_NE(line.rfind("net game 5 ", 0), 0u) << line;
}

} // namespace
