/*
 * Acts on what arrives from the peer, with netState() and g_networkGame as the shared state.
 * System messages drive the connection: a created player brings out a hello, the hello a reply,
 * and the reply the game itself. Application messages are decoded first and dropped if malformed,
 * then dispatched by type to the game, the chat, the sound player or the file transfer. A transfer
 * runs from offer through acceptance to chunks that are each acknowledged, and ends with the first
 * chunk that is not full.
 */
#include "netplay/netgame.h"

#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netwindow.h"
#include "platform/core/tickclock.h"
#include "platform/fs/datafilesearch.h"
#include "platform/play/netlayer.h"
#include "platform/play/playsession.h"

namespace {

// Bytes beyond the end count as zero, so a short or empty buffer still gives a value.
uint32_t readU32(const std::string& b) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && i < int(b.size()); ++i) v |= uint32_t(static_cast<uint8_t>(b[i])) << (8 * i);
    return v;
}

CPartie* networkGame() { return IsGame(g_networkGame) ? g_games[g_networkGame] : nullptr; }

// Without a dialog host the answer is ANSWER_OK; the file offer accepts nothing but ANSWER_YES.
int box(const std::string& text, unsigned flags) {
    pm::IDialogHost* d = pm::host().dialogs;
    return d ? d->messageBox(text, pm::localText("Pellomar II"), flags) : pm::ANSWER_OK;
}

// A sound name names one file of a wave folder, never a path.
bool plainFileName(const std::string& name) { return !name.empty() && SanitizeReceivedName(name) == name; }

void fileComplete() {
    NetPlayState& s = netState();
    s.receiving = 0;
    FinishMboxFile();
    ShowReceiveProgress(0);
    // The path was emptied when the offer was answered, so the box appears only if one has been
    // set since.
    if (!s.receivedPath.empty()) box(FormatRow("The file %s has been created.", s.receivedPath), pm::MB_OK_ONLY);
}

// The peer's name as it is shown: control characters become blanks.
std::string shownName(std::string name) {
    // Without the unsigned cast, letters from 0x80 up would be negative where char is signed and
    // would turn into blanks too.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return name;
}

// Handles both halves of the introduction. The side that gets the hello replies with its own game
// number and name; the side that gets the reply sends its game. In both, m.game is the peer's
// number for the game, which later game commands are addressed to.
void handshake(const NetMessage& m, DPID from, bool reply) {
    CPartie* game = networkGame();
    // One introduction per connection: a repeated one opens no second box.
    if (!game || !game->ownPlayerCreated || game->peerConnected) return;
    const std::string name = shownName(m.text);
    if (!reply) {
        NetMessage answer;
        answer.type = NETMSG_HELLO_REPLY;
        answer.game = g_networkGame;
        answer.text = game->ownName;
        SetPeerPlayer(name, m.game, from);
        UpdateLocalTurn();
        ShowPeerConnectionBox("%s Connected");
        SendNetMessage(answer, from);
        EnableNetDialogSend();
        return;
    }
    // This comes first because sendGameText takes the receiver from peerId, and because it sets
    // peerConnected, which turns away a repeated introduction.
    SetPeerPlayer(name, m.game, from);
    SendNetworkGame();
    UpdateLocalTurn();
    // Passing the current userMayMove back in copies it to networkTurn; the 0 keeps the players on
    // their sides.
    if (CPartie* g = networkGame()) SetNetworkTurn(g->userMayMove, 0);
    ShowPeerConnectionBox("%s Connected");
    EnableNetDialogSend();
}

} // namespace

void OnNetSystemMessage(const std::string& buffer, DPID, DPID) {
    switch (readU32(buffer)) {
    case DPSYS_CREATEPLAYERORGROUP:
        if (CPartie* game = networkGame()) {
            NetMessage hello;
            hello.type = NETMSG_HELLO;
            hello.game = g_networkGame;
            hello.text = game->ownName;
            // The new player's id is not read from the buffer, so the hello goes to everyone.
            // Peers already connected ignore it in handshake.
            SendNetMessage(hello, DPID_ALLPLAYERS);
        }
        break;
    case DPSYS_DESTROYPLAYERORGROUP:
        // The box must come before OnPeerLost, which sets g_networkGame to -1; after that there
        // would be no peer name to show.
        ShowPeerConnectionBox("%s disconnected.");
        OnPeerLost();
        break;
    case DPSYS_SESSIONLOST:
        if (pm::IDialogHost* d = pm::host().dialogs)
            d->messageBox(pm::localText("You have been disconnected from the session"), "", pm::MB_OK_ONLY);
        // From now on SendNetMessage drops whatever it is given.
        netState().sessionLost = 1;
        break;
    case DPSYS_HOST: netState().isHost = 1; break;
    default: break;
    }
}

