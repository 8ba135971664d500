/*
 * Builds a sheet page with one slider per piece kind and keeps the numbers in values_, which the
 * sliders write and the read-only edits show. The constructor fills values_ from the current
 * game's record, or leaves kDefaults there when no game is current, and slider moves change only
 * this copy. OnDefault resets the copy and the controls together, still without touching the game.
 * OnOK alone carries the copy out to the record and, when the engine computes the current game, to
 * its live array.
 */
#include "shell/cvaleurpiecepage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/moteur.h"
#include "shell/dialogtexts.h"
#include "shell/enginevalues.h"
#include "shell/framehelpers.h"

namespace {

constexpr int kRowTitle = 61, kRowDefault = 55;
// The label rows and the engine's piece kinds, queen first.
constexpr std::array<int, CValeurPiecePage::kPieces> kLabelRows = {56, 57, 58, 59, 60};
// Translates the page's own order into the engine's indexes: row 0 reads and writes
// ValeurPieces[DAME], row 4 ValeurPieces[PION]. It must stay in step with the Piece enum,
// kLabelRows and kDefaults.
constexpr std::array<int, CValeurPiecePage::kPieces> kKinds = {DAME, TOUR, FOU, CAVALIER, PION};
constexpr int kMinValue = 1, kMaxValue = 2000;

} // namespace

CValeurPiecePage::CValeurPiecePage(QWidget* parent) : QWidget(parent) {
    values_ = kDefaults;
    if (const CPartie* g = pm::frame::currentGame())
        for (int p = 0; p < kPieces; ++p) values_[p] = g->position.ValeurPieces[kKinds[p]];

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(pm::rowText(kRowTitle), this);
    auto* grid = new QGridLayout(group);
    for (int p = 0; p < kPieces; ++p) {
        auto* label = new QLabel(pm::rowText(kLabelRows[p]), group);
        auto* slider = new QSlider(Qt::Horizontal, group);
        slider->setRange(kMinValue, kMaxValue);
        slider->setPageStep(50);
        // Set before the connect below, so the handler does not run here and values_ keeps the
        // record's number even where the slider clamps it to 1..2000.
        slider->setValue(values_[p]);
        slider->setMinimumWidth(220);
        // The edits only show the values.
        auto* edit = new QLineEdit(group);
        edit->setReadOnly(true);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(label, p, 0);
        grid->addWidget(slider, p, 1);
        grid->addWidget(edit, p, 2);
        sliders_[p] = slider;
        edits_[p] = edit;
        const auto piece = static_cast<Piece>(p);
        connect(slider, &QSlider::valueChanged, this, [this, piece](int v) {
            values_[piece] = v;
            showValue(piece);
        });
        showValue(piece);
    }
    layout->addWidget(group);
    connect(pm::addRightButton(*layout, this, kRowDefault), &QPushButton::clicked, this, [this] { OnDefault(); });
    layout->addStretch();
}

void CValeurPiecePage::showValue(Piece p) { edits_[p]->setText(QString::number(values_[p])); }

void CValeurPiecePage::OnDefault() {
    values_ = kDefaults;
    for (int p = 0; p < kPieces; ++p) {
        // With the signal blocked the valueChanged handler stays silent, so the edit has to be
        // refreshed by hand after setValue.
        const QSignalBlocker quiet(sliders_[p]);
        sliders_[p]->setValue(values_[p]);
        showValue(static_cast<Piece>(p));
    }
}

void CValeurPiecePage::OnOK() {
    if (!HasCurrentGame()) return;
    // The lambda captures this copy rather than the page, because ChangeGameEngineValues may run
    // it again from a timer after the page is gone.
    const std::array<int, kPieces> values = values_;
    pm::ChangeGameEngineValues(g_currentGame, [values](PositionRecord& r) {
        for (int p = 0; p < kPieces; ++p) r.ValeurPieces[kKinds[p]] = values[p];
    });
    if (pm::frame::computesCurrent())
        for (int p = 0; p < kPieces; ++p) ValeurPieces[kKinds[p]] = values[p];
}
