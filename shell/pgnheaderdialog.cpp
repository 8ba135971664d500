/*
 * Edits a PGN header together with the switches for its tags. One table ties each check box to its
 * edit, its switch and its value, and the constructor, follow and accept all walk it. The controls
 * start from StartHeaderEdits, and accept gathers them into a PgnHeaderEdits for ApplyHeaderEdits.
 * Header and switches belong to the caller and are held by reference, so they must outlive the
 * dialog and are written on OK alone.
 */
#include "shell/pgnheaderdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gamefiles/pgnheaderedit.h"
#include "shell/dialogtexts.h"
#include "shell/pagecontrols.h"

namespace {

using S = PgnTagOptions;

// A tag's check box, its switch byte, its edit, its label row, its value
// and the width of its header field.
struct TagControl {
    int box, option, edit, label;
    // A pointer to member, so that the constructor reads and accept writes the same string through
    // one table row.
    std::string PgnHeaderEdits::*value;
    int width;
};
// The order counts: the constructor puts entry i at places[i], so an added tag needs a place at
// the same position.
constexpr TagControl kTags[] = {
    {1161, S::EVENT, 1076, 39, &PgnHeaderEdits::event, sizeof PgnHeader::Event},
    {1162, S::SITE, 1077, 801, &PgnHeaderEdits::site, sizeof PgnHeader::Site},
    {1163, S::DATE, 1078, 802, &PgnHeaderEdits::date, sizeof PgnHeader::Date},
    {1164, S::ROUND, 1079, 803, &PgnHeaderEdits::round, sizeof PgnHeader::Round},
    {1165, S::WHITE, 1080, 9, &PgnHeaderEdits::white, sizeof PgnHeader::White},
    {1169, S::WHITE_ELO, 1087, 804, &PgnHeaderEdits::whiteElo, sizeof PgnHeader::WhiteElo},
    {1166, S::BLACK, 1081, 10, &PgnHeaderEdits::black, sizeof PgnHeader::Black},
    {1170, S::BLACK_ELO, 1088, 805, &PgnHeaderEdits::blackElo, sizeof PgnHeader::BlackElo},
    {1167, S::ECO, 1082, 806, &PgnHeaderEdits::eco, sizeof PgnHeader::ECO},
};
constexpr int kResultBox = 1168, kRowResult = 807;
// Button r stands for result r + 1, both when the form is filled and when it is read back.
constexpr int kResultRadios[4] = {1083, 1084, 1085, 1086};
// Switches without an edit; the form does not show them and keeps their bytes.
struct HiddenBox {
    int box, option, label;
};
constexpr HiddenBox kHiddenBoxes[] = {{1173, S::CURRENT_MOVE, 808},
                                      {1172, S::ANNOTATIONS, 809},
                                      {1171, S::VARIATIONS, 810},
                                      {1174, S::ENGINE_SETTINGS, 811}};
constexpr int kRowTitle = 244;
// A filter does not look at the date.
constexpr int kDateBox = 1163;

QString id(int n) {
    return QString::number(n);
}

} // namespace

// The search goes by object name. Callers use the result unchecked, so n must be a number that the
// constructor has already given to a check box.
QCheckBox* CPgnHeaderDialog::box(int n) const {
    return pm::control<QCheckBox>(this, n);
}
QLineEdit* CPgnHeaderDialog::edit(int n) const {
    return pm::control<QLineEdit>(this, n);
}
QRadioButton* CPgnHeaderDialog::radio(int n) const {
    return pm::control<QRadioButton>(this, n);
}

