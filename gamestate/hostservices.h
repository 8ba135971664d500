#pragma once
// What the game model and the file layer need of the windows, dialogs, sounds
// and network around them. The shell, the boards and network play implement
// these interfaces; tests install recording fakes, so the model runs headless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/textformat.h"

struct PgnHeader;

namespace pm {

// Commands the model sends to the main frame, with the ids of its menu items.
enum FrameCommand : int {
    CMD_NEW_GAME = 40002,
    CMD_REPLAY_ONE = 40051,
    CMD_REPLAY_ALL = 40053,
    CMD_TAKE_BACK_ONE = 40054,
    CMD_TAKE_BACK_ALL = 40056,
    CMD_LOAD_GAME = 40082,
    CMD_SAVE_GAME = 40083,
    CMD_HINT = 40109,
    CMD_MOVE_NOW = 40152,
    CMD_COMPUTE = 40225,
    CMD_NEXT_BEST = 40279,
};

// The main frame as the model sees it.
class IFrameHost {
public:
    virtual ~IFrameHost() = default;
    virtual bool exists() const = 0;
    virtual void sendCommand(int commandId) = 0;
    // Close the program (the frame's close message).
    virtual void closeProgram() = 0;
    // Tear the frame down before a program launch or a quit during a mate search.
    virtual void destroyFrame() = 0;
    // The command-update pass of both toolbars.
    virtual void updateToolbars() = 0;
    virtual void newGame(int flag) = 0;
    virtual void loadGame() = 0;
    virtual void saveGame() = 0;
    virtual void toggleMonitor() = 0;
    virtual void applyPreferencesFile() = 0;
    virtual void quitToMainMenu() = 0;
    // Post the quit message to the event loop.
    virtual void postQuit() = 0;
    // Start a program found by the data-file search; false when it did not start.
    virtual bool startProgram(const std::string& path) = 0;
    // Copy > PGN of the current game.
    virtual void copyPgn() = 0;
};

// Sound effects by id: 1 capture, 2 promotion, 5 piece set down, 10 check, 12 castling.
class ISoundHost {
public:
    virtual ~ISoundHost() = default;
    virtual void playSoundEffect(int id) = 0;
};

// Icons and buttons of message boxes.
enum MessageBoxFlags : unsigned {
    MB_OK_ONLY = 0x0,
    MB_OK_CANCEL = 0x1,
    MB_YES_NO = 0x4,
    MB_ICON_ERROR = 0x10,
    MB_ICON_QUESTION = 0x20,
    MB_ICON_WARNING = 0x30,
    MB_ICON_INFO = 0x40,
};
enum MessageBoxAnswer : int { ANSWER_OK = 1, ANSWER_CANCEL = 2, ANSWER_YES = 6, ANSWER_NO = 7 };

// Modal dialogs and message boxes; answers come back as the dialogs' results.
class IDialogHost {
public:
    virtual ~IDialogHost() = default;
    virtual int messageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // 1 main line, 2 sub-variation, 3 overwrite.
    virtual int variationChoice() = 0;
    // Number of the chosen variation at the next move (0 = main move), or -1.
    virtual int chooseVariation(int game) = 0;
    // 1 knight, 2 bishop, 3 rook, 4 queen; 0 when no choice was made there
    // (the chooser closed, or none for that kind of board).
    virtual int choosePromotion(bool board3d, int windowSlot, int side) = 0;
    // False on cancel; value is written on OK.
    virtual bool askNumber(int& value, const std::string& caption, const std::string& prompt) = 0;
    // Edits the two player types (White, Black) in place; false on cancel.
    virtual bool choosePlayers(uint8_t types[2]) = 0;
    // A file name chosen for saving, or empty on cancel.
    virtual std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) = 0;
    // The same for a game file, whose caller says itself what it does to a
    // file that exists (replace or append) and asks.
    virtual std::string askSaveGameFile(const std::string& defaultExtension, const std::string& filter) {
        return askSaveFile(defaultExtension, filter);
    }
    virtual std::string askOpenFile(const std::string& filter) = 0;
    // Shows the modeless game-over dialog of a game.
    virtual void showGameOver(int game, int sideToMove) = 0;
    // The PGN header dialog over a board window: edits the tags and the 14
    // tag switches in place; false on cancel.
    virtual bool editPgnHeader(::PgnHeader& /*header*/, uint8_t /*switches*/[14]) { return false; }
};

