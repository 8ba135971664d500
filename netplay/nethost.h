#pragma once
// Network play as the game model reaches it through its host services.
#include "gamestate/hostservices.h"

class NetHost : public pm::INetHost {
public:
    void receiveMessages() override;
    void sendMove(int playerId, int netGame, int moveIndex, int turnFlag) override;
    void sendPromotion(int playerId, int netGame, int piece) override;
    void sendGameText(int netGame, int turnFlag, const std::string& pgn) override;
    // The action is the message type of a game command, the parameter its count.
    void sendGameAction(int action, int parameter) override;
    void sendGame(int game) override;
    bool runWizard() override;
    void shutdown() override;
};