CPgnHeaderDialog::CPgnHeaderDialog(QWidget* owner, PgnHeader& header, PgnTagOptions& switches, int mode)
    : QDialog(owner), header_(header), switches_(switches), mode_(mode) {
    setWindowTitle(pm::rowText(kRowTitle));
    const PgnHeaderEdits start = StartHeaderEdits(header, switches);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const auto addBox = [this](int n, int option, int label) {
        auto* b = new QCheckBox(pm::rowText(label), this);
        b->setObjectName(id(n));
        // Set before the signal is connected, because follow would otherwise run too early: the
        // result box is made before the radio buttons that follow looks up.
        b->setChecked(switches_[option]);
        connect(b, &QCheckBox::toggled, this, [this, n] { follow(n); });
        return b;
    };
    // Event and Site across the form, then the rest in pairs.
    const std::pair<int, int> places[] = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {3, 0}, {3, 2}, {4, 0}, {4, 2}, {5, 0}};
    for (size_t i = 0; i < std::size(kTags); ++i) {
        const TagControl& t = kTags[i];
        auto* e = new QLineEdit(pm::qs(start.*t.value), this);
        e->setObjectName(id(t.edit));
        // One place of the header field is kept for the terminating null: a width of 5 allows 4
        // characters.
        e->setMaxLength(t.width - 1);
        const auto [row, column] = places[i];
        grid->addWidget(addBox(t.box, t.option, t.label), row, column);
        // The edit sits one column right of its box. In rows 0 and 1 it spans the remaining three
        // columns; lower down it takes one, leaving room for a second pair that starts at column
        // 2.
        grid->addWidget(e, row, column + 1, 1, row < 2 ? 3 : 1);
    }
    grid->addWidget(addBox(kResultBox, S::RESULT, kRowResult), 6, 0);
    auto* results = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* const texts[4] = {"1-0", "0-1", "\xC2\xBD-\xC2\xBD", "*"};
    for (int r = 0; r < 4; ++r) {
        auto* b = new QRadioButton(QString::fromUtf8(texts[r]), this);
        b->setObjectName(id(kResultRadios[r]));
        // A start result of 3 checks the third button; a value outside 1 to 4 leaves all four
        // unchecked.
        b->setChecked(start.result == r + 1);
        group->addButton(b, r + 1);
        results->addWidget(b);
    }
    results->addStretch();
    grid->addLayout(results, 6, 1, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    // Hidden but still children of the dialog, so box() finds them and accept can read their
    // state.
    for (const HiddenBox& h : kHiddenBoxes) addBox(h.box, h.option, h.label)->hide();
    if (mode_ == PGN_HEADER_FILE || mode_ == PGN_HEADER_FILTER) {
        // Disabling leaves the check mark as it was, so accept passes these switches on unchanged.
        box(1173)->setEnabled(false);
        box(1174)->setEnabled(false);
    }
    // Has to come before the follow calls: a disabled box counts as off there, so the date edit is
    // disabled even when its box is checked.
    if (mode_ == PGN_HEADER_FILTER) box(kDateBox)->setEnabled(false);
    // Setting the boxes up fired no follow, so the edits get their first enabled state here.
    for (const TagControl& t : kTags) follow(t.box);
    follow(kResultBox);
    layout->addWidget(pm::okCancelButtons(*this));
    setMinimumWidth(440);
}

// An edit (for the result, its four buttons) follows its check box.
void CPgnHeaderDialog::follow(int boxId) {
    QCheckBox* b = box(boxId);
    // A box without an edit, such as a hidden one, matches nothing below and changes nothing.
    const bool on = b->isChecked() && b->isEnabled();
    if (boxId == kResultBox) {
        for (int r : kResultRadios) radio(r)->setEnabled(on);
        return;
    }
    for (const TagControl& t : kTags)
        if (t.box == boxId) edit(t.edit)->setEnabled(on);
}

void CPgnHeaderDialog::accept() {
    // Starting again from the caller's values keeps whatever has no control here. The result, too,
    // keeps its start value when no radio button is checked.
    PgnHeaderEdits e = StartHeaderEdits(header_, switches_);
    for (const TagControl& t : kTags) {
        e.*t.value = edit(t.edit)->text().toStdString();
        // The check mark decides, not whether the box is enabled. The edit's text is stored even
        // when its switch is off.
        e.switches.on[t.option] = box(t.box)->isChecked() ? 1 : 0;
    }
    for (int r = 0; r < 4; ++r)
        if (radio(kResultRadios[r])->isChecked()) e.result = r + 1;
    e.switches.on[S::RESULT] = box(kResultBox)->isChecked() ? 1 : 0;
    for (const HiddenBox& h : kHiddenBoxes) e.switches.on[h.option] = box(h.box)->isChecked() ? 1 : 0;
    ApplyHeaderEdits(e, header_, switches_, mode_ != PGN_HEADER_FILTER);
    QDialog::accept();
}
