/*
 * Builds the form for one game's time control, fills it from the game and writes it back on OK.
 * The constructor creates and connects the controls first, then loads the game's settings through
 * the same chooseMode, chooseIncrement and setKo that answer the user's clicks. Controls are found
 * again by object name, so the numbers below are the link between building, loading and accept.
 * accept reads the fields of the checked mode, stores increment and depth, and then has the game
 * apply the result and restart its clock.
 */
#include "shell/timecontroldialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/dialogtexts.h"
#include "shell/numberdialog.h"

namespace {

constexpr int kRowTitle = 62, kRowMinutes = 227, kRowMoves = 228, kRowSecondsPerMove = 229, kRowPerGame = 226;
constexpr int kRowNoIncrement = 231, kRowMaxDepth = 230;
// The "KO" boxes: the period lasts to the end of the game.
constexpr int kRowToTheEnd = 400;
// These numbers become object names, so each must be unique among the dialog's controls of its
// type.
constexpr int kModeMoves = 1098, kModePerMove = 1099, kModePerGame = 1100;
constexpr int kFischer = 1101, kBronstein = 1103, kNoIncrement = 1105;
constexpr int kDepth = 1107, kPerMove = 1096, kGameMinutes = 1097, kGameSeconds = 1089;
constexpr int kFischerSeconds = 1102, kBronsteinSeconds = 1104;
// Moves and minutes edits of the three periods.
constexpr int kPeriodMoves[3] = {1091, 1093, 1095};
// Indexed by period from 0, like kPeriodMoves. The numbers do not run in step with the moves
// fields, so they cannot be computed from them.
constexpr int kPeriodMinutes[3] = {1106, 1092, 1094};
// Marks a period under KO in periodMoves. It is negative, so no count typed into the digits-only
// field equals it, and it differs from the -1 that accept stores for an unused period.
constexpr int16_t kToTheEnd = -9999;
// Exclusive limit: accept stores 119 seconds, while 120 leaves the game's old value in place.
constexpr int kMaxIncrement = 120;

QString id(int n) {
    return QString::number(n);
}

} // namespace

// findChild gives null for a number without a line edit. The code here uses the result unchecked,
// so pass only numbers the constructor has created.
QLineEdit* CTimeControlDialog::edit(int n) const {
    return findChild<QLineEdit*>(id(n));
}
QRadioButton* CTimeControlDialog::radio(int n) const {
    return findChild<QRadioButton*>(id(n));
}
int CTimeControlDialog::value(int n) const {
    return NumberOfDigits(edit(n)->text().toStdString());
}

