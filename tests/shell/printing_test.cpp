// The Print commands over the game model, with recording jobs in place of the
// print dialog's printers and boards that record what is drawn of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDialog>
#include <QPrinter>
#include <QPushButton>

#include <functional>
#include <memory>

#include "gamefiles/movelisting.h"
#include "gamefiles/pgnwriter.h"
#include "gameframe.h"
#include "platform/print/deviceprintjob.h"
#include "platform/print/printableview.h"
#include "platform/print/recordingprintjob.h"
#include "shell/printhooks.h"
#include "shell/printjobs.h"
#include "shell/printoptionsdialog.h"
#include "shell/settings.h"
#include "tests/support/commandoutput.h"

namespace {

using pm::print::PrintRecord;
using pm::print::RecordingPrintJob;

constexpr const char* kOperaGame =
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 9. Bg5 b5 "
    "10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 "
    "17. Rd8#";

// A 2D board as printing sees it: what is drawn of it and where.
class PrintBoard : public pm::testing::FakeBoard, public pm::print::PrintableView {
public:
    using FakeBoard::FakeBoard;
    std::vector<std::string> calls;
    std::vector<QRect> drawn;
    std::function<void()> afterDraw;
    void BeginPrint(pm::print::PrintJob&) override { calls.push_back("begin"); }
    void DrawScaled(pm::print::PrintJob& job, int x, int y, int w, int h) override {
        drawn.emplace_back(x, y, w, h);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        job.drawImage(QRect(x, y, std::min(w, h), std::min(w, h)), picture);
        if (afterDraw) afterDraw();
    }
    void EndPrint() override { calls.push_back("end"); }
};

class View3D : public pm::testing::FakeBoard, public pm::print::ScaledPrintView {
public:
    using FakeBoard::FakeBoard;
    std::vector<int> drawn;
    void DrawToPrinter(pm::print::PrintJob&, int x, int y, int h, int v) override { drawn = {x, y, h, v}; }
};

class Printing : public pm::testing::GameFrame {
protected:
    void SetUp() override {
        GameFrame::SetUp();
        board = std::make_unique<PrintBoard>(host.log, false, 1, "p1");
        g_boards2D[0] = board.get();
        pm::PrintHooks& h = pm::printHooks();
        h.options = [this](QWidget*, pm::PrintOptions& o, const pm::PrintHooks::Preview&) {
            offered = o;
            if (answer)
                o = *answer;
            else
                o.firstMove = -1;
        };
        h.printer = [this](QWidget*) -> std::unique_ptr<pm::print::PrintJob> {
            ++printersAsked;
            if (!printerOk) return nullptr;
            auto job = std::make_unique<RecordingPrintJob>(pageWidth, pageHeight, record);
            job->failingEndPage = failingEndPage;
            if (measure) job->measure = measure;
            return job;
        };
        h.preview = {};
        frame->print3DSettleMs = 0;
    }
    void TearDown() override {
        pm::InstallQtPrintHooks();
        g_boards2D[0] = g_boards3D[0] = nullptr;
        GameFrame::TearDown();
    }
    // The sheets of game 1 on a 4800 x 6600 page.
    std::shared_ptr<PrintRecord> sheets(int first, int last, int perPage, int failing = -1) {
        RecordingPrintJob job(4800, 6600);
        job.failingEndPage = failing;
        pm::PrintOptions o;
        o.firstMove = first;
        o.lastMove = last;
        o.perPage = perPage;
        pm::PrintDiagramSheets(job, 1, *board, o, frame);
        return job.record();
    }
    std::vector<std::string> captions(const PrintRecord& r) {
        std::vector<std::string> out;
        for (size_t p = 0; p < r.pages.size(); ++p)
            for (const std::string& t : r.texts(p))
                out.push_back(t);
        return out;
    }
    std::string path() {
        std::string p;
        g_games[1]->FormatMovePath(p);
        return p;
    }