void OnNetAppMessage(const std::string& buffer, DPID from, DPID) {
    pm::Result<NetMessage> decoded = DecodeNetMessage(buffer);
    if (!decoded) return;
    const NetMessage& m = *decoded;
    NetPlayState& s = netState();
    switch (m.type) {
    case NETMSG_CHAT: ShowPeerChat(m.text); break;
    case NETMSG_HELLO: handshake(m, from, false); break;
    case NETMSG_HELLO_REPLY: handshake(m, from, true); break;
    case NETMSG_MOVE:
        // The turn passes only with a move that was played.
        if (ApplyPeerMove(m.game, m.number)) SetNetworkTurn(m.turn, 0);
        break;
    case NETMSG_PROMOTION: OnPeerPromotion(m.game, m.piece); break;
    case NETMSG_SOUND: {
        if (!plainFileName(m.text)) break;
        std::string path;
        if (ChercheLeFichier("wav\\" + m.text, path) && NetWavePlayer()) NetWavePlayer()(path);
        break;
    }
    case NETMSG_NEW_GAME:
        // OnPeerNewGame checks the number itself, but SetNetworkTurn takes none and would change
        // the network game even for a message naming another one.
        if (!networkGame() || m.game != g_networkGame) break;
        OnPeerNewGame(m.game);
        // The peer's turn flag also settles the sides: if it says 1 while the side to move belongs
        // to the network player, the two players are swapped.
        SetNetworkTurn(m.turn, 1);
        break;
    case NETMSG_GAME_TEXT:
        if (!networkGame() || m.game != g_networkGame) break;
        LoadPeerGame(m.game, m.text);
        SetNetworkTurn(m.turn, 1);
        break;
    case NETMSG_FILE_FIRST:
        // A first chunk needs an accepted offer, no file already open and no more bytes than were
        // offered; otherwise the transfer ends here.
        if (!s.receiving || s.incoming.isOpen() || int64_t(m.data.size()) > s.expectedBytes) {
            s.receiving = 0;
            s.incoming.discard();
            break;
        }
        CreateMboxFile(s.offeredName, m.data);
        s.receivedBytes = int64_t(m.data.size());
        s.transferStart = s.lastChunk = pm::tickCount();
        // Acknowledged before fileComplete, which may hold things up with a box.
        SendNetByte(from, NETMSG_FILE_ACK);
        if (m.data.size() < size_t(kFileChunk)) fileComplete();
        break;
    case NETMSG_FILE_NEXT:
        if (!s.receiving || !s.incoming.isOpen()) break;
        // The total is checked before the chunk is written. With 30000 bytes offered and 20000
        // received, a chunk of 15000 makes 35000 and ends the transfer.
        s.receivedBytes += int64_t(m.data.size());
        if (s.receivedBytes > s.expectedBytes) {
            // More than the offer announced: the file will never be whole.
            s.receiving = 0;
            s.incoming.discard();
            ShowReceiveProgress(0);
            break;
        }
        AppendMboxFile(m.data);
        s.lastChunk = pm::tickCount();
        SendNetByte(from, NETMSG_FILE_ACK);
        // A full chunk means more will follow. A file of 45000 bytes comes as 20000, 20000 and
        // 5000, and the last one completes it.
        if (m.data.size() == size_t(kFileChunk))
            ShowReceiveProgress(m.piece);
        else
            fileComplete();
        break;
    case NETMSG_FILE_ACK: s.acknowledged = 1; break;
    case NETMSG_FILE_OFFER: {
        std::string name = SanitizeReceivedName(m.text);
        // Offers that piled up while the user answered the last one, and
        // names that give no file, are refused without a box; a transfer
        // already agreed on goes on.
        if (s.quietOffers > 0 || name.empty()) {
            SendNetByte(from, NETMSG_FILE_REFUSE);
            break;
        }
        const int answer = box(FormatRowNumber("Do you want to receive the file %s ( %d bytes) ?", m.text, m.number),
                               pm::MB_YES_NO | pm::MB_ICON_QUESTION);
        // Counts what queued up while the box was open. With three messages waiting, offers among
        // the next three are refused unasked; ReceiveNetMessages counts them down.
        if (pm::play::PlaySession* session = NetSessionObject()) s.quietOffers = int64_t(session->queuedCount());
        const bool yes = answer == pm::ANSWER_YES;
        s.receiving = yes ? 1 : 0;
        s.offeredName = name;
        // The announced size becomes the ceiling for the chunks that follow.
        s.expectedBytes = m.number;
        s.receivedBytes = 0;
        s.receivedPath.clear();
        s.incoming.discard();
        SendNetByte(from, yes ? NETMSG_FILE_ACCEPT : NETMSG_FILE_REFUSE);
        break;
    }
    // An acceptance also counts as an acknowledgement, while a refusal sets answered alone, so the
    // two flags together tell the outcomes apart.
    case NETMSG_FILE_ACCEPT: s.answered = s.acknowledged = 1; break;
    case NETMSG_FILE_REFUSE:
        s.answered = 1;
        s.acknowledged = 0;
        break;
    case NETMSG_FILE_ABORT:
        if (!s.receiving) break;
        s.receiving = 0;
        s.incoming.discard();
        ShowPeerTransferAbort();
        break;
    // Types that are no game command end here too, and OnPeerGameCommand leaves the turn alone for
    // them.
    default: OnPeerGameCommand(m.type, m.game, m.number); break;
    }
}
