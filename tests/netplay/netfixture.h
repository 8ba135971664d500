#pragma once
// Network play against a peer in the same process: our side is the program's
// session layer, the peer a second session end that the test drives.
#include "netplay/netdialog.h"
#include "netplay/netgame.h"
#include "platform/play/netlayer.h"
#include "platform/play/playsession.h"
#include "tests/gamestate/gamefixture.h"
#include "tests/support/netsearch.h"

#include <QCoreApplication>
#include <memory>

class NetTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetNetPlayState();
        saved_ = pm::play::playOptions();
        auto& o = pm::play::playOptions();
        o.searchPort = pm::testing::FreeUdpPort();
        o.searchTargets = {QHostAddress(QHostAddress::LocalHost)};
        o.listenAddress = QHostAddress(QHostAddress::LocalHost);
        o.defaultSearchMs = 150;
        o.keepAliveMs = 50;
        o.silenceMs = 2000;
    }
    void TearDown() override {
        // A chat received during the test opened the network window.
        if (CNetDialog* w = CNetDialog::instance()) w->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NetShutdown();
        peer.reset();
        pm::play::playOptions() = saved_;
        ResetNetPlayState();
        GameTest::TearDown();
    }

    // Our program hosts with its player "Ola" for the network game in slot
    // game; the peer joins as "Piotr".
    void connectPeer(int game) {
        g_networkGame = game;
        SetNetApplicationGuid();
        ASSERT_EQ(NetCreate(&kTcpIpProvider), S_OK);
        ASSERT_EQ(NetHostSession("Wsesja"), S_OK);
        ASSERT_EQ(NetCreatePlayer(&g_localPlayerId, "Ola"), S_OK);
        SetLocalPlayer("Ola", game, g_localPlayerId);
        peer = std::make_unique<pm::play::PlaySession>(kApplicationGuid);
        std::vector<pm::play::SessionInfo> found;
        pm::testing::SearchUntilFound(*peer, found);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(peer->join(found[0].instance), S_OK);
        DPID id = 0;
        ASSERT_EQ(peer->createPlayer("Piotr", &id), S_OK);
        ASSERT_TRUE(pm::play::waitUntil([] { return NetSessionObject()->remotePlayer() != 0; }, 1000));
    }

    // Messages the peer received, decoded, within the time.
    std::vector<NetMessage> peerReceives(size_t atLeast, int timeoutMs = 1000) {
        std::vector<NetMessage> out;
        pm::play::waitUntil([&] {
            ReceiveNetMessages();
            char buffer[40000];
            for (;;) {
                DPID from = 0, to = 0;
                uint32_t size = sizeof buffer;
                if (peer->receive(&from, &to, buffer, &size) != S_OK) break;
                if (from == DPID_SYSMSG) continue;
                auto m = DecodeNetMessage(std::string(buffer, size));
                if (m) out.push_back(*m);
            }
            return out.size() >= atLeast;
        }, timeoutMs);
        return out;
    }

    void peerSends(const NetMessage& m) {
        std::string b = EncodeNetMessage(m);
        ASSERT_EQ(peer->send(peer->localPlayer(), 0, b), S_OK);
    }

    // Runs our receive loop until the condition holds.
    bool receiveUntil(const std::function<bool()>& done, int timeoutMs = 1000) {
        return pm::play::waitUntil([&] {
            ReceiveNetMessages();
            return done();
        }, timeoutMs);
    }

    // Runs both sides for a while, for messages that should change nothing.
    void pumpFor(int ms) {
        pm::play::waitUntil([] {
            ReceiveNetMessages();
            return false;
        }, ms);
    }

    std::unique_ptr<pm::play::PlaySession> peer;
    pm::play::PlayOptions saved_;
};
