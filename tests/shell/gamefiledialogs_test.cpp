// The game-file dialogs as a user drives them: the PGN database list with its
// slider, filter and number edit, the header form, the FEN/EPD and the
// ChessBase lists.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "gameframe.h"
#include "gamefiles/pgndatabasebrowser.h"
#include "gamefiles/pgnwriter.h"
#include "platform/profile/profilefile.h"
#include "platform/fs/datafilesearch.h"
#include "platform/ui/desktop.h"
#include "shell/chessbasedialog.h"
#include "shell/fenepddialog.h"
#include "shell/filedialogfolder.h"
#include "shell/pgnbasedialog.h"
#include "shell/pgnheaderdialog.h"
#include "shell/qthostservices.h"
#include "tests/gamefiles/gamefilefixtures.h"
#include "tests/gamefiles/treedump.h"

namespace {

using pm::control;

// Keys typed into a widget, as the keyboard sends them.
void type(QWidget* w, const QString& text) {
    // Each character is its own synchronous key press, so a handler sees every stage of the text:
    // "404" arrives as "4", "40", "404". The keys are added to what the widget already holds, and
    // a disabled widget drops them, so an edit must be enabled before it is typed into.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// The dialog must own a button box with an Ok button, since neither pointer is checked. The click
// runs the connected slots before it returns, so result() can be read right after it.
void pressOk(QDialog& d) {
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Runs f on the modal dialog that the next step opens.
template <typename D, typename F> void onModal(F f) {
    // The zero timer fires when an event loop next runs, which is the modal dialog's own loop. So
    // onModal has to come before the call that opens the dialog, and f is copied because onModal
    // has returned by then. f must close the dialog, or the call that opened it does not return.
    QTimer::singleShot(0, [f] {
        auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        f(*d);
    });
}

// topLevelItem gives null for a row outside the list, so the caller has to know that the row
// exists.
QString cell(const QTreeWidget* list, int row, int column) {
    return list->topLevelItem(row)->text(column);
}

class GameFileDialogs : public pm::testing::GameFrame {
protected:
    // Slot 1 is also the slot passed to the list dialogs below, so a game they load shows up here.
    CPartie& game() { return *g_games[1]; }
    // The tests rely on a pattern in the written games: game n has the event "En", and every third
    // game has Human as White.
    std::string database(int games) { return pm::testing::writePgnDatabase(dir + "base.pgn", games); }
    // One digit for each control, in the order slider, first, previous, next, with 1 for enabled.
    // "1001" is the first of several pages, "1111" one in the middle, "1110" the last, and "0000"
    // a list that fits on one page.
    static std::string buttons(const pm::PageControls& p) {
        std::string s;
        // The casts give the braced list a single element type; with mixed pointer types the loop
        // would not compile.
        for (QWidget* w : {static_cast<QWidget*>(p.slider), static_cast<QWidget*>(p.first),
                           static_cast<QWidget*>(p.previous), static_cast<QWidget*>(p.next)})
            s += w->isEnabled() ? '1' : '0';
        return s;
    }
};

TEST_F(GameFileDialogs, DatabasePagesTheSliderAndATypedNumber) {
    // At 200 games a page, 450 games make three pages, which start at 1, 201 and 401.
    const std::string file = database(450);
    CPgnBaseDialog d(nullptr, file, 1);
    ASSERT_FALSE(d.loadedAtOnce());
    EXPECT_EQ(d.windowTitle().toStdString(), "PGN: " + file);
    QStringList titles;
    for (int c = 0; c < 6; ++c) titles << d.list()->headerItem()->text(c);
    EXPECT_EQ(titles.join(QLatin1Char('|')), QStringLiteral("Nr|Białe|Czarne|Wyniki|Rok|Turniej"));
    EXPECT_EQ(d.mask()->text(), QStringLiteral("Maska PGN..."));
    // The end label of this list is the file's size in bytes, not its number of games.
    EXPECT_EQ(d.pages().end->text().toLongLong(), static_cast<long long>(std::filesystem::file_size(file)));
    // Slider, |<<, <, > on the first page.
    EXPECT_EQ(buttons(d.pages()), "1001");
    ASSERT_EQ(d.list()->topLevelItemCount(), 200);
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("1"));
    // Row 2 is game 3, the first of the games with Human as White.
    EXPECT_EQ(cell(d.list(), 2, 1), QStringLiteral("Human"));
    EXPECT_EQ(cell(d.list(), 0, 5), QStringLiteral("E1"));
    EXPECT_TRUE(d.list()->selectedItems().isEmpty());
    // Two steps lead from 1 over 201 to 401, and the last page keeps the remaining 450 - 400 = 50
    // games.
    d.pages().next->click();
    d.pages().next->click();
    ASSERT_EQ(d.list()->topLevelItemCount(), 50);
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("401"));
    EXPECT_EQ(buttons(d.pages()), "1110");
    EXPECT_EQ(d.pages().percent->text(), QStringLiteral("100.00 %"));
    d.pages().first->click();
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("1"));
    EXPECT_EQ(buttons(d.pages()), "1001");
    // The slider at the end of the file shows the last page.
    d.pages().slider->setValue(d.pages().slider->maximum());
    // The slider's end keeps to the page grid: the list starts at 401, as it did after the two
    // clicks, and not at 251, where the last 200 games would begin.
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("401"));
    // A move of the slider also writes the number of the page's first game into the edit.
    EXPECT_EQ(d.number()->text(), QStringLiteral("401"));
    EXPECT_EQ(d.pages().slider->value(), d.pages().slider->maximum());
    // A row chosen fills the number; a number typed chooses its row.
    d.list()->topLevelItem(7)->setSelected(true);
    // Row 7 of a page that starts at 401 is game 401 + 7 = 408.
    EXPECT_EQ(d.number()->text(), QStringLiteral("408"));
    // Without the clear, the typed digits would be added to "408" and name no game on the page.
    d.number()->clear();
    type(d.number(), QStringLiteral("404"));
    // Game 408 was selected before, so a size of 1 also shows that the typed number replaces the
    // old selection.
    ASSERT_EQ(d.list()->selectedItems().size(), 1);
    EXPECT_EQ(d.list()->selectedItems().front()->text(0), QStringLiteral("404"));
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Both the event and the moves are checked: a one-game database holds "e4 e5", so "d4 d5"
    // shows that the first game was not loaded by mistake.
    EXPECT_STREQ(game().header.Event, "E404");
    EXPECT_EQ(DumpTree(game().treeRoot), "d4 d5");
}

