/*
 * Runs a two-player session over one TCP connection, with UDP datagrams for finding hosts. A host
 * listens and answers searches; a joiner searches first and then joins one of the results by its
 * instance guid. Bytes from the peer pass through the FrameDecoder and parseLink to handleFrame,
 * which updates the remote player and fills queue_, and receive empties it. search and join wait
 * with the Qt event loop running, so slots can change peer_ and joined_ in the middle of them.
 */
#include "platform/play/playsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstring>

namespace pm::play {

PlayOptions& playOptions() {
    static PlayOptions options;
    return options;
}

// Runs the event loop in slices of at most 5 ms and tests done between them, so sockets and timers
// go on working. done is tested before the deadline, so a condition already met succeeds even with
// a time-out of 0.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(std::min<qint64>(deadline.remainingTime(), 5), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

namespace {
// Fixed ids suffice for two players: each side knows from its own role which id the peer must use.
constexpr DPID kHostPlayer = 1;
constexpr DPID kJoinerPlayer = 2;
} // namespace

PlaySession::PlaySession(const Guid& application) : application_(application) {
    keepAlive_ = new QTimer(this);
    connect(keepAlive_, &QTimer::timeout, this, &PlaySession::onKeepAlive);
}

PlaySession::~PlaySession() { close(); }

uint16_t PlaySession::tcpPort() const { return server_ ? server_->serverPort() : 0; }

int32_t PlaySession::host(const std::string& sessionName) {
    if (open_) return E_FAIL;
    server_ = new QTcpServer(this);
    // Port 0 lets the system pick a free port; searchers learn it from the announcement.
    if (!server_->listen(playOptions().listenAddress, 0)) {
        delete server_;
        server_ = nullptr;
        return E_FAIL;
    }
    connect(server_, &QTcpServer::newConnection, this, &PlaySession::onNewConnection);
    // Several hosts on one machine share the search port; each answers.
    searchSocket_ = new QUdpSocket(this);
    if (!searchSocket_->bind(QHostAddress(QHostAddress::AnyIPv4), playOptions().searchPort,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        delete searchSocket_;
        searchSocket_ = nullptr; // still joinable by address, only not found
    } else {
        connect(searchSocket_, &QUdpSocket::readyRead, this, &PlaySession::onSearchDatagram);
    }
    // handleFrame refuses a join that names another instance, so a joiner holding an old search
    // result cannot slip into a new session.
    instance_ = Guid::random();
    sessionName_ = sessionName.substr(0, kMaxSessionName);
    open_ = isHost_ = true;
    queueSystem(DPSYS_HOST, 0);
    return S_OK;
}

int32_t PlaySession::search(uint32_t timeoutMs, std::vector<SessionInfo>& found) {
    found.clear();
    QUdpSocket socket;
    // Any free port will do, as hosts answer to the address and port a request came from.
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) return E_FAIL;
    const std::string request = encodeSearch(application_);
    for (const QHostAddress& target : playOptions().searchTargets)
        socket.writeDatagram(request.data(), qint64(request.size()), target, playOptions().searchPort);
    auto collect = [&] {
        while (socket.hasPendingDatagrams()) {
            QNetworkDatagram d = socket.receiveDatagram(2048);
            Result<SessionInfo> info = parseAnnounce(d.data().toStdString());
            if (!info || info->application != application_) continue;
            bool known = false;
            // A host reached through several search targets answers more than once; only its first
            // answer is kept.
            for (const SessionInfo& s : found) known = known || s.instance == info->instance;
            if (known) continue;
            info->hostAddress = d.senderAddress().toString().toStdString();
            found.push_back(*info);
        }
        // Never satisfied, so unless the session is abandoned the wait lasts the full time and
        // gathers further hosts instead of stopping at the first.
        return false;
    };
    wait(collect, timeoutMs ? int(timeoutMs) : playOptions().defaultSearchMs);
    collect();
    lastSearch_ = found;
    return S_OK;
}

int32_t PlaySession::players(const Guid& instance, std::vector<std::pair<DPID, std::string>>& out) const {
    out.clear();
    if (open_ && instance == instance_) {
        if (localId_) out.emplace_back(localId_, localName_);
        if (remoteId_) out.emplace_back(remoteId_, remoteName_);
        return S_OK;
    }
    for (const SessionInfo& s : lastSearch_)
        if (s.instance == instance) {
            // Announcements carry names without ids, so the ids are simply counted up from 1 in
            // list order.
            DPID id = kHostPlayer;
            for (const std::string& p : s.players) out.emplace_back(id++, p);
            return S_OK;
        }
    return DPERR_NOSESSIONS;
}

int32_t PlaySession::join(const Guid& instance) {
    if (open_) return E_FAIL;
    const SessionInfo* info = nullptr;
    // Only a session from the latest search can be joined, as its address and port are taken from
    // there.
    for (const SessionInfo& s : lastSearch_)
        if (s.instance == instance) info = &s;
    if (!info) return DPERR_NOSESSIONS;
    auto* socket = new QTcpSocket(this);
    peer_ = socket;
    decoder_ = FrameDecoder();
    joined_ = refused_ = byeReceived_ = false;
    connect(socket, &QTcpSocket::readyRead, this, &PlaySession::onPeerBytes);
    connect(socket, &QTcpSocket::disconnected, this, &PlaySession::onPeerGone);
    socket->connectToHost(QString::fromStdString(info->hostAddress), info->tcpPort);
    instance_ = instance;
    LinkFrame hello{LINK_JOIN, application_, instance_, 0, 0, {}};
    // A refused connection falls back to the unconnected state at once.
    wait([&] {
        return !peer_ || peer_->state() == QAbstractSocket::ConnectedState ||
               peer_->state() == QAbstractSocket::UnconnectedState;
    }, playOptions().joinTimeoutMs);
    if (peer_ && peer_->state() == QAbstractSocket::ConnectedState) {
        writeLink(hello);
        // handleFrame sets one of the flags when the host answers; a lost connection clears peer_
        // and ends the wait early.
        wait([&] { return joined_ || refused_ || !peer_; }, playOptions().joinTimeoutMs);
    }
    if (!joined_ || abandoned_) {
        dropPeer(false);
        clearQueue();
        instance_ = Guid{};
        return refused_ ? DPERR_ACCESSDENIED : DPERR_NOCONNECTION;
    }
    sessionName_ = info->name;
    open_ = true;
    isHost_ = false;
    lastHeard_.start();
    // The host starts its timer on accepting a connection; the joiner starts only now, as the
    // time-outs above covered the handshake.
    keepAlive_->start(playOptions().keepAliveMs);
    return S_OK;
}

int32_t PlaySession::createPlayer(const std::string& name, DPID* id) {
    if (!open_ || localId_) return DPERR_CANTCREATEPLAYER;
    localId_ = isHost_ ? kHostPlayer : kJoinerPlayer;
    localName_ = name.substr(0, kMaxPlayerName);
    // A player created before the peer has joined is announced by handleFrame once the join is
    // accepted.
    if (peer_ && joined_) writeLink({LINK_PLAYER_ADD, {}, {}, localId_, 0, localName_});
    *id = localId_;
    return S_OK;
}

int32_t PlaySession::destroyPlayer(DPID id) {
    if (!open_ || id == 0 || id != localId_) return DPERR_INVALIDPLAYER;
    if (peer_ && joined_) writeLink({LINK_PLAYER_DEL, {}, {}, localId_, 0, {}});
    localId_ = 0;
    localName_.clear();
    return S_OK;
}

int32_t PlaySession::send(DPID from, DPID to, const std::string& data) {
    if (!open_ || from == 0 || from != localId_) return DPERR_INVALIDPLAYER;
    // The 9 is the LINK_DATA header, one kind byte and two ids of four bytes, so the longest
    // message is 32768 - 9 = 32759 bytes. The peer's decoder would fail on a longer one.
    if (data.size() + 9 > kMaxFramePayload) return E_FAIL;
    if (to != DPID_ALLPLAYERS && to != remoteId_) return DPERR_INVALIDPLAYER;
    if (!remoteId_ || !peer_) return S_OK; // nobody else in the session
    writeLink({LINK_DATA, {}, {}, from, to, data});
    return S_OK;
}

int32_t PlaySession::receive(DPID* from, DPID* to, void* buffer, uint32_t* size) {
    // A call made from inside a wait's event loop sees no messages; they stay queued until the
    // wait is over.
    if (queue_.empty() || waiting_) return DPERR_NOMESSAGES;
    const QueuedMessage& m = queue_.front();
    // A null buffer serves to ask for the size of the next message, which stays at the front.
    if (!buffer || *size < m.data.size()) {
        *size = uint32_t(m.data.size());
        return DPERR_BUFFERTOOSMALL;
    }
    if (!m.data.empty()) std::memcpy(buffer, m.data.data(), m.data.size());
    *size = uint32_t(m.data.size());
    *from = m.from;
    *to = m.to;
    // m refers into the queue, so its size must be read before pop_front destroys it.
    queuedBytes_ -= m.data.size();
    queue_.pop_front();
    return S_OK;
}

void PlaySession::close() {
    keepAlive_->stop();
    if (peer_ && joined_) {
        // Writing may see the peer gone, which drops the connection at once.
        writeLink({LINK_BYE, {}, {}, 0, 0, {}});
        if (peer_) peer_->flush();
        // The bye has to leave before the abort below, which discards unsent data; the wait for it
        // is limited to 200 ms.
        if (peer_) peer_->waitForBytesWritten(200);
    }
    if (peer_) {
        // Signals are cut first, or abort would call onPeerGone in the middle of closing.
        peer_->disconnect(this);
        peer_->abort();
        peer_->deleteLater();
        peer_ = nullptr;
    }
    delete server_;
    server_ = nullptr;
    delete searchSocket_;
    searchSocket_ = nullptr;
    open_ = isHost_ = joined_ = false;
    localId_ = remoteId_ = 0;
    clearQueue();
}

void PlaySession::clearQueue() {
    queue_.clear();
    queuedBytes_ = 0;
}

bool PlaySession::wait(const std::function<bool()>& done, int timeoutMs) {
    // A counter rather than a flag, since the event loop may let the program start another wait
    // inside this one. An abandoned session ends the wait at the next test, and the result is then
    // false even if done was met.
    ++waiting_;
    const bool met = waitUntil([&] { return abandoned_ || done(); }, timeoutMs);
    --waiting_;
    return met && !abandoned_;
}

void PlaySession::onNewConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // The refusal written below is 5 bytes: 4 for the payload length, which is 1, and one for
        // the kind. Its zero bytes are kept because the count is given.
        if (peer_) {
            // The session holds two players: a second peer is turned away.
            socket->write(encodeFrame(encodeLink({LINK_JOIN_REFUSED, {}, {}, 0, 0, {}})).c_str(), 5);
            socket->flush();
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        socket->setParent(this);
        peer_ = socket;
        decoder_ = FrameDecoder();
        joined_ = byeReceived_ = false;
        connect(socket, &QTcpSocket::readyRead, this, &PlaySession::onPeerBytes);
        connect(socket, &QTcpSocket::disconnected, this, &PlaySession::onPeerGone);
        // A connection that never introduces itself is dropped by the keep-alive.
        lastHeard_.start();
        keepAlive_->start(playOptions().keepAliveMs);
        // One that keeps talking without joining is dropped all the same, so
        // that it cannot hold the place a real joiner needs.
        QTimer::singleShot(playOptions().admitMs, socket, [this, socket] {
            // A peer counts as admitted only with a player as well as a join. The socket is the
            // timer's context object, so the call is dropped once the socket is deleted.
            if (peer_ == socket && !(joined_ && remoteId_)) dropPeer(false);
        });
    }
}

