/*
 * Checks how data files are found under an ordered list of root folders, on a small tree built in
 * the temporary directory. Lookups accept backslashes and any letter case, return the real path on
 * disk, take the first root that has the file, and keep out of the mbox folder. Each test works on
 * the global root list, which the fixture saves, replaces and restores.
 */
#include "platform/fs/datafilesearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DataFileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing a folder.
        base = fs::temp_directory_path() / ("pm_fs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        for (const char* d : {"install/che", "install/mbox", "start", "media/2D/hcolor"}) fs::create_directories(base / d);
        touch("install/che/w01.che");
        touch("install/mbox/book.ope");
        touch("install/mbox/menu");
        touch("start/book.ope");
        touch("media/2D/hcolor/pro.bec");
        touch("media/book.ope");
        saved = pm::dataRoots();
        // The list tests two special cases: an empty root, which must be skipped, and mbox itself
        // as a root, which must still not be searched. book.ope lies in mbox, start and media, so
        // the path returned tells which root won.
        pm::dataRoots() = {(base / "install").string(), (base / "start").string(), (base / "media").string(), "",
                           (base / "install/mbox").string()};
    }
    void TearDown() override {
        pm::dataRoots() = saved;
        fs::remove_all(base);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return. Its folder must already exist.
    void touch(const char* rel) { std::ofstream(base / rel) << "x"; }
    std::string at(const char* rel) { return (base / rel).string(); }

    fs::path base;
    pm::DataRoots saved;
};

TEST_F(DataFileSearch, MatchesBackslashesAndCase) {
    std::string out;
    EXPECT_TRUE(ChercheLeFichier("che\\W01.CHE", out));
    EXPECT_EQ(out, at("install/che/w01.che"));
    EXPECT_TRUE(FileExist(at("install/CHE/W01.che")));
    EXPECT_FALSE(FileExist(""));
    EXPECT_FALSE(FileExist(at("install/che"))); // a folder is not a file
}

TEST_F(DataFileSearch, NeverLooksIntoMbox) {
    std::string out;
    EXPECT_TRUE(ChercheLeFichier("book.ope", out));
    EXPECT_EQ(out, at("start/book.ope")) << "the received copy in mbox must not shadow the data file";
    // menu exists only in mbox, so the search must fail, and it also clears the path left by the
    // search before.
    EXPECT_FALSE(ChercheLeFichier("menu", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ChercheLeFichier("mbox\\menu", out)) << "not even when named through the folder";
}

TEST_F(DataFileSearch, RootsInOrderAndEmptyRootsSkipped) {
    std::string out;
    // Without the copy in start, the search moves on to media. It must find the same file when the
    // start root itself is empty.
    fs::remove(base / "start/book.ope");
    EXPECT_TRUE(ChercheLeFichier("book.ope", out));
    EXPECT_EQ(out, at("media/book.ope"));
    pm::dataRoots().start.clear();
    EXPECT_TRUE(ChercheLeFichier("book.ope", out));
    EXPECT_EQ(out, at("media/book.ope"));
}

TEST_F(DataFileSearch, ChercheLePathGivesFolderOrPath) {
    std::string out = "stale";
    // The last argument selects the result: 1 gives the full path of the file, 0 the folder that
    // holds it. If the file is not found, the output is emptied, so no stale path remains.
    ChercheLePath("2d\\HCOLOR", "PRO.BEC", out, 1);
    EXPECT_EQ(out, at("media/2D/hcolor/pro.bec"));
    ChercheLePath("2d\\hcolor", "pro.bec", out, 0);
    EXPECT_EQ(out, at("media/2D/hcolor"));
    ChercheLePath("", "book.ope", out, 1);
    EXPECT_EQ(out, at("start/book.ope"));
    ChercheLePath("che", "missing.che", out, 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(DataFileSearch, JoinPathAddsOneSeparator) {
    std::string out = "untouched";
    // With an empty folder the output is left as it was, not cleared.
    JoinPath("", "x", out);
    EXPECT_EQ(out, "untouched");
    JoinPath("a", "b", out);
    EXPECT_EQ(out, "a/b");
    JoinPath("a/", "b", out);
    EXPECT_EQ(out, "a/b");
    // A trailing backslash already counts as a separator, so no slash is added after it.
    JoinPath("c:\\pm\\", "b", out);
    EXPECT_EQ(out, "c:\\pm\\b");
}

} // namespace
