#pragma once
// Session searches in tests that run in parallel on a loaded machine.
#include "platform/play/playsession.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <cstdint>
#include <vector>

namespace pm::testing {

// A UDP port no other socket holds: fixed port ranges collide between test
// processes, and a search sent to a port another process shares is answered
// by that process or lost.
inline uint16_t FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    return probe.localPort();
}

// Searches until at least one session answers or the tries run out; a single
// short search can end before a busy host has answered.
inline void SearchUntilFound(pm::play::PlaySession& searcher, std::vector<pm::play::SessionInfo>& found,
                             int tries = 12) {
    for (int i = 0; i < tries; ++i) {
        searcher.search(0, found);
        if (!found.empty()) return;
    }
}

} // namespace pm::testing
