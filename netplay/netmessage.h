#pragma once
// The typed message two copies of the game exchange: a fixed little-endian
// layout per type, texts ending with a zero byte. Encoding gives exactly the
// bytes a type sends; decoding checks length, terminators and counts and
// never trusts the peer.
#include "platform/core/result.h"

#include <cstdint>
#include <string>

enum NetMessageType : uint8_t {
    NETMSG_CHAT = 2,
    NETMSG_HELLO = 3,
    NETMSG_HELLO_REPLY = 4,
    NETMSG_MOVE = 5,
    NETMSG_PROMOTION = 6,
    NETMSG_SOUND = 7,
    NETMSG_NEW_GAME = 8,
    NETMSG_TAKE_BACK = 9,
    NETMSG_REPLAY = 10,
    NETMSG_TAKE_BACK_ALL = 11,
    NETMSG_REPLAY_ALL = 12,
    NETMSG_REPLAY_N = 13,
    NETMSG_TAKE_BACK_N = 14,
    NETMSG_GO_TO_MOVE = 15,
    NETMSG_GAME_TEXT = 17,
    NETMSG_SWAP_SIDES = 19,
    NETMSG_FILE_FIRST = 20,
    NETMSG_FILE_NEXT = 21,
    NETMSG_FILE_ACK = 22,
    NETMSG_FILE_OFFER = 24,
    NETMSG_FILE_ACCEPT = 25,
    NETMSG_FILE_REFUSE = 26,
    NETMSG_FILE_ABORT = 101,
};

inline constexpr int kMaxChatText = 689;
inline constexpr int kMaxNetName = 49;
inline constexpr int kMaxSoundName = 99;
inline constexpr int kMaxGameText = 9999;
inline constexpr int kMaxFileName = 102;
inline constexpr int kFileChunk = 20000;

struct NetMessage {
    uint8_t type = 0;
    uint32_t player = 0; // the receiving player (moves, promotions)
    int32_t game = 0;
    int32_t turn = 0;
    int32_t number = 0; // move index, move count, ply count or file size
    uint8_t piece = 0;  // promotion piece 1..4, or the percent of a file chunk
    std::string text;   // chat, name, sound, PGN or file name
    std::string data;   // file chunk bytes
};

// The fixed length of a type (without its text or data), 0 when unassigned.
int NetMessageBaseLength(uint8_t type);

// The bytes to send; a text or chunk longer than its field is cut to fit.
std::string EncodeNetMessage(const NetMessage& m);

pm::Result<NetMessage> DecodeNetMessage(const std::string& bytes);
