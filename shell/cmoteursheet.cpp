/*
 * Puts the piece values page and the nodes page in one tabbed dialog with shared OK and Cancel
 * buttons. Each page reads and stores its own values; the sheet only decides the order in which
 * their OnOK() runs.
 */
#include "shell/cmoteursheet.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/gdi/resources.h"
#include "shell/cnodepage.h"
#include "shell/cvaleurpiecepage.h"
#include "shell/dialogtexts.h"

namespace {
constexpr int kRowTitle = 8, kIcon = 133;
} // namespace

CMoteurSheet::CMoteurSheet(const QString& caption, QWidget* owner, int firstPage)
    : QDialog(owner), tabs_(new QTabWidget(this)), pieces_(new CValeurPiecePage(this)), nodes_(new CNodePage(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    tabs_->addTab(pieces_, QStringLiteral("1)"));
    tabs_->addTab(nodes_, QStringLiteral("2)"));
    // Any value other than 1 opens the piece values page.
    tabs_->setCurrentIndex(firstPage == 1 ? 1 : 0);
    layout->addWidget(tabs_);
    layout->addWidget(pm::okCancelButtons(*this));
    OnInitDialog();
}

CMoteurSheet::CMoteurSheet(int captionRow, QWidget* owner, int firstPage)
    : CMoteurSheet(pm::rowText(captionRow), owner, firstPage) {}

void CMoteurSheet::OnInitDialog() {
    if (const QIcon icon = pm::gdi::loadIconResource(kIcon); !icon.isNull()) setWindowIcon(icon);
    setWindowTitle(pm::rowText(kRowTitle));
}

void CMoteurSheet::accept() {
    // This call both checks and stores the nodes page, so it has to precede pieces_->OnOK(), which
    // has no way to refuse here. On a refusal the nodes tab is brought forward, since the user may
    // be on the other one.
    if (!nodes_->OnOK()) {
        tabs_->setCurrentWidget(nodes_);
        return;
    }
    pieces_->OnOK();
    QDialog::accept();
}

void RunEngineSheet(QWidget* owner) {
    CMoteurSheet sheet(kRowTitle, owner);
    sheet.exec();
}