    std::unique_ptr<PrintBoard> board;
    std::optional<pm::PrintOptions> answer;
    pm::PrintOptions offered;
    std::shared_ptr<PrintRecord> record = std::make_shared<PrintRecord>();
    int printersAsked = 0, failingEndPage = -1, pageWidth = 4800, pageHeight = 6600;
    bool printerOk = true;
    RecordingPrintJob::Measure measure;
};

TEST(DiagramLayout, CellsBoardsAndCaptionsOfEachFormat) {
    struct Row {
        int perPage, cellW, cellH, caption, bw, bh, side, lh;
    };
    const Row rows[] = {
        {2, 4320, 5940, 77, 3888, 5346, 3888, 486}, {6, 2160, 1980, 66, 1944, 1782, 1782, 54},
        {12, 1440, 1485, 60, 1296, 1337, 1296, 13}, {20, 1080, 1188, 50, 972, 1070, 972, 32},
        {30, 864, 990, 44, 778, 891, 778, 37},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.perPage);
        const pm::DiagramLayout l = pm::DiagramLayoutFor(4800, 6600, r.perPage);
        EXPECT_EQ(std::vector<int>({l.cellWidth, l.cellHeight, l.captionHeight, l.boardWidth, l.boardHeight,
                                    l.side, l.lineHeight}),
                  std::vector<int>({r.cellW, r.cellH, r.caption, r.bw, r.bh, r.side, r.lh}));
    }
}

TEST_F(Printing, CaptionsNumberByTheSideThatBeganAndShowTheMoveInEachNotation) {
    auto node = [](int from, int to, uint32_t flags, const char* san) {
        MoveNode n;
        n.move = Coup{uint8_t(from), uint8_t(to), flags};
        n.text = san;
        return n;
    };
    const MoveNode e4 = node(35, 55, 0, "e4"), knight = node(27, 46, 0, "Nf3");
    const MoveNode capture = node(55, 64, COUP_PRISE, "exd5"),
                   underPromotion = node(85, 95, COUP_PROMOTION, "e8=N");
    struct Case {
        int v;
        bool blackStarts;
        int notation;
        const MoveNode* node;
        const char* caption;
    };
    const Case cases[] = {
        {2, false, 0, &e4, "1. e2-e4"},        {3, false, 0, &capture, "1... e4xd5"},
        {4, false, 1, &knight, "2. Nf3"},      {5, false, 2, &knight, "2... Ng1-f3"},
        {2, true, 0, &e4, "1... e2-e4"},       {3, true, 0, &e4, "1. e2-e4"},
        {4, true, 0, &e4, "2... e2-e4"},       {2, false, 3, &underPromotion, "1. 5754"},
        {3, false, 2, &capture, "1... e4xd5"}, {2, false, 3, &e4, "1. 5254"},
    };
    // The test host's table gives the English piece letters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(pm::DiagramCaption(c.v, c.blackStarts, c.notation, *c.node), c.caption);
    }
}

TEST_F(Printing, SheetsRunFromTheFirstToTheLastPositionAndComeBack) {
    play(1, "1. e4 d5 2. exd5 Qxd5");
    g_games[1]->TakeBack(0);
    const std::string before = path(), fenBefore = fen(1);
    const auto r = sheets(0, 3, 30);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"begin", "end"}));
    // Four cells along the first row, the first the start position without a caption.
    EXPECT_EQ(
        board->drawn,
        (std::vector<QRect>{
            {240, 330, 778, 891}, {1104, 330, 778, 891}, {1968, 330, 778, 891}, {2832, 330, 778, 891}}));
    EXPECT_EQ(captions(*r), (std::vector<std::string>{"1. e2-e4", "1... d7-d5", "2. e4xd5"}));
    const pm::print::PrintOp& caption = r->pages[0][2];
    EXPECT_EQ(caption.box, QRect(1104, 330 + 778, 778, 37));
    EXPECT_EQ(caption.height, 44);
    EXPECT_TRUE(caption.centre);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    EXPECT_EQ(r->docName, "Pellomar II");
    EXPECT_EQ(path(), before);
    EXPECT_EQ(fen(1), fenBefore);
}

