/*
 * Builds the wizard's pages and turns what the user chose on them into calls of the network layer.
 * The provider page makes the network object, the next page only picks the branch, and the join or
 * host page opens the session and then creates the local player. A validatePage() that returns
 * false keeps the wizard on its page. The provider's GUID travels as text in a property of the
 * first page and is stored only by the last one. A session name starts with the letter of the
 * colour left to the joiner.
 */
#include "netplay/wizardpages.h"

#include "gamestate/hostservices.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "netplay/sessionwizard.h"
#include "platform/core/keystate.h"
#include "platform/play/netlayer.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Slot of a session row that holds the 16 GUID bytes; player rows leave it empty.
constexpr int kGuidRole = Qt::UserRole;

QString localQ(const char* english) { return QString::fromStdString(pm::localText(english)); }

QFont wizardFont(bool italic) {
    QFont f(QStringLiteral("Times"));
    f.setPointSize(11);
    f.setWeight(QFont::Medium);
    f.setItalic(italic);
    return f;
}

QLabel* label(QVBoxLayout* layout, const char* english, int id, bool heading) {
    auto* l = new QLabel(localQ(english));
    l->setObjectName(QString::number(id));
    l->setFont(wizardFont(heading));
    layout->addWidget(l);
    return l;
}

QLineEdit* nameEdit(QVBoxLayout* layout, int id) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::number(id));
    e->setMaxLength(49);
    layout->addWidget(e);
    return e;
}

QVariant guidData(const Guid& g) {
    uint8_t b[16];
    g.toBytes(b);
    return QByteArray(reinterpret_cast<const char*>(b), 16);
}

// Anything but 16 bytes, such as the empty value of a row without a GUID, gives a default Guid
// instead of a read past the end.
Guid guidOf(const QVariant& v) {
    QByteArray b = v.toByteArray();
    if (b.size() != 16) return {};
    return Guid::fromBytes(reinterpret_cast<const uint8_t*>(b.constData()));
}

// The wizard takes no clicks while the network is asked: Cancel or Back in
// the middle of a join would pull the session away under it.
class BusyWizard {
public:
    explicit BusyWizard(QWidget* w) : w_(w) {
        if (w_) w_->setEnabled(false);
    }
    ~BusyWizard() {
        if (w_) w_->setEnabled(true);
    }
    BusyWizard(const BusyWizard&) = delete;
    BusyWizard& operator=(const BusyWizard&) = delete;

private:
    // Turns null if the widget is deleted meanwhile, so the destructor never enables a dead one.
    QPointer<QWidget> w_;
};

// Records the player in the network game once the session layer made it.
bool createLocalPlayer(const std::string& name) {
    DPID id = 0;
    if (NetCreatePlayer(&id, name.c_str()) != S_OK) {
        ShowWizardError("Player create failed");
        return false;
    }
    // Reached only with a created player; after a failure the recorded player stays as it was.
    g_localPlayerId = id;
    SetLocalPlayer(name, g_networkGame, id);
    return true;
}

} // namespace

ProviderPage::ProviderPage() {
    setTitle(localQ("Communications channel (1/3)"));
    auto* layout = new QVBoxLayout(this);
    label(layout, "Please select a communication channel :", 1003, true);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("1021"));
    list_->setFont(wizardFont(false));
    layout->addWidget(list_);
}

// Row i of the list stands for providers_[i], so both are emptied and filled together.
void ProviderPage::initializePage() {
    list_->clear();
    providers_.clear();
    NetEnumProviders([&](const std::string& name, const Guid& g) {
        providers_.push_back(g);
        list_->addItem(QString::fromStdString(name));
    });
    // Preselects the provider stored by an earlier run; row 0 stays picked when the text does not
    // parse or that provider is no longer listed.
    Guid stored;
    int pick = 0;
    if (ParseGuidText(ReadRegistryString("ServiceProvider"), &stored) == S_OK)
        for (size_t i = 0; i < providers_.size(); ++i)
            if (providers_[i] == stored) pick = int(i);
    if (!providers_.empty()) list_->setCurrentRow(pick);
    list_->setFocus();
}

bool ProviderPage::validatePage() {
    // Also reached after Back and another Next, so the object of the earlier choice goes before a
    // new one is made.
    NetRelease();
    int row = list_->currentRow();
    if (row < 0 || row >= int(providers_.size())) return false;
    SetNetApplicationGuid();
    if (NetCreate(&providers_[size_t(row)]) != S_OK) {
        ShowWizardError("DirectPlay object create failed");
        return false;
    }
    std::string text;
    FormatGuidText(&providers_[size_t(row)], text);
    // Kept on the page for chosenProvider(), which the last page calls; nothing is stored yet if
    // the user cancels here.
    setProperty("provider", QString::fromStdString(text));
    return true;
}

int ProviderPage::nextId() const { return PAGE_JOIN_OR_HOST; }

