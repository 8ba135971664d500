/*
 * Saves open games and board windows with pm::SaveGameInfos and brings them back with
 * pm::RestoreSession, using a fake host in place of real games and windows. Saving writes a PGN
 * file and settings keys from what the host reports. Restoring reads the keys, but its game texts
 * come from the fake's stored list, so a test fills that list itself or uses roundTrip. Numbers
 * are packed on the way: games count from 1 without gaps, and window ordinals run on from one game
 * to the next. A restored window takes its ordinal as its slot when that slot is free.
 */
#include "shell/session.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gamefiles/pgnwriter.h"
#include "platform/profile/profilefile.h"
#include "shell/profileops.h"
#include "shell/settings.h"
#include "shelltestenv.h"

namespace {

using pm::SessionBoard;

// Games are PGN texts by slot; windows a list per kind. Restoring records
// what it was asked to do.
class FakeSession : public pm::ISessionHost {
public:
    std::map<int, std::string> games;
    std::map<int, pm::GameInfos> infos;
    std::vector<SessionBoard> boards2D, boards3D;
    bool may3D = true;
    // Starts true and is only ever cleared, so one game written with a tag switched off is enough
    // to show.
    bool tagsAllOnWhileWriting = true;

    bool hasGame(int slot) const override { return games.count(slot) > 0; }
    // A slot without an entry reports a default record, so tests fill in infos just for the games
    // they look at.
    pm::GameInfos gameInfos(int slot) const override {
        auto it = infos.find(slot);
        return it == infos.end() ? pm::GameInfos{} : it->second;
    }
    // The display tags are looked at in the middle of the save, the one moment when they should
    // all be on. The const_cast is needed because the interface makes this method const.
    std::string sessionPgn(int slot) const override {
        for (uint8_t o : PgnDisplayOptions().on)
            if (o != 1) const_cast<FakeSession*>(this)->tagsAllOnWhileWriting = false;
        return games.at(slot);
    }
    std::vector<SessionBoard> boards(bool threeD) const override { return threeD ? boards3D : boards2D; }

    // The path is noted but the file is not opened. What comes back is what the test put in
    // stored.
    std::vector<pm::SessionPgnGame> readSessionPgn(const std::string& path) override {
        readFrom = path;
        return stored;
    }
    bool createGame(int slot) override {
        created.push_back(slot);
        return true;
    }
    void loadGameText(int slot, const pm::SessionPgnGame& g) override { loaded[slot] = g.text; }
    // A slot is taken if the test marked it busy or if this restore has already opened a window
    // there, so each window sees the ones before it.
    bool boardSlotFree(bool threeD, int slot) const override {
        for (const SessionBoard& b : threeD ? opened3D : opened2D)
            if (b.slot == slot) return false;
        return !(threeD ? busy3D : busy2D).count(slot);
    }
    // Gives the lowest free slot, or -1 when all kMaxBoards are taken.
    int freeBoardSlot(bool threeD) const override {
        for (int s = 0; s < pm::kMaxBoards; ++s)
            if (boardSlotFree(threeD, s)) return s;
        return -1;
    }
    bool openBoard(bool threeD, const SessionBoard& b) override {
        (threeD ? opened3D : opened2D).push_back(b);
        return true;
    }
    void applyGameInfos(int slot, const pm::GameInfos& g) override { applied[slot] = g; }
    bool allow3D() const override { return may3D; }

