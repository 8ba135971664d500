// The 3D board window's context menu as a function of the window's state.
#include <gtest/gtest.h>

#include <string>

#include "board3d/board3dmenu.h"

using namespace pm::b3d;
using Kind = Board3DMenuItem::Kind;

namespace {

// Searches depth first through nested popups and returns the first command with this id, or null.
// Popups and separators are passed over by kind, so a command number they may carry cannot match.
// The pointer leads into the given items and is good only while they live.
const Board3DMenuItem* find(const std::vector<Board3DMenuItem>& items, int id) {
    for (const Board3DMenuItem& i : items) {
        if (i.kind == Kind::Command && i.command == id) return &i;
        if (const Board3DMenuItem* inner = find(i.children, id)) return inner;
    }
    return nullptr;
}

// "e" enabled, "g" greyed, "c" checked, "-" absent.
std::string look(const std::vector<Board3DMenuItem>& items, int id) {
    const Board3DMenuItem* i = find(items, id);
    if (!i) return "-";
    return std::string(i->enabled ? "e" : "g") + (i->checked ? "c" : "");
}

// Unlike find, this stays on the top level and goes by text row, which is how these tests tell
// popups apart.
const Board3DMenuItem* popupOf(const std::vector<Board3DMenuItem>& items, int row) {
    for (const Board3DMenuItem& i : items)
        if (i.kind == Kind::Popup && i.textRow == row) return &i;
    return nullptr;
}

} // namespace

TEST(Board3DMenu, ItemsFollowTheWindowsState) {
    // The untouched defaults are the base case. Each variant copies them and changes only its own
    // fields, so where its expectations differ from the plain row, those fields are the cause.
    Board3DMenuState plain;
    Board3DMenuState setup = plain;
    setup.setup = true;
    Board3DMenuState busy = plain;
    busy.controllerBusy = true;
    Board3DMenuState oneSet = plain;
    oneSet.designType = 1;
    Board3DMenuState looks = plain;
    // Shade mode 2 moves the check from item 101 to 102, lens 0 moves it from 157 to 156, and
    // level 18 checks 120 + 18 = 138 while 137 stays clear.
    looks.shadeMode = 2;
    looks.shadows = looks.dither = looks.rgb = looks.linear = true;
    looks.lens = 0;
    looks.level = 18;
    Board3DMenuState bare = plain;
    // With these three flags off, items 151, 112 and 138 turn grey but stay in the menu. Level 5
    // checks 120 + 5 = 125.
    bare.sceneDialog = bare.engineSettings = bare.customLevel = false;
    bare.level = 5;
    struct Case {
        const char* name;
        Board3DMenuState state;
        std::vector<std::pair<int, std::string>> expected;
    } cases[] = {
        {"plain",
         plain,
         {{113, "e"}, {103, "e"}, {155, "e"}, {107, "e"}, {100, "e"}, {101, "ec"}, {102, "e"}, {150, "e"}, {104, "e"},
          {105, "e"}, {106, "e"}, {152, "e"}, {153, "g"}, {154, "g"}, {156, "e"}, {157, "ec"}, {158, "e"}, {151, "e"},
          {108, "e"}, {110, "e"}, {109, "e"}, {111, "e"}, {112, "e"}, {115, "e"}, {114, "-"}, {116, "-"}, {120, "e"},
          {138, "e"}}},
        {"in setup",
         setup,
         {{108, "g"}, {110, "g"}, {109, "g"}, {111, "g"}, {107, "g"}, {112, "g"}, {115, "-"}, {114, "e"}, {117, "e"},
          {118, "e"}, {119, "e"}, {116, "e"}, {113, "e"}, {151, "e"}}},
        {"engine busy", busy, {{108, "g"}, {110, "g"}, {109, "e"}, {111, "e"}, {107, "e"}, {112, "e"}}},
        {"one-set design", oneSet, {{153, "e"}, {154, "e"}, {152, "e"}}},
        {"looks",
         looks,
         {{100, "e"}, {101, "e"}, {102, "ec"}, {150, "ec"}, {104, "ec"}, {105, "ec"}, {106, "ec"}, {156, "ec"},
          {157, "e"}, {137, "e"}, {138, "ec"}}},
        {"dialogs missing", bare, {{151, "g"}, {112, "g"}, {138, "g"}, {125, "ec"}, {124, "e"}}},
    };
    // A row lists only the items that matter for its state; ids it omits are not checked.
    for (const Case& c : cases) {
        const auto menu = Board3DContextMenu(c.state);
        for (const auto& [id, state] : c.expected) EXPECT_EQ(look(menu, id), state) << c.name << ", item " << id;
    }
}

TEST(Board3DMenu, LayoutAndTexts) {
    // The menu is kept in a local because popupOf returns pointers into it.
    const auto menu = Board3DContextMenu({});
    // Rotate, recentre, a separator, then New Game.
    ASSERT_GE(menu.size(), 4u);
    EXPECT_EQ(menu[0].command, 113);
    EXPECT_EQ(menu[0].textRow, 3);
    EXPECT_EQ(menu[1].command, 103);
    EXPECT_EQ(menu[2].kind, Kind::Separator);
    EXPECT_EQ(menu[3].command, 155);
    EXPECT_EQ(menu[3].textRow, 163);
    // Levels 0 to 18 with rows 132 to 150 and separators before 124, 127, 131, 134 and 137.
    const Board3DMenuItem* levels = popupOf(menu, 155);
    ASSERT_NE(levels, nullptr);
    // Collects the popup as one string, a number and a space per level and a bar per separator, so
    // order and grouping are checked at once. Command 124 adds "4 " and must have text row 136.
    std::string shape;
    for (const Board3DMenuItem& i : levels->children) {
        if (i.kind == Kind::Separator) {
            shape += "|";
            continue;
        }
        EXPECT_EQ(i.textRow, i.command + 12) << i.command;
        shape += std::to_string(i.command - 120) + " ";
    }
    EXPECT_EQ(shape, "0 1 2 3 |4 5 6 |7 8 9 10 |11 12 13 |14 15 16 |17 18 ");
    // The render popup: Flat, Gouraud, Phong, Shadows, a separator, the three device switches.
    const Board3DMenuItem* shading = popupOf(menu, 69);
    ASSERT_NE(shading, nullptr);
    std::vector<int> rows;
    // -1 marks a separator, so its place in the order is compared too.
    for (const Board3DMenuItem& i : shading->children) rows.push_back(i.kind == Kind::Separator ? -1 : i.textRow);
    EXPECT_EQ(rows, (std::vector<int>{268, ROW_GOURAUD, ROW_PHONG, 88, -1, 66, 67, 68}));
    for (int row : {195, 274, 6, 7}) EXPECT_NE(popupOf(menu, row), nullptr) << row;
    // Setup puts its popup last, with Position change completed first and Cancel last.
    Board3DMenuState setup;
    setup.setup = true;
    const auto inSetup = Board3DContextMenu(setup);
    // Calling back() on an empty vector is undefined, so the test has to stop here rather than go
    // on.
    ASSERT_FALSE(inSetup.empty());
    ASSERT_EQ(inSetup.back().kind, Kind::Popup);
    EXPECT_EQ(inSetup.back().textRow, 75);
    EXPECT_EQ(inSetup.back().children.front().command, 114);
    EXPECT_EQ(inSetup.back().children.back().command, 116);
}
