/*
 * Feeds literal tab-separated tables to the parser and reads the cells back by row and column. One
 * well-formed input covers comments, blank lines, escapes and gaps, and a list of malformed ones
 * must each fail with a message. The folder codes of the languages are pinned as well, with an
 * empty answer on both sides of the range.
 */
#include "platform/core/texttable.h"

#include <gtest/gtest.h>

namespace {

using pm::TextTable;

TEST(TextTable, ReadsRowsColumnsAndEscapes) {
    // The first field is the row number, and columns count from 0 after it. In row 2 the five tabs
    // after the second text leave columns 2 to 5 empty, so the next text is column 6.
    auto t = TextTable::parse("# comment\r\n"
                              "0\tun\tone\r\n"
                              "\n"
                              "2\ta\\nb\tc\\td\t\t\t\t\tpl\\\\x\tspare1\tspare2\n"
                              "4\n",
                              5);
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_EQ(t->text(0, 0), "un");
    EXPECT_EQ(t->text(0, 1), "one");
    EXPECT_EQ(t->text(0, 6), "");  // missing columns are empty
    EXPECT_EQ(t->text(1, 1), "");  // unlisted row
    EXPECT_EQ(t->text(2, 0), "a\nb");
    EXPECT_EQ(t->text(2, 1), "c\td");
    EXPECT_EQ(t->text(2, 6), "pl\\x");
    EXPECT_EQ(t->text(2, 8), "spare2");
    EXPECT_EQ(t->text(4, 3), "");
    EXPECT_EQ(t->text(-1, 0), "");
    EXPECT_EQ(t->text(5, 0), "");
    EXPECT_EQ(t->text(0, 9), "");
}

TEST(TextTable, RejectsMalformedTables) {
    const char* cases[] = {
        "x\tno number\n",
        "7\tpast the table\n",
        "2\ta\n1\tout of order\n",
        "2\ta\n2\tduplicate\n",
        "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n", // ten columns
        "0\tbad \\q escape\n",
        "0\ttrailing \\\n",
        "0\t\xC3\x28 not utf-8\n",
        "-1\tnegative\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto t = TextTable::parse(text, 5);
        EXPECT_FALSE(t.ok());
        EXPECT_FALSE(t.error().empty());
    }
}

TEST(TextTable, FolderCodesOfTheLanguages) {
    const char* expected[] = {"fr", "uk", "sp", "nl", "it", "d", "pl"};
    for (int l = 0; l < pm::kLanguageCount; ++l) EXPECT_EQ(pm::languageFolderCode(l), expected[l]);
    EXPECT_EQ(pm::languageFolderCode(7), "");
    EXPECT_EQ(pm::languageFolderCode(-1), "");
}

} // namespace
