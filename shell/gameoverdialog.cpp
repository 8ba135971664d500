#include "shell/gameoverdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/etatpartie.h"
#include "platform/gdi/resources.h"
#include "platform/ui/windowplacement.h"
#include "shell/dialogtexts.h"
#include "shell/texts.h"

namespace {

constexpr int kRowGameOver = 157, kRowHuman = 11, kRowNet = 12;
constexpr int kSoundMate = 11;

CGameOverDialog* g_gameOver[kGameSlots] = {};

QString kindText(int type) {
    if (type == PT_NETWORK) return pm::rowText(kRowNet);
    if (type == PT_COMPUTER) return pm::rowText(pm::ROW_PROGRAM_NAME);
    return pm::rowText(kRowHuman);
}

// The name the board shows for a side, or its kind when it shows none.
QString playerName(const CPartie& g, int side) {
    const QString name = QString::fromStdString(g.ShownPlayerName(side));
    return name.isEmpty() ? kindText(g.playerType[side]) : name;
}

// The icon of a player's kind: 159 network, 165 computer, 164 human.
int kindIcon(int type) {
    return type == PT_NETWORK ? 159 : type == PT_COMPUTER ? 165 : 164;
}

} // namespace

GameOverText GameOverTextFor(int status, int whiteWon) {
    switch (status) {
    case ETAT_MAT:
        return {whiteWon ? "1 - 0" : "0 - 1", whiteWon ? 82 : 83};
    case ETAT_PAT:
        return {"½ - ½", 84};
    case ETAT_CINQUANTE:
        return {"½ - ½", 85};
    case ETAT_REPETITION:
        return {"½ - ½", 86};
    case ETAT_POSITION_MORTE:
        return {"½ - ½", 550};
    // A fallen flag loses the game; it is no draw.
    case kLostOnTime:
        return {whiteWon ? "1 - 0" : "0 - 1", whiteWon ? 336 : 337};
    default:
        return {"½ - ½", -1};
    }
}

CGameOverDialog* CGameOverDialog::Of(int game) {
    return game > 0 && game < kGameSlots ? g_gameOver[game] : nullptr;
}

void CGameOverDialog::Create(QWidget* owner, int game, int whiteWon) {
    if (!IsGame(game) || g_gameOver[game]) return;
    auto* d = new CGameOverDialog(owner, game, whiteWon);
    g_gameOver[game] = d;
    d->show();
    EnableGameWindows(game, false);
}

CGameOverDialog::CGameOverDialog(QWidget* owner, int game, int whiteWon)
    : QDialog(owner), game_(game), score_(new QLabel(this)), reason_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const CPartie& g = *g_games[game];
    setWindowTitle(QString::fromUtf8("N°%1 ").arg(game) + pm::rowText(kRowGameOver));
    auto* layout = new QVBoxLayout(this);
    auto* players = new QHBoxLayout;
    // Each side's kind as its icon, the kind named in its tip, and under it the
    // player's name as the board shows it.
    for (int side = 0; side < 2; ++side) {
        auto* column = new QVBoxLayout;
        auto* kind = new QLabel(this);
        const QIcon icon = pm::gdi::loadIconResource(kindIcon(g.playerType[side]));
        if (icon.isNull())
            kind->setText(kindText(g.playerType[side]));
        else
            kind->setPixmap(icon.pixmap(32, 32));
        kind->setToolTip(kindText(g.playerType[side]));
        kind->setAccessibleName(kindText(g.playerType[side]));
        kind->setAlignment(Qt::AlignCenter);
        kind->setObjectName(side == 0 ? QStringLiteral("white") : QStringLiteral("black"));
        auto* name = new QLabel(playerName(g, side), this);
        name->setObjectName(side == 0 ? QStringLiteral("whiteName") : QStringLiteral("blackName"));
        name->setAlignment(Qt::AlignCenter);
        column->addWidget(kind);
        column->addWidget(name);
        players->addLayout(column);
    }
    layout->addLayout(players);
    const GameOverText text = GameOverTextFor(g.status, whiteWon);
    if (g.status == ETAT_MAT && pm::host().sound) pm::host().sound->playSoundEffect(kSoundMate);
    score_->setText(QString::fromUtf8(text.score.c_str()));
    score_->setAlignment(Qt::AlignCenter);
    reason_->setText(text.reasonRow >= 0 ? pm::rowText(text.reasonRow) : QString());
    reason_->setAlignment(Qt::AlignCenter);
    layout->addWidget(score_);
    layout->addWidget(reason_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    box->button(QDialogButtonBox::Ok)->setText(pm::rowText(pm::kRowOk));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    // Its title shown whole; centred on the game's first board, on the screen.
    adjustSize();
    pm::ui::fitTitle(*this);
    // The board is not the dialog's parent: the board is disabled while the
    // dialog is up, and a disabled parent would disable its OK button too.
    const auto* board = dynamic_cast<const QWidget*>(FindGameWindow(game));
    if (const QWidget* over = board ? board : owner) {
        const QSize frame = pm::ui::frameSizeFor(*this, size());
        const QRect centred(over->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2), frame);
        pm::ui::placeFrame(*this, pm::ui::onScreen(centred, pm::ui::availableAreaFor(centred)));
    }
}

CGameOverDialog::~CGameOverDialog() {
    if (g_gameOver[game_] == this) g_gameOver[game_] = nullptr;
}

void CGameOverDialog::accept() {
    if (g_gameOver[game_] == this) g_gameOver[game_] = nullptr;
    if (IsGame(game_)) EnableGameWindows(game_, true);
    QDialog::accept();
}