TEST_F(Printing, OneDiagramWhenFirstIsLastAndEmptyPageWithoutMoves) {
    play(1, "1. e4 d5");
    auto r = sheets(1, 1, 6);
    EXPECT_EQ(board->drawn.size(), 1u);
    EXPECT_EQ(captions(*r), (std::vector<std::string>{"1. e2-e4"}));

    board->drawn.clear();
    g_games[1]->NewGame();
    r = sheets(0, 0, 6);
    EXPECT_TRUE(board->drawn.empty());
    EXPECT_EQ(r->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    ASSERT_EQ(r->pages.size(), 1u);
    EXPECT_TRUE(r->pages[0].empty());
}

TEST_F(Printing, PositionsPastTheEndRepeatTheLastMoveWithRisingNumbers) {
    play(1, "1. e4 e5");
    const auto r = sheets(2, 4, 12);
    EXPECT_EQ(captions(*r), (std::vector<std::string>{"1... e7-e5", "2. e7-e5", "2... e7-e5"}));
}

TEST_F(Printing, ARangeThroughTheFinalMateOpensNoGameOverBox) {
    play(1, kOperaGame);
    g_games[1]->TakeBackMoves(4, 0);
    const std::string before = path();
    host.log.clear();
    const auto r = sheets(29, 40, 30);
    EXPECT_EQ(captions(*r).back(), "20... d1-d8") << "the mate and the positions after it";
    // The preview draws the same sheets from the options dialog.
    pm::printHooks().options = [](QWidget*, pm::PrintOptions& o, const pm::PrintHooks::Preview& preview) {
        preview(pm::PrintOptions{30, 33, 6, 0});
        o.firstMove = -1;
    };
    pm::printHooks().preview = [](QWidget*, const pm::print::DrawDocument& draw) {
        return draw(4800, 6600)->finished;
    };
    frame->OnPrintBoard2D();
    EXPECT_EQ(host.log.count("game over 1 1"), 0u);
    EXPECT_EQ(pm::host().dialogs, &host.dialogs) << "the dialogs are the game's again";
    EXPECT_EQ(path(), before);
}

TEST_F(Printing, PagesBreakAfterAFullPageButNoBlankSheetFollows) {
    play(1, kOperaGame);
    struct Case {
        int first, last, perPage;
        size_t pages;
    };
    // 2 a page stand one on each page; 30 fill five columns of six rows.
    const Case cases[] = {{1, 3, 2, 3}, {1, 30, 30, 1}, {0, 30, 30, 2}, {1, 12, 6, 2}, {1, 13, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " @" + std::to_string(c.perPage));
        board->drawn.clear();
        const auto r = sheets(c.first, c.last, c.perPage);
        ASSERT_EQ(r->pages.size(), c.pages);
        EXPECT_EQ(board->drawn.size(), size_t(c.last - c.first + 1));
        for (const auto& page : r->pages)
            EXPECT_FALSE(page.empty());
        EXPECT_EQ(r->calls.back(), "EndDoc");
    }
    // The 31st diagram of a 30 page starts the second page at the margins.
    board->drawn.clear();
    sheets(0, 30, 30);
    EXPECT_EQ(board->drawn[29], QRect(3696, 5280, 778, 891));
    EXPECT_EQ(board->drawn[30], QRect(240, 330, 778, 891));
}

TEST_F(Printing, AFailedPageAbortsTheSheetsAndStartDocFailingPrintsNothing) {
    play(1, kOperaGame);
    const std::string before = path();
    auto r = sheets(1, 5, 2, 0);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "AbortDoc"}));
    EXPECT_EQ(board->drawn.size(), 1u);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(path(), before);

    board->drawn.clear();
    board->calls.clear();
    RecordingPrintJob refused(4800, 6600);
    refused.startDocResult = 0;
    pm::PrintOptions o;
    o.firstMove = 1;
    o.lastMove = 5;
    pm::PrintDiagramSheets(refused, 1, *board, o, frame);
    EXPECT_EQ(refused.record()->calls, (std::vector<std::string>{"StartDoc"}));
    EXPECT_TRUE(board->drawn.empty());
    EXPECT_EQ(board->calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(path(), before);
}

TEST_F(Printing, CancelInTheProgressWindowStopsTheJob) {
    play(1, kOperaGame);
    std::string shownText;
    board->afterDraw = [&] {
        if (board->drawn.size() != 2) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || dialog->windowModality() != Qt::ApplicationModal) continue;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->isVisible()) shownText = b->text().toStdString(), b->click();
        }
    };
    const auto r = sheets(1, 20, 6);
    EXPECT_EQ(shownText, "Anuluj");
    EXPECT_EQ(board->drawn.size(), 2u);
    EXPECT_EQ(r->calls.back(), "AbortDoc");
    EXPECT_FALSE(r->finished);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Printing, AnalysisLinesStandUnderTheCaptionCutToTheDiagram) {
    play(1, "1. e4 e5");
    MoveNode* first = g_games[1]->treeRoot;
    first->playedScore = 35;
    first->AnalysisToWrite().playedLine = "e4 e5 Nf3";
    first->bestScore = -120;
    first->AnalysisToWrite().bestLine = "d4";
    first->continuation->playedScore = 10; // a score without its line prints nothing
    RecordingPrintJob job(4800, 6600);
    pm::PrintOptions o;
    o.firstMove = 1;
    o.lastMove = 2;
    o.perPage = 30;
    o.analysis = 1;
    pm::PrintDiagramSheets(job, 1, *board, o, frame);
    const PrintRecord& r = *job.record();
    EXPECT_EQ(captions(r),
              (std::vector<std::string>{"1. e2-e4", "( 0.35) e4 e5 Nf3", "(-1.20) d4", "1... e7-e5"}));
    const pm::print::PrintOp& played = r.pages[0][2];
    EXPECT_EQ(played.box, QRect(240, 330 + 778 + 37, 778, 37));
    EXPECT_TRUE(played.fit);
    EXPECT_FALSE(played.centre);
    EXPECT_EQ(r.pages[0][3].box.top(), 330 + 778 + 74);
}

