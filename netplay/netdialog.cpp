/*
 * Runs the window for chat, sounds and file sending in a network game, of which one instance at a
 * time is registered in g_netDialog. Sending a file is one long function that waits in a nested
 * event loop, polling the network until the shared NetPlayState shows an answer or
 * acknowledgement. Those events can close the window or end the game, so both are checked again
 * after a wait. The functions at the end pass network events to the window; ShowPeerChat creates
 * it if needed, the others do nothing without one.
 */
#include "netplay/netdialog.h"

#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "netplay/netwindow.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/gdi/resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <fstream>

namespace {

// Not an owner: the window is deleted by Qt, and the pointer is cleared when it closes, is
// destroyed or is deleted.
CNetDialog* g_netDialog = nullptr;

// Waits of a transfer: the peer's answer to an offer needs a person, a
// chunk's acknowledgement only the network.
constexpr uint32_t kAnswerWaitMs = 60000;
constexpr uint32_t kChunkWaitMs = 30000;

QString localQ(const char* english) { return QString::fromStdString(pm::localText(english)); }

// Looked up afresh at each use, since the game can vanish while events run.
CPartie* networkGame() { return IsGame(g_networkGame) ? g_games[g_networkGame] : nullptr; }

bool peerConnected() {
    CPartie* g = networkGame();
    return g && g->peerConnected;
}

// Without a dialog host the message is skipped and counts as answered with OK.
int box(QWidget*, const std::string& text) {
    pm::IDialogHost* d = pm::host().dialogs;
    return d ? d->messageBox(text, pm::localText("Pellomar II"), pm::MB_OK_ONLY) : pm::ANSWER_OK;
}

} // namespace

// The hooks may be empty, so they are tested before each call.
NetDialogHooks& netDialogHooks() {
    static NetDialogHooks hooks;
    return hooks;
}

std::function<void(const std::string&)>& NetWavePlayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

std::string OfferedFileName(const std::string& path) {
    // Only the file's own name leaves this machine, never the folders above it.
    std::string name = SanitizeReceivedName(path);
    if (name.size() <= size_t(kMaxFileName)) return name;
    const size_t dot = name.rfind('.');
    // An extension of up to 16 bytes, dot included, survives the cut. With a limit of 20, a
    // 30-byte name ending in ".txt" keeps its first 16 bytes and those 4. A longer ending is
    // treated as part of the name.
    std::string ext = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : std::string();
    // The loop below steps back while the first byte cut off is a UTF-8 continuation byte (binary
    // 10xxxxxx), so the kept part ends on a whole character.
    size_t keep = size_t(kMaxFileName) - ext.size();
    // Cut between characters, not inside one.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return name.substr(0, keep) + ext;
}

// 5 gives "05" and 123 stays "123", so hours beyond 99 are not cut.
std::string FormatTwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

CNetDialog* CNetDialog::instance() { return g_netDialog; }

CNetDialog* CNetDialog::Create(QWidget* owner) {
    // An existing window is returned as it is; the owner and the stored placement count only at
    // creation.
    if (g_netDialog) return g_netDialog;
    g_netDialog = new CNetDialog(owner);
    g_netDialog->setWindowIcon(pm::gdi::loadIconResource(159));
    pm::ui::WindowPlacement p;
    if (netDialogHooks().readPlacement && netDialogHooks().readPlacement(p))
        pm::ui::applyPlacement(*g_netDialog, p);
    g_netDialog->show();
    g_netDialog->RefreshTexts();
    return g_netDialog;
}