JoinOrHostPage::JoinOrHostPage() {
    setTitle(localQ("Game Setup (2/3)"));
    auto* layout = new QVBoxLayout(this);
    label(layout, "You would like to :", 1004, true);
    host_ = new QRadioButton(localQ("Host a new game"));
    host_->setObjectName(QStringLiteral("1027"));
    join_ = new QRadioButton(localQ("Join a game"));
    join_->setObjectName(QStringLiteral("1028"));
    for (QRadioButton* b : {host_, join_}) b->setFont(wizardFont(false));
    layout->addWidget(host_);
    label(layout, "or", 1148, false);
    layout->addWidget(join_);
    // One button is checked from the start, so nextId() can decide by host_ alone.
    host_->setChecked(true);
}

int JoinOrHostPage::nextId() const { return host_->isChecked() ? PAGE_HOST : PAGE_JOIN; }

namespace {
std::string chosenProvider(QWizard* w) {
    return w->page(PAGE_PROVIDER)->property("provider").toString().toStdString();
}
} // namespace

JoinSessionPage::JoinSessionPage() {
    setTitle(localQ("Join Session (3/3)"));
    auto* layout = new QVBoxLayout(this);
    label(layout, "Session name", 1008, false);
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("1024"));
    tree_->setHeaderHidden(true);
    layout->addWidget(tree_);
    label(layout, "Player name", 1009, false);
    name_ = nameEdit(layout, 1026);
    name_->setText(QString::fromStdString(ReadRegistryString("PlayerName")));
    // Qt asks isComplete() again only on this signal, so both inputs must pass their changes on.
    connect(name_, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &QWizardPage::completeChanged);
}

void JoinSessionPage::initializePage() {
    tree_->clear();
    // The colour letter says what the joiner plays; Shift shows every session.
    const bool all = pm::isKeyDown(pm::Key::Shift);
    // The flag tells the other side's colour: with 1 the host is Black, so this player wants
    // sessions marked 'W'.
    const char wanted = PeerColourFlag() ? 'W' : 'B';
    BusyWizard busy(wizard());
    NetEnumSessions(0, [&](const pm::play::SessionInfo& s) {
        // The empty test comes first because the letter and the substr(1) below need one character
        // at least.
        if (s.name.empty() || (!all && s.name[0] != wanted)) return;
        auto* item = new QTreeWidgetItem(tree_, QStringList(QString::fromStdString(s.name.substr(1))));
        item->setData(0, kGuidRole, guidData(s.instance));
        // Each new row becomes current, so the last session found ends up selected.
        tree_->setCurrentItem(item);
    });
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* session = tree_->topLevelItem(i);
        Guid g = guidOf(session->data(0, kGuidRole));
        NetEnumPlayers(&g, [&](DPID, const std::string& name) {
            new QTreeWidgetItem(session, QStringList(QString::fromStdString(name)));
        });
        session->setExpanded(true);
    }
    tree_->setFocus();
}

// A player's row counts as a choice too; validatePage() goes up from it to the session.
bool JoinSessionPage::isComplete() const { return !name_->text().isEmpty() && tree_->currentItem(); }

bool JoinSessionPage::validatePage() {
    const std::string name = name_->text().toStdString();
    // Stored before the join is tried, so the entries are remembered even if it fails.
    WriteRegistryString("ServiceProvider", chosenProvider(wizard()));
    WriteRegistryString("PlayerName", name);
    QTreeWidgetItem* item = tree_->currentItem();
    if (item && item->parent()) item = item->parent();
    if (!item || guidOf(item->data(0, kGuidRole)).isNull()) {
        ShowWizardError("Session guid couldn't be obtained from the parent item");
        return false;
    }
    Guid g = guidOf(item->data(0, kGuidRole));
    BusyWizard busy(wizard());
    if (NetJoinSession(&g) != S_OK) {
        ShowWizardError("Session join failed");
        return false;
    }
    return createLocalPlayer(name);
}

HostSessionPage::HostSessionPage() {
    setTitle(localQ("Host Session (3/3)"));
    auto* layout = new QVBoxLayout(this);
    label(layout, "Please provide information to host game", 1005, true);
    label(layout, "Session name", 1006, false);
    session_ = nameEdit(layout, 1025);
    label(layout, "Player name", 1007, false);
    name_ = nameEdit(layout, 1001);
    session_->setText(QString::fromStdString(ReadRegistryString("SessionName")));
    name_->setText(QString::fromStdString(ReadRegistryString("PlayerName")));
    for (QLineEdit* e : {session_, name_}) connect(e, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

bool HostSessionPage::isComplete() const { return !session_->text().isEmpty() && !name_->text().isEmpty(); }

bool HostSessionPage::validatePage() {
    const std::string name = name_->text().toStdString();
    const std::string session = session_->text().toStdString();
    WriteRegistryString("ServiceProvider", chosenProvider(wizard()));
    WriteRegistryString("PlayerName", name);
    WriteRegistryString("SessionName", session);
    // With the flag at 1 the joiner is Black: "Club" is opened as "BClub", and a joiner whose flag
    // is 0 looks for 'B' and shows "Club".
    const std::string full = (PeerColourFlag() ? "B" : "W") + session;
    if (NetHostSession(full.c_str()) != S_OK) {
        ShowWizardError("Session create failed");
        return false;
    }
    return createLocalPlayer(name);
}
