// The trace: destinations and level from mfout.cfg, indentation, file lines.
#include "motlib/enginehooks.h"
#include "motlib/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Global because the hook is a plain function without context; SetUp empties it so that no test
// sees the lines of the one before.
std::vector<std::string> messages;
int Recoit(const char* text) {
    messages.emplace_back(text);
    return 1;
}

class Trace : public ::testing::Test {
protected:
    // Each test runs in its own working directory, since mfout.cfg and mfout.out are opened by
    // bare name. The message hook is set after InitEngineHooks, which would otherwise have the
    // last word on it.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pmtrace" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        VideTrace();
        InitEngineHooks();
        EngineHookMessage = Recoit;
        messages.clear();
    }
    void TearDown() override {
        VideTrace();
        InitEngineHooks();
        // The working directory is left before it is deleted.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void Config(const char* text) { std::ofstream("mfout.cfg") << text; }
    static std::string Fichier() {
        std::ifstream in("mfout.out");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_, old_;
};

// With level 5, messages at -1 and 5 pass and 6 does not; the entry and exit lines stay out at
// this level too.
TEST_F(Trace, ScreenOnlyUpToLevel) {
    Config("1 0 5");
    OuvreTrace();
    TraceMessage(-1, "Fichier : %s ligne : %d\n", "motlib/sharp", 187);
    TraceMessage(5, "five\n");
    TraceMessage(6, "six\n");
    TraceEntree("remplirquarn");
    TraceSortie("remplirquarn");
    FermeTrace();
    EXPECT_EQ(messages, (std::vector<std::string>{"Fichier : motlib/sharp ligne : 187\n", "five\n"}));
    EXPECT_FALSE(std::filesystem::exists("mfout.out"));
}

TEST_F(Trace, NothingWithoutConfig) {
    TraceBanniere("motlib/sharp", 187);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(std::filesystem::exists("mfout.out"));
}

// An arrow has one dash more than the depth: a at depth 1 gets two, c at depth 3 gets four.
// Leaving c prints at the depth it was entered.
TEST_F(Trace, IndentationFollowsDepth) {
    Config("1 0 10");
    OuvreTrace();
    TraceEntree("a");
    TraceEntree("b");
    TraceEntree("c");
    TraceSortie("c");
    FermeTrace();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], "--> a in\n");
    EXPECT_EQ(messages[2], "----> c in\n");
    EXPECT_EQ(messages[3], "<---- c out\n");
}

// TraceBanniere is called without OuvreTrace, and the file is read without FermeTrace, so the
// lines must already be on disk when it returns.
TEST_F(Trace, FileGetsLevelLineOnce) {
    Config("0 1 3");
    TraceBanniere("motlib/selectmo", 99);
    TraceBanniere("motlib/selectmo", 99);
    EXPECT_EQ(Fichier(), "niveau de debug : 3\nFichier : motlib/selectmo ligne : 99\n"
                         "Fichier : motlib/selectmo ligne : 99\n");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TraceAppels, 2);
}

} // namespace