CNetDialog::CNetDialog(QWidget* owner) : QDialog(owner) {
    // Closing frees the object, which is why OnSendFile watches it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    // Returns the plain QWidget, so each call casts back to the type it has just created.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    title_ = static_cast<QLabel*>(named(new QLabel, 1096));
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText); // the peer's name is never markup
    input_ = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, 1092));
    peer_ = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit, 1094));
    peer_->setReadOnly(true);
    soundsLabel_ = static_cast<QLabel*>(named(new QLabel, 1160));
    hear_ = static_cast<QPushButton*>(named(new QPushButton, 1143));
    sendSound_ = static_cast<QPushButton*>(named(new QPushButton, 1140));
    sounds_ = static_cast<QListWidget*>(named(new QListWidget, 1145));
    sounds_->setSortingEnabled(true);
    sendFile_ = static_cast<QPushButton*>(named(new QPushButton, 1159));
    progress_ = static_cast<QProgressBar*>(named(new QProgressBar, 1124));
    times_ = static_cast<QLabel*>(named(new QLabel(QStringLiteral("00:00:00 / 00:00:00")), 1026));
    // In a QDialog, Enter can press an auto-default button, which here could send something
    // unasked.
    for (QPushButton* b : {hear_, sendSound_, sendFile_}) b->setAutoDefault(false);
    grid->addWidget(title_, 0, 0, 1, 3);
    grid->addWidget(input_, 1, 0, 1, 3);
    grid->addWidget(peer_, 2, 0, 1, 3);
    grid->addWidget(soundsLabel_, 3, 0);
    grid->addWidget(sounds_, 4, 0, 2, 1);
    grid->addWidget(hear_, 4, 1);
    grid->addWidget(sendSound_, 5, 1);
    grid->addWidget(sendFile_, 6, 0);
    grid->addWidget(progress_, 6, 1, 1, 2);
    grid->addWidget(times_, 7, 0, 1, 3);
    connect(input_, &QPlainTextEdit::textChanged, this, &CNetDialog::OnInputChanged);
    connect(hear_, &QPushButton::clicked, this, &CNetDialog::OnTestSound);
    connect(sendSound_, &QPushButton::clicked, this, &CNetDialog::OnSendSound);
    connect(sendFile_, &QPushButton::clicked, this, &CNetDialog::OnSendFile);

    if (networkGame())
        EnableSend();
    else
        DisableSend();
    sounds_->clear();
    // The roots may hold the same names; AddWaveFiles lists each name once.
    for (const std::string& root : {pm::dataRoots().install, pm::dataRoots().start, pm::dataRoots().media})
        if (!root.empty()) AddWaveFiles(root + "/wav");
    ShowPeerTitle();
}

CNetDialog::~CNetDialog() {
    // After DestroyWindow the deletion is deferred, and a new window may already be registered by
    // then; its pointer must survive.
    if (g_netDialog == this) g_netDialog = nullptr;
}

void CNetDialog::RefreshTexts() {
    setWindowTitle(localQ("Net"));
    sendFile_->setText(localQ("Send a file..."));
    hear_->setText(localQ("Hear"));
    sendSound_->setText(localQ("Send"));
    soundsLabel_->setText(localQ("Sounds"));
}

void CNetDialog::ShowPeerTitle() {
    CPartie* g = networkGame();
    // Without a connected peer the title keeps its last text.
    if (!g || !g->peerConnected) return;
    title_->setText(QStringLiteral("%1 : %2").arg(localQ("Net"), QString::fromStdString(g->peerName)));
}

void CNetDialog::SetPeerText(const std::string& text) { peer_->setPlainText(QString::fromStdString(text)); }

// MatchFixedString ignores case, so "Ding.wav" is left out when "ding.wav" is already listed.
void CNetDialog::AddWaveFiles(const std::string& folder) {
    QDir dir(QString::fromStdString(folder));
    const QStringList names = dir.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (sounds_->findItems(name, Qt::MatchFixedString).isEmpty()) sounds_->addItem(name);
}

void CNetDialog::EnableSend() {
    progress_->setRange(0, 100);
    progress_->setValue(0);
    sendFile_->setEnabled(true);
    sendSound_->setEnabled(true);
    ShowPeerTitle();
}

void CNetDialog::DisableSend() {
    progress_->setRange(0, 100);
    progress_->setValue(0);
    sendFile_->setEnabled(false);
    sendSound_->setEnabled(false);
}

void CNetDialog::SetProgress(int percent) { progress_->setValue(percent); }

void CNetDialog::ShowTransferFailure() {
    box(this, pm::localText("Data transmission failed."));
    // The program can begin to quit while the box is open; the controls are then left alone.
    if (g_quit) return;
    sendFile_->setEnabled(true);
    SetProgress(0);
}

