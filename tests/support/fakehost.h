#pragma once
// Recording fakes of the host services: each records the calls made to it
// as text lines and answers dialogs from a script, for headless tests.
#include "gamestate/hostservices.h"

#include <deque>
#include <string>
#include <vector>

namespace pm::testing {

class CallLog {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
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

private:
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
    std::deque<int> messageAnswers, variationAnswers, chooseAnswers, promotionAnswers, numberAnswers;
    std::deque<std::string> fileAnswers;
    bool playersOk = true;
    uint8_t playersResult[2] = {1, 2};

    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int variationChoice() override;
    int chooseVariation(int game) override;
    int choosePromotion(bool board3d, int windowSlot, int side) override;
    bool askNumber(int& value, const std::string& caption, const std::string& prompt) override;
    bool choosePlayers(uint8_t types[2]) override;
    std::string askSaveFile(const std::string& defaultExtension, const std::string& filter) override;
    std::string askOpenFile(const std::string& filter) override;
    void showGameOver(int game, int sideToMove) override;

private:
    static int take(std::deque<int>& q, int fallback);
    CallLog& log_;
};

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
    std::string commentText() override { return comment; }
    void setCommentText(const std::string& t) override { comment = t; }

private:
    CallLog& log_;
};

class FakeNet : public INetHost {
public:
    explicit FakeNet(CallLog& log) : log_(log) {}
    bool wizardOk = true;
    void receiveMessages() override {}
    void sendMove(int p, int g, int i, int t) override;
    void sendPromotion(int p, int g, int piece) override;
    void sendGameText(int g, int t, const std::string& pgn) override;
    void sendGameAction(int action, int parameter) override;
    bool runWizard() override { return wizardOk; }
    void shutdown() override { log_.add("net shutdown"); }

private:
    CallLog& log_;
};

// Installs a full set of fakes for the lifetime of the object.
class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    CallLog log;
    FakeFrame frame{log};
    FakeSound sound{log};
    FakeDialogs dialogs{log};
    FakeTools tools{log};
    FakeNet net{log};

private:
    HostServices saved_;
};

} // namespace pm::testing
