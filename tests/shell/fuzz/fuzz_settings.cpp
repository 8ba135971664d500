// libFuzzer entry: the bytes as the game's settings file. The preferences
// are read, and the session of open games restored from it: each game's
// record applied to a new game (players, clock, time control, engine
// settings), its windows placed and their 3D views decoded. The restored
// games then play on: the clock runs, a move is made, the engine answers
// under the game's clock and settings, and each record is taken back from
// its game. Struct values get their checksums mended first, so that
// mutations reach the records.
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board3d/sceneviewrecord.h"
#include "gamestate/controleur.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"
#include "motlib/hashtable.h"
#include "motlib/moteur.h"
#include "motlib/positionrecord.h"
#include "motlib/recherche.h"
#include "motlib/selection.h"
#include "platform/core/tickclock.h"
#include "platform/ui/windowplacement.h"
#include "shell/gamemodelworkspace.h"
#include "shell/gamerecordinfos.h"
#include "shell/profileops.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "tests/support/fuzzapplication.h"
#include "tests/support/fuzzentry.h"

namespace {

using pm::SessionBoard;

class Workspace : public pm::GameModelWorkspace {
public:
    std::vector<SessionBoard> shown2D, shown3D;

    std::vector<SessionBoard> boards(bool threeD) const override { return threeD ? shown3D : shown2D; }
    std::vector<pm::SessionPgnGame> readSessionPgn(const std::string&) override {
        return std::vector<pm::SessionPgnGame>(3);
    }
    bool openBoard(bool threeD, const SessionBoard& board) override {
        static QWidget* window = new QWidget;
        if (board.placement) pm::ui::applyPlacement(*window, *board.placement);
        if (threeD && !board.sceneRecord.empty()) {
            auto view = pm::b3d::SceneViewRecord::decode(board.sceneRecord.data(), board.sceneRecord.size());
            if (view) pm::fuzz::require(view->encode().size() == pm::b3d::kSceneViewRecordBytes, "a view encodes short");
        }
        return true;
    }
    bool allow3D() const override { return true; }
};

void clearGames() {
    ResetRegistries();
    Controleur().Reset();
}

// The file as the program writes it at exit, with three games in three
// time controls and a window of each kind.
pm::fuzz::Seeds seeds() {
    const std::string path = pm::fuzz::scratchPath("seed.env");
    std::remove(path.c_str());
    clearGames();
    Workspace w;
    for (int slot = 1; slot <= 3; ++slot) w.createGame(slot);
    g_games[1]->SetMovesInTime(40, 120, 1, 0);
    g_games[2]->SetGameInTime(5, 1, 3);
    g_games[3]->SetTimePerMove(10, 1);
    SessionBoard flat;
    flat.slot = 0, flat.game = 1, flat.boardFile = "marbre.bmp";
    flat.placement = pm::ui::WindowPlacement{0, 1, -1, -1, -1, -1, 20, 30, 420, 460};
    SessionBoard deep;
    deep.slot = 0, deep.game = 2;
    const auto view = pm::b3d::SceneViewRecord{}.encode();
    deep.sceneRecord.assign(view.begin(), view.end());
    w.shown2D = {flat};
    w.shown3D = {deep};
    SaveSettings(path);
    pm::SaveGameInfos(w, path);
    clearGames();
    std::string written = pm::fuzz::fileBytes(path);
    std::remove(path.c_str());
    std::remove(OpenGamesPgnPath(path).c_str());
    return {{"written.env", written}};
}

// The engine's clock runs a second a reading and the poll stops the search
// after a few thousand nodes, whatever the record allows it.
int64_t fastClock() {
    static int64_t now = 0;
    return now += 1000;
}
int stopSoon(int32_t) {
    if (NodeCnt > 3000) ArretRecherche = 1;
    return 0;
}

void engineAnswers(CPartie& game) {
    if (TailleHash != 4 || !TableHash) {
        TailleHash = 4;
        AlloueHash();
    }
    ChargePosition(&game.position);
    HorlogeMoteur = fastClock;
    PollInterval = 500;
    PollCallback = stopSoon;
    UtiliseLivre = 0;
    ProfondeurIteration = -1;
    ChoisitCoup(1);
    HorlogeMoteur = HorlogeSysteme;
    ChargePosition(&game.position);
}

void playOn(CPartie& game, pm::FakeTicks& ticks) {
    game.playerType[0] = game.playerType[1] = PT_HUMAN;
    game.SyncEngineClock(1);
    ticks.advance(61000);
    game.OnClockTick();
    // e2-e4 through the user's road, as a board window hands it over.
    if (game.board[4][1] && !game.board[4][3]) {
        game.board[4][3] = game.board[4][1];
        game.board[4][1] = 0;
        game.OnUserMove(4, 1, 4, 3, -1, 0);
    }
    game.IsTimeControlMove();
    game.MovesToControl();
    game.SyncEngineClock(1);
    engineAnswers(game);
    pm::encodeGameInfos(pm::GameInfosFromGame(game));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    pm::fuzz::writeSeedsWhenAsked(seeds);
    pm::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = pm::fuzz::scratchPath("pm200def.env");
    const std::string text =
        pm::fuzz::withStructChecksums(std::string(reinterpret_cast<const char*>(data), size));
    pm::fuzz::writeFile(path, text);
    pm::FakeTicks ticks;
    clearGames();
    LoadSettings(path);
    pm::readBarRect(path, "GameBar");
    Workspace w;
    pm::RestoreSession(w, path);
    for (int slot = 1; slot <= 3; ++slot)
        if (IsGame(slot)) playOn(*g_games[slot], ticks);
    clearGames();
    return 0;
}
