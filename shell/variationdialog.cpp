/*
 * Offers three buttons and ends the dialog with the number of the one pressed. Closing it without
 * a choice gives 0, QDialog's rejected result.
 */
#include "shell/variationdialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/gdi/resources.h"
#include "shell/dialogtexts.h"

namespace {
constexpr int kRowSublines = 44;
constexpr int kRowMainLine = 152, kRowOverwrite = 153, kRowSubline = 154;
} // namespace

CVariationDialog::CVariationDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(pm::rowText(kRowSublines));
    setWindowIcon(pm::gdi::loadIconResource(155));
    auto* layout = new QHBoxLayout(this);
    // Main line's 1 equals QDialog::Accepted, so callers must compare the number itself.
    const std::pair<int, int> buttons[] = {{kRowMainLine, 1}, {kRowSubline, 2}, {kRowOverwrite, 3}};
    for (auto [row, result] : buttons) {
        auto* b = new QPushButton(pm::rowText(row), this);
        b->setObjectName(QStringLiteral("choice%1").arg(result));
        // The init-capture is needed because C++17 lambdas cannot capture a structured binding by
        // its plain name.
        connect(b, &QPushButton::clicked, this, [this, result = result] { done(result); });
        layout->addWidget(b);
    }
}