    std::vector<pm::SessionPgnGame> stored;
    std::string readFrom;
    std::vector<int> created;
    std::map<int, std::string> loaded;
    std::vector<SessionBoard> opened2D, opened3D;
    std::set<int> busy2D, busy3D;
    std::map<int, pm::GameInfos> applied;
};

// The placement depends on the slot, so windows can be told apart after a restore: slot 7 gives
// left 70 and right 470.
SessionBoard board(int slot, int game, bool turned = false) {
    SessionBoard b;
    b.slot = slot;
    b.game = game;
    b.turned = turned;
    b.boardFile = "pro.mec";
    b.piecesFile = "pro.mpi";
    b.placement = pm::ui::WindowPlacement{0, 1, -1, -1, -1, -1, 10 * slot, 100, 10 * slot + 400, 500};
    return b;
}

class Session : public pm::testing::ConfigDirTest {
protected:
    std::string file() const { return path("pm200def.env"); }
    std::string get(const char* section, const std::string& key) const {
        return pm::profile::getString(file(), section, key, "<none>");
    }
    // Records are numbered from 1 by position in the saved file, not by game slot. A failed read
    // marks the test as failed but does not stop it.
    pm::GameInfos record(int k) const {
        pm::GameInfosBytes b{};
        EXPECT_TRUE(pm::profile::getStruct(file(), "Game Infos", "Game " + std::to_string(k), b.data(), b.size()));
        return pm::decodeGameInfos(b);
    }
    // Saves from one fake and restores into a fresh one.
    FakeSession roundTrip(FakeSession& from) {
        // This saves again, over whatever the test has already written to the same file.
        pm::SaveGameInfos(from, "pm200def.env");
        FakeSession to;
        // The map runs in rising slot order, so the texts line up with the records: slots 1, 3 and
        // 5 become entries 1, 2 and 3.
        for (auto& [slot, text] : from.games) to.stored.push_back({text});
        pm::RestoreSession(to, "pm200def.env");
        return to;
    }
};

TEST_F(Session, GamesInSlotsOneThreeFiveBecomeRecordsOneTwoThree) {
    FakeSession s;
    s.games = {{1, "[Event \"a\"]\r\n\r\n1-0\r\n"}, {3, "[Event \"b\"]\r\n\r\n*\r\n"}, {5, "[Event \"c\"]\r\n\r\n*\r\n"}};
    s.infos[3].whiteTime = 3000;
    s.infos[5].whiteTime = 5000;
    // One tag is hidden from the display, to see that the save turns it on for the file and hides
    // it again afterwards.
    PgnDisplayOptions().on[0] = 0;
    pm::SaveGameInfos(s, "pm200def.env");
    EXPECT_TRUE(s.tagsAllOnWhileWriting);
    EXPECT_EQ(PgnDisplayOptions().on[0], 0) << "the shown tags come back";
    EXPECT_EQ(slurp(path("pm200def.PGN")), s.games[1] + "\r\n" + s.games[3] + "\r\n" + s.games[5])
        << "an empty line between games";
    EXPECT_EQ(record(2).whiteTime, 3000);
    EXPECT_EQ(record(3).whiteTime, 5000);
    EXPECT_EQ(get("Game Infos", "Game 4"), "<none>");

    FakeSession r = roundTrip(s);
    EXPECT_EQ(r.readFrom, path("pm200def.PGN"));
    EXPECT_EQ(r.created, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.loaded[2], s.games[3]);
    EXPECT_EQ(r.applied[3].whiteTime, 5000);
}

TEST_F(Session, WindowOrdinalsCountAcrossGamesAndListUnderTheirGame) {
    FakeSession s;
    s.games = {{1, "g1"}, {2, "g2"}};
    // Given in slot order but numbered by game: game 1 takes ordinals 1 (slot 4) and 2 (slot 7),
    // then game 2 takes 3 (slot 0).
    s.boards2D = {board(0, 2), board(4, 1, true), board(7, 1)};
    s.boards3D = {board(2, 1)};
    // A filled pattern, so a scene that came back zeroed or empty would not compare equal.
    s.boards3D[0].sceneRecord.assign(92, 0x5A);
    pm::SaveGameInfos(s, "pm200def.env");
    pm::GameInfos r1 = record(1), r2 = record(2);
    EXPECT_EQ(r1.windows2D[0], 1);  // slot 4, the first of game 1
    EXPECT_EQ(r1.windows2D[1], 2);  // slot 7
    // A zero marks the end of a game's window list.
    EXPECT_EQ(r1.windows2D[2], 0);
    EXPECT_EQ(r2.windows2D[0], 3);
    // 3D windows have their own count, so this is 1 although three 2D windows were numbered too.
    EXPECT_EQ(r1.windows3D[0], 1);
    EXPECT_EQ(get("2D Chess board", "Orientation[1]"), "1");
    EXPECT_EQ(get("2D Chess board", "Orientation[2]"), "0");
    EXPECT_EQ(get("2D Chess board", "2D Pieces[3]"), "pro.mpi");
    // The window from slot 7, stored under its ordinal 2.
    EXPECT_EQ(get("Windows placement", "2D Chess board[2]"), "0,1,-1,-1,-1,-1,70,100,470,500");
    EXPECT_NE(get("3D Scene", "3D Chess board scene 1"), "<none>");
    EXPECT_EQ(get("3D Chess board", "3D Pieces[1]"), "pro.mpi");

    FakeSession r = roundTrip(s);
    ASSERT_EQ(r.opened2D.size(), 3u);
    EXPECT_EQ(r.opened2D[0].slot, 1);
    EXPECT_EQ(r.opened2D[0].game, 1);
    EXPECT_TRUE(r.opened2D[0].turned);
    EXPECT_EQ(r.opened2D[1].slot, 2);
    EXPECT_FALSE(r.opened2D[1].turned);
    EXPECT_EQ(r.opened2D[2].game, 2);
    // The second window restored was the third in the saved list, because the board of game 2
    // moved to the end.
    EXPECT_EQ(r.opened2D[1].placement, s.boards2D[2].placement);
    ASSERT_EQ(r.opened3D.size(), 1u);
    EXPECT_EQ(r.opened3D[0].boardFile, "pro.mec");
    // The 3D window's view and place come back with it.
    EXPECT_EQ(r.opened3D[0].sceneRecord, s.boards3D[0].sceneRecord);
    EXPECT_EQ(r.opened3D[0].placement, s.boards3D[0].placement);
}

TEST_F(Session, RestoreTakesAFreeSlotWhenTheOrdinalsSlotIsInUse) {
    FakeSession s;
    s.games = {{1, "g1"}};
    s.boards2D = {board(0, 1), board(1, 1)};
    pm::SaveGameInfos(s, "pm200def.env");
    FakeSession r;
    r.stored = {{"g1"}};
    // Slots 0 and 1 are both in use, so the first window has to search past them and lands in slot
    // 2.
    r.busy2D = {1, 0};
    pm::RestoreSession(r, "pm200def.env");
    ASSERT_EQ(r.opened2D.size(), 2u);
    EXPECT_EQ(r.opened2D[0].slot, 2);  // ordinal 1's slot taken: first free
    // Ordinal 2 would have used slot 2, but the first window has just taken it, so the search goes
    // on to 3.
    EXPECT_EQ(r.opened2D[1].slot, 3);
}

TEST_F(Session, MissingOrientationTurnsTheBoardAndMissingRecordOpensNoWindow) {
    FakeSession s;
    s.games = {{1, "g1"}, {2, "g2"}};
    s.boards2D = {board(0, 1)};
    pm::SaveGameInfos(s, "pm200def.env");
    // The board was saved unturned, so the turned board checked below can come only from the rule
    // for a missing key.
    pm::profile::deleteKey(file(), "2D Chess board", "Orientation[1]");
    pm::profile::deleteKey(file(), "Game Infos", "Game 2");
    FakeSession r;
    r.stored = {{"g1"}, {"g2"}};
    pm::RestoreSession(r, "pm200def.env");
    ASSERT_EQ(r.opened2D.size(), 1u);
    EXPECT_TRUE(r.opened2D[0].turned);
    // Games are created from the texts, so game 2 is there even without its record.
    EXPECT_EQ(r.created, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.loaded[2], "g2");
    EXPECT_EQ(r.applied.count(2), 0u) << "game 2 keeps its reset settings";
}

TEST_F(Session, ListsStopAtFifteenWindowsAndAtOrdinalsPastForty) {
    FakeSession s;
    s.games = {{1, "g1"}};
    for (int slot = 0; slot < 17; ++slot) s.boards2D.push_back(board(slot, 1));
    pm::SaveGameInfos(s, "pm200def.env");
    EXPECT_EQ(get("2D Chess board", "2D Pieces[17]"), "pro.mpi") << "every window is written";
    // All 17 windows have their own keys, but a game's record lists 15 at most, so the last two
    // are not reopened.
    FakeSession r = roundTrip(s);
    EXPECT_EQ(r.opened2D.size(), 15u);

    // Ordinal 40 comes back; an ordinal past the tables ends the list.
    pm::GameInfos g;
    // The 5 is a valid ordinal placed after a bad one: it must stay closed, since 41 ends the list
    // and is not just skipped.
    g.windows2D = {40, 41, 5};
    pm::GameInfosBytes b = pm::encodeGameInfos(g);
    pm::profile::writeStruct(file(), "Game Infos", "Game 1", b.data(), b.size());
    FakeSession r2;
    r2.stored = {{"g1"}};
    pm::RestoreSession(r2, "pm200def.env");
    ASSERT_EQ(r2.opened2D.size(), 1u);
    // Ordinal 40 cannot serve as a slot, so the window gets the first free one.
    EXPECT_EQ(r2.opened2D[0].slot, 0);
}

TEST_F(Session, ThreeDWindowsComeBackOnlyWhenAllowed) {
    FakeSession s;
    s.games = {{1, "g1"}};
    s.boards3D = {board(0, 1)};
    pm::SaveGameInfos(s, "pm200def.env");
    FakeSession r;
    r.stored = {{"g1"}};
    r.may3D = false;
    pm::RestoreSession(r, "pm200def.env");
    EXPECT_TRUE(r.opened3D.empty());
    // Leaving out the 3D window does not hold back the game's other settings.
    EXPECT_EQ(r.applied.count(1), 1u);
}

TEST_F(Session, AtMostTwentyGamesAreRestored) {
    FakeSession r;
    // No settings were saved here, so this also shows that games are restored from their texts
    // without records. The return value is the number of games restored.
    r.stored.assign(25, pm::SessionPgnGame{"g"});
    EXPECT_EQ(pm::RestoreSession(r, "pm200def.env"), 20);
    EXPECT_EQ(r.created.back(), 20);
}

TEST_F(Session, NoOpenGamesFileRestoresNothing) {
    FakeSession r;
    EXPECT_EQ(pm::RestoreSession(r, "pm200def.env"), 0);
    EXPECT_TRUE(r.created.empty());
}

} // namespace
