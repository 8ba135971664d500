#include "shell/variantesdialog.h"

#include <QEvent>
#include <QListWidget>
#include <QResizeEvent>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "platform/gdi/resources.h"
#include "shell/dialogtexts.h"

namespace {
constexpr int kRowLines = 110;
constexpr int kIconLines = 155;
} // namespace

CVariantesDialog::CVariantesDialog(QWidget* owner, int game)
    : QDialog(owner), list_(new QListWidget(this)), game_(game) {
    setWindowTitle(pm::rowText(kRowLines));
    setWindowIcon(pm::gdi::loadIconResource(kIconLines));
    resize(98, 140);
    setMinimumSize(98, 140);
    // The current move's own list of alternatives, from its parent's first
    // child; at the start of the game, the first moves of the game.
    if (IsGame(game_)) {
        const CPartie& g = *g_games[game_];
        const MoveNode* first =
            g.currentNode && g.currentNode->parent ? g.currentNode->parent->continuation : g.treeRoot;
        for (const MoveNode* n = first; n; n = n->alternative)
            list_->addItem(pm::qs(n->text));
    }
    list_->setCurrentRow(-1);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { done(row); });
    // The list losing the focus ends the choice as it stands.
    list_->installEventFilter(this);
}

bool CVariantesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::FocusOut && isVisible()) done(list_->currentRow());
    return QDialog::eventFilter(watched, event);
}

void CVariantesDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    list_->setGeometry(0, 0, std::max(0, width() - 10), std::max(0, height() - 6));
}

void CVariantesDialog::reject() {
    done(list_->currentRow());
}
