/*
 * Holds the one NetPlayState shared by network play, sends typed messages and polls for incoming
 * ones. The send helpers fill a NetMessage and go through SendNetMessage, which encodes it and
 * hands the bytes to NetSend with guaranteed delivery. ReceiveNetMessages empties the queue,
 * passing each message to the system or the application handler.
 */
#include "netplay/netgame.h"

#include "platform/play/netlayer.h"

NetPlayState& netState() {
    static NetPlayState state;
    return state;
}

void ResetNetPlayState() { netState() = NetPlayState{}; }

// Keeps two things across the reset: the receive buffer at its grown size, and the wizard flag,
// without which polling would start again while the wizard is still running.
void ResetSessionState() {
    NetPlayState& s = netState();
    std::string buffer = std::move(s.receiveBuffer);
    const int32_t wizard = s.wizardRunning;
    s = NetPlayState{};
    s.receiveBuffer = std::move(buffer);
    s.wizardRunning = wizard;
}

int32_t SendNetMessage(const NetMessage& message, DPID to) {
    // A lost session and an unassigned type both return S_OK, so the result does not prove that
    // anything was sent.
    if (netState().sessionLost) return S_OK;
    std::string bytes = EncodeNetMessage(message);
    if (bytes.empty()) return S_OK;
    return NetSend(g_localPlayerId, to, DPSEND_GUARANTEED, bytes.data(), uint32_t(bytes.size()));
}

int32_t SendNetMove(DPID to, int game, int moveIndex, int turn) {
    NetMessage m;
    m.type = NETMSG_MOVE;
    m.player = to;
    m.game = game;
    m.number = moveIndex;
    m.turn = turn;
    return SendNetMessage(m, to);
}

int32_t SendNetPromotion(DPID to, int game, char piece) {
    NetMessage m;
    m.type = NETMSG_PROMOTION;
    m.player = to;
    m.game = game;
    m.piece = static_cast<uint8_t>(piece);
    return SendNetMessage(m, to);
}

int32_t SendNetByte(DPID to, char type) {
    NetMessage m;
    m.type = static_cast<uint8_t>(type);
    return SendNetMessage(m, to);
}

int32_t ReceiveNetMessages() {
    // A box opened by a handler runs its own event loop; the idle poll must
    // not handle the next message inside it.
    static bool receiving = false;
    if (receiving || netState().wizardRunning) return S_OK;
    struct Mark {
        bool& flag;
        explicit Mark(bool& f) : flag(f) { flag = true; }
        ~Mark() { flag = false; }
    } mark(receiving);
    std::string& buffer = netState().receiveBuffer;
    for (;;) {
        DPID from = 0, to = 0;
        uint32_t size = uint32_t(buffer.size());
        int32_t r = NetReceive(&from, &to, DPRECEIVE_ALL, buffer.empty() ? nullptr : buffer.data(), &size);
        // NetReceive has put the needed size in size. The first call, with an empty buffer,
        // usually ends here; the buffer grows and the loop asks for the same message again.
        if (r == DPERR_BUFFERTOOSMALL) {
            if (size > buffer.size()) {
                try {
                    buffer.resize(size);
                } catch (const std::bad_alloc&) {
                    return E_OUTOFMEMORY;
                }
            }
            continue;
        }
        if (r != S_OK) return r;
        if (size == 0) return r;
        // The handler gets a copy because OnPeerLost clears receiveBuffer while a message is being
        // handled.
        std::string message = buffer.substr(0, size);
        // The count covers the messages that were waiting when it was set.
        const bool waited = netState().quietOffers > 0;
        if (from == DPID_SYSMSG)
            OnNetSystemMessage(message, from, to);
        else
            OnNetAppMessage(message, from, to);
        // Both tests are needed: a count set by this very message must not include it, and the
        // handler may have reset the count to zero.
        if (waited && netState().quietOffers > 0) --netState().quietOffers;
    }
}
