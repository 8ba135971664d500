/*
 * Shows name and Elo fields for both sides, filled from the current game's PGN header, and writes
 * them back on OK. Side 0 is White and side 1 Black in every array here. The constructor only
 * reads the game; accept() checks both Elo texts first, then changes the header, stores default
 * names and refreshes the windows. With no current game the fields start empty and OK stores
 * nothing.
 */
#include "shell/joueursdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/numberdialog.h"
#include "shell/profileops.h"
#include "shell/texts.h"

namespace {
constexpr int kRowPlayerName = 47, kRowName = 48, kRowWhite = 9, kRowBlack = 10, kRowNet = 12;
constexpr int kRowEloTooHigh = 208, kRowError = 97;
} // namespace

// The length test runs first, so a longer text is never converted. "4999" passes, "5000" fails on
// its value and "00012" on its length.
bool EloAccepted(const std::string& text) {
    return text.size() < 5 && NumberOfDigits(text) < 5000;
}

CJoueursDlg::CJoueursDlg(QWidget* owner) : QDialog(owner) {
    setWindowTitle(pm::rowText(kRowPlayerName));
    auto* layout = new QHBoxLayout(this);
    const CPartie* game = HasCurrentGame() ? g_games[g_currentGame] : nullptr;
    for (int side = 0; side < 2; ++side) {
        auto* group = new QGroupBox(pm::rowText(side == 0 ? kRowWhite : kRowBlack), this);
        auto* form = new QFormLayout(group);
        names_[side] = new QLineEdit(group);
        names_[side]->setMaxLength(49);
        elos_[side] = new QLineEdit(group);
        // Lets only digits be typed, or nothing at all; length and range are left to EloAccepted
        // when the dialog is confirmed.
        elos_[side]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), elos_[side]));
        form->addRow(pm::rowText(kRowName), names_[side]);
        form->addRow(QStringLiteral("Elo"), elos_[side]);
        layout->addWidget(group);
        if (!game) continue;
        const std::string name = side == 0 ? game->header.White : game->header.Black;
        names_[side]->setText(pm::qs(name));
        elos_[side]->setText(pm::qs(side == 0 ? game->header.WhiteElo : game->header.BlackElo));
        // Locked only when both hold: the side is played by the computer and bears the program's
        // name. A disabled edit keeps its text, so accept() writes the same name back.
        names_[side]->setEnabled(
            !(name == pm::Text(pm::ROW_PROGRAM_NAME) && game->playerType[side] == PT_COMPUTER));
    }
    auto* column = new QVBoxLayout;
    column->addWidget(pm::okCancelButtons(*this));
    layout->addLayout(column);
}

void CJoueursDlg::accept() {
    const std::string elo[2] = {elos_[0]->text().toStdString(), elos_[1]->text().toStdString()};
    // Both sides are checked before anything is written, so one bad Elo leaves the whole header
    // untouched. Returning without QDialog::accept() keeps the dialog open for correction.
    if (!EloAccepted(elo[0]) || !EloAccepted(elo[1])) {
        pm::ui::messageBox(this, pm::Text(kRowEloTooHigh), pm::Text(kRowError),
                           pm::ui::BOX_OK | pm::ui::BOX_ICON_ERROR);
        return;
    }
    if (HasCurrentGame()) {
        CPartie& game = *g_games[g_currentGame];
        SetPgnField(game.header.WhiteElo, elo[0]);
        SetPgnField(game.header.BlackElo, elo[1]);
        for (int side = 0; side < 2; ++side) {
            const std::string name = names_[side]->text().toStdString();
            // An empty name is written to the header too; only the stored default below skips it.
            SetPgnField(side == 0 ? game.header.White : game.header.Black, name);
            // A person's name becomes the default of new games.
            if (!name.empty() && name != pm::Text(pm::ROW_PROGRAM_NAME) && name != pm::Text(kRowNet))
                WriteTextSetting(name, "PGN", side == 0 ? "White" : "Black", g_currentSettingsFile);
        }
        game.UpdateWindowTitles();
        game.RefreshGameWindows();
    }
    QDialog::accept();
}
