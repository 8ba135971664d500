/*
 * Stands in for the frame, sound, dialogs, tool windows, network, boards, machine probe and event
 * pump, so that game code runs without a window. The fakes that record share one log by reference,
 * which keeps calls to different services in the order they happened. A test creates the host
 * object first, queues answers or sets fields, runs the code and then compares log lines or
 * fields. Boards and pumps are not installed by the host object; a test makes them itself.
 */
#pragma once
// Recording fakes of the host services: each records the calls made to it
// as text lines and answers dialogs from a script, for headless tests.
#include "gamestate/hostservices.h"
#include "gamestate/pgnheader.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pm::testing {

// An ordered list of lines that several fakes append to. Clearing it between two steps lets a test
// look at the second step alone.
class CallLog {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // A reference to the live list, so it also shows lines added after the call.
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    size_t count(const std::string& line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class FakeFrame : public IFrameHost {
public:
    explicit FakeFrame(CallLog& log) : log_(log) {}
    // The answer of exists(); set it to false to run the code as if there were no frame.
    bool present = true;
    bool exists() const override { return present; }
    void sendCommand(int id) override { log_.add("command " + std::to_string(id)); }
    void closeProgram() override { log_.add("close"); }
    void destroyFrame() override { log_.add("destroy"); }
    void updateToolbars() override { log_.add("toolbars"); }
    void newGame(int flag) override { log_.add("new game " + std::to_string(flag)); }
    void loadGame() override { log_.add("load game"); }
    void saveGame() override { log_.add("save game"); }
    void toggleMonitor() override { log_.add("monitor"); }
    void applyPreferencesFile() override { log_.add("apply preferences"); }
    void quitToMainMenu() override { log_.add("quit to menu"); }
    void postQuit() override { log_.add("post quit"); }
    // The attempt is logged even when programStarts is false, so a refused start still leaves its
    // line.
    bool startProgram(const std::string& path) override {
        log_.add("start " + path);
        return programStarts;
    }
    void copyPgn() override { log_.add("copy pgn"); }
    bool programStarts = true;

private:
    // Held by reference: the log must outlive the fake.
    CallLog& log_;
};

class FakeSound : public ISoundHost {
public:
    explicit FakeSound(CallLog& log) : log_(log) {}
    void playSoundEffect(int id) override { log_.add("sound " + std::to_string(id)); }

private:
    CallLog& log_;
};

// Answers come from the queues; an empty queue gives the default answer.
class FakeDialogs : public IDialogHost {
public:
    explicit FakeDialogs(CallLog& log) : log_(log) {}
    // Each kind of dialog has its own queue, so order matters only among answers of one kind.
    std::deque<int> messageAnswers, variationAnswers, chooseAnswers, promotionAnswers, numberAnswers;
    // Open and save dialogs share this queue, so names must be queued in the order in which the
    // dialogs will appear, whichever kind comes first.
    std::deque<std::string> fileAnswers;
    bool playersOk = true;
    // Copied to the caller only while playersOk is true.
    uint8_t playersResult[2] = {1, 2};
    // Runs while a message box is "open", before its answer is given.
    std::function<void(const std::string& text)> whileBoxOpen;

    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int variationChoice() override;
    int chooseVariation(int game) override;
    int choosePromotion(bool board3d, int windowSlot, int side) override;
    bool askNumber(int& value, const std::string& caption, const std::string& prompt) override;
    bool choosePlayers(uint8_t types[2]) override;
    std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askOpenFile(const std::string& filter) override;
    void showGameOver(int game, int sideToMove) override;
    // The header dialog: applies the test's edit to the header on OK.
    bool headerOk = true;
    std::function<void(::PgnHeader&)> headerEdit;
    bool editPgnHeader(::PgnHeader& header, uint8_t switches[14]) override;

private:
    // Static because it works only on the queue it is given; each dialog passes its own queue and
    // fallback.
    static int take(std::deque<int>& q, int fallback);
    CallLog& log_;
};

// Refresh requests are logged, but the comment text and the hash size are only stored. Check those
// through the fields, as their calls leave no line.
class FakeTools : public IToolWindows {
public:
    explicit FakeTools(CallLog& log) : log_(log) {}
    std::string comment;
    void refreshMoveList(int g) override { log_.add("move list " + std::to_string(g)); }
    void refreshLegalMoves(int g) override { log_.add("legal moves " + std::to_string(g)); }
    void refreshPgnMoveList(int g) override { log_.add("pgn list " + std::to_string(g)); }
    void refreshThinking() override { log_.add("thinking"); }
    void clearThinkingMove() override { log_.add("thinking clear move"); }
    void clearThinkingSearch() override { log_.add("thinking clear search"); }
    void updateThinkingTitle() override { log_.add("thinking title"); }
    void appendDebugText(const std::string& t) override { log_.add("debug " + t); }
    void showAnalysisReport(int g) override { log_.add("analysis " + std::to_string(g)); }
    void refreshStatistics(int g) override { log_.add("statistics " + std::to_string(g)); }
    void refreshCaptured() override { log_.add("captured"); }
    void refreshClocks() override { log_.add("clocks"); }
    bool commentOpen = false;
    // Stays at -1 until showHashSize() is called, which tells "never shown" from a size of 0.
    int hashKb = -1;
    bool commentWindowOpen() override { return commentOpen; }
    std::string commentText() override { return comment; }
    void setCommentText(const std::string& t) override { comment = t; }
    void showHashSize(int kb) override { hashKb = kb; }
    // Writes "tool views 3d" for an active 3D board and plain "tool views" otherwise, so an exact
    // match tells the two apart.
    void refreshCurrentGameViews(bool active3D) override {
        log_.add(std::string("tool views") + (active3D ? " 3d" : ""));
    }

private:
    CallLog& log_;
};

// Sending is logged, while receiveMessages() does nothing and runWizard() only returns wizardOk;
// neither leaves a line.
class FakeNet : public INetHost {
public:
    explicit FakeNet(CallLog& log) : log_(log) {}
    bool wizardOk = true;
    void receiveMessages() override {}
    void sendMove(int p, int g, int i, int t) override;
    void sendPromotion(int p, int g, int piece) override;
    void sendGameText(int g, int t, const std::string& pgn) override;
    void sendGameAction(int action, int parameter) override;
    void sendGame(int game) override;
    bool runWizard() override { return wizardOk; }
    void shutdown() override { log_.add("net shutdown"); }

private:
    CallLog& log_;
};

// A board window that records what the model asks of it.
class FakeBoard : public IBoardView {
public:
    // The name begins every line of this board, so several boards can share one log: a board named
    // "b1" logs "b1 erase 4 1".
    FakeBoard(CallLog& log, bool threeD, int game, std::string name)
        : log_(log), threeD_(threeD), game_(game), name_(std::move(name)) {}
    int mode = 0;
    bool shadows = false;
    // Changes what gameNumber() answers without leaving a line, as this is the test's doing and
    // not a request of the model.
    void setGame(int g) { game_ = g; }
    bool is3D() const override { return threeD_; }
    int gameNumber() const override { return game_; }
    int boardMode() const override { return mode; }
    void eraseSquare(int f, int r) override { add("erase", f, r); }
    void drawPiece(int p, int f, int r) override { add("draw " + std::to_string(p), f, r); }
    void removePiece(int f, int r) override { add("remove", f, r); }
    void animateMove(int ff, int fr, int tf, int tr) override { add("animate", ff, fr, tf, tr); }
    // Uses the same word as animateMove() but with the piece first: five numbers here, four there.
    void animatePiece(int p, int ff, int fr, int tf, int tr) override {
        add("animate " + std::to_string(p), ff, fr, tf, tr);
    }
    void undoShownMove() override { add("undo"); }
    void showLastMove() override { add("last move"); }
    void showMoveText(const std::string& t) override { add("text " + t); }
    void showHintMove(int ff, int fr, int tf, int tr) override { add("hint", ff, fr, tf, tr); }
    // When set, the view keeps what is to run once its slide is seen, as a sliding 2D board does.
    std::vector<std::function<void()>>* keptUntilSlid = nullptr;
    // With no list set, the function is neither kept nor run, and false tells the caller so.
    // Otherwise it is stored and true returned, and the test must run it when the slide is to
    // count as seen.
    bool whenSlid(std::function<void()> f) override {
        if (!keptUntilSlid) return false;
        keptUntilSlid->push_back(std::move(f));
        return true;
    }
    // Sets the title back to "Game", so a text given earlier through setTitleText() is lost.
    void updateTitle() override {
        title = "Game";
        add("title");
    }
    void finishDrag() override { add("finish drag"); }
    void redrawAll() override { add("redraw"); }
    void closeView() override { add("close"); }
    void setRedraw(bool on) override { add(on ? "redraw on" : "redraw off"); }
    void enableWindow(bool on) override { add(on ? "enable" : "disable"); }
    void setFocus() override { add("focus"); }
    void sendCommand(int id) override { add("command " + std::to_string(id)); }
    // Slides that also moved the window's own frames.
    int committedSlides = 0;
    void animatePieceMove(int ff, int fr, int tf, int tr, bool knight, bool commit) override {
        // The commit flag is not part of the logged line; this counter, raised by 1 for true and 0
        // for false, is its only trace.
        committedSlides += commit;
        add(knight ? "slide knight" : "slide", ff, fr, tf, tr);
    }
    void setPieceAt(int p, int f, int r, bool) override { add("set " + std::to_string(p), f, r); }
    bool shadowsOn() const override { return shadows; }
    void removeShadows() override { add("remove shadows"); }
    void updateShadows() override { add("update shadows"); }
    void rebuildPieces(int) override { add("rebuild"); }
    void renderScene(int) override { add("render"); }
    // What the window does with a played move, as its own drop would.
    std::function<void(int, int, int, int)> onPlayMove;
    // Logged before the callback runs, so lines the callback causes come after "play".
    void playMove(int ff, int fr, int tf, int tr) override {
        add("play", ff, fr, tf, tr);
        if (onPlayMove) onPlayMove(ff, fr, tf, tr);
    }
    std::string title = "Game";
    std::string titleText() const override { return title; }
    void setTitleText(const std::string& t) override {
        title = t;
        add("set title " + t);
    }

private:
    // Joins the board's name, the action and the numbers with spaces. The default -1 marks an
    // unused place, so values below 0 are left out: ("hint", 4, 1, 4, 3) on "b1" gives "b1 hint 4
    // 1 4 3".
    void add(const std::string& what, int a = -1, int b = -1, int c = -1, int d = -1) {
        std::string line = name_ + " " + what;
        for (int v : {a, b, c, d})
            if (v >= 0) line += " " + std::to_string(v);
        log_.add(line);
    }
    CallLog& log_;
    bool threeD_;
    int game_;
    std::string name_;
};

// Answers with figures set by the test.
class FakeMachine : public IMachineProbe {
public:
    MachineFigures figures{586, 300, 32u << 20, 16u << 20};
    // Returns a copy, so a change to the figures is seen from the next call on.
    MachineFigures measure() override { return figures; }
};

// Runs one action at every poll of the engine's pump.
class HookPump : public IEventPump {
public:
    std::function<void()> f;
    void pumpEvents() override {
        // An empty function is allowed and makes the poll do nothing; calling it unchecked would
        // throw.
        if (f) f();
    }
};

// Runs a scripted action at chosen polls of the engine's pump.
class ScriptedPump : public IEventPump {
public:
    int polls = 0;
    std::vector<std::pair<int, std::function<void()>>> script;
    // Polls count from 1, because the counter is raised before it is compared, so an action set
    // for poll 0 does not run. Actions for the same poll run in the order they were added.
    void at(int poll, std::function<void()> action) { script.emplace_back(poll, std::move(action)); }
    void pumpEvents() override {
        ++polls;
        for (auto& [when, action] : script)
            if (when == polls && action) {
                // Moved out and cleared before it runs, so an action runs once even if it leads to
                // another poll. Actions must not call at(): growing the script would invalidate
                // the loop around them.
                auto run = std::move(action);
                action = nullptr;
                run();
            }
    }
};

// Installs a full set of fakes for the lifetime of the object.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    // The global services point into this object, and a copy would put the saved ones back a
    // second time.
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Declared before the fakes because they take a reference to it: members are built in this
    // order and destroyed in reverse, so the log outlives them.
    CallLog log;
    FakeFrame frame{log};
    FakeSound sound{log};
    FakeDialogs dialogs{log};
    FakeTools tools{log};
    FakeNet net{log};
    // A modest machine, so that the engine's table stays small in tests.
    FakeMachine machine;

private:
    HostServices saved_;
};

} // namespace pm::testing
