// The UI layer's own rules: command states, placement texts, timers by id,
// work held back until a search has unwound, and Qt's own texts in Polish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QTimer>
#include <QScreen>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimerEvent>
#include <QWizard>

#include "platform/ui/commandmap.h"
#include "platform/ui/dialogplacement.h"
#include "platform/ui/eventpump.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/timers.h"
#include "platform/ui/windowplacement.h"

namespace {

using pm::ui::CommandMap;
using pm::ui::CommandState;

TEST(CommandMap, HandlersEnableAndUpdateHandlersDecide) {
    CommandMap map;
    int ran = 0;
    map.on(1, [&] { ++ran; });
    map.on(2, [&] { ++ran; }, [](CommandState& s) { s.enabled = false; });
    map.on(3, [&] { ++ran; }, [](CommandState& s) { s.checked = true; });
    map.onUpdate(4, [](CommandState& s) { s.checked = true; });  // handler still to come
    EXPECT_TRUE(map.state(1).enabled);
    EXPECT_FALSE(map.state(2).enabled);
    EXPECT_TRUE(map.state(3).enabled);
    EXPECT_TRUE(map.state(3).checked);
    EXPECT_FALSE(map.state(4).enabled);
    EXPECT_TRUE(map.state(4).checked);
    EXPECT_FALSE(map.state(5).enabled);
    EXPECT_TRUE(map.dispatch(1));
    EXPECT_FALSE(map.dispatch(4));
    EXPECT_FALSE(map.dispatch(5));
    EXPECT_EQ(ran, 1);
}

TEST(CommandMap, AHandlerMayReplaceItsOwnEntry) {
    CommandMap map;
    int second = 0;
    map.on(7, [&] { map.on(7, [&] { ++second; }); });
    EXPECT_TRUE(map.dispatch(7));
    EXPECT_TRUE(map.dispatch(7));
    EXPECT_EQ(second, 1);
}

TEST(WindowPlacement, TextHoldsExactlyTenNumbers) {
    pm::ui::WindowPlacement p{2, 3, -1, -1, -8, -8, 10, 20, 810, 140};
    EXPECT_EQ(pm::ui::formatPlacement(p), "2,3,-1,-1,-8,-8,10,20,810,140");
    EXPECT_EQ(pm::ui::parsePlacement("2,3,-1,-1,-8,-8,10,20,810,140"), p);
    EXPECT_EQ(pm::ui::parsePlacement(" 2, 3,-1,-1,-8,-8,10,20,810,140 "), p);
    for (const char* bad : {"", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9,10,11", "1,2,3,4,5,6,7,8,9,x",
                            "1,2,3,4,5,6,7,8,9,", "1;2;3;4;5;6;7;8;9;10", "99999999999,1,1,1,1,1,1,1,1,1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(pm::ui::parsePlacement(bad).has_value());
    }
}

TEST(SearchGuard, WorkWaitsForTheOutermostSearch) {
    std::vector<int> done;
    pm::ui::whenSearchUnwound([&] { done.push_back(1); });
    EXPECT_EQ(done, std::vector<int>{1});
    {
        pm::ui::SearchGuard outer;
        EXPECT_TRUE(pm::ui::searchRunning());
        {
            pm::ui::SearchGuard nested;
            pm::ui::whenSearchUnwound([&] { done.push_back(2); });
        }
        EXPECT_EQ(done.size(), 1u);
        pm::ui::whenSearchUnwound([&] { done.push_back(3); });
    }
    EXPECT_FALSE(pm::ui::searchRunning());
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
}

// A window asked by the window system to close while its context menu runs
// is closed after the menu's handler has returned, not under it.
TEST(PopupMenu, AWindowClosedFromOutsideGoesAfterItsMenu) {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(200, 200);
    window->show();
    QPointer<QWidget> alive(window);
    bool shown = false, aliveAfterMenu = false;
    QElapsedTimer clock;
    clock.start();
    {
        // As in a context menu handler: the menu is the window's and lives on the stack.
        QMenu menu(window);
        menu.addAction(QStringLiteral("a"));
        QTimer::singleShot(20, [&] {
            shown = menu.isVisible();
            if (alive) alive->windowHandle()->close();
        });
        // Never hangs the test: the menu closes by itself after two seconds.
        QTimer::singleShot(2000, &menu, [&] { menu.close(); });
        pm::ui::execPopupMenu(menu, window->mapToGlobal(QPoint(10, 10)));
        aliveAfterMenu = !alive.isNull();
    }
    EXPECT_TRUE(shown);
    EXPECT_LT(clock.elapsed(), 1500) << "the close ends the menu at once";
    EXPECT_TRUE(aliveAfterMenu);
    for (int i = 0; i < 20 && alive; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(alive.isNull()) << "the close asked for is not lost";
    delete alive.data();
}

TEST(TimerSet, TimersAreKnownByTheirOwnIds) {
    QObject owner;
    pm::ui::TimerSet timers(&owner);
    timers.start(2, 1000);
    timers.start(1, 1000);
    EXPECT_TRUE(timers.running(2));
    EXPECT_FALSE(timers.running(3));
    int found2 = 0, found1 = 0, others = 0;
    for (int id = 1; id < 256; ++id) {
        int t = timers.idOf(QTimerEvent(id));
        found2 += t == 2;
        found1 += t == 1;
        others += t != 0 && t != 1 && t != 2;
    }
    EXPECT_EQ(found2, 1);
    EXPECT_EQ(found1, 1);
    EXPECT_EQ(others, 0);
    timers.stop(2);
    EXPECT_FALSE(timers.running(2));
}

TEST(ScriptedMessages, AnswersInTurnThenTheFirstButton) {
    pm::ui::ScriptedMessages script;
    script.answers = {pm::ui::BOX_ANSWER_NO};
    EXPECT_EQ(pm::ui::messageBox(nullptr, "a", "c", pm::ui::BOX_YES_NO), pm::ui::BOX_ANSWER_NO);
    EXPECT_EQ(pm::ui::messageBox(nullptr, "b", "c", pm::ui::BOX_YES_NO), pm::ui::BOX_ANSWER_YES);
    EXPECT_EQ(pm::ui::messageBox(nullptr, "d", "c", pm::ui::BOX_OK), pm::ui::BOX_ANSWER_OK);
    ASSERT_EQ(script.shown.size(), 3u);
    EXPECT_EQ(script.shown[1].text, "b");
    EXPECT_EQ(script.shown[2].flags, pm::ui::BOX_OK);
}

// A short message, as when a network player connects: the box is as wide as
// its title needs, not only its text, and as wide as before for a long text.
TEST(MessageBoxes, ShowTheirWholeTitle) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const std::string title = "Pellomar II - Partia nr 12 : Oczekiwanie";
    const int titleNeeds = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(title));
    const std::string longText(120, 'x');
    for (const std::string& text : {std::string("Połączono: Piotr"), longText}) {
        SCOPED_TRACE(text);
        int width = 0, textWidth = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            textWidth = QFontMetrics(box->font()).horizontalAdvance(QString::fromStdString(text));
            box->accept();
        });
        pm::ui::messageBox(nullptr, text, title, pm::ui::BOX_OK);
        EXPECT_GT(width, titleNeeds + 100) << "room for the title beside the window manager's buttons";
        EXPECT_GT(width, std::min(textWidth, 500)) << "the text still sets the width where it is longer";
    }
}

} // namespace

