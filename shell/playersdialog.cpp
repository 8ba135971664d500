/*
 * Lets the user pick human, computer or network for each side by radio buttons. The constructor
 * copies the caller's two kinds into shown_ and ticks them; each click goes through choose(),
 * which updates shown_ and the ticks together. Only accept() copies shown_ back, so the caller's
 * array must outlive the dialog.
 */
#include "shell/playersdialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gamestate/partie.h"
#include "shell/dialogtexts.h"
#include "shell/texts.h"

namespace {
constexpr int kRowPlayers = 5, kRowWhite = 9, kRowBlack = 10, kRowHuman = 11, kRowNet = 12;
} // namespace

CPlayersDialog::CPlayersDialog(QWidget* owner, uint8_t types[2]) : QDialog(owner), types_(types) {
    setWindowTitle(pm::rowText(kRowPlayers));
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    layout->addLayout(sides);
    for (int side = 0; side < 2; ++side) {
        // A kind outside 1 to 3 is shown as human, which also keeps kind - 1 inside buttons_.
        shown_[side] = types[side] >= PT_HUMAN && types[side] <= PT_NETWORK ? types[side] : uint8_t{PT_HUMAN};
        auto* group = new QGroupBox(pm::rowText(side == 0 ? kRowWhite : kRowBlack), this);
        auto* column = new QVBoxLayout(group);
        const std::pair<int, QString> kinds[] = {{PT_COMPUTER, pm::rowText(pm::ROW_PROGRAM_NAME)},
                                                 {PT_NETWORK, pm::rowText(kRowNet)},
                                                 {PT_HUMAN, pm::rowText(kRowHuman)}};
        for (const auto& [kind, label] : kinds) {
            auto* b = new QRadioButton(label, group);
            // choose() sets all three ticks itself. With auto-exclusion Qt would refuse to untick
            // the group's ticked button.
            b->setAutoExclusive(false);
            buttons_[side][kind - 1] = b;
            column->addWidget(b);
            connect(b, &QRadioButton::clicked, this, [this, side, kind = kind] { choose(side, kind); });
        }
        sides->addWidget(group);
    }
    layout->addWidget(pm::okCancelButtons(*this));
    for (int side = 0; side < 2; ++side)
        choose(side, shown_[side]);
}

// A side's network button is refused while the other side is the network player.
void CPlayersDialog::choose(int side, int kind) {
    // With Black on 3 and White on 1, a click on White's network button falls back to 1; the loop
    // then clears the tick the click had set.
    if (kind == PT_NETWORK && shown_[1 - side] == PT_NETWORK) kind = shown_[side];
    shown_[side] = static_cast<uint8_t>(kind);
    for (int k = PT_HUMAN; k <= PT_NETWORK; ++k)
        buttons_[side][k - 1]->setChecked(k == kind);
}

void CPlayersDialog::accept() {
    types_[0] = shown_[0];
    types_[1] = shown_[1];
    QDialog::accept();
}
