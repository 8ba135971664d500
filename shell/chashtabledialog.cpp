/*
 * Lets the user choose the transposition table size in KB and hands it to the engine in units of
 * 64 KB. The constructor reads the machine's memory once through memoryProbe() and keeps the total
 * for the later check. The three buttons only copy a figure into the edit, and nothing is judged
 * until OK. accept() then converts the text with HashUnitsForKilobytes() and either shows the
 * error box or passes the units on.
 */
#include "shell/chashtabledialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "gamestate/controleur.h"
#include "platform/ui/messagebox.h"
#include "shell/dialogtexts.h"
#include "shell/enginelink.h"
#include "shell/texts.h"

namespace {

constexpr int kRowTitle = 260, kRowMaximum = 263, kRowMinimum = 264, kRowPhysical = 265, kRowSize = 53;
constexpr int kRowInvalid = 214;
constexpr uint64_t kMinKb = 256, kMaxKb = 999999, kUnitBytes = 65536, kUnitKb = 64;
constexpr int kDigits = 19;

} // namespace

int HashUnitsForKilobytes(uint64_t kilobytes, uint64_t totalBytes) {
    if (kilobytes < kMinKb) return -1;
    // Capping comes before the multiplication, so a 19-digit entry cannot overflow 64 bits. The
    // division then drops the part of a unit: 1000 KB is 1024000 bytes, which gives 15 units or
    // 960 KB, and anything from 999999 KB up gives 15624 units.
    const uint64_t bytes = std::min(kilobytes, kMaxKb) * 1024 / kUnitBytes * kUnitBytes;
    // A total of 0 refuses every size.
    if (bytes >= totalBytes) return -1;
    return static_cast<int>(bytes / kUnitBytes);
}

std::function<pm::MachineFigures()>& CHashTableDialog::memoryProbe() {
    // Built on the first call and returned by reference, so assigning to the result changes what
    // dialogs constructed afterwards read.
    static std::function<pm::MachineFigures()> probe = [] { return pm::readMachineFigures(); };
    return probe;
}

CHashTableDialog::CHashTableDialog(QWidget* owner)
    : QDialog(owner), size_(new QLineEdit(this)), total_(new QLabel(this)), available_(new QLabel(this)),
      minimumText_(new QLabel(QStringLiteral("256"), this)),
      maximum_(new QPushButton(pm::rowText(kRowMaximum), this)),
      physical_(new QPushButton(pm::rowText(kRowPhysical), this)),
      minimum_(new QPushButton(pm::rowText(kRowMinimum), this)) {
    setWindowTitle(pm::rowText(kRowTitle));
    const pm::MachineFigures memory = memoryProbe()();
    totalBytes_ = memory.totalMemory;
    total_->setText(QString::number(memory.totalMemory / 1024));
    available_->setText(QString::number(memory.freeMemory / 1024));
    // A negative count from the engine is shown as 0. Otherwise 16 units appear as 1024 KB.
    const int units = std::max(pm::engineLink().hashUnits(), 0);
    size_->setText(QString::number(static_cast<uint64_t>(units) * kUnitKb));
    // Nineteen digits are the longest entry that is certain to fit in 64 bits, so the conversion
    // in accept() cannot overflow.
    size_->setMaxLength(kDigits);
    size_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size_));
    size_->setAlignment(Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (auto [button, value] : {std::pair{maximum_, total_}, {physical_, available_}, {minimum_, minimumText_}}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(button, row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("KB"), this), row, 2);
        ++row;
    }
    grid->addWidget(new QLabel(pm::rowText(kRowSize), this), row, 0, Qt::AlignRight);
    grid->addWidget(size_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("KB"), this), row, 2);
    grid->setColumnMinimumWidth(1, size_->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")));
    layout->addLayout(grid);
    layout->addWidget(pm::okCancelButtons(*this));
    connect(maximum_, &QPushButton::clicked, this, [this] { size_->setText(total_->text()); });
    connect(physical_, &QPushButton::clicked, this, [this] { size_->setText(available_->text()); });
    connect(minimum_, &QPushButton::clicked, this, [this] { size_->setText(QStringLiteral("256")); });
}

void CHashTableDialog::accept() {
    // The validator lets an empty edit through; it converts to 0 and is refused as below 256.
    const uint64_t kilobytes = size_->text().left(kDigits).toULongLong();
    const int units = HashUnitsForKilobytes(kilobytes, totalBytes_);
    if (units < 0) {
        pm::ui::messageBox(this, pm::Text(kRowInvalid), pm::Text(pm::ROW_PROGRAM_NAME), pm::ui::BOX_OK);
        return;
    }
    pm::EngineLink& engine = pm::engineLink();
    // An idle controller takes the size at once; in any other state it is posted as a request to
    // the engine.
    if (engine.controllerState() == CS_IDLE) engine.setHashSize(units);
    else engine.postEngineRequest(REQ_SET_HASH_SIZE, units);
    QDialog::accept();
}
