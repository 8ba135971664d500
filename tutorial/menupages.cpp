/*
 * Builds two fixed tables, the lesson menu pages and the scene spots, each on its first request,
 * and hands out references that stay good for the rest of the run. One small maker per page, or
 * per pair of like pages, fills a common record and appends the buttons; makePages puts the pages
 * in order and gives the last two their lessons. The order of a page's buttons matters: the index
 * picks the title row, the progress entry and the pressed flag. Pressed pictures lie in the page
 * picture itself, from y 480 down, below the part shown.
 */
#include "tutorial/menupages.h"

#include <deque>
#include <string>

namespace {

// Zones are given as left, top, right and bottom, the right and bottom
// edges outside the zone.
QRect zone(int l, int t, int r, int b) {
    // QRect takes both corner points as inside, hence the minus one: zone(105, 30, 535, 80) is 430
    // wide and 50 high, and y 80 is already outside.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Text rows of the tutorial's table: the topics (second lines of the scene
// labels) and each page's button titles.
constexpr int kTopics = 40;
// Title blocks start ten rows apart, page 3's before page 2's. Pages 2 and 7 have ten buttons and
// fill their blocks, 80 to 89 and 110 to 119, so an eleventh button there would show the next
// block's first title.
constexpr int kTitles1 = 60, kTitles3 = 70, kTitles2 = 80, kTitles5 = 90, kTitles6 = 100, kTitles7 = 110,
              kTitles8 = 120, kTitles9 = 130, kTitles91 = 140, kTitles92 = 150, kTitles93 = 160;

// The pointers returned lead into a static store that is only added to, so they hold for the whole
// run. A vector would not do as the store: when it grows it moves its strings, and a short text
// kept inside the string object moves too.
std::vector<const char*> lessonFiles(const char* stem, int count) {
    // "lec1" and 3 give lec1a.lec, lec1b.lec, lec1c.lec.
    static std::deque<std::string> names; // keeps the texts in place as it grows
    std::vector<const char*> out;
    for (int i = 0; i < count; ++i) {
        names.push_back(std::string(stem) + static_cast<char>('a' + i) + ".lec");
        out.push_back(names.back().c_str());
    }
    return out;
}

// A page's own data; buttons and the rest are added by its maker.
MenuPage make(int page, int picture, int row, int titles, QRect heading, int topic, QRect summary,
              QPoint summaryPressed, int summaryHeight) {
    // Fields not set here keep their defaults: no group, no intro and a null previous zone, by
    // which the view knows that a page has no way back to page 9.
    MenuPage m;
    m.page = page;
    m.picture = picture;
    m.lessonRow = row;
    m.firstTitle = titles;
    m.heading = heading;
    m.topicRow = topic;
    m.summary = summary;
    m.summaryPressed = summaryPressed;
    m.summaryPressedHeight = summaryHeight;
    return m;
}

MenuPage page1() {
    MenuPage m =
        make(1, 4, 0, kTitles1, zone(105, 2, 535, 29), kTopics + 1, zone(0, 0, 98, 90), {430, 480}, 90);
    const auto files = lessonFiles("lec1", 6);
    for (int i = 0; i < 6; ++i)
        m.buttons.push_back({zone(105, 30 + 74 * i, 535, 80 + 74 * i), {0, 480 + 50 * i}, files[i]});
    // The second button reaches one pixel lower than the others.
    m.buttons[1].zone.setBottom(154);
    return m;
}

MenuPage page2() {
    MenuPage m =
        make(2, 5, 1, kTitles2, zone(110, 6, 560, 50), kTopics + 2, zone(0, 0, 102, 91), {500, 480}, 91);
    // The index order is relied on elsewhere: 0 to 2 are the wide buttons, 3 to 8 the small tiles
    // the view knows by these numbers, and 9 the group zone around the tiles.
    m.buttons = {{zone(70, 56, 570, 106), {0, 480}, "lec2a.lec"},
                 {zone(70, 140, 570, 190), {0, 530}, "lec2b.lec"},
                 {zone(70, 378, 570, 428), {0, 700}, "lec2d.lec"}};
    static const char* const pieces[6] = {"lec2cr.lec", "lec2cb.lec", "lec2cn.lec",
                                          "lec2cq.lec", "lec2ck.lec", "lec2cp.lec"};
    static const int lefts[6] = {102, 179, 257, 334, 411, 488};
    for (int i = 0; i < 6; ++i) {
        const int right = i == 0 ? 154 : lefts[i] + 50;
        // The tiles' pressed pictures are cut out of the group's, which lies at (0, 580) for a
        // zone starting at (70, 224). A tile at y 275 is 51 rows down in the group, so 580 + 51
        // gives 631, and its x is its left less 70.
        m.buttons.push_back({zone(lefts[i], 275, right, 325), {lefts[i] - 70, 631}, pieces[i]});
    }
    // The group comes last because a press on this page goes to the first button that contains the
    // point; placed earlier it would take the tiles' presses.
    m.buttons.push_back({zone(70, 224, 570, 344), {0, 580}, nullptr});
    m.group = 9;
    m.groupTitle = zone(70, 224, 570, 274);
    return m;
}

MenuPage page3() {
    MenuPage m =
        make(3, 6, 2, kTitles3, zone(20, 110, 250, 230), kTopics + 3, zone(0, 0, 98, 90), {350, 480}, 90);
    const auto files = lessonFiles("lec3", 8);
    for (int i = 0; i < 8; ++i) {
        // The first four stand in the lower left column, the rest in the upper right one. Button 5
        // has its top at 35 + 52 = 87 and its pressed picture at 480 + 34 * 5 = 650.
        const QRect z = i < 4 ? zone(27, 249 + 52 * i, 377, 283 + 52 * i)
                              : zone(263, 35 + 52 * (i - 4), 613, 69 + 52 * (i - 4));
        m.buttons.push_back({z, {0, 480 + 34 * i}, files[i]});
    }
    return m;
}

MenuPage page5() {
    MenuPage m =
        make(5, 7, 4, kTitles5, zone(110, 14, 560, 84), kTopics + 5, zone(0, 0, 102, 90), {430, 480}, 90);
    // Buttons 2 and 3 lie inside the group zone that follows them and share one pressed picture at
    // y 740, so that picture cannot hold the title of either; the view writes this page's titles
    // while painting.
    m.buttons = {{zone(100, 92, 530, 142), {0, 480}, "lec4a.lec"},
                 {zone(100, 174, 530, 224), {0, 530}, "lec4b.lec"},
                 {zone(125, 316, 505, 353), {0, 740}, "lec4c1.lec"},
                 {zone(125, 362, 505, 399), {0, 740}, "lec4c2.lec"},
                 {zone(100, 256, 530, 416), {0, 580}, nullptr}};
    m.group = 4;
    m.groupTitle = zone(100, 256, 530, 306);
    m.groupMembers = {2, 3};
    return m;
}

// Pages 6 and 8 share their zones: a wide first button, then two columns.
std::vector<QRect> twoColumnZones() {
    // The order runs down the page, swapping sides: after the wide button, indexes 1, 3 and 5 are
    // on the left, 2 and 4 on the right. The narrow zones are 292 wide and 34 high.
    return {zone(70, 101, 570, 151), zone(70, 183, 362, 217),  zone(278, 234, 570, 268),
            zone(70, 285, 362, 319), zone(278, 336, 570, 370), zone(70, 387, 362, 421)};
}

// The topic row comes from the lesson row: page 6 has row 5 and so topic 40 + 5 + 1 = 46. Only
// buttons 1 to 5 use otherFont, the wide first one keeps 30.
MenuPage twoColumnPage(int page, int picture, int row, int titles, const char* stem,
                       const QPoint (&pressed)[6], QRect summary, QPoint summaryPressed, int otherFont) {
    MenuPage m = make(page, picture, row, titles, zone(110, 20, 560, 92), kTopics + row + 1, summary,
                      summaryPressed, summary.height());
    const auto zones = twoColumnZones();
    const auto files = lessonFiles(stem, 6);
    for (int i = 0; i < 6; ++i)
        m.buttons.push_back({zones[static_cast<size_t>(i)], pressed[i], files[i], i == 0 ? 30 : otherFont});
    return m;
}

MenuPage page7() {
    MenuPage m =
        make(7, 9, 6, kTitles7, zone(15, 92, 310, 152), kTopics + 7, zone(0, 0, 98, 90), {292, 481}, 90);
    const auto files = lessonFiles("lec6", 10);
    // The right column's pressed pictures go on below the left column's, which end with the one at
    // y 616, and then fill a second column at x 292.
    static const QPoint right[5] = {{0, 650}, {0, 684}, {292, 616}, {292, 650}, {292, 684}};
    for (int i = 0; i < 10; ++i) {
        if (i < 5)
            m.buttons.push_back({zone(19, 162 + 58 * i, 311, 196 + 58 * i), {0, 480 + 34 * i}, files[i]});
        else
            m.buttons.push_back(
                {zone(329, 46 + 58 * (i - 5), 621, 80 + 58 * (i - 5)), right[i - 5], files[i]});
    }
    m.intro = "0023";
    return m;
}

MenuPage page9() {
    MenuPage m =
        make(9, 11, 8, kTitles9, zone(110, 30, 560, 120), kTopics + 9, zone(0, 0, 102, 95), {500, 480}, 95);
    for (int i = 0; i < 3; ++i) {
        MenuButton b{zone(70, 134 + 93 * i, 570, 184 + 93 * i), {0, 480 + 50 * i}, nullptr};
        // Without a lesson file, it is this number that makes the button do something: buttons 0,
        // 1 and 2 enter pages 91, 92 and 93. Their title rows, 130 to 132, serve again as the
        // topics of those pages.
        b.opens = 91 + i;
        m.buttons.push_back(b);
    }
    return m;
}

MenuPage page91() {
    // The summary zone is 70 high but its pressed picture 94, as high as the previous zone beside
    // it. The two zones overlap between x 45 and 100, where the view lets the summary win.
    MenuPage m =
        make(91, 12, 9, kTitles91, zone(160, 8, 620, 58), kTitles9, zone(0, 0, 101, 70), {444, 480}, 94);
    m.previous = zone(45, 0, 152, 94);
    m.previousPressed = {444, 574};
    const auto files = lessonFiles("lec8", 9);
    for (int i = 0; i < 9; ++i) {
        const QRect z = i < 4 ? zone(74, 99 + 74 * i, 296, 161 + 74 * i)
                              : zone(345, 62 + 74 * (i - 4), 567, 124 + 74 * (i - 4));
        const QPoint p = i < 4 ? QPoint(0, 480 + 62 * i) : QPoint(222, 480 + 62 * (i - 4));
        m.buttons.push_back({z, p, files[i], 20});
    }
    return m;
}

MenuPage threeGamePage(int page, int picture, int row, int titles, int topic, const char* first,
                       int summaryBottom, int previousRight) {
    MenuPage m = make(page, picture, row, titles, zone(160, 28, 620, 118), topic,
                      zone(0, 0, 97, summaryBottom), {500, 480}, 92);
    m.previous = zone(47, 0, previousRight, 92);
    m.previousPressed = {500, 572};
    // Files a to c only fill the places here; makePages puts the later letters in for both pages.
    const auto files = lessonFiles(first, 3);
    static const int tops[3] = {129, 220, 311};
    for (int i = 0; i < 3; ++i)
        m.buttons.push_back({zone(70, tops[i], 570, tops[i] + 50), {0, 480 + 50 * i}, files[i]});
    return m;
}

std::vector<MenuPage> makePages() {
    static const QPoint pressed6[6] = {{0, 480}, {0, 530}, {292, 530}, {0, 564}, {292, 564}, {0, 598}};
    // Page 8 has its pressed pictures in a single column: the right-hand buttons 2 and 4 follow
    // after button 5's, at 598 + 34 = 632 and at 666.
    static const QPoint pressed8[6] = {{0, 480}, {0, 530}, {0, 632}, {0, 564}, {0, 666}, {0, 598}};
    std::vector<MenuPage> pages = {page1(), page2(), page3(), page5()};
    pages.push_back(twoColumnPage(6, 8, 5, kTitles6, "lec5", pressed6, zone(0, 0, 102, 95), {292, 598}, 26));
    pages.push_back(page7());
    pages.push_back(twoColumnPage(8, 10, 7, kTitles8, "lec7", pressed8, zone(0, 0, 102, 94), {292, 530}, 20));
    pages.push_back(page9());
    pages.push_back(page91());
    // The lessons of pages 92 and 93 follow on from page 91's: lec8j to lec8o.
    MenuPage p92 = threeGamePage(92, 13, 10, kTitles92, kTitles9 + 1, "lec8", 92, 150);
    MenuPage p93 = threeGamePage(93, 14, 11, kTitles93, kTitles9 + 2, "lec8", 70, 144);
    const auto later = lessonFiles("lec8", 15);
    for (int i = 0; i < 3; ++i) {
        // Index 9 is the letter j and 12 the letter m, so page 92 gets j to l and page 93 m to o.
        // This has to come before the push_back calls below, which store copies.
        p92.buttons[static_cast<size_t>(i)].lesson = later[static_cast<size_t>(9 + i)];
        p93.buttons[static_cast<size_t>(i)].lesson = later[static_cast<size_t>(12 + i)];
    }
    p93.intro = "1050";
    pages.push_back(p92);
    pages.push_back(p93);
    return pages;
}

} // namespace

const std::vector<MenuPage>& menuPages() {
    // Built once and not changed afterwards, so a pointer to a page, such as the one the view
    // keeps, stays valid.
    static const std::vector<MenuPage> pages = makePages();
    return pages;
}

const MenuPage* menuPage(int page) {
    // A search, not an index, since the numbers have gaps: there is no page 4, and 9 is followed
    // by 91.
    for (const MenuPage& m : menuPages())
        if (m.page == page) return &m;
    return nullptr;
}

const std::vector<SceneSpot>& sceneSpots() {
    // Unlike the zones, the lit rectangles are given as left, top, width and height. The last
    // number of each line orders the attract cycle apart from the list: boite2 is step 1, enfants
    // 2, page2 3 and Birds 9.
    static const std::vector<SceneSpot> spots = {
        {"Birds", zone(0, 0, 323, 185), QRect(0, 480, 323, 236), {0, 0}, 10, -1, {150, 100}, 9},
        {"prof", zone(405, 153, 470, 256), QRect(329, 724, 104, 103), {405, 153}, 9, 9, {435, 185}, 8},
        {"ane", zone(508, 176, 549, 272), QRect(528, 622, 41, 96), {508, 176}, 5, 5, {530, 220}, 4},
        {"tableau2", zone(432, 91, 637, 213), QRect(323, 480, 214, 142), {423, 91}, 7, 7, {510, 145}, 6},
        {"boite2", zone(148, 307, 271, 359), QRect(0, 760, 123, 52), {148, 307}, 1, 1, {210, 331}, 1},
        {"sacoche", zone(183, 384, 277, 480), QRect(133, 716, 94, 96), {183, 384}, 8, 8, {240, 445}, 7},
        {"page2", zone(425, 376, 527, 421), QRect(227, 725, 102, 45), {425, 376}, 3, 3, {470, 400}, 3},
        {"tableau1", zone(340, 99, 431, 220), QRect(537, 480, 101, 121), {340, 99}, 6, 6, {390, 145}, 5},
        {"enfants", zone(32, 193, 237, 294), QRect(323, 622, 205, 102), {32, 193}, 2, 2, {150, 250}, 2},
    };
    return spots;
}