// A file this large is counted aside: the slider's end shows the last games at
// once, and their numbers come when the count reaches them.
TEST_F(GameFileDialogs, ALargeFileGetsTheNumbersOfItsLastGamesFromTheCount) {
    CPgnBaseDialog d(nullptr, database(100000), 1);
    // This guards the test itself: in a file below the limit the count would not run aside, and
    // the waiting below would prove nothing.
    ASSERT_GE(static_cast<int64_t>(std::filesystem::file_size(dir + "base.pgn")), PgnDatabaseBrowser::kCountAsideFrom);
    d.pages().slider->setValue(d.pages().slider->maximum());
    ASSERT_EQ(d.list()->topLevelItemCount(), 200);
    EXPECT_EQ(cell(d.list(), 199, 5), QStringLiteral("E100000"));
    // The row is chosen while the number column may still be empty, to show that the selection
    // lives through the arrival of the numbers.
    d.list()->topLevelItem(150)->setSelected(true);
    // Events have to be processed by hand, as no dialog loop is running. The wait ends when the
    // last row has a number or after 20000 ms of sleep, and after a timeout the checks below fail.
    for (int waited = 0; cell(d.list(), 199, 0).isEmpty() && waited < 20000; waited += 10) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // The last 200 of 100000 games start at 100000 - 200 + 1 = 99801.
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("99801"));
    EXPECT_EQ(cell(d.list(), 199, 0), QStringLiteral("100000"));
    EXPECT_EQ(cell(d.list(), 199, 5), QStringLiteral("E100000"));
    EXPECT_EQ(d.pages().slider->value(), d.pages().slider->maximum());
    ASSERT_EQ(d.list()->selectedItems().size(), 1);
    // Row 150 is game 99801 + 150 = 99951. The same game is still selected, and the edit has
    // caught up with its number.
    EXPECT_EQ(d.list()->selectedItems().front()->text(5), QStringLiteral("E99951"));
    EXPECT_EQ(d.number()->text(), QStringLiteral("99951"));
}