void PlaySession::onPeerBytes() {
    QTcpSocket* socket = peer_;
    if (!socket) return;
    QByteArray bytes = socket->readAll();
    decoder_.feed(bytes.constData(), size_t(bytes.size()));
    lastHeard_.start();
    for (;;) {
        Result<std::optional<std::string>> payload = decoder_.next();
        if (!payload) return dropPeer(true);
        if (!payload->has_value()) return;
        Result<LinkFrame> frame = parseLink(**payload);
        if (!frame) return dropPeer(true);
        handleFrame(*frame);
        // handleFrame may have dropped this connection; frames still in decoder_ must then not be
        // handled.
        if (peer_ != socket) return;
    }
}

void PlaySession::handleFrame(const LinkFrame& f) {
    // Before the join is settled only the join frames count.
    if (!joined_) {
        if (isHost_ && f.kind == LINK_JOIN && f.application == application_ && f.instance == instance_) {
            joined_ = true;
            writeLink({LINK_JOIN_OK, {}, {}, 0, 0, {}});
            // Sent after LINK_JOIN_OK, because the joiner takes player frames only once its own
            // joined_ is set.
            if (localId_) writeLink({LINK_PLAYER_ADD, {}, {}, localId_, 0, localName_});
        } else if (!isHost_ && f.kind == LINK_JOIN_OK) {
            joined_ = true;
        } else if (!isHost_ && f.kind == LINK_JOIN_REFUSED) {
            refused_ = true;
        } else {
            if (isHost_ && f.kind == LINK_JOIN)
                writeLink({LINK_JOIN_REFUSED, {}, {}, 0, 0, {}});
            dropPeer(false);
        }
        return;
    }
    const DPID expected = isHost_ ? kJoinerPlayer : kHostPlayer;
    switch (f.kind) {
    case LINK_PLAYER_ADD:
        // One player per peer, with the id its role prescribes; a second add without a delete
        // between them ends the connection.
        if (f.id != expected || remoteId_) return dropPeer(true);
        remoteId_ = f.id;
        remoteName_ = f.text;
        queueSystem(DPSYS_CREATEPLAYERORGROUP, remoteId_, remoteName_);
        break;
    case LINK_PLAYER_DEL:
        if (f.id != remoteId_) return dropPeer(true);
        queueSystem(DPSYS_DESTROYPLAYERORGROUP, remoteId_, remoteName_);
        remoteId_ = 0;
        remoteName_.clear();
        break;
    case LINK_DATA:
        // A peer speaks only for its own player, and only to us or to all.
        if (f.id != remoteId_ || (f.to != localId_ && f.to != DPID_ALLPLAYERS)) return dropPeer(true);
        // The limits are tested only for the peer's data. queueSystem does not check them, so the
        // program still hears of a leaving player when the queue is full.
        if (queue_.size() >= kMaxQueuedMessages || queuedBytes_ + f.text.size() > kMaxQueuedBytes) {
            // A flood while the program is not receiving: what the peer sent
            // is thrown away with the peer.
            std::erase_if(queue_, [](const QueuedMessage& m) { return m.from != DPID_SYSMSG; });
            queuedBytes_ = 0;
            for (const QueuedMessage& m : queue_) queuedBytes_ += m.data.size();
            return dropPeer(true);
        }
        queuedBytes_ += f.text.size();
        queue_.push_back({f.id, f.to, f.text});
        break;
    case LINK_PING: break;
    case LINK_BYE: byeReceived_ = true; break;
    default: return dropPeer(true);
    }
}

