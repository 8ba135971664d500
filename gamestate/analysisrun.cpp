// Setting up the engine's work outside the flow of play: the mate searches
// and the whole-game analysis, which the controller then runs.
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/hostservices.h"

#include <algorithm>

namespace {

constexpr int kRepeatRun = -200;

// Both mate searches: the engine plays the side to move at the mate level.
void startMateLevel(CPartie& game, const char* caption, int level, int marker) {
    pm::IDialogHost* d = pm::host().dialogs;
    int depth = game.mateDepth;
    if (!d || !d->askNumber(depth, pm::localText(caption), pm::localText("Moves"))) return;
    game.mateDepth = depth;
    game.SavePlayerSettings();
    game.level = level;
    const int side = game.SideToMove();
    game.playerType[side] = PT_COMPUTER;
    game.playerType[side ^ 1] = PT_HUMAN;
    game.mateSearchMarker = static_cast<uint8_t>(side + marker);
    Controleur().QueueGame(game.gameNumber);
}

} // namespace

void CPartie::StartMateSearch() {
    startMateLevel(*this, "Mate search", kMateSearchLevel, 0);
}

void CPartie::StartSelectiveMateSearch() {
    startMateLevel(*this, "Selective search", kSelectiveMateLevel, 10);
}

void CPartie::StartAnalysisRun(int a, int b, int white, int black, int seconds, int report) {
    // 1.-2. Deferred while the engine works on this game; repeated from the
    // kept parameters afterwards.
    if (a == kRepeatRun) {
        a = analysisParams[0];
        b = analysisParams[1];
        white = analysisParams[2];
        black = analysisParams[3];
        seconds = analysisParams[4];
        report = analysisParams[5];
    }
    const int32_t params[6] = {a, b, white, black, seconds, report};
    std::copy(params, params + 6, analysisParams);
    CControleur& c = Controleur();
    if (c.Computes(gameNumber)) {
        PostEngineRequest(REQ_ANALYSE_GAME, gameNumber);
        return;
    }
    SavePlayerSettings();
    // 3. The report file; its own extension keeps it from replacing a game file.
    if (report == 1) {
        pm::IDialogHost* d = pm::host().dialogs;
        const std::string file = d ? d->askSaveFile(".ANA", "(*.ANA)|*.ANA||") : std::string();
        if (file.empty()) return;
        analysisReportFile = file;
    }
    // 4. The position before the first analysed ply.
    GoToStart(0, 1);
    CheckGameEnd(1);
    if (a >= 2) ReplayMoves(a - 1, 0);
    position.UtiliseLivre = bookOn;
    position.RecherchesHorsLivre = 0;
    // 5. The run.
    analysisMovesDone = 0;
    analysisFirstPly = a;
    analysisLastPly = b;
    analysisWhite = white;
    analysisBlack = black;
    analysisStartNode = treeState == 2 ? currentNode : (currentNode ? currentNode->continuation : nullptr);
    analysisReportFlag = report;
    RefreshGameWindows();
    playerType[0] = playerType[1] = PT_COMPUTER;
    queueMode = 2;
    analysisSecondsPerMove = seconds;
    c.QueueGame(gameNumber);
}
