/*
 * Offers the session object as plain functions with result codes. SetNetApplicationGuid must come
 * before NetCreate, which makes the single object held in g_session; later calls check for it and
 * pass the work on. Some of them wait inside an event loop, from which the program may call in
 * here again, so NetRelease sets an object aside while one of its own calls is still waiting.
 */
#include "platform/play/netlayer.h"

#include "platform/play/playsession.h"

#include <memory>
#include <vector>

const Guid kTcpIpProvider{0x36E95EE0, 0x8577, 0x11CF, {0x96, 0x0C, 0x00, 0x80, 0xC7, 0x53, 0x4E, 0x82}};
const Guid kApplicationGuid{0x5E7A3C21, 0x9D04, 0x4B6F, {0xA1, 0x58, 0x3C, 0x2E, 0x90, 0x7B, 0xD4, 0x16}};

DPID g_localPlayerId = 0;

namespace {
std::unique_ptr<pm::play::PlaySession> g_session;
// Objects released while one of their own calls waited (the window that
// waits may close the program's session): deleted once that call is over.
std::vector<std::unique_ptr<pm::play::PlaySession>> g_retired;
const Guid* g_application = nullptr;

// Runs at the start of NetRelease, and through it in NetCreate, so a retired object lives on until
// the next of these calls.
void reapRetired() {
    std::erase_if(g_retired, [](const std::unique_ptr<pm::play::PlaySession>& s) { return !s->inWait(); });
}
} // namespace

pm::play::PlaySession* NetSessionObject() { return g_session.get(); }

void SetNetApplicationGuid() { g_application = &kApplicationGuid; }

void NetEnumProviders(const std::function<void(const std::string&, const Guid&)>& each) {
    each("TCP/IP", kTcpIpProvider);
}

int32_t NetCreate(const Guid* provider) {
    if (!provider || *provider != kTcpIpProvider || !g_application) return E_FAIL;
    // An earlier object goes first, so a second NetCreate ends a running session.
    NetRelease();
    g_session = std::make_unique<pm::play::PlaySession>(*g_application);
    return S_OK;
}

int32_t NetHostSession(const char* sessionName) {
    if (!g_session) return E_FAIL;
    return g_session->host(sessionName ? sessionName : "");
}

int32_t NetJoinSession(const Guid* session) {
    if (!g_session) return E_FAIL;
    return g_session->join(session ? *session : Guid{});
}

int32_t NetEnumSessions(uint32_t timeoutMs, const std::function<void(const pm::play::SessionInfo&)>& each) {
    if (!g_session) return E_FAIL;
    // The list is local and the callbacks run after search has returned. g_session is not touched
    // again, so a callback may release it.
    std::vector<pm::play::SessionInfo> found;
    int32_t r = g_session->search(timeoutMs, found);
    for (const auto& s : found) each(s);
    return r;
}

int32_t NetEnumPlayers(const Guid* session, const std::function<void(DPID, const std::string&)>& each) {
    if (!g_session || !session) return E_FAIL;
    std::vector<std::pair<DPID, std::string>> players;
    int32_t r = g_session->players(*session, players);
    for (const auto& [id, name] : players) each(id, name);
    return r;
}

int32_t NetCreatePlayer(DPID* id, const char* shortName) {
    if (!g_session || !id) return E_FAIL;
    return g_session->createPlayer(shortName ? shortName : "", id);
}

int32_t NetDestroyPlayer(DPID id) {
    if (!g_session) return E_FAIL;
    return g_session->destroyPlayer(id);
}

int32_t NetReceive(DPID* from, DPID* to, uint32_t, void* buffer, uint32_t* size) {
    // The flags are ignored: receive hands out the oldest message whatever they say.
    if (!g_session || !from || !to || !size) return E_FAIL;
    return g_session->receive(from, to, buffer, size);
}

int32_t NetSend(DPID from, DPID to, uint32_t, const void* data, uint32_t length) {
    if (!g_session || (!data && length)) return E_FAIL;
    return g_session->send(from, to, std::string(static_cast<const char*>(data), length));
}

int32_t NetClose() {
    if (!g_session) return E_FAIL;
    g_session->close();
    return S_OK;
}

int32_t NetRelease() {
    reapRetired();
    if (!g_session) return E_FAIL;
    if (g_session->inWait()) {
        // Deleting the object here would pull it from under the call that is still waiting, so it
        // is closed and moved to g_retired. After the move g_session is null and the reset below
        // does nothing.
        g_session->close();
        g_session->abandon();
        g_retired.push_back(std::move(g_session));
    }
    g_session.reset();
    return S_OK;
}

void NetShutdown() {
    // The player leaves before the session closes, since destroyPlayer works only on an open
    // session. Results are ignored, as each step may find nothing left to end.
    if (g_localPlayerId != 0) {
        NetDestroyPlayer(g_localPlayerId);
        g_localPlayerId = 0;
    }
    NetClose();
    NetRelease();
}

int NetIsCreated() { return g_session ? 1 : 0; }