// The connections are made before the settings are loaded, because loading relies on the KO boxes'
// signal to hide the moves fields.
CTimeControlDialog::CTimeControlDialog(QWidget* owner, int game) : QDialog(owner), game_(game) {
    setWindowTitle(pm::rowText(kRowTitle));
    auto* grid = new QGridLayout(this);
    const auto addEdit = [this](int n, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(id(n));
        e->setMaxLength(width);
        // The validator limits typing only. setText bypasses it, which lets the constructor put
        // the negative KO marker into a moves field.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    const auto addRadio = [this](int n, const QString& text) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(id(n));
        // All six radio buttons share this dialog as parent, so Qt's automatic exclusion would
        // treat them as one group. Mode and increment are separate choices; chooseMode and
        // chooseIncrement keep each group exclusive instead.
        r->setAutoExclusive(false);
        return r;
    };
    int row = 0;
    grid->addWidget(addRadio(kModeMoves, pm::rowText(kRowMoves)), row++, 0);
    for (int p = 0; p < 3; ++p) {
        movesLabels_[p] = new QLabel(pm::rowText(kRowMoves), this);
        grid->addWidget(addEdit(kPeriodMoves[p], 18), row, 1);
        grid->addWidget(movesLabels_[p], row, 2);
        grid->addWidget(addEdit(kPeriodMinutes[p], 18), row, 3);
        grid->addWidget(new QLabel(pm::rowText(kRowMinutes), this), row, 4);
        // The first period has no KO box. Array index 1 is period 2, whose box is ko_[0] and is
        // reached as ko(2).
        if (p > 0) {
            ko_[p - 1] = new QCheckBox(pm::rowText(kRowToTheEnd), this);
            grid->addWidget(ko_[p - 1], row, 5);
            // toggled also fires when the code calls setChecked, so loading a game with a KO
            // period hides its moves field too.
            connect(ko_[p - 1], &QCheckBox::toggled, this, [this, p](bool on) { setKo(p + 1, on); });
        }
        ++row;
    }
    grid->addWidget(addRadio(kModePerMove, pm::rowText(kRowSecondsPerMove)), row, 0);
    grid->addWidget(addEdit(kPerMove, 8), row++, 1);
    grid->addWidget(addRadio(kModePerGame, pm::rowText(kRowPerGame)), row, 0);
    grid->addWidget(addEdit(kGameMinutes, 8), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("min"), this), row, 2);
    grid->addWidget(addEdit(kGameSeconds, 8), row++, 3);
    grid->addWidget(addRadio(kFischer, QStringLiteral("Fischer")), row, 0);
    grid->addWidget(addEdit(kFischerSeconds, 8), row++, 1);
    grid->addWidget(addRadio(kBronstein, QStringLiteral("Bronstein")), row, 0);
    grid->addWidget(addEdit(kBronsteinSeconds, 8), row++, 1);
    grid->addWidget(addRadio(kNoIncrement, pm::rowText(kRowNoIncrement)), row++, 0);
    grid->addWidget(new QLabel(pm::rowText(kRowMaxDepth), this), row, 0);
    grid->addWidget(addEdit(kDepth, 9), row++, 1);
    grid->addWidget(pm::okCancelButtons(*this), row, 0, 1, 6);
    // clicked does not fire on setChecked, so chooseMode can set the buttons without calling
    // itself again. It also rechecks a button that a second click has just switched off.
    for (int m : {kModeMoves, kModePerMove, kModePerGame})
        connect(radio(m), &QRadioButton::clicked, this, [this, m] { chooseMode(m); });
    for (int i : {kFischer, kBronstein, kNoIncrement})
        connect(radio(i), &QRadioButton::clicked, this, [this, i] { chooseIncrement(i); });

    // The game's settings into the fields.
    if (!IsGame(game_)) return;
    // Reached only for an existing game; otherwise the fields stay blank and accept rejects.
    const CPartie& g = *g_games[game_];
    const pm::TimeControl& c = g.clock.control;
    edit(kDepth)->setText(QString::number(g.position.ProfondeurMax));
    // Moves in time is the starting choice. The tests below may replace it, and the last one that
    // applies wins.
    chooseMode(kModeMoves);
    if (g.position.ModeCadence != 0) {
        edit(kPerMove)->setText(QStringLiteral("1"));
    } else {
        chooseMode(kModePerMove);
        // Integer division drops the remainder: a DixiemesParCoup of 55 shows as 5.
        edit(kPerMove)->setText(QString::number(g.position.DixiemesParCoup / 10));
    }
    if (g.position.ModeCadence == 2) {
        chooseMode(kModePerGame);
        edit(kGameMinutes)->setText(QString::number(c.gameMinutes));
        edit(kGameSeconds)->setText(QString::number(c.gameSeconds));
    } else {
        edit(kGameMinutes)->setText(QStringLiteral("5"));
        edit(kGameSeconds)->setText(QStringLiteral("00"));
    }
    // Tested after ModeCadence so that mode 3 overrides the choice made from it.
    if (c.mode == 3) {
        chooseMode(kModeMoves);
        const bool firstSet = c.periodMoves[0] >= 0;
        edit(kPeriodMoves[0])->setText(QString::number(firstSet ? c.periodMoves[0] : 60));
        edit(kPeriodMinutes[0])->setText(QString::number(firstSet ? c.periodMinutes[0] : 1));
        for (int p = 1; p < 3; ++p) {
            // A negative count other than the KO marker means an unused period, whose fields stay
            // blank.
            if (c.periodMoves[p] < 0 && c.periodMoves[p] != kToTheEnd) continue;
            edit(kPeriodMoves[p])->setText(QString::number(c.periodMoves[p]));
            edit(kPeriodMinutes[p])->setText(QString::number(c.periodMinutes[p]));
            if (c.periodMoves[p] == kToTheEnd) ko(p + 1)->setChecked(true);
        }
    } else {
        for (int p = 0; p < 3; ++p) {
            edit(kPeriodMoves[p])->setText(QStringLiteral("40"));
            edit(kPeriodMinutes[p])->setText(QStringLiteral("60"));
        }
    }
    edit(kFischerSeconds)->setText(QString::number(c.increment));
    edit(kBronsteinSeconds)->setText(QString::number(c.delay));
    chooseIncrement(c.incrementKind == 1 ? kFischer : c.incrementKind == 2 ? kBronstein : kNoIncrement);
}

