// The 3D set choice: its lists filled from data folders, and what OK and
// Cancel leave on the board after previews of the mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "board3d/setchoice.h"

using namespace pm::b3d;
namespace fs = std::filesystem;

namespace {

// A folder of this process and test, removed when done.
class TempDir {
public:
    // The process id and the test's name together keep parallel runs and neighbouring tests apart.
    // The name comes from the running test, so an object of this class can only be made inside a
    // test body, not as a global.
    TempDir()
        : path_(fs::temp_directory_path() / ("pm_setchoice_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Files left by an aborted run with the same process id would turn up in the lists, so the
        // folder is emptied first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void touch(const fs::path& p) {
    // Opening a stream for writing does not create missing folders, so the parents have to exist
    // before the file is made.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(SetChoiceLists, BoardsAndSetsComeFromEveryRootInUpperCaseWithoutRepeats) {
    TempDir dir;
    // The roots spell the same subfolders differently (3d/Chessboa, 3d/chessboa, 3D/CHESSBOA), so
    // on a file system that tells case apart the search must match folder names without regard to
    // case.
    const fs::path install = dir.path() / "install", start = dir.path() / "start", media = dir.path() / "media";
    touch(install / "3d/Chessboa/LIGHT.x");
    // A texture beside the boards must not be listed: only names ending in .x, in either case,
    // count as boards.
    touch(install / "3d/Chessboa/light_maple.bmp");
    touch(install / "3d/Chessboa/RA.X");
    touch(start / "3d/chessboa/classiq.x");
    // A board already in the list from an earlier root, in another case.
    touch(media / "3D/CHESSBOA/Light.X");
    fs::create_directories(install / "3d/pieces/STAUNTON");
    fs::create_directories(start / "3d/pieces/LIGHT");
    // The list of sets takes plain files as well as folders, so this one is expected below as
    // README.TXT.
    touch(media / "3d/pieces/readme.txt");
    // A folder whose name begins another already listed is left out.
    fs::create_directories(media / "3d/pieces/STAUN");
    SetChoiceRoots roots{install.string(), start.string(), media.string(), ""};
    // The result is sorted over all roots together: CLASSIQ.X comes from the second root and still
    // stands first.
    EXPECT_EQ(FindBoardDesigns(roots), (std::vector<std::string>{"CLASSIQ.X", "LIGHT.X", "RA.X"}));
    EXPECT_EQ(FindPieceSets(roots), (std::vector<std::string>{"LIGHT", "README.TXT", "STAUNTON"}));
    // The games folder is searched too, unless it is on drive A.
    const fs::path games = dir.path() / "games";
    touch(games / "3d/chessboa/MINE.X");
    roots.games = games.string();
    EXPECT_EQ(FindBoardDesigns(roots).size(), 4u);
    // With the other roots empty, only the games folder could supply a board, and a path on A: is
    // passed over.
    SetChoiceRoots driveA{"", "", "", "A:/games"};
    EXPECT_TRUE(FindBoardDesigns(driveA).empty());
    EXPECT_TRUE(FindPieceSets(SetChoiceRoots{}).empty());
}

TEST(SetChoiceLists, TheBoardsOwnNameSelectsItsItemWithoutRegardToCase) {
    const std::vector<std::string> boards{"CLASSIQ.X", "LIGHT.X", "STAUNTO1.X"};
    // The match is by beginning, so "staunto" finds STAUNTO1.X at 2. A name that is missing or
    // empty selects item 0, and -1 comes back only for an empty list, where there is nothing to
    // select.
    EXPECT_EQ(FirstBeginningWith(boards, "LIGHT.x"), 1);
    EXPECT_EQ(FirstBeginningWith(boards, "staunto"), 2);
    EXPECT_EQ(FirstBeginningWith(boards, "missing.x"), 0);
    EXPECT_EQ(FirstBeginningWith(boards, ""), 0);
    EXPECT_EQ(FirstBeginningWith({}, "LIGHT"), -1);
}

// A board window that loads meshes tagged with the set and slot they stand for.
class FakeBoard : public SetChoiceTarget {
public:
    // Entries 0 to 5 are the White meshes and 6 to 11 the Black ones. withBlack is separate from
    // the type, so a test must pass a pair that fits: type 2 with twelve meshes, types 1 and 3
    // with six.
    FakeBoard(int type, const std::string& set, bool withBlack) : type_(type), set_(set) {
        for (int k = 0; k < (withBlack ? 12 : 6); ++k) meshes_[k] = mesh(set, k);
    }
    // The set and slot are written into the texture name, for example "LIGHT#7", so tests can
    // compare plain strings and see at once which set an entry came from.
    static pm::rm::MeshPtr mesh(const std::string& set, int k) {
        auto m = std::make_shared<pm::rm::MeshBuilder>();
        m->texture = set + "#" + std::to_string(k);
        return m;
    }
    int designType() const override { return type_; }
    void setDesignType(int type) override { type_ = type; }
    std::string boardName() const override { return board_; }
    std::string pieceSetName() const override { return set_; }
    void setPieceSetName(const std::string& name) override { set_ = name; }
    std::array<pm::rm::MeshPtr, 12>& meshes() override { return meshes_; }
    void loadBoardDesign(const std::string& name) override { board_ = name; }
    // The number of meshes depends on the type at the moment of the call: twelve for type 2,
    // otherwise six with the Black half left null. The type therefore has to be set before the set
    // is loaded.
    void loadPieceSet(const std::string& name) override {
        set_ = name;
        meshes_.fill(nullptr);
        for (int k = 0; k < (type_ == 2 ? 12 : 6); ++k) meshes_[k] = mesh(name, k);
    }
    // Only the Black half is replaced and the White meshes stay. The calls are counted so that
    // tests can prove a set is not loaded again for each preview.
    void loadBlackPieceSet(const std::string& name) override {
        set_ = name;
        ++blackLoads;
        for (int k = 6; k < 12; ++k) meshes_[k] = mesh(name, k);
    }
    // SetChoice puts meshes into the entries just for the rebuild and takes them out again, so
    // this snapshot is the only trace of what a preview displayed.
    void rebuildPieces() override {
        // The frames show whatever the entries hold at this moment.
        shown.clear();
        for (const auto& m : meshes_) shown.push_back(m ? m->texture : "");
    }
    void renderScene() override {}
    // "set#k" for each entry, empty where there is none.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& m : meshes_) out.push_back(m ? m->texture : "");
        return out;
    }

    int blackLoads = 0;
    std::vector<std::string> shown;

private:
    int type_;
    // The board's own name has a lower-case extension while the lists are in upper case, so a
    // Cancel that restored the list's spelling would be noticed.
    std::string set_, board_ = "LIGHT.x";
    std::array<pm::rm::MeshPtr, 12> meshes_{};
};

// There are twelve entries whatever the count: setOf("LIGHT", 6) is LIGHT#0 to LIGHT#5 followed by
// six empty strings, the same form as entries() and shown.
std::vector<std::string> setOf(const std::string& set, int count) {
    std::vector<std::string> out(12);
    for (int k = 0; k < count; ++k) out[k] = set + "#" + std::to_string(k);
    return out;
}

TEST(SetChoice, WhileTheDialogRunsTheBoardsEntriesAreEmptyAndItsPreviewShowsTheKeptSet) {
    FakeBoard board(2, "LIGHT", true);
    SetChoice choice(&board);
    EXPECT_TRUE(choice.Mapped());
    // The constructor has moved the meshes out of the board into the choice's own keeping, so all
    // twelve entries are null before anything is selected.
    EXPECT_EQ(board.entries(), std::vector<std::string>(12));
    choice.SelectBoard("RA.X", "LIGHT");
    EXPECT_EQ(board.boardName(), "RA.X");
    EXPECT_EQ(board.shown, setOf("LIGHT", 12));
    EXPECT_EQ(board.entries(), std::vector<std::string>(12));
    // The kept set already has its Black half, so a preview of another board needs no loading.
    EXPECT_EQ(board.blackLoads, 0);
}

TEST(SetChoice, MappedBoardWithoutMappingThenOkKeepsOnlyTheWhiteSet) {
    FakeBoard board(2, "LIGHT", true);
    SetChoice choice(&board);
    // The type changes to 1 during the preview already, not just on OK, so Cancel has to undo it
    // as well.
    choice.ChooseWithoutMapping("LIGHT.X", "LIGHT");
    EXPECT_EQ(board.designType(), 1);
    choice.Ok("LIGHT");
    EXPECT_EQ(board.designType(), 1);
    // The opening set had twelve meshes, but a board of type 1 uses one set for both sides, so OK
    // hands back the first six and drops the rest.
    EXPECT_EQ(board.entries(), setOf("LIGHT", 6));
    EXPECT_EQ(board.shown, setOf("LIGHT", 6));
}

TEST(SetChoice, MappedBoardWithoutMappingThenCancelIsExactlyAsBefore) {
    FakeBoard board(2, "LIGHT", true);
    SetChoice choice(&board);
    choice.ChooseWithoutMapping("CLASSIQ.X", "LIGHT");
    choice.Cancel();
    EXPECT_EQ(board.designType(), 2);
    EXPECT_EQ(board.boardName(), "LIGHT.x");
    // The preview needed six meshes only, yet the Black half has to stay kept until the dialog
    // closes, or it could not be given back here.
    EXPECT_EQ(board.entries(), setOf("LIGHT", 12));
}

TEST(SetChoice, OneSetBoardMappedLoadsItsBlackSetOnceAndOkKeepsBoth) {
    FakeBoard board(1, "LIGHT", false);
    SetChoice choice(&board);
    EXPECT_FALSE(choice.Mapped());
    // The board opened with six meshes, so the mapped preview must load the Black half. It joins
    // the kept set, which is why the repeated choices below find it there.
    choice.ChooseMapped("LIGHT.X", "LIGHT");
    EXPECT_EQ(board.blackLoads, 1);
    EXPECT_TRUE(choice.KeptBlackSet());
    // Mapped again and another preview: the Black meshes are not loaded twice.
    choice.ChooseMapped("LIGHT.X", "LIGHT");
    choice.SelectPieceSet("LIGHT");
    EXPECT_EQ(board.blackLoads, 1);
    choice.Ok("LIGHT");
    EXPECT_EQ(board.designType(), 2);
    EXPECT_EQ(board.entries(), setOf("LIGHT", 12));
}

TEST(SetChoice, OneSetBoardMappedThenCancelDropsTheBlackSetLoadedForThePreview) {
    FakeBoard board(1, "LIGHT", false);
    SetChoice choice(&board);
    choice.ChooseMapped("LIGHT.X", "LIGHT");
    choice.Cancel();
    EXPECT_EQ(board.designType(), 1);
    // The Black meshes loaded for the preview sit in the kept set beside the White ones. Handing
    // back all twelve would leave a type 1 board with meshes it did not have before.
    EXPECT_EQ(board.entries(), setOf("LIGHT", 6));
}

TEST(SetChoice, AnotherSetChosenKeepsItsMeshesAndLetsTheOpeningSetGo) {
    FakeBoard board(2, "LIGHT", true);
    SetChoice choice(&board);
    // A set other than the opening one is loaded straight into the board and stays in its entries,
    // unlike a preview of the kept set. Twelve meshes arrive because the type is 2.
    choice.SelectPieceSet("INCA");
    EXPECT_EQ(board.entries(), setOf("INCA", 12));
    choice.Ok("INCA");
    EXPECT_EQ(board.pieceSetName(), "INCA");
    EXPECT_EQ(board.entries(), setOf("INCA", 12));
    // After OK the choice must hold no references to the opening set, otherwise its meshes would
    // stay in memory as long as the choice does.
    EXPECT_EQ(choice.Kept(), (std::array<pm::rm::MeshPtr, 12>{}));
    // Cancelled instead, the opening set comes back whole.
    FakeBoard other(2, "LIGHT", true);
    SetChoice undo(&other);
    undo.SelectPieceSet("INCA");
    undo.Cancel();
    EXPECT_EQ(other.pieceSetName(), "LIGHT");
    EXPECT_EQ(other.entries(), setOf("LIGHT", 12));
}

TEST(SetChoice, AWaterBoardBecomesOneSetAfterAPreviewAndComesBackOnCancel) {
    FakeBoard board(3, "LIGHT", false);
    SetChoice choice(&board);
    // Merely previewing another board turns type 3 into 1. Cancel brings 3 back, while OK, tested
    // on the second board below, leaves 1.
    choice.SelectBoard("RA.X", "LIGHT");
    EXPECT_EQ(board.designType(), 1);
    choice.Cancel();
    EXPECT_EQ(board.designType(), 3);
    FakeBoard kept(3, "LIGHT", false);
    SetChoice ok(&kept);
    ok.SelectBoard("RA.X", "LIGHT");
    ok.Ok("LIGHT");
    EXPECT_EQ(kept.designType(), 1);
}

TEST(SetChoice, OkWithNoSetToChooseGivesTheBoardItsMeshesBack) {
    FakeBoard board(2, "LIGHT", true);
    SetChoice choice(&board);
    // An empty name means the list of sets had nothing selected. The constructor has emptied the
    // board, so OK must still return the kept meshes or the board would be left without men.
    choice.Ok("");
    EXPECT_EQ(board.entries(), setOf("LIGHT", 12));
}

} // namespace