// After a bye the end was announced, so a joiner gets no DPSYS_SESSIONLOST.
void PlaySession::onPeerGone() { dropPeer(!byeReceived_); }

// Ends the connection to the peer. The host's session lives on and sees the
// peer's player leave; a joiner has lost its session unless the host said bye.
void PlaySession::dropPeer(bool lost) {
    if (!peer_) return;
    QTcpSocket* socket = peer_;
    // Cleared before the abort, so that a nested dropPeer returns at once. deleteLater is needed
    // because this can run inside one of the socket's own signals.
    peer_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    keepAlive_->stop();
    bool wasJoined = joined_;
    joined_ = false;
    if (!open_) return;
    // Must precede the clearing below, as the message carries the id and name of the player who
    // left.
    if (remoteId_) queueSystem(DPSYS_DESTROYPLAYERORGROUP, remoteId_, remoteName_);
    remoteId_ = 0;
    remoteName_.clear();
    if (!isHost_ && wasJoined && lost) queueSystem(DPSYS_SESSIONLOST, 0);
}

void PlaySession::onSearchDatagram() {
    while (searchSocket_ && searchSocket_->hasPendingDatagrams()) {
        QNetworkDatagram d = searchSocket_->receiveDatagram(256);
        Result<Guid> app = parseSearch(d.data().toStdString());
        if (!app || *app != application_) continue;
        SessionInfo info;
        info.application = application_;
        info.instance = instance_;
        info.name = sessionName_;
        info.tcpPort = tcpPort();
        if (localId_) info.players.push_back(localName_);
        if (remoteId_) info.players.push_back(remoteName_);
        std::string reply = encodeAnnounce(info);
        searchSocket_->writeDatagram(reply.data(), qint64(reply.size()), d.senderAddress(), quint16(d.senderPort()));
    }
}