// Extrapolates the total from the share done: 30 seconds at 25 percent show as "00:00:30 /
// 00:02:00". At 0 percent the total is 0, which avoids the division. The times are unsigned, so
// the difference stays right when the tick counter wraps.
void CNetDialog::ShowTransferTime(int percent) {
    const NetPlayState& s = netState();
    const int elapsed = int((s.lastChunk - s.transferStart) / 1000);
    const int total = percent ? elapsed * 100 / percent : 0;
    auto hms = [](int t) {
        return FormatTwoDigits(t / 3600) + ":" + FormatTwoDigits(t / 60 % 60) + ":" + FormatTwoDigits(t % 60);
    };
    times_->setText(QString::fromStdString(hms(elapsed) + " / " + hms(total)));
}

void CNetDialog::SavePlacement() {
    pm::ui::WindowPlacement p = pm::ui::placementOf(*this);
    if (isMaximized()) p.flags |= pm::ui::kPlacementMaximised;
    if (netDialogHooks().writePlacement) netDialogHooks().writePlacement(p);
}

// This path does not run closeEvent, so it saves the placement itself. The pointer goes first, so
// that instance() no longer hands out a dying window, and deleteLater lets handlers still on the
// stack return before the object goes.
void CNetDialog::DestroyWindow() {
    g_netDialog = nullptr;
    SavePlacement();
    deleteLater();
}

void CNetDialog::closeEvent(QCloseEvent* event) {
    if (pm::ISoundHost* s = pm::host().sound) s->playSoundEffect(14);
    g_netDialog = nullptr;
    SavePlacement();
    // Accepting the event is what lets WA_DeleteOnClose delete the window.
    event->accept();
}

// Typing "ok" sends "o" and then "ok"; clearing the box sends an empty text, which empties the
// peer's box too.
void CNetDialog::OnInputChanged() {
    NetMessage m;
    m.type = NETMSG_CHAT;
    m.text = input_->toPlainText().toStdString();
    SendNetMessage(m, DPID_ALLPLAYERS);
}

void CNetDialog::OnTestSound() {
    QListWidgetItem* item = sounds_->currentItem();
    if (!item) return;
    std::string path;
    // Silent when the file is not found or no player is installed.
    if (ChercheLeFichier("wav\\" + item->text().toStdString(), path) && NetWavePlayer()) NetWavePlayer()(path);
}

// Only the file's name goes out, never the sound data.
void CNetDialog::OnSendSound() {
    QListWidgetItem* item = sounds_->currentItem();
    if (!item || !peerConnected()) return;
    NetMessage m;
    m.type = NETMSG_SOUND;
    m.text = item->text().toStdString();
    if (m.text.size() > size_t(kMaxSoundName)) return; // a cut name would name another file
    SendNetMessage(m, DPID(networkGame()->peerId));
}

// Runs both the user interface and the network, since the flags that done() tests change as
// messages arrive. done() is tested before the clock, so a condition already met succeeds at once.
// The events may delete the window, so no member is touched here. The unsigned difference holds
// across a wrap of the counter: from 4294967290 to 5 is 11 ms.
bool CNetDialog::waitFor(const std::function<bool()>& done, uint32_t timeoutMs) {
    const uint32_t start = pm::tickCount();
    while (!done()) {
        if (pm::tickCount() - start >= timeoutMs) return false;
        if (pm::IEventPump* p = pm::host().pump)
            p->pumpEvents();
        else
            QCoreApplication::processEvents();
        ReceiveNetMessages();
    }
    return true;
}

