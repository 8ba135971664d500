/*
 * Keeps one game's engine speed, prediction count and opening-book state on show. OnCreate builds
 * three group boxes of labels, ApplyLanguage captions them, and Update fills them from the game's
 * fields and the engine's node counters. Update runs each second and on a refresh; it first
 * settles which game is followed, then samples nodes and ticks for the rates. The context menu
 * only flips a stored setting, which the next Update reads.
 */
#include "board2d/cstatisticswindow.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <cstdio>

#include "board2d/toolwindowshell.h"
#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "motlib/recherche.h"
#include "platform/core/tickclock.h"
#include "gamestate/registries.h"
#include "platform/ui/popupmenu.h"

CToolWindow* g_statisticsWindow = nullptr;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Nodes per second from a span in milliseconds: 50000 nodes in 2000 ms give 25000. The number is
// padded on the left to 13 characters.
std::string rate(double nodes, double span) {
    // A span of no time (or a clock that went back) gives no rate.
    if (span <= 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%13.0f", nodes * 1000 / span);
    return buf;
}

} // namespace

std::string BookGroupTitle(const CPartie& g) {
    std::string name = ToolText(128);
    // Modes 0 and 1 have their names in the text table; any other mode counts as "Blitz".
    if (g.bookOn == 1) name = g.bookMode == 0 ? ToolText(206) : g.bookMode == 1 ? ToolText(205) : "Blitz";
    std::string f = ToolText(175);
    // The first "%s" is replaced by hand, so the translated row is never used as a printf format.
    // A row without it comes back unchanged.
    const size_t at = f.find("%s");
    return at == std::string::npos ? f : f.substr(0, at) + name + f.substr(at + 2);
}

std::string BookStateText(const CPartie& g) {
    const int without = g.position.RecherchesHorsLivre;
    // No search outside the book picks row 33, 3 searches pick row 87, and 6 pick row 34.
    return ToolText(without == 0 ? 33 : without <= 5 ? 87 : 34);
}

CStatisticsWindow::CStatisticsWindow() : CToolWindow(&g_statisticsWindow, "Statistics") {}

void CStatisticsWindow::OnCreate() {
    auto* grid = new QGridLayout(this);
    // Stores the new box in the member passed by reference and returns the layout inside it, so
    // each caller adds its labels straight to that group.
    auto group = [&](QGroupBox*& box, int row) {
        box = new QGroupBox(this);
        grid->addWidget(box, row, 0);
        return new QGridLayout(box);
    };
    QGridLayout* n = group(nodes_, 0);
    rateLabel_ = new QLabel(this);
    overall_ = new QLabel(this);
    recent_ = new QLabel(this);
    n->addWidget(rateLabel_, 0, 0);
    n->addWidget(overall_, 0, 1, Qt::AlignRight);
    n->addWidget(recent_, 1, 1, Qt::AlignRight);
    QGridLayout* p = group(predictionGroup_, 1);
    predictionLabel_ = new QLabel(this);
    predictions_ = new QLabel(this);
    p->addWidget(predictionLabel_, 0, 0);
    p->addWidget(predictions_, 0, 1, Qt::AlignRight);
    QGridLayout* b = group(book_, 2);
    bookLabel_ = new QLabel(this);
    bookMoves_ = new QLabel(this);
    bookState_ = new QLabel(this);
    b->addWidget(bookLabel_, 0, 0);
    b->addWidget(bookMoves_, 0, 1, Qt::AlignRight);
    b->addWidget(bookState_, 1, 0, 1, 2);
}

void CStatisticsWindow::ApplyLanguage() {
    UpdateTitle();
    // The groups and labels are null until OnCreate has run; before that only the window title can
    // be set.
    if (!nodes_) return;
    rateLabel_->setText(q(ToolText(21)));
    predictionLabel_->setText(q(ToolText(22)));
    nodes_->setTitle(q(ToolText(18)));
    bookLabel_->setText(q(ToolText(176)));
}

void CStatisticsWindow::UpdateTitle() {
    std::string title = ToolText(20);
    if (IsGame(followed_)) title += " : " + std::to_string(followed_);
    setWindowTitle(q(title));
}

// Finds a field by its control number. An unknown number, or a label not yet created, gives an
// empty string; 1140 is the title of the book group, not a label.
std::string CStatisticsWindow::FieldText(int id) const {
    const QLabel* l = id == 1042 ? overall_ : id == 1043 ? recent_ : id == 1036 ? predictions_
                    : id == 1118 ? bookMoves_ : id == 1117 ? bookState_ : id == 1119 ? bookLabel_ : nullptr;
    if (id == 1140) return book_ ? book_->title().toStdString() : std::string();
    return l ? l->text().toStdString() : std::string();
}

void CStatisticsWindow::Update() {
    if (!nodes_) return;
    CControleur& c = Controleur();
    // With the setting at 1 the window follows the game being computed, but only if the game
    // followed so far is valid; otherwise it takes the current game first.
    const int g0 = ToolValue(ToolSetting::StatAccorded) == 1 && IsGame(followed_) ? c.computedGame : g_currentGame;
    if (g0 != followed_) {
        followed_ = g0;
        UpdateTitle();
    }
    if (!IsGame(followed_)) return;
    CPartie& g = *g_games[followed_];
    CarryNodeCounter();
    UpdateTitle();
    const bool computed = c.Computes(followed_);
    // The end tick is moved on here only for the game being computed, so this method leaves the
    // time span of an idle game as it was.
    if (computed) g.statCurrentTick = pm::tickCount();
    // The counter is held in two parts, the high one in units of 1e9: high 2 and low 5 make
    // 2000000005.
    const double engine = NodeCntHigh * 1e9 + NodeCnt;
    const double stored = g.statNodes;
    overall_->setText(q(rate(computed ? engine : stored, g.statCurrentTick - g.statStartTick)));
    // Time since the previous sample. A second Update within the same tick finds 0 here, takes no
    // new sample and shows a rate of "0".
    const double span = g.statCurrentTick - g.statPreviousTick;
    if (span > 0 && computed) {
        recent_->setText(q(rate(engine - stored, span)));
        g.statNodes = static_cast<int32_t>(NodeCnt);
        g.statPreviousTick = g.statCurrentTick;
    } else {
        recent_->setText(q(rate(stored, span)));
    }
    book_->setTitle(q(BookGroupTitle(g)));
    if (g.bookOn == 1) {
        bookState_->setText(q(BookStateText(g)));
        // While the position does not use the book the label keeps its former number; a negative
        // count shows as 0.
        if (g.position.UtiliseLivre) bookMoves_->setText(QString::number(std::max(0, g.bookMoves)));
        // The caption is set again because the branch below clears it while the book is off.
        bookLabel_->setText(q(ToolText(176)));
    } else {
        bookState_->clear();
        bookMoves_->clear();
        bookLabel_->clear();
    }
    predictions_->setText(QString::number(g.correctPredictions));
}

void CStatisticsWindow::OnCommand(int command) {
    if (command == 100) SetToolValue(ToolSetting::StatAccorded, ToolValue(ToolSetting::StatAccorded) ? 0 : 1);
}

void CStatisticsWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    const bool engine = ToolValue(ToolSetting::StatAccorded) == 1;
    QObject::connect(menu.addAction(q(ToolText(engine ? 187 : 188))), &QAction::triggered, [this] { OnCommand(100); });
    // Moved left by half the menu's width, so that the menu opens centred under the click.
    pm::ui::execPopupMenu(menu, e->globalPos() - QPoint(menu.sizeHint().width() / 2, 0));
}
