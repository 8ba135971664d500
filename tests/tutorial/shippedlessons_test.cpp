#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/datafilesearch.h"
#include "tutorial/lessonchecker.h"
#include "tutorial/menupages.h"

namespace {

// The lessons the menu pages name, as installed in the build's data folder.
std::vector<std::string> namedLessons(bool onlyShipped) {
    std::vector<std::string> files;
    for (const MenuPage& page : menuPages())
        for (const MenuButton& b : page.buttons) {
            if (!b.lesson) continue;
            const std::string path = std::string(PM_SHARE_DIR) + "/lecons/" + b.lesson;
            if (!onlyShipped || std::filesystem::exists(path)) files.push_back(path);
        }
    return files;
}

// Every shipped lesson that a menu page starts passes the lesson checker
// against the installed comment file, sounds and clips.
TEST(ShippedLessons, PassTheLessonChecker) {
    pm::dataRoots().install = PM_SHARE_DIR;
    const std::vector<std::string> files = namedLessons(true);
    ASSERT_FALSE(files.empty());
    auto texts = pm::TextTable::load(std::string(PM_SHARE_DIR) + "/texts-tutorial.tsv", 400);
    ASSERT_TRUE(texts.ok());
    std::ostringstream report;
    EXPECT_EQ(CheckLessons(files, *texts, report), 0) << report.str();
}

// Each lesson a menu page names is shipped.
TEST(ShippedLessons, EveryLessonAMenuNamesIsShipped) {
    for (const std::string& path : namedLessons(false))
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

} // namespace