void PlaySession::onKeepAlive() {
    if (!peer_) return keepAlive_->stop();
    // Silence also ends a connection that never joined. Pings go only to a joined peer, and the
    // peer's own pings keep lastHeard_ fresh while nobody sends data.
    if (lastHeard_.elapsed() > playOptions().silenceMs) return dropPeer(true);
    if (joined_) writeLink({LINK_PING, {}, {}, 0, 0, {}});
}

void PlaySession::writeLink(const LinkFrame& f) {
    if (!peer_) return;
    std::string frame = encodeFrame(encodeLink(f));
    peer_->write(frame.data(), qint64(frame.size()));
}

void PlaySession::queueSystem(uint32_t type, DPID id, const std::string& name) {
    // Only a player already in the session hears of a new one.
    if (type == DPSYS_CREATEPLAYERORGROUP && !localId_) return;
    // The message is the type and the id, four bytes each with the low byte first, then the name
    // and a zero byte. DPSYS_HOST with id 0 and an empty name gives 01 01 00 00 and five zero
    // bytes, 9 in all.
    std::string m;
    for (uint32_t v : {type, id})
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>(v >> (8 * i)));
    m += name;
    m.push_back('\0');
    queuedBytes_ += m.size();
    queue_.push_back({DPID_SYSMSG, localId_, m});
}

} // namespace pm::play
