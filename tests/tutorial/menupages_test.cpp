#include <deque>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/tutorial/windowfixture.h"

namespace {

// A menu page's buttons: where each one's centre lies and what it starts.
struct PageCase {
    int page;
    int row;
    std::vector<std::pair<QPoint, const char*>> buttons;
};

std::vector<PageCase> everyPage() {
    const std::vector<QPoint> twoColumns = {{320, 126}, {216, 200}, {424, 251},
                                            {216, 302}, {424, 353}, {216, 404}};
    auto lessons = [](const char* stem, const std::vector<QPoint>& centres) {
        std::vector<std::pair<QPoint, const char*>> out;
        static std::deque<std::string> names; // keeps each text in place
        for (size_t i = 0; i < centres.size(); ++i) {
            names.push_back(std::string(stem) + static_cast<char>('a' + i) + ".lec");
            out.push_back({centres[i], names.back().c_str()});
        }
        return out;
    };
    PageCase p2{2,
                1,
                {{{320, 81}, "lec2a.lec"},
                 {{320, 165}, "lec2b.lec"},
                 {{320, 403}, "lec2d.lec"},
                 {{128, 300}, "lec2cr.lec"},
                 {{204, 300}, "lec2cb.lec"},
                 {{282, 300}, "lec2cn.lec"},
                 {{359, 300}, "lec2cq.lec"},
                 {{436, 300}, "lec2ck.lec"},
                 {{513, 300}, "lec2cp.lec"}}};
    PageCase p5{5,
                4,
                {{{315, 117}, "lec4a.lec"},
                 {{315, 199}, "lec4b.lec"},
                 {{315, 334}, "lec4c1.lec"},
                 {{315, 380}, "lec4c2.lec"}}};
    std::vector<PageCase> pages = {
        {1, 0, lessons("lec1", {{320, 55}, {320, 129}, {320, 203}, {320, 277}, {320, 351}, {320, 425}})},
        p2,
        {3, 2,
         lessons("lec3", {{202, 266},
                          {202, 318},
                          {202, 370},
                          {202, 422},
                          {438, 52},
                          {438, 104},
                          {438, 156},
                          {438, 208}})},
        p5,
        {6, 5, lessons("lec5", twoColumns)},
        {7, 6,
         lessons("lec6", {{165, 179},
                          {165, 237},
                          {165, 295},
                          {165, 353},
                          {165, 411},
                          {475, 63},
                          {475, 121},
                          {475, 179},
                          {475, 237},
                          {475, 295}})},
        {8, 7, lessons("lec7", twoColumns)},
        {91, 9,
         lessons("lec8", {{185, 130},
                          {185, 204},
                          {185, 278},
                          {185, 352},
                          {456, 93},
                          {456, 167},
                          {456, 241},
                          {456, 315},
                          {456, 389}})},
        {92, 10, {{{320, 154}, "lec8j.lec"}, {{320, 245}, "lec8k.lec"}, {{320, 336}, "lec8l.lec"}}},
        {93, 11, {{{320, 154}, "lec8m.lec"}, {{320, 245}, "lec8n.lec"}, {{320, 336}, "lec8o.lec"}}},
    };
    return pages;
}

using MenuPages = WindowTest;

// Each button, pressed and released at its centre, starts its page's lesson
// with the progress row of the page and the index of the button; the lesson
// player then leads back to the page.
TEST_F(MenuPages, EveryButtonStartsItsLessonWithItsProgressSlot) {
    // No lesson is found, so that none runs: the player is asked for it all the same.
    pm::dataRoots().install = std::string(PM_TEST_DATA) + "/nothing";
    for (const PageCase& page : everyPage()) {
        for (size_t i = 0; i < page.buttons.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(page.page) + " button " + std::to_string(i));
            window->enterMenu(page.page);
            paint();
            click(page.buttons[i].first);
            ASSERT_EQ(window->Page, TMainWindow::kLessonPlayer);
            EXPECT_EQ(window->LessonName, page.buttons[i].second);
            EXPECT_EQ(window->interpreter().LessonIndex, page.row);
            EXPECT_EQ(window->interpreter().SubLessonIndex, static_cast<int>(i));
            EXPECT_EQ(window->PreviousPage, page.page);
            window->PagePrecedente();
            EXPECT_EQ(window->Page, page.page);
        }
    }
    // Page 9 lists no lessons: its buttons open pages 91, 92 and 93.
    const std::pair<QPoint, int> nine[] = {{{320, 159}, 91}, {{320, 252}, 92}, {{320, 345}, 93}};
    for (const auto& [centre, opens] : nine) {
        window->enterMenu(9);
        paint();
        click(centre);
        EXPECT_EQ(window->Page, opens);
    }
}