// A large file's games that pass the mask are counted aside, after the count
// of all games has ended: the list answers the slider at once and its polls
// bring the pages as the filter's count finds them.
TEST_F(GameFileDialogs, ALargeFilesMaskIsCountedAsideAndItsLastPageComesByThePolls) {
    CPgnBaseDialog d(nullptr, database(100000), 1);
    // Runs the event loop in steps of 10 ms until the condition holds, for at most 20000 ms of
    // sleep. It reports nothing on a timeout, so the checks after it have to tell.
    const auto waitFor = [](const std::function<bool()>& shown) {
        for (int waited = 0; !shown() && waited < 20000; waited += 10) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    // On the last page, the number in row 199 is the sign that the count of all games has reached
    // the end.
    d.pages().slider->setValue(d.pages().slider->maximum());
    waitFor([&d] { return !cell(d.list(), 199, 0).isEmpty(); });
    // The polls stop once every game is counted.
    QElapsedTimer settled;
    settled.start();
    // Keeps the event loop going for another 300 ms, so that the mask is set while the polls are
    // at rest and its own count has to start them again.
    waitFor([&settled] { return settled.elapsed() > 300; });
    // The box is ticked before the typing because the edit is disabled without it. Lower-case
    // "hum" has to find "Human", so the match ignores case and accepts part of a name.
    onModal<CPgnHeaderDialog>([](CPgnHeaderDialog& mask) {
        mask.box(1165)->click();
        type(mask.edit(1080), QStringLiteral("hum"));
        pressOk(mask);
    });
    d.mask()->click();
    d.pages().slider->setValue(d.pages().slider->maximum());
    // 33333 games pass: the last page holds the 133 after 166 full ones.
    waitFor([&d] { return d.list()->topLevelItemCount() > 0 && cell(d.list(), 0, 0) == QStringLiteral("99603"); });
    // 33333 = 166 * 200 + 133. The last page begins with hit 33201, which is game 3 * 33201 =
    // 99603, and ends with hit 33333, game 99999.
    ASSERT_EQ(d.list()->topLevelItemCount(), 133);
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("99603"));
    EXPECT_EQ(cell(d.list(), 132, 0), QStringLiteral("99999"));
    EXPECT_EQ(cell(d.list(), 132, 5), QStringLiteral("E99999"));
    EXPECT_EQ(d.pages().slider->value(), d.pages().slider->maximum());
    EXPECT_EQ(buttons(d.pages()), "1110");
}

// With the mask on, the list leaves out games that do not match, but those shown keep their
// numbers from the file. OK on the number of a hidden game must neither close the dialog as
// accepted nor touch the slot.
TEST_F(GameFileDialogs, TheMaskFiltersByPlayerAndHiddenGamesStayUnloaded) {
    CPgnBaseDialog d(nullptr, database(30), 1);
    onModal<CPgnHeaderDialog>([](CPgnHeaderDialog& mask) {
        EXPECT_FALSE(mask.box(1165)->isChecked()); // no filter yet
        EXPECT_FALSE(mask.edit(1080)->isEnabled());
        EXPECT_FALSE(mask.box(1163)->isEnabled()); // the date is not filtered on
        mask.box(1165)->click();
        type(mask.edit(1080), QStringLiteral("HUM"));
        pressOk(mask);
    });
    d.mask()->click();
    // Of 30 games every third one passes: 3, 6 and so on up to 30, ten in all, so one page holds
    // them and its controls are off.
    ASSERT_EQ(d.list()->topLevelItemCount(), 10);
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(d.list(), 1, 0), QStringLiteral("6"));
    EXPECT_EQ(buttons(d.pages()), "0000");
    // The mask opens again on the filter it set.
    onModal<CPgnHeaderDialog>([](CPgnHeaderDialog& mask) {
        EXPECT_TRUE(mask.box(1165)->isChecked());
        EXPECT_EQ(mask.edit(1080)->text(), QStringLiteral("HUM"));
        // Cancelling the form must leave the filter as it was, which the unchanged count of 10
        // shows.
        mask.reject();
    });
    d.mask()->click();
    EXPECT_EQ(d.list()->topLevelItemCount(), 10);
    // Game 4 is in the file but does not pass the mask. The slot still has the empty tree of its
    // new game afterwards.
    d.number()->setText(QStringLiteral("4"));
    pressOk(d);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(game().treeRoot, nullptr);
}

