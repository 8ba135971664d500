#include "netplay/netgame.h"
#include "platform/fs/datafilesearch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(ReceivedNames, OnlyTheLastComponentIsKept) {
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
    fs::path root_;
    pm::DataRoots saved_;
};

TEST_F(MboxTest, FilesLandInTheMboxFolderOnly) {
    ASSERT_EQ(CreateMboxFile("..\\..\\evil.txt", std::string("ab\0", 3)), 0);
    EXPECT_EQ(netState().receivedPath, (root_ / "mbox" / "evil.txt").string());
    EXPECT_TRUE(pm::isInsideMbox(netState().receivedPath));
    ASSERT_EQ(AppendMboxFile("cd"), 0);
    EXPECT_EQ(read(root_ / "mbox" / "evil.txt"), std::string("ab\0cd", 5));
    EXPECT_FALSE(fs::exists(root_ / "evil.txt"));
    EXPECT_EQ(CreateMboxFile("..", "x"), -1);
    EXPECT_TRUE(netState().receivedPath.empty());
    EXPECT_EQ(AppendMboxFile("lost"), 0) << "nothing is remembered after a refused name";
}

TEST_F(MboxTest, ALinkInTheMboxIsNotFollowed) {
    fs::create_directories(root_ / "mbox");
    { std::ofstream(root_ / "target.txt") << "keep"; }
    fs::create_symlink(root_ / "target.txt", root_ / "mbox" / "link.txt");
    EXPECT_EQ(CreateMboxFile("link.txt", "overwritten"), -1);
    EXPECT_EQ(read(root_ / "target.txt"), "keep");
}

TEST_F(MboxTest, NoMboxFolderNoFile) {
    pm::dataRoots().mbox.clear();
    EXPECT_EQ(CreateMboxFile("x.txt", "data"), -1);
}

} // namespace
