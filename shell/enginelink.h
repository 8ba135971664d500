#pragma once
// What the shell needs of the engine and its controller: the busy state, the
// deferred requests and the engine values the settings file holds. The game
// model installs its own; until then a local one keeps the values, idle.
namespace pm {

// Deferred request codes the shell posts.
enum ShellRequest : int {
    REQ_QUIT_CODE = 3,
    REQ_RUN_MENU_CODE = 31,
    REQ_RUN_TUTORIAL_CODE = 32,
    REQ_LOAD_PREFERENCES_CODE = 63,
};

class EngineLink {
public:
    virtual ~EngineLink() = default;
    // 0 when the engine is idle.
    virtual int controllerState() const { return 0; }
    virtual void postEngineRequest(int code, int parameter) { (void)code, (void)parameter; }
    virtual void setAbort() {}
    virtual void clearQueue() {}
    // True while a whole-game analysis runs; new boards are refused then.
    virtual bool gameAnalysisLoop() const { return false; }

    // Nodes between two polls of the running search.
    virtual int pollInterval() const { return pollInterval_; }
    virtual void setPollInterval(int nodes) { pollInterval_ = nodes; }
    // Transposition-table size in blocks of 4096 entries; -1 before any table.
    virtual int hashUnits() const { return hashUnits_; }
    virtual void setHashSize(int units) { hashUnits_ = units; }
    virtual int tableEntrySize() const { return 16; }
    // Seconds added to every move's time.
    virtual int operatorTime() const { return operatorTime_; }
    virtual void setOperatorTime(int seconds) { operatorTime_ = seconds; }

private:
    int pollInterval_ = 50000;
    int hashUnits_ = -1;
    int operatorTime_ = 0;
};

// The installed link (a local one until another is installed).
EngineLink& engineLink();
// Installs a link; null puts the local one back.
void setEngineLink(EngineLink* link);

} // namespace pm