TEST_F(Printing, UpdateRulesOfTheFourCommands) {
    EXPECT_TRUE(enabled(ID_PRINT_BOARD_2D));
    EXPECT_TRUE(enabled(ID_PRINT_MOVE_LIST));
    EXPECT_TRUE(enabled(ID_PRINT_PGN_MOVE_LIST));
    EXPECT_FALSE(enabled(ID_PRINT_BOARD_3D));
    engine.state = CS_PONDER;
    EXPECT_FALSE(enabled(ID_PRINT_BOARD_2D));
    engine.state = CS_IDLE;
    g_networkGame = 1;
    EXPECT_FALSE(enabled(ID_PRINT_BOARD_2D));
    g_networkGame = -1;
    View3D view(host.log, true, 1, "v1");
    g_boards3D[0] = &view;
    g_current3D = 0;
    EXPECT_TRUE(enabled(ID_PRINT_BOARD_3D));
    g_currentGame = -1;
    EXPECT_FALSE(enabled(ID_PRINT_MOVE_LIST));
    EXPECT_FALSE(enabled(ID_PRINT_PGN_MOVE_LIST));
    g_current2D = -1;
    EXPECT_FALSE(enabled(ID_PRINT_BOARD_2D));
    g_boards3D[0] = nullptr;
}

TEST_F(Printing, TheDiagramCommandOffersTheCurrentPositionAndStopsOnCancel) {
    play(1, "1. e4 d5 2. exd5");
    // The sheets are of the board's game, though a 3D window's game be current.
    play(2, "1. d4");
    g_currentGame = 2;
    frame->commands().dispatch(ID_PRINT_BOARD_2D);
    EXPECT_EQ(offered.firstMove, 3);
    EXPECT_EQ(offered.lastMove, 3);
    EXPECT_EQ(printersAsked, 0);
    for (auto [first, last] : {std::pair{-1, 2}, {3, 2}, {2, -1}}) {
        answer = pm::PrintOptions{first, last, 6, 0};
        frame->OnPrintBoard2D();
    }
    EXPECT_EQ(printersAsked, 0);
    EXPECT_TRUE(board->calls.empty());
    // The print dialog cancelled: the game stays where it was, no board drawn.
    answer = pm::PrintOptions{1, 3, 6, 0};
    printerOk = false;
    frame->OnPrintBoard2D();
    EXPECT_EQ(printersAsked, 1);
    EXPECT_TRUE(board->calls.empty());
    printerOk = true;
    host.log.clear();
    frame->OnPrintBoard2D();
    EXPECT_EQ(board->drawn.size(), 3u);
    EXPECT_TRUE(record->finished);
    EXPECT_TRUE(host.log.contains("p1 focus"));
}

