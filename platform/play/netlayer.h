#pragma once
// The session layer the game's network play calls: one process-wide session
// object, made for a chosen service provider, holding at most one session
// and one local player. Every call returns E_FAIL while no object exists.
#include "platform/play/guid.h"
#include "platform/play/linkframe.h"
#include "platform/play/netresult.h"

#include <functional>
#include <string>

namespace pm::play {
class PlaySession;
}

// The one provider we offer: TCP/IP on the local network.
extern const Guid kTcpIpProvider;
// The identifier every session of this program carries.
extern const Guid kApplicationGuid;

// Lists the providers: name and guid for each.
void NetEnumProviders(const std::function<void(const std::string& name, const Guid& provider)>& each);

int32_t NetCreate(const Guid* provider);
int32_t NetHostSession(const char* sessionName);
int32_t NetJoinSession(const Guid* session);
// Calls back once per session found within the time-out (0: the default).
int32_t NetEnumSessions(uint32_t timeoutMs, const std::function<void(const pm::play::SessionInfo&)>& each);
int32_t NetEnumPlayers(const Guid* session, const std::function<void(DPID, const std::string&)>& each);
int32_t NetCreatePlayer(DPID* id, const char* shortName);
int32_t NetDestroyPlayer(DPID id);
int32_t NetReceive(DPID* from, DPID* to, uint32_t flags, void* buffer, uint32_t* size);
int32_t NetSend(DPID from, DPID to, uint32_t flags, const void* data, uint32_t length);
int32_t NetClose();
int32_t NetRelease();
// Ends everything: the local player, the session and the object.
void NetShutdown();
int NetIsCreated();
void SetNetApplicationGuid();

// The local player created on this machine (0 = none).
extern DPID g_localPlayerId;

// The object itself, for tests and the wizard's checks; null when none.
pm::play::PlaySession* NetSessionObject();