// One board window, 2D or 3D, as the model drives it. Files and ranks 0..7.
class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual bool is3D() const = 0;
    virtual int gameNumber() const = 0;
    virtual int boardMode() const = 0; // 2 = position setup
    virtual void eraseSquare(int file, int rank) = 0;
    virtual void drawPiece(int pieceCode, int file, int rank) = 0;
    virtual void removePiece(int file, int rank) = 0;
    virtual void animateMove(int fromFile, int fromRank, int toFile, int toRank) = 0;
    virtual void animatePiece(int pieceCode, int fromFile, int fromRank, int toFile, int toRank) = 0;
    virtual void undoShownMove() = 0;
    virtual void showLastMove() = 0;
    virtual void showMoveText(const std::string& text) = 0;
    virtual void showHintMove(int fromFile, int fromRank, int toFile, int toRank) = 0;
    // Keeps f to run once the view has shown the piece it is sliding; false
    // (f not kept) when it slides nothing.
    virtual bool whenSlid(std::function<void()> /*f*/) { return false; }
    virtual void updateTitle() = 0;
    virtual void finishDrag() = 0;
    virtual void redrawAll() = 0;
    virtual void closeView() = 0;
    // WM_SETREDRAW, EnableWindow and the keyboard focus of the window.
    virtual void setRedraw(bool on) = 0;
    virtual void enableWindow(bool on) = 0;
    virtual void setFocus() = 0;
    // A command of the window's own menu (102, 103, 110, 111, 115).
    virtual void sendCommand(int commandId) = 0;
    // 3D views: slide a piece frame (knights hop), replace or remove the
    // frame on a square, shadows, rebuild from the game's board, render.
    virtual void animatePieceMove(int fromFile, int fromRank, int toFile, int toRank, bool knight,
                                  bool render) = 0;
    virtual void setPieceAt(int pieceCode, int file, int rank, bool render) = 0;
    virtual bool shadowsOn() const = 0;
    virtual void removeShadows() = 0;
    virtual void updateShadows() = 0;
    virtual void rebuildPieces(int flag) = 0;
    virtual void renderScene(int flag) = 0;
    // A move chosen by keyboard or by text, played as if dropped with the
    // mouse: a 2D window moves the piece on the game's board and hands the
    // move to the game (its PlayMove), a 3D window commits it likewise.
    virtual void playMove(int /*fromFile*/, int /*fromRank*/, int /*toFile*/, int /*toRank*/) {}
    // The window's title as shown, and a title to show instead.
    virtual std::string titleText() const { return {}; }
    virtual void setTitleText(const std::string& /*title*/) {}
};

// The tool windows that follow the current game; each call does nothing
// while its window is closed.
class IToolWindows {
public:
    virtual ~IToolWindows() = default;
    virtual void refreshMoveList(int game) = 0;
    virtual void refreshLegalMoves(int game) = 0;
    virtual void refreshPgnMoveList(int game) = 0;
    virtual void refreshThinking() = 0;
    virtual void clearThinkingMove() = 0;
    virtual void clearThinkingSearch() = 0;
    virtual void updateThinkingTitle() = 0;
    virtual void appendDebugText(const std::string& text) = 0;
    virtual void showAnalysisReport(int game) = 0;
    virtual void refreshStatistics(int game) = 0;
    virtual void refreshCaptured() = 0;
    virtual void refreshClocks() = 0;
    virtual bool commentWindowOpen() = 0;
    virtual std::string commentText() = 0;
    virtual void setCommentText(const std::string& text) = 0;
    virtual void showHashSize(int kilobytes) = 0;
    // Titles and redraws of the tool windows for a new current game: thinking,
    // analysis, captured pieces (3D only with an active 3D board), clocks,
    // comment and PGN move list.
    virtual void refreshCurrentGameViews(bool active3D) = 0;
};

// The localisation table: the text of a row, named by its English text, in
// the current language.
class ITextTable {
public:
    virtual ~ITextTable() = default;
    virtual std::string text(const std::string& english) = 0;
};

// Figures of the machine that size the engine's resources.
struct MachineFigures {
    int processorFamily = 0; // 386, 486, 586, or anything else
    int processorMhz = 0;
    uint64_t totalMemory = 0; // bytes
    uint64_t freeMemory = 0;  // bytes
};

class IMachineProbe {
public:
    virtual ~IMachineProbe() = default;
    virtual MachineFigures measure() = 0;
};

// Network play as the model uses it.
class INetHost {
public:
    virtual ~INetHost() = default;
    virtual void receiveMessages() = 0;
    virtual void sendMove(int playerId, int netGame, int moveIndex, int turnFlag) = 0;
    virtual void sendPromotion(int playerId, int netGame, int piece) = 0;
    virtual void sendGameText(int netGame, int turnFlag, const std::string& pgn) = 0;
    virtual void sendGameAction(int action, int parameter) = 0;
    // The whole game of slot game to the peer, when it is the connected network game.
    virtual void sendGame(int /*game*/) {}
    virtual bool runWizard() = 0;
    virtual void shutdown() = 0;
};

// The message pump that the engine's poll runs during a search.
class IEventPump {
public:
    virtual ~IEventPump() = default;
    // Runs pending window events once; handlers may run nested.
    virtual void pumpEvents() = 0;
    // Runs work once the handler now running has returned to the event loop;
    // a pump without a loop of its own runs it at once.
    virtual void post(std::function<void()> work) { work(); }
};

// The services installed by the running program (or by a test).
struct HostServices {
    IFrameHost* frame = nullptr;
    ISoundHost* sound = nullptr;
    IDialogHost* dialogs = nullptr;
    IToolWindows* tools = nullptr;
    INetHost* net = nullptr;
    IEventPump* pump = nullptr;
    ITextTable* texts = nullptr;
    IMachineProbe* machine = nullptr;
};

HostServices& host();

// The localised text of a row; the English text when no table is installed.
std::string localText(const std::string& english);
// The localised text with its %d and %s filled in order.
std::string localFormat(const std::string& english, const std::vector<TextArg>& args);

// The figures of this machine read from /proc (zeros where unknown).
MachineFigures readMachineFigures();

} // namespace pm