namespace {

TEST(QtTranslations, StandardButtonsReadInPolish) {
    ASSERT_TRUE(pm::ui::installQtTranslations("pl"));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    QWizard wizard; // the network wizard's buttons
    wizard.setWizardStyle(QWizard::ClassicStyle);
    EXPECT_EQ(wizard.buttonText(QWizard::NextButton), QStringLiteral("&Dalej >"));
    EXPECT_EQ(wizard.buttonText(QWizard::BackButton), QStringLiteral("< &Wstecz"));
    EXPECT_EQ(wizard.buttonText(QWizard::FinishButton), QString::fromUtf8("&Zakończ"));
    EXPECT_FALSE(pm::ui::installQtTranslations("xx"));
}

} // namespace

namespace {

// A strip along the top of the screen as the frame is, and a window beside.
class DialogPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        area = QGuiApplication::primaryScreen()->availableGeometry();
        strip.setGeometry(area.left(), area.top(), area.width(), 120);
        strip.show();
        pm::ui::installDialogPlacement(strip);
        QCoreApplication::processEvents();
    }
    QRect shown(QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        const QRect r = d.frameGeometry();
        d.hide();
        return r;
    }
    QRect area;
    QWidget strip;
};

} // namespace

TEST_F(DialogPlacement, DialogsOfTheStripOpenWholeUnderItOverTheWindowInUse) {
    QDialog ofStrip(&strip);
    ofStrip.resize(300, 200);
    QRect r = shown(ofStrip);
    EXPECT_TRUE(area.contains(r));
    EXPECT_GE(r.top(), strip.frameGeometry().bottom()) << "not against the screen's top edge";
    EXPECT_NEAR(r.center().x(), area.center().x(), 2);
    // Over the window in use, kept on the screen.
    QWidget board;
    board.setGeometry(area.left() + 10, area.top() + 300, 200, 200);
    board.show();
    board.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &board);
    r = shown(ofStrip);
    EXPECT_TRUE(area.contains(r));
    EXPECT_NEAR(r.center().y(), board.frameGeometry().center().y(), 2);
    EXPECT_EQ(r.left(), area.left()) << "pushed onto the screen";
    // A parentless dialog goes the same way; one placed by its owner stays.
    QDialog alone;
    alone.resize(200, 100);
    EXPECT_GE(shown(alone).top(), strip.frameGeometry().bottom());
    // Wide enough for a long title.
    QDialog titled(&strip);
    titled.setWindowTitle(QStringLiteral("Zmiana pozycji zakończona, teraz kolejny długi tytuł okna"));
    titled.resize(100, 80);
    EXPECT_GT(shown(titled).width(), 300);
    QDialog placed(&strip);
    placed.resize(200, 100);
    placed.move(area.left() + 40, area.top() + 5);
    EXPECT_EQ(shown(placed).topLeft(), QPoint(area.left() + 40, area.top() + 5));
}
