#pragma once
// Network play of one game: the sender, the receive loop polled while idle
// and during searches, the handling of system messages and the handshake,
// the peer's game actions on the network game, and received files, which go
// only into the mbox folder.
#include "netplay/mboxfile.h"
#include "netplay/netmessage.h"
#include "platform/play/netresult.h"

#include <cstdint>
#include <string>

// Program-wide state of network play.
struct NetPlayState {
    int32_t sessionLost = 0;
    int32_t isHost = 0;
    // File transfer, shared with the chat window.
    int32_t answered = 0;
    int32_t acknowledged = 0;
    uint32_t transferStart = 0;
    uint32_t lastChunk = 0;
    // The file under way, and where it was stored once whole.
    MboxFile incoming;
    std::string receivedPath;
    // A file is received only after we accepted its offer, and no more bytes
    // than it announced.
    int32_t receiving = 0;
    int64_t expectedBytes = 0;
    int64_t receivedBytes = 0;
    std::string offeredName;
    // Set while the New game command runs for the peer, so it is not echoed.
    int32_t newGameFromPeer = 0;
    // Set while the session wizard runs: the network game's players are not
    // settled yet, so messages wait in the session's queue.
    int32_t wizardRunning = 0;
    // Messages that were already waiting when the user answered a file
    // offer; offers among them are refused without asking again.
    int64_t quietOffers = 0;
    std::string receiveBuffer;
};

NetPlayState& netState();
// Back to the state at program start (tests).
void ResetNetPlayState();
// A new session starts with nothing lost and no transfer under way.
void ResetSessionState();

int32_t SendNetMessage(const NetMessage& message, DPID to);
int32_t SendNetMove(DPID to, int game, int moveIndex, int turn);
int32_t SendNetPromotion(DPID to, int game, char piece);
int32_t SendNetByte(DPID to, char type);

int32_t ReceiveNetMessages();
void OnNetSystemMessage(const std::string& buffer, DPID from, DPID to);
void OnNetAppMessage(const std::string& buffer, DPID from, DPID to);

// Network game actions.
void SetPeerPlayer(const std::string& name, int peerGame, DPID id);
void SetLocalPlayer(const std::string& name, int game, DPID id);
std::string GetLocalPlayerName();
// True when the move was played (or handed to the engine's controller).
bool ApplyPeerMove(int game, int moveIndex);
void OnPeerPromotion(int game, int piece);
void OnPeerNewGame(int game);
// The game commands 9 to 15 and the side swap, by message type.
void OnPeerGameCommand(uint8_t type, int game, int count);
void ShowPeerConnectionBox(const char* englishRow);
void LoadPeerGame(int game, const std::string& pgnText);
void SendNetworkGame();
void OnPeerLost();
void UpdateLocalTurn();
void SetNetworkTurn(int turn, int allowSwap);
int IsLocalTurn();
// Sends one of the game commands 8 to 15 or 19 for the network game.
void SendGameCommand(uint8_t type, int count);
// After a local command on game: tells a connected peer when game is the
// network game, and for the moves through the game lets the side to move
// decide who moves next on both sides.
void EchoGameCommand(int game, uint8_t type, int count = 0);
// Stops or forgets the engine's work on the network game before the peer
// replaces or restarts it.
void ForgetNetworkGameSearch();

// Received files.
// The plain file name the peer's name stands for: its last component after
// any '\', '/' or ':', refused (empty) when that is empty, "." or "..", or
// holds a control character.
std::string SanitizeReceivedName(const std::string& name);
// The received file: started with its first chunk, added to, and put in
// place under its name (or a fresh one when the name is taken) when whole.
int CreateMboxFile(const std::string& name, const std::string& data);
int AppendMboxFile(const std::string& data);
int FinishMboxFile();

// The text of a localisation row with one or two arguments put in.
std::string FormatRow(const char* english, const std::string& a, const std::string& b = {});
std::string FormatRowNumber(const char* english, const std::string& a, int n);
