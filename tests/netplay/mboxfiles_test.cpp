/*
 * Checks how files received over the network land in the mbox folder: a sent name is cut down to
 * its last component, then the create, append and finish calls build the file under that name or
 * the first free numbered one. The calls share netState(), where receivedPath stays empty until
 * the finish succeeds. MboxTest points the global mbox root at a temporary folder and resets that
 * state around each test.
 */
#include "netplay/netgame.h"
#include "platform/fs/datafilesearch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(ReceivedNames, OnlyTheLastComponentIsKept) {
    // Slash, backslash and colon all end a component, so "C:x.txt" gives "x.txt". An empty result
    // means the name is refused: dots alone, nothing after the last separator, or a control
    // character, which rejects the whole name instead of being dropped from it.
    const std::pair<const char*, const char*> cases[] = {
        {"x.txt", "x.txt"},
        {"..\\x.txt", "x.txt"},
        {"C:\\dir\\x.txt", "x.txt"},
        {"/etc/passwd", "passwd"},
        {"a/b\\c:d.bin", "d.bin"},
        {"C:x.txt", "x.txt"},
        {"..", ""},
        {"dir\\..", ""},
        {".", ""},
        {"dir/", ""},
        {"", ""},
        {"bad\nname", ""},
        {"tab\tname", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(SanitizeReceivedName(name), expected) << name;
}

class MboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart. The mbox folder is not created here, so the
        // first transfer has to make it.
        root_ = fs::temp_directory_path() / ("pm-mbox-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        saved_ = pm::dataRoots();
        pm::dataRoots().mbox = (root_ / "mbox").string();
        ResetNetPlayState();
    }
    void TearDown() override {
        pm::dataRoots() = saved_;
        fs::remove_all(root_);
        ResetNetPlayState();
    }
    static std::string read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The names in the mbox folder, links marked.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Directory order is unspecified, hence the sort below. is_symlink looks at the entry
        // itself, so a dangling link is marked too.
        for (const auto& e : fs::directory_iterator(root_ / "mbox"))
            out.push_back(e.path().filename().string() + (e.is_symlink() ? "@" : ""));
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path root_;
    pm::DataRoots saved_;
};

TEST_F(MboxTest, AFileAppearsUnderItsNameOnlyWhenWhole) {
    // The explicit length 3 carries the zero byte into the first chunk; with "cd" the file must
    // hold five bytes.
    ASSERT_EQ(CreateMboxFile("..\\..\\evil.txt", std::string("ab\0", 3)), 0);
    ASSERT_EQ(AppendMboxFile("cd"), 0);
    EXPECT_FALSE(fs::exists(root_ / "mbox" / "evil.txt")) << "not before the last chunk";
    EXPECT_TRUE(netState().receivedPath.empty());
    ASSERT_EQ(FinishMboxFile(), 0);
    EXPECT_EQ(netState().receivedPath, (root_ / "mbox" / "evil.txt").string());
    EXPECT_TRUE(pm::isInsideMbox(netState().receivedPath));
    EXPECT_EQ(read(root_ / "mbox" / "evil.txt"), std::string("ab\0cd", 5));
    EXPECT_EQ(names(), std::vector<std::string>{"evil.txt"}) << "nothing left over beside it";
    EXPECT_FALSE(fs::exists(root_ / "evil.txt"));

    // A refused create also clears receivedPath, which still held evil.txt from the transfer
    // above.
    EXPECT_EQ(CreateMboxFile("..", "x"), -1);
    EXPECT_TRUE(netState().receivedPath.empty());
    EXPECT_EQ(AppendMboxFile("lost"), 0) << "nothing is remembered after a refused name";

    // A transfer cut short leaves nothing behind.
    ASSERT_EQ(CreateMboxFile("cut.bin", "part"), 0);
    netState().incoming.discard();
    EXPECT_EQ(names(), std::vector<std::string>{"evil.txt"});
}

// Whatever holds the name already (a file, a folder, a hard or symbolic link
// to a file outside, a link to nowhere) stays as it was, and the file arrives
// whole under the first free numbered name.
TEST_F(MboxTest, ATakenNameIsNeverWrittenThrough) {
    const fs::path mbox = root_ / "mbox";
    fs::create_directories(mbox);
    { std::ofstream(root_ / "target.txt") << "keep"; }
    { std::ofstream(mbox / "plain.txt") << "mine"; }
    { std::ofstream(mbox / "plain (2).txt") << "mine too"; }
    // Opening this name for writing would change target.txt, as both names share one file.
    fs::create_hard_link(root_ / "target.txt", mbox / "hard.txt");
    fs::create_symlink(root_ / "target.txt", mbox / "soft.txt");
    // A plain existence check follows the link and calls this name free, and creating the file
    // through it would make nowhere.txt outside the folder.
    fs::create_symlink(root_ / "nowhere.txt", mbox / "dangling");
    fs::create_directories(mbox / "folder.d");
    const struct {
        const char* sent;
        const char* stored;
    } cases[] = {
        {"plain.txt", "plain (3).txt"}, {"hard.txt", "hard (2).txt"}, {"soft.txt", "soft (2).txt"},
        {"dangling", "dangling (2)"},   {"folder.d", "folder (2).d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        ASSERT_EQ(CreateMboxFile(c.sent, "evil"), 0);
        ASSERT_EQ(AppendMboxFile(std::string(30000, 'e')), 0);
        ASSERT_EQ(FinishMboxFile(), 0);
        EXPECT_EQ(netState().receivedPath, (mbox / c.stored).string());
        EXPECT_EQ(read(mbox / c.stored), "evil" + std::string(30000, 'e'));
    }
    EXPECT_EQ(read(root_ / "target.txt"), "keep");
    // Still 2, so hard.txt was neither replaced nor unlinked.
    EXPECT_EQ(fs::hard_link_count(root_ / "target.txt"), 2u);
    EXPECT_FALSE(fs::exists(root_ / "nowhere.txt")) << "a dangling link is not made real";
    EXPECT_EQ(read(mbox / "plain.txt"), "mine");
    EXPECT_EQ(read(mbox / "plain (2).txt"), "mine too");
    EXPECT_TRUE(fs::is_symlink(mbox / "soft.txt"));
    EXPECT_TRUE(fs::is_directory(mbox / "folder.d"));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling (2)", "dangling@", "folder (2).d", "folder.d",
                                                 "hard (2).txt", "hard.txt", "plain (2).txt", "plain (3).txt",
                                                 "plain.txt", "soft (2).txt", "soft.txt@"}));
}

// The number goes before the last dot, 1 adds nothing, and a leading dot does not start an
// extension.
TEST(ReceivedNames, NumberedNamesKeepTheExtension) {
    EXPECT_EQ(MboxFile::numberedName("x.txt", 1), "x.txt");
    EXPECT_EQ(MboxFile::numberedName("x.tar.gz", 2), "x.tar (2).gz");
    EXPECT_EQ(MboxFile::numberedName("README", 3), "README (3)");
    EXPECT_EQ(MboxFile::numberedName(".profile", 2), ".profile (2)");
}

TEST_F(MboxTest, NoMboxFolderNoFile) {
    pm::dataRoots().mbox.clear();
    EXPECT_EQ(CreateMboxFile("x.txt", "data"), -1);
    // Finishing with nothing open also returns 0, so receivedPath is what tells whether a file
    // arrived.
    EXPECT_EQ(FinishMboxFile(), 0);
    EXPECT_TRUE(netState().receivedPath.empty());
}

} // namespace
