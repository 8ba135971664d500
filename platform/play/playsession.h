#pragma once
// One two-player session over TCP, found by a UDP search: the host listens
// and answers searches, the joiner connects; each end creates one player and
// both see the other's player come and go as system messages. Every wait has
// a time-out, a silent peer is dropped after the keep-alive silence, one that
// has not joined within the admission time is dropped whatever it sends, and
// a peer that sends a malformed frame is disconnected.
#include "platform/play/framecodec.h"
#include "platform/play/linkframe.h"
#include "platform/play/netresult.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace pm::play {

struct PlayOptions {
    uint16_t searchPort = 47611;
    // Where a search is sent; the loopback address lets copies on one machine
    // find each other without a broadcast route.
    QList<QHostAddress> searchTargets = {QHostAddress(QHostAddress::Broadcast),
                                         QHostAddress(QHostAddress::LocalHost)};
    QHostAddress listenAddress = QHostAddress(QHostAddress::AnyIPv4);
    int keepAliveMs = 1000;
    int silenceMs = 6000;
    int joinTimeoutMs = 3000;
    // How long a host waits for a new connection to join and announce its
    // player; until then the connection holds the session's only free place.
    int admitMs = 4000;
    int defaultSearchMs = 1000;
};

// Process-wide options; tests move the search port and shorten the waits.
PlayOptions& playOptions();

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

// What one session end keeps of a peer's messages that the program has not
// received yet; a peer that sends more is dropped.
inline constexpr size_t kMaxQueuedMessages = 4096;
inline constexpr size_t kMaxQueuedBytes = 4u << 20;

struct QueuedMessage {
    DPID from = 0, to = 0;
    std::string data;
};

class PlaySession : public QObject {
public:
    explicit PlaySession(const Guid& application);
    ~PlaySession() override;

    int32_t host(const std::string& sessionName);
    int32_t join(const Guid& instance);
    // Sessions of our application that answer within the time (0: default).
    int32_t search(uint32_t timeoutMs, std::vector<SessionInfo>& found);
    int32_t players(const Guid& instance, std::vector<std::pair<DPID, std::string>>& out) const;
    int32_t createPlayer(const std::string& name, DPID* id);
    int32_t destroyPlayer(DPID id);
    int32_t send(DPID from, DPID to, const std::string& data);
    int32_t receive(DPID* from, DPID* to, void* buffer, uint32_t* size);
    void close();

    bool isOpen() const { return open_; }
    bool isHost() const { return isHost_; }
    DPID localPlayer() const { return localId_; }
    DPID remotePlayer() const { return remoteId_; }
    uint16_t tcpPort() const;
    size_t queuedCount() const { return queue_.size(); }
    size_t queuedBytes() const { return queuedBytes_; }
    // True while a search or a join waits for the network; nothing is
    // received then, so no message handler runs inside the call.
    bool inWait() const { return waiting_ > 0; }
    // Ends a wait in progress at once; the call that waits then fails.
    void abandon() { abandoned_ = true; }

private:
    void onNewConnection();
    void onPeerBytes();
    void onPeerGone();
    void onSearchDatagram();
    void onKeepAlive();
    void handleFrame(const LinkFrame& f);
    void dropPeer(bool lost);
    void writeLink(const LinkFrame& f);
    void queueSystem(uint32_t type, DPID id, const std::string& name = {});
    void clearQueue();
    bool wait(const std::function<bool()>& done, int timeoutMs);

    Guid application_, instance_;
    std::string sessionName_;
    bool open_ = false, isHost_ = false;
    bool joined_ = false, refused_ = false, byeReceived_ = false;
    DPID localId_ = 0, remoteId_ = 0;
    std::string localName_, remoteName_;
    QTcpServer* server_ = nullptr;
    QUdpSocket* searchSocket_ = nullptr;
    QPointer<QTcpSocket> peer_;
    FrameDecoder decoder_;
    QTimer* keepAlive_ = nullptr;
    QElapsedTimer lastHeard_;
    std::vector<SessionInfo> lastSearch_;
    std::deque<QueuedMessage> queue_;
    size_t queuedBytes_ = 0;
    int waiting_ = 0;
    bool abandoned_ = false;
};

} // namespace pm::play
