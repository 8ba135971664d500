/*
 * Tests the captured pieces window and the statistics window, first through the free functions
 * that compute order, places and texts, then through the windows themselves. The fixture's game
 * supplies the data and open() creates a window by its key, after which the matching global
 * pointer leads to it. Several tests change shared globals such as the current board index, so the
 * order of the steps inside them matters.
 */
#include "toolfixture.h"

#include "board2d/ccapture2d.h"
#include "board2d/cstatisticswindow.h"

namespace {

class CapturedAndStatistics : public ToolWindowTest {};

TEST_F(CapturedAndStatistics, OrderModesAndRowsThatStopAtTheMargin) {
    const int32_t list[] = {2, 19, 1, 6, 5, 3, 4, 17};
    const struct {
        int mode;
        std::vector<int> order;
    } modes[] = {{0, {2, 19, 1, 6, 5, 3, 4, 17}}, {1, {19, 17, 6, 5, 4, 3, 2, 1}}, {2, {1, 2, 3, 4, 5, 6, 17, 19}}};
    // Mode 0 keeps the order of capture, mode 1 sorts the codes downwards and mode 2 upwards.
    for (const auto& m : modes) EXPECT_EQ(CapturedDrawOrder(list, 8, m.mode), m.order) << m.mode;
    // Cells of 20 in 100 pixels: (n + 1) * 20 + 20 < 100 holds for n = 0..2.
    const auto places = CapturedPlaces({1, 2, 3, 4, 5, 17}, 20, 30, 100);
    // Five codes below 16 compete for a row that holds three, so 4 and 5 are dropped. Code 17
    // starts a second row of its own, which makes 3 + 1 = 4 places.
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[2].x, 50);
    EXPECT_EQ(places[3].code, 17);
    EXPECT_EQ(places[3].y, 40);
    // Half cells fit twice as many.
    EXPECT_EQ(CapturedPlaces(std::vector<int>(12, 1), 10, 30, 100).size(), 7u);
    // The same twelve pieces at both cell sizes: with 10, (n + 1) * 10 + 20 < 100 holds for n =
    // 0..6, giving 7, and with 20 only for n = 0..2, giving 3.
    EXPECT_EQ(CapturedPlaces(std::vector<int>(12, 1), 20, 30, 100).size(), 3u);
}

TEST_F(CapturedAndStatistics, WindowDrawsWithTheCurrentBoardsPieces) {
    game().captured[0] = 5;
    game().captured[1] = 20;
    game().capturedCount = 2;
    open("Captured pieces");
    auto* w = static_cast<CCapture2D*>(g_captured2DWindow);
    ASSERT_NE(w, nullptr);
    w->resize(300, 120);
    const QImage none = w->Picture();
    // No board window has lent its piece set yet, so only the blue field is painted although two
    // captures are recorded.
    EXPECT_EQ(none.pixelColor(30, 30), QColor(0x50, 0x50, 0xFF));
    useFlippedBoard(true);
    board_->CreateWithFiles(nullptr, "pro.mec", "pro.mpi");
    const QImage drawn = w->Picture();
    EXPECT_NE(drawn, none);
    // With no current board the 2D board current before stands in.
    g_current2D = -1;
    g_previous2DBoard = 0;
    EXPECT_EQ(w->Picture(), drawn);
    g_previous2DBoard = -1;
    EXPECT_EQ(w->Picture(), none);
    g_current2D = 0;
    w->OnCommand(100);
    EXPECT_TRUE(w->Compact());
    w->OnCommand(102);
    EXPECT_EQ(settings[static_cast<int>(ToolSetting::CapturedOrder)], 1);
    // Takes the flipped board away again, since it was switched on through the fixture.
    useFlippedBoard(false);
}

TEST_F(CapturedAndStatistics, BookGroupAndPredictions) {
    // Unlisted rows answer with their own number, so an expected text such as "row 87" shows which
    // row was asked for.
    toolWindowShell().text = [](int row) {
        switch (row) {
        case 175: return std::string("Book  ( %s )");
        case 128: return std::string("None");
        case 205: return std::string("Normal");
        default: return "row " + std::to_string(row);
        }
    };
    game().bookOn = 1;
    game().bookMode = 2;
    EXPECT_EQ(BookGroupTitle(game()), "Book  ( Blitz )");
    game().bookMode = 1;
    EXPECT_EQ(BookGroupTitle(game()), "Book  ( Normal )");
    game().bookOn = 0;
    EXPECT_EQ(BookGroupTitle(game()), "Book  ( None )");
    const struct {
        int without;
        const char* text;
    } states[] = {{0, "row 33"}, {1, "row 87"}, {5, "row 87"}, {6, "row 34"}};
    // The interesting edges are 0 to 1 and 5 to 6, where the text changes row.
    for (const auto& s : states) {
        game().position.RecherchesHorsLivre = s.without;
        EXPECT_EQ(BookStateText(game()), s.text);
    }
    game().correctPredictions = 4;
    game().statStartTick = 1000;
    game().statCurrentTick = 1000;
    open("Statistics");
    auto* w = static_cast<CStatisticsWindow*>(g_statisticsWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FieldText(1036), "4");
    EXPECT_EQ(w->FieldText(1042), "0");
    // The previous tick 5000 lies after the current tick 1000, a span of -4000 for 300 nodes.
    game().statPreviousTick = 5000; // a span that runs backwards gives no rate
    game().statNodes = 300;
    w->Update();
    EXPECT_EQ(w->FieldText(1043), "0");
    EXPECT_EQ(w->FieldText(1117), "");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("row 20 : 1"));
}

} // namespace
