#pragma once
// The frames two session ends exchange over their connection, and the
// datagrams of the session search. Parsing is pure so that malformed input
// from a peer is tested without sockets.
#include "platform/core/result.h"
#include "platform/play/guid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pm::play {

inline constexpr size_t kMaxPlayerName = 49;
inline constexpr size_t kMaxSessionName = 80;

enum LinkKind : uint8_t {
    LINK_JOIN = 1,        // application guid, instance guid
    LINK_JOIN_OK = 2,     // the host's players follow as LINK_PLAYER_ADD
    LINK_JOIN_REFUSED = 3,
    LINK_PLAYER_ADD = 4,  // id, name
    LINK_PLAYER_DEL = 5,  // id
    LINK_DATA = 6,        // from, to, bytes
    LINK_PING = 7,
    LINK_BYE = 8,
};

struct LinkFrame {
    LinkKind kind = LINK_PING;
    Guid application, instance;
    uint32_t id = 0, to = 0;
    std::string text; // player name or message bytes
};

std::string encodeLink(const LinkFrame& frame);
Result<LinkFrame> parseLink(const std::string& payload);

// A session as its host announces it to a search.
struct SessionInfo {
    Guid application, instance;
    std::string name;
    uint16_t tcpPort = 0;
    uint8_t maxPlayers = 2;
    std::vector<std::string> players;
    std::string hostAddress; // filled by the searcher from the datagram
};

std::string encodeSearch(const Guid& application);
// The application guid of a search request.
Result<Guid> parseSearch(const std::string& datagram);
std::string encodeAnnounce(const SessionInfo& info);
Result<SessionInfo> parseAnnounce(const std::string& datagram);

} // namespace pm::play
