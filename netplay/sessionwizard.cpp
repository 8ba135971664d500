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

int PeerColourFlag() {
    if (!IsGame(g_networkGame)) return 0;
    return g_games[g_networkGame]->playerType[1] == PT_NETWORK ? 1 : 0;
}