TEST_F(MenuPages, OnlyAReleaseOnThePressedButtonActs) {
    window->enterMenu(1);
    paint();
    press({320, 55});
    EXPECT_TRUE(window->menu().buttonPressed(0));
    EXPECT_EQ(played("tinc"), 1);
    release({320, 250});
    EXPECT_EQ(window->Page, 1);
    EXPECT_FALSE(window->menu().buttonPressed(0));

    // A piece button wins over the group zone around it; the group starts nothing.
    window->enterMenu(2);
    paint();
    press({128, 300});
    EXPECT_TRUE(window->menu().buttonPressed(3));
    EXPECT_FALSE(window->menu().buttonPressed(9));
    EXPECT_EQ(played("clicsoft"), 1);
    release({320, 240});
    EXPECT_EQ(window->Page, 2);
    click({320, 284});
    EXPECT_EQ(window->Page, 2);
    window->enterMenu(5);
    paint();
    click({315, 281});
    EXPECT_EQ(window->Page, 5);
}

TEST_F(MenuPages, ReturnZonesOfTheGamePages) {
    // Where the summary and previous zones overlap, the summary zone wins.
    window->enterMenu(91);
    paint();
    press({80, 40});
    EXPECT_TRUE(window->menu().summaryPressed());
    EXPECT_FALSE(window->menu().previousPressed());
    release({80, 40});
    EXPECT_EQ(window->Page, TMainWindow::kPresentation);
    EXPECT_EQ(played("arrivsom"), 1);

    window->enterMenu(93);
    paint();
    press({130, 50});
    EXPECT_TRUE(window->menu().previousPressed());
    release({130, 50});
    EXPECT_EQ(window->Page, 9);

    // Their labels follow the pointer; the summary zone is asked first.
    window->enterMenu(92);
    paint();
    move({80, 40});
    EXPECT_TRUE(window->menu().label().visible());
    EXPECT_EQ(window->menu().label().row(), 12);
    move({130, 80});
    EXPECT_EQ(window->menu().label().row(), 13);
    move({300, 400});
    EXPECT_FALSE(window->menu().label().visible());
}

TEST_F(MenuPages, IntroductionsSpeakOnceARun) {
    // The two introductions' recordings, wherever the comments of the course put them.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pm_tutorial_intros";
    for (const char* file : {"pl/00a/0023.wav", "pl/10b/1050.wav"}) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "RIFF";
    }
    pm::dataRoots().start = folder.string();
    for (int i = 0; i < 2; ++i) {
        window->enterMenu(7);
        window->enterMenu(93);
    }
    EXPECT_EQ(played("0023"), 1);
    EXPECT_EQ(played("1050"), 1);
    pm::dataRoots().start.clear();
    std::filesystem::remove_all(folder);
}

// Titles are written in light green for a finished sub-lesson, dark grey for
// the others, the next time the page is entered.
TEST_F(MenuPages, FinishedLessonsShowInTheirColour) {
    auto count = [&](int button, const QColor& colour) {
        const QImage& picture = window->menu().picture();
        const QRect zone = window->menu().page()->buttons[static_cast<size_t>(button)].zone;
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                n += QColor(picture.pixel(x, y)) == colour;
        return n;
    };
    window->enterMenu(3);
    EXPECT_EQ(count(1, MenuPageView::kDone), 0);
    settings.InfosLecons[2 * 15 + 1] = 1;
    window->enterMenu(3);
    EXPECT_GT(count(1, MenuPageView::kDone), 20);
    EXPECT_EQ(count(1, MenuPageView::kToDo), 0);
    EXPECT_GT(count(0, MenuPageView::kToDo), 20);
    EXPECT_EQ(count(0, MenuPageView::kDone), 0);
}

// A finished lesson also stands out by more than its title's colour: a
// green tick, on its card or on page 2's piece tile, which has no title.
TEST_F(MenuPages, FinishedLessonsAndPieceLessonsCarryATick) {
    auto ticked = [&](int button) {
        const QImage shown = paint();
        const MenuPage& page = *window->menu().page();
        const QRect zone = page.buttons[static_cast<size_t>(button)].zone;
        const bool tile = page.page == 2 && button >= 3;
        // Where the tick stands: the card's right end, the tile's top right corner.
        const QRect place = tile ? QRect(zone.right() - 14, zone.top(), 14, 14)
                                 : QRect(zone.right() - 32, zone.top(), 32, zone.height());
        int green = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                green += QColor(shown.pixel(window->origin() + QPoint(x, y))) == QColor(30, 150, 60);
        return green > 20;
    };
    const std::pair<int, int> lessons[] = {{2, 4}, {2, 0}, {1, 0}, {3, 5}};
    for (const auto& [page, button] : lessons) {
        SCOPED_TRACE(page * 100 + button);
        const int row = menuPage(page)->lessonRow;
        settings.InfosLecons = {};
        window->enterMenu(page);
        EXPECT_FALSE(ticked(button));
        settings.InfosLecons[static_cast<size_t>(row * 15 + button)] = 1;
        window->enterMenu(page);
        EXPECT_TRUE(ticked(button));
    }
}

} // namespace
