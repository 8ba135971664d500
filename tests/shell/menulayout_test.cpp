/*
 * Checks the menus read from the program's menus.tsv, and the parser behind them, without building
 * a window. The suite loads the texts and the layout once and shares them. The tests take the menu
 * of a language, add the Polish language item where they need it, and compare command ids and
 * texts with lists kept here. The last test hands faulty rows straight to the parser and does not
 * use the shared layout.
 */
#include "shell/menulayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "shell/texts.h"

namespace {

using pm::ui::MenuEntry;

class Menus : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The tests share the result, so they must not
    // change the layout itself.
    static void SetUpTestSuite() {
        ASSERT_TRUE(pm::loadGameTexts(std::string(PM_SHARE_DIR) + "/texts.tsv").ok());
        auto r = pm::MenuLayout::load(std::string(PM_SHARE_DIR) + "/menus.tsv");
        ASSERT_TRUE(r.ok()) << r.error();
        layout() = std::move(r.value());
    }
    static pm::MenuLayout& layout() {
        static pm::MenuLayout l;
        return l;
    }
    // Walks down through the popups and gathers the ids of the commands. A multiset keeps
    // duplicates, so a command that stands in two places is counted twice.
    static void collect(const std::vector<MenuEntry>& m, std::multiset<int>& ids) {
        for (const MenuEntry& e : m) {
            if (e.kind == MenuEntry::Kind::Command) ids.insert(e.command);
            if (e.isPopup()) collect(e.children, ids);
        }
    }
    static std::multiset<int> ids(int language) {
        std::multiset<int> s;
        // A copy on purpose: adding the language item to the shared layout would leave it there
        // for the tests that follow.
        pm::ui::MenuModel m = layout().menu(language);
        pm::AddLanguageItem(m);
        collect(m, s);
        return s;
    }
};

TEST_F(Menus, EveryCommandOfTheFrameHasItsMenuItem) {
    // The command ids of the frame's map; the language commands other than
    // Polish and the debug window have no menu item.
    std::set<int> expected = {102};
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i) expected.insert(i);
    };
    range(40001, 40008);
    range(40010, 40012);
    range(40015, 40044);
    range(40047, 40056);
    expected.insert({40057, 40059, 40060, 40061, 40062, 40063, 40064, 40065, 40066, 40067, 40069});
    range(40070, 40084);
    range(40086, 40102);
    expected.insert({40109, 40110, 40111, 40131, 40132, 40141, 40142, 40143, 40147, 40148, 40149, 40150, 40152,
                     40153, 40154, 40191, 40195, 40196});
    range(40201, 40208);
    range(40210, 40217);
    expected.insert({40220, 40221, 40222, 40223, 40224, 40225, 40226, 40227, 40229, 40231});
    range(40234, 40236);
    range(40239, 40245);
    range(40247, 40253);
    range(40255, 40262);
    expected.insert({40264, 40265, 40266, 40270, 40274, 40275, 40276, 40277, 40278, 40279, 40281, 40282, 40283,
                     40284, 40285, 40286, 40291, 40292, 40400});
    // A count of one for each expected id and equal sizes together mean an exact match; a doubled
    // or additional item would make the multiset larger.
    std::multiset<int> polish = ids(pm::LANG_POLISH);
    for (int id : expected) EXPECT_EQ(polish.count(id), 1u) << id;
    EXPECT_EQ(polish.size(), expected.size()) << "no item beyond the map";
    // With the six other language commands, the debug window and the tutorial
    // command of the Dutch and Italian menus: the map's 191.
    EXPECT_EQ(expected.size() + 6 + 1 + 1, 191u);
}