TEST_F(Printing, TheOptionsDialogShowsThePositionAndReadsTheChoices) {
    pm::PrintOptions o{5, 7, 2, 1};
    std::vector<pm::PrintOptions> previewed;
    bool printedFromPreview = false;
    CPrintOptionsDialog dialog(frame, &o, [&](const pm::PrintOptions& shown) {
        previewed.push_back(shown);
        return printedFromPreview;
    });
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Drukuj szachownicę");
    EXPECT_EQ(dialog.firstField()->text().toStdString(), "5");
    EXPECT_EQ(dialog.lastField()->text().toStdString(), "7");
    EXPECT_EQ(o.firstMove, -1); // what a cancelled dialog leaves
    EXPECT_FALSE(dialog.analysisBox()->isChecked());
    EXPECT_TRUE(dialog.format(0)->isChecked());
    dialog.format(3)->click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog.format(i)->isChecked(), i == 3) << i;
    dialog.analysisBox()->click();
    EXPECT_EQ(o.analysis, 1);
    dialog.firstField()->setText(QStringLiteral("2"));
    dialog.lastField()->setText(QString());
    dialog.previewButton()->click();
    EXPECT_TRUE(previewed.empty()); // an empty last move is 0, before the first
    dialog.lastField()->setText(QStringLiteral("9"));
    dialog.previewButton()->click();
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].perPage, 20);
    EXPECT_EQ(previewed[0].lastMove, 9);
    EXPECT_EQ(o.firstMove, -1);
    dialog.accept();
    EXPECT_EQ(std::vector<int>({o.firstMove, o.lastMove, o.perPage, o.analysis}), std::vector<int>({2, 9, 20, 1}));
    // Printed from the preview: the dialog ends without printing again.
    pm::PrintOptions again{3, 3, 2, 0};
    CPrintOptionsDialog second(frame, &again, [](const pm::PrintOptions&) { return true; });
    second.previewButton()->click();
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_EQ(again.firstMove, -1);
}

TEST_F(Printing, TheThreeDPageIsTheActiveViewScaledToThePage) {
    View3D view(host.log, true, 1, "v1");
    g_boards3D[0] = &view;
    g_current3D = 0;
    printerOk = false;
    frame->OnPrintBoard3D();
    EXPECT_TRUE(view.drawn.empty());
    printerOk = true;
    frame->commands().dispatch(ID_PRINT_BOARD_3D);
    EXPECT_EQ(view.drawn, (std::vector<int>{240, 330, 4800, 6600}));
    EXPECT_EQ(record->calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
    EXPECT_TRUE(host.log.contains("v1 focus"));
    g_boards3D[0] = nullptr;
}

TEST(MoveListHeading, PlayersAndResultThenEventAndDateWhereTheTagsSaySomething) {
    struct Case {
        const char *white, *black, *event, *date;
        int result;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Morphy", "Duke Karl", "Paris Opera", "1858.??.??", PGN_WHITE_WINS,
         {"Morphy - Duke Karl   1-0", "Paris Opera, 1858.??.??"}},
        {"Anna", "?", "?", "????.??.??", PGN_UNKNOWN, {"Anna - ?"}},
        {"", "", "Club", "", PGN_DRAW, {"1/2-1/2", "Club"}},
        {"?", "", "?", "2024.05.01", PGN_UNKNOWN, {"2024.05.01"}},
        {"", "", "", "", PGN_UNKNOWN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white + std::string("/") + c.event);
        PgnHeader h;
        InitPgnHeader(h);
        SetPgnField(h.White, c.white);
        SetPgnField(h.Black, c.black);
        SetPgnField(h.Event, c.event);
        SetPgnField(h.Date, c.date);
        h.result = static_cast<int8_t>(c.result);
        EXPECT_EQ(pm::MoveListHeading(h), c.lines);
    }
}

TEST_F(Printing, TheMoveListFillsColumnPairsUnderItsHeadingThenPages) {
    play(1, kOperaGame);
    PgnHeader& h = g_games[1]->header;
    SetPgnField(h.White, "Morphy");
    SetPgnField(h.Black, "Duke Karl");
    SetPgnField(h.Event, "Paris Opera");
    SetPgnField(h.Date, "1858.??.??");
    h.result = PGN_WHITE_WINS;
    pageWidth = 400;
    pageHeight = 200;
    // Six pixels a character, lines of 30. The sample gives columns of 66,
    // but "  1. e2-e4" and two blanks need 72.
    measure = [](const std::string& text, int) { return QSize(6 * int(text.size()), 30); };
    frame->OnPrintMoveList();
    ASSERT_EQ(record->pages.size(), 2u);
    const auto& page = record->pages[0];
    ASSERT_EQ(page.size(), 18u);
    EXPECT_EQ(page[0].text.toStdString(), "Morphy - Duke Karl   1-0");
    EXPECT_EQ(page[0].box.topLeft(), QPoint(20, 10));
    EXPECT_EQ(page[1].text.toStdString(), "Paris Opera, 1858.??.??");
    EXPECT_EQ(page[1].box.topLeft(), QPoint(20, 40));
    // A blank line, then four lines a column under the heading.
    EXPECT_EQ(page[2].text.toStdString(), "  1. e2-e4");
    EXPECT_EQ(page[2].box, QRect(20, 100, 72, 30));
    EXPECT_EQ(page[3].text.toStdString(), "e7-e5 ");
    EXPECT_EQ(page[3].box.topLeft(), QPoint(92, 100));
    EXPECT_EQ(page[8].box.topLeft(), QPoint(20, 190));
    EXPECT_EQ(page[10].box.topLeft(), QPoint(182, 100)); // move 5 opens the second pair
    // A third pair would end past the page's edge: move 9 starts the next
    // page, whose columns start at its top margin.
    const auto second = record->texts(1);
    ASSERT_EQ(second.size(), 17u);
    EXPECT_EQ(second.front(), "  9. c1-g5");
    EXPECT_EQ(second.back(), " 17. d1-d8");
    EXPECT_EQ(record->pages[1][0].box.topLeft(), QPoint(20, 10));
    EXPECT_EQ(record->pages[1][14].box.topLeft(), QPoint(182, 10)) << "move 16";
    EXPECT_TRUE(record->finished);
}

