#include "tutorial/menupages.h"

#include <array>

namespace {

// Text rows of the tutorial's table beyond the messages.
constexpr int kTopicRows = 40;   // second line of a scene label, row 40 + label
constexpr int kPage1Titles = 60;
constexpr int kPage3Titles = 70;

QRect zone(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

std::vector<MenuPage> makePages() {
    std::vector<MenuPage> pages;
    MenuPage board{1, 0, kTopicRows + 1, kPage1Titles, 30, zone(0, 0, 98, 90), {}};
    static const std::array<const char*, 6> files1 = {"lec1a.lec", "lec1b.lec", "lec1c.lec",
                                                      "lec1d.lec", "lec1e.lec", "lec1f.lec"};
    for (int i = 0; i < 6; ++i)
        board.buttons.push_back({zone(105, 30 + 74 * i, 535, 80 + 74 * i), files1[static_cast<size_t>(i)]});
    pages.push_back(board);

    MenuPage rules{3, 2, kTopicRows + 3, kPage3Titles, 30, zone(0, 0, 98, 90), {}};
    static const std::array<const char*, 8> files3 = {"lec3a.lec", "lec3b.lec", "lec3c.lec", "lec3d.lec",
                                                      "lec3e.lec", "lec3f.lec", "lec3g.lec", "lec3h.lec"};
    for (int i = 0; i < 8; ++i) {
        const QRect z = i < 4 ? zone(27, 249 + 52 * i, 377, 283 + 52 * i)
                              : zone(263, 35 + 52 * (i - 4), 613, 69 + 52 * (i - 4));
        rules.buttons.push_back({z, files3[static_cast<size_t>(i)]});
    }
    pages.push_back(rules);
    return pages;
}

} // namespace

const MenuPage* menuPage(int page) {
    static const std::vector<MenuPage> pages = makePages();
    for (const MenuPage& m : pages)
        if (m.page == page)
            return &m;
    return nullptr;
}

const std::vector<SceneSpot>& sceneSpots() {
    static const std::vector<SceneSpot> spots = {
        {zone(0, 0, 323, 185), 10, -1},     {zone(405, 153, 470, 256), 9, 9},
        {zone(508, 176, 549, 272), 5, 5},   {zone(432, 91, 637, 213), 7, 7},
        {zone(148, 307, 271, 359), 1, 1},   {zone(183, 384, 277, 480), 8, 8},
        {zone(425, 376, 527, 421), 3, 3},   {zone(340, 99, 431, 220), 6, 6},
        {zone(32, 193, 237, 294), 2, 2},
    };
    return spots;
}