TEST_F(GameFileDialogs, AOneGameFileLoadsAtOnce) {
    CPgnBaseDialog d(nullptr, database(1), 1);
    EXPECT_TRUE(d.loadedAtOnce());
    // run() has to return without showing the dialog: nothing here would close it, so the test
    // would hang.
    EXPECT_TRUE(d.run());
    EXPECT_EQ(DumpTree(game().treeRoot), "e4 e5");
}

TEST_F(GameFileDialogs, HeaderFormEditsFollowTheirBoxesAndKeepTheHiddenBytes) {
    SetPgnField(game().header.Event, "Club");
    SetPgnField(game().header.Round, "3");
    game().header.result = PGN_DRAW;
    PgnTagOptions switches;
    // These two switches get opposite values and no click below aims at them, so after OK they
    // must read 1 and 0 as before.
    switches.on[PgnTagOptions::ENGINE_SETTINGS] = 1;
    switches.on[PgnTagOptions::VARIATIONS] = 0;
    CPgnHeaderDialog d(nullptr, game().header, switches, PGN_HEADER_FILE);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Wyświetlanie PGN"));
    EXPECT_EQ(d.box(1162)->text(), QStringLiteral("Miejsce"));
    EXPECT_EQ(d.edit(1076)->text(), QStringLiteral("Club"));
    EXPECT_TRUE(d.radio(1085)->isChecked());
    EXPECT_EQ(d.edit(1079)->maxLength(), 5);
    // The id is added to the message because the loop would otherwise not tell which box failed.
    for (int hidden : {1171, 1172, 1173, 1174}) EXPECT_TRUE(d.box(hidden)->isHidden()) << hidden;
    EXPECT_FALSE(d.box(1173)->isEnabled());
    EXPECT_FALSE(d.box(1174)->isEnabled());
    EXPECT_FALSE(d.edit(1087)->isEnabled()); // White Elo is off by default
    // Unticking this box takes the Event tag out: its edit goes grey, and after OK the EVENT
    // switch is 0.
    d.box(1161)->click();
    EXPECT_FALSE(d.edit(1076)->isEnabled());
    // The result's box governs the radio buttons in the same way. It is clicked a second time
    // because a disabled radio button would ignore the click that follows.
    d.box(1168)->click();
    EXPECT_FALSE(d.radio(1083)->isEnabled());
    d.box(1168)->click();
    d.radio(1083)->click();
    d.edit(1077)->setText(QStringLiteral("Kraków"));
    // Only OK carries the form back into the header and the switches, both handed in from outside,
    // and it stores the fields in the settings file too.
    pressOk(d);
    EXPECT_EQ(switches.on[PgnTagOptions::EVENT], 0);
    EXPECT_EQ(switches.on[PgnTagOptions::SITE], 1);
    EXPECT_EQ(switches.on[PgnTagOptions::ENGINE_SETTINGS], 1);
    EXPECT_EQ(switches.on[PgnTagOptions::VARIATIONS], 0);
    EXPECT_EQ(game().header.result, PGN_WHITE_WINS);
    EXPECT_STREQ(game().header.Site, "Kraków");
    EXPECT_EQ(pm::profile::getString(g_settingsFile, "PGN", "Site", ""), "Kraków");
    // Cancel changes nothing.
    CPgnHeaderDialog again(nullptr, game().header, switches, PGN_HEADER_FILE);
    // The Site box is on at this point, so the click turns it off in the form, and the caller's
    // switch has to stay 1 after the cancel.
    again.box(1162)->click();
    again.reject();
    EXPECT_EQ(switches.on[PgnTagOptions::SITE], 1);
}

