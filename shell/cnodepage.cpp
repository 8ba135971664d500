/*
 * Edits the engine's poll interval in nodes and the contempt of the current game. The constructor
 * loads both, the slider signals keep the edits in step, and OnOK() checks the nodes before
 * storing either value. Contempt lives in contempt_ as a whole number and is shown divided by 100.
 * OnDefault() differs from the rest of the page in that its new interval reaches the engine
 * without waiting for OK.
 */
#include "shell/cnodepage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "gamestate/controleur.h"
#include "gamestate/enginehost.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/recherche.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/enginelink.h"
#include "shell/enginevalues.h"
#include "shell/framehelpers.h"
#include "shell/numberdialog.h"
#include "shell/settings.h"
#include "shell/texts.h"

namespace {

constexpr int kRowDefault = 55, kRowNodes = 266, kRowContempt = 267, kRowTooLarge = 249, kRowError = 97;
constexpr int kMinNodes = 10, kMaxContempt = 1000;
constexpr int kNodeDigits = 8;

// The floor keeps the slider's upper end from falling below its lower end when the setting is
// under 10.
int maxNodesToDo() { return std::max(pm::settings().maxNodesToDo, kMinNodes); }

} // namespace

CNodePage::CNodePage(QWidget* parent)
    : QWidget(parent), nodesSlider_(new QSlider(Qt::Horizontal, this)),
      contemptSlider_(new QSlider(Qt::Horizontal, this)), nodesEdit_(new QLineEdit(this)),
      contemptEdit_(new QLineEdit(this)) {
    // Without a current game contempt_ stays 0, and OnOK() does not store it anywhere.
    if (const CPartie* g = pm::frame::currentGame()) contempt_ = g->position.Contempt;
    const int poll = pm::engineLink().pollInterval();

    auto* layout = new QVBoxLayout(this);
    // Framed like the piece values page.
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(pm::rowText(kRowNodes), this), 0, 0);
    nodesSlider_->setRange(kMinNodes, maxNodesToDo());
    // A twentieth of the maximum, but at least 1: a maximum of 10 would otherwise give a step of
    // 0.
    nodesSlider_->setPageStep(std::max(1, maxNodesToDo() / 20));
    // The slider clamps the value to its range. Its signal is not connected yet, so the edit below
    // still shows the engine's true interval.
    nodesSlider_->setValue(poll);
    nodesSlider_->setMinimumWidth(220);
    grid->addWidget(nodesSlider_, 0, 1);
    // The nodes may be typed too; OK checks them.
    nodesEdit_->setMaxLength(kNodeDigits);
    nodesEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nodesEdit_));
    nodesEdit_->setAlignment(Qt::AlignRight);
    nodesEdit_->setFixedWidth(nodesEdit_->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    nodesEdit_->setText(QString::number(poll));
    grid->addWidget(nodesEdit_, 0, 2);

    grid->addWidget(new QLabel(pm::rowText(kRowContempt), this), 1, 0);
    contemptSlider_->setRange(-kMaxContempt, kMaxContempt);
    contemptSlider_->setPageStep(50);
    contemptSlider_->setValue(contempt_);
    grid->addWidget(contemptSlider_, 1, 1);
    contemptEdit_->setReadOnly(true);
    contemptEdit_->setAlignment(Qt::AlignRight);
    // Relies on the nodes edit having received its fixed width above.
    contemptEdit_->setFixedWidth(nodesEdit_->width());
    grid->addWidget(contemptEdit_, 1, 2);
    showContempt();
    layout->addWidget(group);

    // This runs one way only: typing a number does not move the slider, and OnOK() reads the edit.
    connect(nodesSlider_, &QSlider::valueChanged, this, [this](int v) { nodesEdit_->setText(QString::number(v)); });
    connect(contemptSlider_, &QSlider::valueChanged, this, [this](int v) {
        contempt_ = v;
        showContempt();
    });
    connect(pm::addRightButton(*layout, this, kRowDefault), &QPushButton::clicked, this, [this] { OnDefault(); });
    layout->addStretch();
}

void CNodePage::showContempt() {
    // 150 is shown as 1.50 and -25 as -0.25.
    contemptEdit_->setText(QString::asprintf("%2.2f", contempt_ / 100.0));
}

void CNodePage::OnDefault() {
    // The processor's own interval takes effect at once.
    Controleur().SetNodeBudgetFromCpu();
    // PollInterval is read after the call above has set the budget. Cancelling the sheet does not
    // bring the former interval back, whereas the contempt of 0 waits for OnOK().
    pm::engineLink().setPollInterval(PollInterval);
    contempt_ = 0;
    // With the signals blocked the sliders do not write to the edits, so both are filled
    // explicitly below. The nodes edit thus shows the interval itself even if the slider had to
    // clamp it.
    const QSignalBlocker quietNodes(nodesSlider_), quietContempt(contemptSlider_);
    nodesSlider_->setValue(PollInterval);
    contemptSlider_->setValue(0);
    nodesEdit_->setText(QString::number(PollInterval));
    showContempt();
}

bool CNodePage::OnOK() {
    const int nodes = NumberOfDigits(nodesEdit_->text().left(kNodeDigits).toStdString());
    // Compared with the setting itself, not with the raised maximum the slider uses. Returning
    // here leaves both the interval and the contempt untouched.
    if (nodes > pm::settings().maxNodesToDo) {
        pm::ui::messageBox(this, pm::Text(kRowTooLarge), pm::Text(kRowError), pm::ui::BOX_OK | pm::ui::BOX_ICON_ERROR);
        return false;
    }
    pm::engineLink().setPollInterval(nodes);
    // A local copy lets the lambda capture the plain value instead of the page.
    const int contempt = contempt_;
    if (HasCurrentGame())
        pm::ChangeGameEngineValues(g_currentGame, [contempt](PositionRecord& r) { r.Contempt = contempt; });
    return true;
}