// Offers the file by name and size, waits for the peer's answer, then sends a first chunk and
// further ones paced by acknowledgements. The function stays on the stack throughout, while other
// handlers run inside its waits.
void CNetDialog::OnSendFile() {
    if (!networkGame()) return;
    pm::IDialogHost* d = pm::host().dialogs;
    const std::string path = d ? d->askOpenFile("(*.*)|*.*||") : std::string();
    if (path.empty()) return;
    const std::string name = OfferedFileName(path);
    std::ifstream file(path, std::ios::binary);
    if (!file || name.empty()) return;
    SetProgress(0);
    file.seekg(0, std::ios::end);
    const int64_t size = file.tellg();
    file.seekg(0);
    // The offer carries the size in 32 bits, and a failed tellg gives -1.
    if (size < 0 || size > INT32_MAX) return;
    QPointer<CNetDialog> self(this);
    NetPlayState& s = netState();
    NetMessage offer;
    offer.type = NETMSG_FILE_OFFER;
    offer.text = name;
    offer.number = int32_t(size);
    SendNetMessage(offer, DPID(networkGame()->peerId));
    // Cleared before the wait polls the network, or flags left by an earlier transfer would pass
    // for this peer's answer.
    s.answered = 0;
    s.acknowledged = 0;
    sendFile_->setEnabled(false);
    // Ends a wait early when there is nothing left to wait for. A true result of waitFor can thus
    // mean this instead of an answer, hence the checks after each wait.
    const auto gone = [&] { return g_quit || !networkGame() || !self; };
    const bool answered = waitFor([&] { return s.answered || gone(); }, kAnswerWaitMs);
    if (!self || !networkGame()) return;
    auto failTransfer = [&] {
        ShowTransferFailure();
        NetMessage abort;
        abort.type = NETMSG_FILE_ABORT;
        // Tested again because the game can end while the failure box is open.
        if (networkGame()) SendNetMessage(abort, DPID(networkGame()->peerId));
    };
    if (!answered) return failTransfer();
    s.transferStart = s.lastChunk = pm::tickCount();
    // answered says that a reply came, acknowledged that the file was accepted.
    if (!g_quit && s.acknowledged) {
        std::string chunk(size_t(kFileChunk), '\0');
        file.read(chunk.data(), kFileChunk);
        chunk.resize(size_t(file.gcount()));
        NetMessage first;
        first.type = NETMSG_FILE_FIRST;
        first.text = name;
        first.data = chunk;
        SendNetMessage(first, DPID(networkGame()->peerId));
        int64_t sent = int64_t(chunk.size());
        // A chunk shorter than kFileChunk is the last one. A file of exactly two chunks is
        // therefore followed by an empty third, and an empty file consists of an empty first chunk
        // alone.
        while (chunk.size() == size_t(kFileChunk) && !g_quit && networkGame()) {
            // The share sent before this chunk: with chunks of 400 bytes, a file of 1000 reports
            // 40 and then 80. sent has 64 bits, so the product does not overflow.
            const int percent = size ? int(sent * 100 / size) : 100;
            SetProgress(percent);
            if (!waitFor([&] { return s.acknowledged || gone(); }, kChunkWaitMs)) return failTransfer();
            if (!self || !networkGame()) return;
            // Cleared before the chunk goes out, so that the next round waits for an
            // acknowledgement that arrives after this point.
            s.acknowledged = 0;
            chunk.assign(size_t(kFileChunk), '\0');
            file.read(chunk.data(), kFileChunk);
            chunk.resize(size_t(file.gcount()));
            NetMessage next;
            next.type = NETMSG_FILE_NEXT;
            next.piece = static_cast<uint8_t>(percent);
            next.data = chunk;
            s.lastChunk = pm::tickCount();
            ShowTransferTime(percent);
            SendNetMessage(next, DPID(networkGame()->peerId));
            sent += int64_t(chunk.size());
        }
        // Reached without waiting for the last chunk's acknowledgement.
        if (!g_quit && networkGame()) {
            sendFile_->setEnabled(true);
            SetProgress(0);
        }
    } else if (networkGame()) {
        box(this, FormatRow("%s doesn't want to receive the file %s", networkGame()->peerName, name));
        sendFile_->setEnabled(true);
    }
}

void ShowPeerChat(const std::string& text) {
    // Without the hook the window is created with no owner.
    QWidget* owner = netDialogHooks().owner ? netDialogHooks().owner() : nullptr;
    CNetDialog* w = CNetDialog::Create(owner);
    w->SetPeerText(text);
    w->ShowPeerTitle();
}

void ShowReceiveProgress(int percent) {
    CNetDialog* w = CNetDialog::instance();
    if (!w) return;
    w->SetProgress(percent);
    // 0 means that no transfer is running and frees the button. Otherwise sending stays blocked,
    // since both directions share the times and flags in NetPlayState.
    if (percent != 0) {
        w->ShowTransferTime(percent);
        w->sendFileButton()->setEnabled(false);
    } else {
        w->sendFileButton()->setEnabled(true);
    }
}

void ShowPeerTransferAbort() {
    if (CNetDialog* w = CNetDialog::instance()) w->ShowTransferFailure();
}

void EnableNetDialogSend() {
    if (CNetDialog* w = CNetDialog::instance()) w->EnableSend();
}

void DisableNetDialogSend() {
    if (CNetDialog* w = CNetDialog::instance()) w->DisableSend();
}