// Saving through the real form: what it shows is what the file gets.
TEST_F(GameFileDialogs, AnEditedHeaderIsWhatTheSavedFileHolds) {
    // From here on a save opens the real header form instead of the scripted function that SetUp
    // put in place.
    pm::installQtGameFileDialogs();
    play(1, "1. e4 e5");
    onModal<CPgnHeaderDialog>([](CPgnHeaderDialog& form) {
        form.box(1161)->click();
        form.edit(1080)->setText(QStringLiteral("Zofia"));
        pressOk(form);
    });
    pm::QtDialogHost qtDialogs;
    // The scripted host is put back after the save, because qtDialogs is a local and is gone by
    // the time TearDown runs.
    pm::IDialogHost* scripted = pm::host().dialogs;
    pm::host().dialogs = &qtDialogs;
    game().SaveGameAppend(dir + "saved.pgn");
    pm::host().dialogs = scripted;
    const std::string pgn = read(dir + "saved.pgn");
    // read() opens the file in binary mode, so the CR LF line ends are compared as they were
    // written.
    EXPECT_NE(pgn.find("[White \"Zofia\"]\r\n"), std::string::npos) << pgn;
    EXPECT_EQ(pgn.find("[Event "), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. e4 e5"), std::string::npos) << pgn;
    // File > Copy > PGN writes the tags of its own form.
    onModal<CPgnHeaderDialog>([](CPgnHeaderDialog& form) {
        // The save has just switched Event off, yet this form opens with it ticked: copying keeps
        // its own set of switches. Unticking Site here must in turn leave the save's switches
        // alone.
        EXPECT_TRUE(form.box(1161)->isChecked());
        form.box(1162)->click();
        pressOk(form);
    });
    frame->OnCopyPgn();
    const std::string copied = pm::ui::clipboardText();
    EXPECT_NE(copied.find("[Event "), std::string::npos) << copied;
    EXPECT_EQ(copied.find("[Site "), std::string::npos) << copied;
    EXPECT_EQ(PgnDisplayOptions().on[PgnTagOptions::EVENT], 0) << "the save's own switches stay";
}

TEST_F(GameFileDialogs, FenEpdListStatesForOneAndForManyPages) {
    // The 150 lines fit on one page, so the controls are off. The end label counts lines here,
    // unlike the PGN list, where it is the size in bytes.
    CFenEpdDialog small(nullptr, pm::testing::writeEpdFile(dir + "small.epd", 150), 1);
    EXPECT_EQ(small.windowTitle(), QStringLiteral("FEN/EPD"));
    EXPECT_EQ(small.list()->count(), 150);
    EXPECT_EQ(buttons(small.pages()), "0000");
    EXPECT_EQ(small.pages().percent->text(), QStringLiteral("100 %"));
    EXPECT_EQ(small.pages().end->text(), QStringLiteral("150"));

    // Taken before the dialog opens, to compare with what the cancel puts back.
    const std::string before = fen(1);
    CFenEpdDialog big(nullptr, pm::testing::writeEpdFile(dir + "big.epd", 1000), 1);
    // A page shows 201 lines of 1000, the slider runs up to 1000 - 200 = 800, and the share shown
    // is 200 / 1000 = 20.00 %.
    EXPECT_EQ(big.list()->count(), 201);
    EXPECT_EQ(buttons(big.pages()), "1001");
    EXPECT_EQ(big.pages().slider->minimum(), 1);
    EXPECT_EQ(big.pages().slider->maximum(), 800);
    EXPECT_EQ(big.pages().percent->text(), QStringLiteral("20.00 %"));
    big.pages().next->click();
    EXPECT_EQ(buttons(big.pages()), "1111");
    EXPECT_TRUE(big.list()->item(0)->text().contains(QStringLiteral("id \"199\"")));
    big.list()->setCurrentRow(0);
    EXPECT_EQ(big.selected()->text(), QStringLiteral("200"));
    EXPECT_NE(fen(1), before) << "the line is shown on the boards";
    // Choosing a line already changes the position of game 1 as a preview, so a cancel has to
    // restore the old one.
    big.reject();
    EXPECT_EQ(fen(1), before);
}

TEST_F(GameFileDialogs, ChessBaseListPagesAndImports) {
    const std::string file = pm::testing::writeCbfBase(dir + "club", 450);
    CChessBaseDialog d(nullptr, file, 1);
    ASSERT_TRUE(d.opened());
    EXPECT_EQ(d.windowTitle().toStdString(), "Chess Base: " + dir + "club");
    EXPECT_EQ(d.pages().end->text(), QStringLiteral("450"));
    EXPECT_FALSE(control<QPushButton>(&d, 6)->isEnabled());
    EXPECT_EQ(buttons(d.pages()), "1001");
    // 450 games less a page of 200 give the slider's end of 250.
    EXPECT_EQ(d.pages().slider->maximum(), 250);
    EXPECT_EQ(cell(d.list(), 0, 1), QStringLiteral("P1"));
    EXPECT_EQ(cell(d.list(), 0, 4), QStringLiteral("2000"));
    d.pages().next->click();
    // The next page starts at game 200, not 201 as in the PGN list.
    EXPECT_EQ(cell(d.list(), 0, 0), QStringLiteral("200"));
    EXPECT_EQ(d.number()->text(), QStringLiteral("200"));
    // Row 4 is game 200 + 4 = 204, whose White player is "P204", so the import can be told from
    // any other game.
    d.list()->topLevelItem(4)->setSelected(true);
    EXPECT_EQ(d.number()->text(), QStringLiteral("204"));
    pressOk(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_STREQ(game().header.White, "P204");
    EXPECT_EQ(DumpTree(game().treeRoot), "e4");

    CChessBaseDialog small(nullptr, pm::testing::writeCbfBase(dir + "small", 150), 1);
    EXPECT_EQ(small.list()->topLevelItemCount(), 150);
    EXPECT_EQ(buttons(small.pages()), "0000");
}

} // namespace

namespace {

// The file dialogs open where the last file was chosen, at first the games folder.
TEST_F(GameFileDialogs, FileDialogsOpenInTheLastFolderUsed) {
    const std::string games = dir + "games", other = dir + "other";
    std::filesystem::create_directories(games);
    std::filesystem::create_directories(other);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the dialog looks for it.
    std::ofstream(other + "/old.pgn") << "[Event \"x\"]\r\n\r\n*\r\n";
    pm::dataRoots().games = games;
    pm::QtDialogHost qt;
    QString opened;
    // First in the games folder; a file is chosen in the other one.
    onModal<QFileDialog>([&](QFileDialog& d) {
        opened = d.directory().absolutePath();
        d.selectFile(QString::fromStdString(other + "/old.pgn"));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(qt.askOpenFile("Portable Game Notation (*.PGN)|*.pgn||"), other + "/old.pgn");
    // canonical() resolves links and doubled separators, so two spellings of one folder compare
    // equal. The folder has to exist for it.
    EXPECT_EQ(opened.toStdString(), std::filesystem::canonical(games).string());
    // Then there, for saving as for loading.
    onModal<QFileDialog>([&](QFileDialog& d) {
        opened = d.directory().absolutePath();
        d.reject();
    });
    // A cancelled dialog answers with an empty name.
    EXPECT_EQ(qt.askSaveFile(".pgn", "Portable Game Notation (*.PGN)|*.pgn||"), "");
    EXPECT_EQ(opened.toStdString(), std::filesystem::canonical(other).string());
    // Only the path counts, as next.pgn is not created. The last folder used is now games again,
    // no longer the one the dialogs above ended in.
    pm::RememberFileDialogChoice(games + "/next.pgn");
}

} // namespace