TEST_F(Menus, LanguagesDifferWhereTheirMenusDo) {
    struct Case {
        int language;
        std::vector<int> has, lacks;
    } cases[] = {
        {pm::LANG_DUTCH, {40058, 40275}, {40278, 40282, 40291, 40292, 40286, 40400}},
        {pm::LANG_ITALIAN, {40058, 40286}, {40278, 40282, 40291, 40292, 40275, 40400}},
        {pm::LANG_FRENCH, {40275, 40286, 40278, 40400}, {40058}},
        {pm::LANG_GERMAN, {40291, 40292, 40400}, {40058}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::multiset<int> s = ids(c.language);
        for (int id : c.has) EXPECT_EQ(s.count(id), 1u) << id;
        for (int id : c.lacks) EXPECT_EQ(s.count(id), 0u) << id;
        // No placeholder may be left once ids() has added the language item, in the languages
        // without a language popup as well.
        EXPECT_EQ(s.count(pm::CMD_LANGUAGE_PLACEHOLDER), 0u);
    }
}

TEST_F(Menus, LanguageItemGoesIntoTheFifteenthEntryOfTheThirdMenu) {
    for (int language = 0; language < pm::kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        pm::ui::MenuModel m = layout().menu(language);
        ASSERT_EQ(m.size(), 6u);
        // Index 14 is the fifteenth entry. The reference is read before AddLanguageItem() changes
        // the model; afterwards the entry is looked up anew, since a vector that grows can leave
        // old references dangling.
        const MenuEntry& entry = m[2].children.at(14);
        const bool dutchOrItalian = language == pm::LANG_DUTCH || language == pm::LANG_ITALIAN;
        // In the Dutch and Italian menus this place holds an ordinary item, so nothing is expected
        // to be added below it.
        EXPECT_EQ(entry.isPopup(), !dutchOrItalian);
        pm::AddLanguageItem(m);
        if (!dutchOrItalian) {
            ASSERT_EQ(m[2].children[14].children.size(), 1u);
            EXPECT_EQ(m[2].children[14].children[0].command, pm::CMD_LANGUAGE_POLISH);
            EXPECT_EQ(m[2].children[14].children[0].text, "Polski");
        }
    }
}

TEST_F(Menus, CommandsWithABoardKeyShowItAfterATab) {
    // A text that begins with the tab checks the key alone; the others check the end of the item's
    // words too.
    const std::pair<int, const char*> keys[] = {{40002, "Nowa partia\tCtrl+N"},
                                                {40082, "Wczytaj partię...\tCtrl+L"},
                                                {40083, "Zapisz partię...\tCtrl+S"},
                                                {40152, "\tCtrl+G"},
                                                {40225, "\tCtrl+C"},
                                                {40279, "\tCtrl+D"},
                                                {40109, "\tCtrl+H"}};
    const pm::ui::MenuModel& polish = layout().menu(pm::LANG_POLISH);
    for (auto [id, text] : keys) {
        const MenuEntry* e = pm::ui::findCommand(polish, id);
        ASSERT_NE(e, nullptr) << id;
        const std::string& t = e->text;
        // Compares the tail of the item's text. Were the item shorter than the expected tail, the
        // start position would wrap round and compare() would throw, which also fails the test.
        EXPECT_EQ(t.compare(t.size() - std::strlen(text), std::string::npos, text), 0) << t;
    }
    EXPECT_EQ(pm::ui::findCommand(layout().menu(pm::LANG_GERMAN), 40002)->text, "Neue Partie\tStrg+N");
    EXPECT_EQ(pm::ui::findCommand(polish, 40054)->text.find('\t'), std::string::npos) << "no key, no tab";
}

TEST_F(Menus, MalformedLayoutsAreRefusedWithTheirLine) {
    // Seven texts, one for each language column, complete a row, so a case built with it fails for
    // the one fault it is meant to show. In the last case the first line is a valid popup and the
    // fault, a number followed by letters, is in the second.
    const char* row = "\tfr\tuk\tsp\tnl\tit\td\tpl";
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {std::string("1\t102\t*") + row + "\n", "deeper than its popup"},
        {std::string("0\t102\t*") + row + "\n", "top-level"},
        {std::string("0\tpopup\t*\tonly one\n"), "fields"},
        {std::string("0\tpopup\txx") + row + "\n", "language"},
        {std::string("0\tpopup\t*") + row + "\n1\t12ab\t*" + row + "\n", "command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = pm::MenuLayout::parse(c.text);
        ASSERT_FALSE(r.ok());
        // Looks for a part of the message, so its wording may change as long as it names the cause
        // and the line.
        EXPECT_NE(r.error().find(c.why), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("line"), std::string::npos);
    }
}

} // namespace
