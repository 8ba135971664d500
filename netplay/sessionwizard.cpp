#include "netplay/sessionwizard.h"

#include "gamestate/hostservices.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "netplay/wizardpages.h"
#include "platform/play/netlayer.h"

#include <QSettings>

CSessionWizard::CSessionWizard(QWidget* parent) : QWizard(parent) {
    setWizardStyle(QWizard::ClassicStyle);
    setWindowTitle(QString::fromStdString(pm::localText("Pellomar II")));
    setOption(QWizard::NoBackButtonOnStartPage);
    setPage(PAGE_PROVIDER, new ProviderPage);
    setPage(PAGE_JOIN_OR_HOST, new JoinOrHostPage);
    setPage(PAGE_JOIN, new JoinSessionPage);
    setPage(PAGE_HOST, new HostSessionPage);
    setStartId(PAGE_PROVIDER);
}

void CSessionWizard::reject() {
    NetRelease();
    QWizard::reject();
}

int RunNetworkWizard() {
    // Until the players dialog has applied the new players, the peer's
    // first messages wait in the session's queue.
    struct Running {
        Running() { netState().wizardRunning = 1; }
        ~Running() { netState().wizardRunning = 0; }
    } running;
    CSessionWizard wizard;
    wizard.exec();
    return 0;
}

void ShowWizardError(const char* english) {
    if (pm::IDialogHost* d = pm::host().dialogs) d->messageBox(pm::localText(english), "", pm::MB_OK_ONLY);
}

namespace {
QSettings settings() { return QSettings(QStringLiteral("Corvane"), QStringLiteral("Pellomar2")); }
} // namespace

void WriteRegistryString(const char* value, const std::string& data) {
    settings().setValue(QString::fromLatin1(value), QString::fromStdString(data));
}

std::string ReadRegistryString(const char* value) {
    QVariant v = settings().value(QString::fromLatin1(value));
    if (!v.canConvert<QString>()) return {};
    // A stored value never fills more than its field of the wizard.
    return v.toString().left(50).toStdString();
}

// The players dialog sets the flag before the wizard runs, while the game
// still has its old players.
int PeerColourFlag() { return g_peerIsBlack ? 1 : 0; }