// Checks one mode button and enables only that mode's fields. Disabled fields keep their text, so
// switching back loses nothing.
void CTimeControlDialog::chooseMode(int m) {
    for (int other : {kModeMoves, kModePerMove, kModePerGame})
        radio(other)->setChecked(other == m);
    for (int p = 0; p < 3; ++p) {
        edit(kPeriodMoves[p])->setEnabled(m == kModeMoves);
        edit(kPeriodMinutes[p])->setEnabled(m == kModeMoves);
    }
    for (QCheckBox* box : ko_)
        box->setEnabled(m == kModeMoves);
    edit(kPerMove)->setEnabled(m == kModePerMove);
    edit(kGameMinutes)->setEnabled(m == kModePerGame);
    edit(kGameSeconds)->setEnabled(m == kModePerGame);
}

void CTimeControlDialog::chooseIncrement(int i) {
    for (int other : {kFischer, kBronstein, kNoIncrement})
        radio(other)->setChecked(other == i);
    edit(kFischerSeconds)->setEnabled(i == kFischer);
    edit(kBronsteinSeconds)->setEnabled(i == kBronstein);
}

// A period under KO lasts to the end of the game and has no moves to count.
void CTimeControlDialog::setKo(int period, bool on) {
    QLineEdit* moves = edit(kPeriodMoves[period - 1]);
    // After loading, a KO period's field holds -9999. It becomes 40 before the field is shown
    // again.
    if (!on && moves->text().toInt() < 0) moves->setText(QStringLiteral("40"));
    moves->setVisible(!on);
    movesLabels_[period - 1]->setVisible(!on);
}

void CTimeControlDialog::accept() {
    if (!IsGame(game_)) return QDialog::reject();
    CPartie& g = *g_games[game_];
    pm::TimeControl& c = g.clock.control;
    // 1.-3. The chosen kind of control.
    if (radio(kModeMoves)->isChecked()) {
        const int moves = value(kPeriodMoves[0]);
        // Without a first period the dialog stays open. Nothing has been written to the game at
        // this point.
        if (moves <= 0) return;
        c.periodMoves[0] = static_cast<int16_t>(moves);
        c.periodMinutes[0] = value(kPeriodMinutes[0]);
        g.SetMovesInTime(moves, c.periodMinutes[0], 1, 1);
        for (int p = 1; p < 3; ++p) {
            const int later = value(kPeriodMoves[p]);
            c.periodMoves[p] = static_cast<int16_t>(later > 0 ? later : -1);
            c.periodMinutes[p] = value(kPeriodMinutes[p]);
            // Comes after the count is stored, so the KO box overrides whatever number the hidden
            // field still holds.
            if (ko(p + 1)->isChecked()) c.periodMoves[p] = kToTheEnd;
        }
    } else if (radio(kModePerMove)->isChecked() && value(kPerMove) > 0) {
        g.SetTimePerMove(value(kPerMove), 1);
    } else if (radio(kModePerGame)->isChecked() && value(kGameMinutes) > 0) {
        g.SetGameInTime(value(kGameMinutes), 1, value(kGameSeconds));
    }
    // 4.-6. Increment, depth and the increments' seconds.
    c.incrementKind = radio(kFischer)->isChecked() ? 1 : radio(kBronstein)->isChecked() ? 2 : 0;
    g.position.ProfondeurMax = static_cast<int16_t>(value(kDepth));
    // Both seconds are stored whichever kind is checked; incrementKind alone says which one is in
    // use.
    if (value(kBronsteinSeconds) < kMaxIncrement) c.delay = value(kBronsteinSeconds);
    if (value(kFischerSeconds) < kMaxIncrement) c.increment = value(kFischerSeconds);
    // 7. The game takes the control as its own level.
    g.ApplyCustomLevel(1);
    g.UpdateWindowTitles();
    g.RestartClock();
    QDialog::accept();
}