TEST_F(Printing, ThePgnListingHasATagALineABlankLineAndMovetextCutAtWords) {
    // No ECO tag: the count of tag lines, which sets where the page breaks,
    // does not hang on whether an earlier test loaded the opening names.
    PgnFileOptions().on[PgnTagOptions::ECO] = 0;
    play(1, kOperaGame);
    // No ECO tag, whether or not another test has loaded the opening names.
    g_games[1]->openingName.clear();
    pageWidth = 1000;
    pageHeight = 300;
    measure = [](const std::string& text, int) { return QSize(10 * int(text.size()), 20); };
    headerOk = false;
    frame->OnPrintPgnMoveList();
    EXPECT_EQ(printersAsked, 0);
    headerOk = true;
    frame->OnPrintPgnMoveList();
    ASSERT_TRUE(record->finished);
    std::vector<const pm::print::PrintOp*> lines;
    for (const auto& page : record->pages)
        for (const auto& op : page)
            lines.push_back(&op);
    ASSERT_GT(record->pages.size(), 1u);
    EXPECT_EQ(record->pages[1][0].box.topLeft(), QPoint(50, 15));
    size_t tags = 0;
    while (tags < lines.size() && lines[tags]->text.startsWith(QLatin1Char('['))) {
        EXPECT_TRUE(lines[tags]->text.endsWith(QLatin1Char(']'))) << lines[tags]->text.toStdString();
        ++tags;
    }
    ASSERT_GT(tags, 6u);
    EXPECT_EQ(lines[0]->text.toStdString(), "[Event \"Club\"]");
    EXPECT_EQ(lines[tags]->box.top() - lines[tags - 1]->box.top(), 40);
    // Movetext lines end at word ends and are cut only once they are wider
    // than the page less a tenth (900 here).
    std::string joined;
    for (size_t i = tags; i < lines.size(); ++i) {
        const std::string t = lines[i]->text.toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_GT(t.size(), 90u) << t;
        }
        EXPECT_NE(t.back(), ' ');
        joined += (joined.empty() ? "" : " ") + t;
    }
    std::string pgn;
    WritePgnGame(*g_games[1], g_games[1]->header, pgn, PGN_ALL_TAGS, true, true, true);
    std::string words;
    std::string movetext = pgn.substr(pgn.find("\r\n\r\n") + 4);
    for (char c : movetext) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (blank && (words.empty() || words.back() == ' ')) continue;
        words += blank ? ' ' : c;
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    EXPECT_EQ(joined, words);
    for (const auto& page : record->pages)
        for (const auto& op : page)
            EXPECT_LE(op.box.top(), 300 - 5 * 20);
}

TEST_F(Printing, TheMoveListReachesARealPdfFile) {
    play(1, kOperaGame);
    const std::string file = dir + "operagame.pdf";
    pm::printHooks().printer = [&](QWidget*) -> std::unique_ptr<pm::print::PrintJob> {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(file));
        return std::make_unique<pm::print::DevicePrintJob>(std::move(printer));
    };
    frame->OnPrintMoveList();
    EXPECT_EQ(pm::testing::PdfPageCount(file), 1);
    const std::string text = pm::testing::CommandOutput("pdftotext -layout '" + file + "' -");
    for (const char* move : {"1. e2-e4", "e7-e5", "12. e1-c1", "17. d1-d8"})
        EXPECT_NE(text.find(move), std::string::npos) << move << "\n" << text;
}

} // namespace
