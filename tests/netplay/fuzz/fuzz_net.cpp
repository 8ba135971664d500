// libFuzzer entry: the bytes as what a peer sends on the connection. The
// frame decoder cuts the stream, fed in pieces, into payloads; each payload
// is read as a link frame, a search or announce datagram, a guid text and a
// game message, and the game messages of data frames go to the program's
// receiver for its network game. Whatever arrives, frames and messages must
// encode back to what was read, the other game must stay as it was, and
// received files must land in mbox alone.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "gamefiles/fengame.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "netplay/netgame.h"
#include "netplay/netmessage.h"
#include "platform/fs/datafilesearch.h"
#include "platform/play/framecodec.h"
#include "platform/play/linkframe.h"
#include "platform/play/netlayer.h"
#include "tests/support/fakehost.h"
#include "tests/support/fuzzapplication.h"
#include "tests/support/fuzzentry.h"

namespace {

using namespace pm::play;
namespace fs = std::filesystem;

// Differs from the local player's id, which is 1 in the game set up for each input.
constexpr DPID kPeer = 9;

// Wraps a message in its three layers, as the receiving side unwraps them: message bytes, then a
// link frame from kPeer, then the outer frame that the decoder cuts from the stream.
std::string data(const NetMessage& m) {
    LinkFrame f;
    f.kind = LINK_DATA;
    f.id = kPeer;
    f.to = 0;
    f.text = EncodeNetMessage(m);
    return encodeFrame(encodeLink(f));
}

// The game number is 1, the slot that holds the network game while an input runs.
NetMessage message(uint8_t type, int32_t number = 0, std::string text = {}) {
    NetMessage m;
    m.type = type;
    m.game = 1;
    m.number = number;
    m.text = std::move(text);
    return m;
}

// Streams a peer could send, written by our own encoders.
pm::fuzz::Seeds seeds() {
    LinkFrame join;
    join.kind = LINK_JOIN;
    join.application = kApplicationGuid;
    LinkFrame add;
    add.kind = LINK_PLAYER_ADD;
    add.id = kPeer;
    add.text = "Piotr";
    SessionInfo session;
    session.application = kApplicationGuid;
    session.name = "Wsesja";
    session.tcpPort = 47624;
    session.players = {"Ola"};
    // The offer below announces chunk.data.size(), 24 bytes here, so this one chunk is the whole
    // file and the seed reaches the code that completes a transfer.
    NetMessage chunk = message(NETMSG_FILE_FIRST);
    chunk.data = "[Event \"x\"]\r\n\r\n1. e4 *\r\n";
    std::string handshake = encodeFrame(encodeLink(join)) + encodeFrame(encodeLink(add)) +
                            data(message(NETMSG_HELLO, 0, "Piotr")) + data(message(NETMSG_CHAT, 0, "cze\xC5\x9B\xC4\x87"));
    std::string file = data(message(NETMSG_FILE_OFFER, int32_t(chunk.data.size()), "partia.pgn")) + data(chunk) +
                       data(message(NETMSG_FILE_ABORT));
    return {
        {"handshake", handshake},
        {"moves", data(message(NETMSG_HELLO_REPLY, 0, "Piotr")) + data(message(NETMSG_MOVE, 3)) +
                      data(message(NETMSG_PROMOTION, 0)) + data(message(NETMSG_TAKE_BACK_N, 2)) +
                      data(message(NETMSG_GAME_TEXT, 0, "1. e4 e5 2. Nf3 *"))},
        {"file", file},
        {"datagrams", encodeFrame(encodeSearch(kApplicationGuid)) + encodeFrame(encodeAnnounce(session)) +
                          encodeFrame("{12345678-9ABC-DEF0-1234-56789ABCDEF0}")},
    };
}

// Compares the messages field by field; a field added to NetMessage must be added here, or its
// loss in encoding goes unnoticed.
void sameMessage(const NetMessage& a, const NetMessage& b) {
    pm::fuzz::require(a.type == b.type && a.player == b.player && a.game == b.game && a.turn == b.turn &&
                          a.number == b.number && a.piece == b.piece && a.text == b.text && a.data == b.data,
                      "a game message encodes to another");
}

// Hands the same bytes to each parser in turn, whatever they were meant as, so one input exercises
// them all. Only what a parser accepts is encoded and read again; a refusal is a valid result.
void readPayload(const std::string& payload) {
    if (auto link = parseLink(payload)) {
        auto again = parseLink(encodeLink(*link));
        pm::fuzz::require(again && again->kind == link->kind && again->id == link->id && again->to == link->to &&
                              again->text == link->text && again->application == link->application &&
                              again->instance == link->instance,
                          "a link frame encodes to another");
        // Only data frames carry game messages, and the sender and addressee are passed on as the
        // frame claims them.
        if (link->kind == LINK_DATA) OnNetAppMessage(link->text, link->id, link->to);
    }
    parseSearch(payload);
    if (auto info = parseAnnounce(payload)) {
        auto again = parseAnnounce(encodeAnnounce(*info));
        pm::fuzz::require(again && again->name == info->name && again->players == info->players &&
                              again->tcpPort == info->tcpPort,
                          "an announce encodes to another");
    }
    Guid guid;
    ParseGuidText(payload, &guid);
    if (auto m = DecodeNetMessage(payload)) {
        // The decoded messages are compared, not the bytes, so an input may differ from what the
        // encoder would write, as long as both mean the same.
        const std::string bytes = EncodeNetMessage(*m);
        auto again = DecodeNetMessage(bytes);
        pm::fuzz::require(again.ok(), "an encoded game message does not decode");
        sameMessage(*m, *again);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    pm::fuzz::startApplication(argc, argv);
    return 0;
}

// Builds the two games, feeds the input, checks the results and clears everything again. The state
// is global and the process runs many inputs, so anything left behind would make a failure depend
// on earlier inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static pm::testing::FakeHost host;
    static const fs::path home = pm::fuzz::scratchPath("net");
    const fs::path mbox = home / "mbox";
    fs::create_directories(home);
    pm::dataRoots().mbox = mbox.string();
    Controleur().Reset();
    ResetRegistries();
    ResetNetPlayState();
    // Slot 1 is the network game, with the peer as its second player. Slot 2 is the witness: its
    // position is noted before the input and must be the same after it.
    g_games[1] = new CPartie(1);
    g_games[1]->NewGame();
    g_games[1]->playerType[0] = PT_HUMAN;
    g_games[1]->playerType[1] = PT_NETWORK;
    g_games[2] = new CPartie(2);
    g_games[2]->NewGame();
    const std::string other = FenOfGame(*g_games[2]);
    g_networkGame = 1;
    SetLocalPlayer("Ola", 1, 1);
    // Answers yes to the first boxes, so that offered files are accepted and the code that writes
    // them runs. Unused answers are dropped at the end.
    for (int i = 0; i < 4; ++i) host.dialogs.messageAnswers.push_back(pm::ANSWER_YES);

    FrameDecoder decoder;
    // The first byte sets the piece size, from 1 to 29 bytes, and still belongs to the stream: a
    // first byte of 30 gives 1 + 30 % 29 = 2. Frames are thus split at many places, even inside
    // their length.
    const size_t piece = size ? 1 + bytes[0] % 29 : 1;
    for (size_t at = 0; at < size; at += piece) {
        decoder.feed(reinterpret_cast<const char*>(bytes) + at, std::min(piece, size - at));
        for (;;) {
            auto next = decoder.next();
            // Stops on a decoder error as well as on a frame that is not complete yet; one piece
            // may also complete several frames, hence the loop.
            if (!next || !next->has_value()) break;
            readPayload(**next);
        }
        // At most one unfinished frame may wait: the largest payload, its four length bytes and
        // the piece just fed.
        pm::fuzz::require(decoder.buffered() <= size_t(kMaxFramePayload) + 4 + piece, "the decoder buffers at will");
    }
    // IsGame comes first, so that a deleted game fails the check instead of being read.
    pm::fuzz::require(IsGame(2) && FenOfGame(*g_games[2]) == other, "the peer changed a game that is not the network game");
    for (const auto& entry : fs::directory_iterator(home))
        pm::fuzz::require(entry.path() == mbox, "a received file landed outside mbox");
    if (fs::exists(mbox))
        for (const auto& entry : fs::directory_iterator(mbox))
            pm::fuzz::require(entry.is_regular_file(), "mbox holds something that is not a file");
    // Received files are removed so that the next input starts without an mbox.
    fs::remove_all(mbox);
    host.dialogs.messageAnswers.clear();
    g_networkGame = -1;
    ResetNetPlayState();
    ResetRegistries();
    Controleur().Reset();
    return 0;
}
