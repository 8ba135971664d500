/*
 * Lets the user overwrite the two clock times of a game and the operator time. The constructor
 * fills the fields from the game's clock and the engine link, and accept parses them and writes
 * them back. The operator time belongs to the engine link, so it is shown and stored even when
 * there is no such game.
 */
#include "shell/timecorrectiondialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "shell/dialogtexts.h"
#include "shell/enginelink.h"
#include "shell/numberdialog.h"

namespace {
constexpr int kRowTitle = 24, kRowWhite = 9, kRowBlack = 10, kRowOperatorTime = 25;
} // namespace

CTimeCorrectionDialog::CTimeCorrectionDialog(QWidget* owner, int game)
    : QDialog(owner), game_(game), operator_(new QLineEdit(this)) {
    setWindowTitle(pm::rowText(kRowTitle));
    auto* form = new QFormLayout(this);
    for (int side = 0; side < 2; ++side) {
        times_[side] = new QLineEdit(this);
        // Eight characters hold a time such as 10:05:30.
        times_[side]->setMaxLength(8);
        form->addRow(pm::rowText(side == 0 ? kRowWhite : kRowBlack), times_[side]);
        if (IsGame(game_)) {
            std::string text;
            g_games[game_]->clock.FormatTime(side, text);
            times_[side]->setText(pm::qs(text));
        }
    }
    operator_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), operator_));
    operator_->setText(QString::number(pm::engineLink().operatorTime()));
    form->addRow(pm::rowText(kRowOperatorTime), operator_);
    form->addRow(pm::okCancelButtons(*this));
}

void CTimeCorrectionDialog::accept() {
    // The field accepts five digits, so 99999 can be typed; it is stored as 32767.
    pm::engineLink().setOperatorTime(std::min(NumberOfDigits(operator_->text().toStdString()), 32767));
    if (IsGame(game_)) {
        CPartie& g = *g_games[game_];
        for (int side = 0; side < 2; ++side) {
            std::string text = times_[side]->text().toStdString();
            // A text without a digit is no time and leaves the clock alone.
            if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
            // Zeroed anew for each side, so nothing from White's time carries over into Black's.
            int h = 0, m = 0, s = 0;
            CChessClock::ParseTimeText(text.data(), h, m, s);
            g.clock.SetTimeHMS(side, h, m, s);
        }
    }
    QDialog::accept();
}
