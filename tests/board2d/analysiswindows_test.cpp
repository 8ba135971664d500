/*
 * Tests the analysis report, the analysis, comment and debug windows, and the dialog that asks
 * what to analyse. The report tests write scores straight into the move tree, so no engine search
 * is needed. The window tests open a window by name and then check it through its global pointer.
 */
#include "toolfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "board2d/analysisreport.h"
#include "board2d/canalysedialog.h"
#include "board2d/canalysewindow.h"
#include "board2d/ccommentwindow.h"

namespace {

class AnalysisWindows : public ToolWindowTest {
protected:
    // Two analysed moves: White's with a better move, Black's without.
    void analysed(int seconds) {
        // Nf3 gets no scores below, so the report also has a move without a search to print.
        read("1. e4 e5 2. Nf3");
        CPartie& g = game();
        g.GoToStart(0, 0);
        g.analysisStartNode = g.treeRoot;
        g.analysisFirstPly = 1;
        g.analysisWhite = g.analysisBlack = 1;
        g.analysisSecondsPerMove = seconds;
        MoveNode* e4 = g.treeRoot;
        // Scores are in hundredths: 25 is printed as 0.25.
        e4->playedScore = 25;
        e4->playedNodes[0] = 1000;
        e4->AnalysisToWrite().playedLine = "e4 e5";
        e4->AnalysisToWrite().bestMoveText = "d4";
        e4->bestScore = 40;
        e4->bestNodes[0] = 900;
        e4->AnalysisToWrite().bestLine = "d4 d5";
        MoveNode* e5 = e4->continuation;
        e5->playedScore = -20;
        e5->playedNodes[0] = 500;
        e5->AnalysisToWrite().bestMoveText = "c5";
        // For e5 the other move scores -30 against -20 for the move played, so the report is
        // expected to say "No better move".
        e5->bestScore = -30;
    }
};

TEST_F(AnalysisWindows, ReportShowsBetterMovesInRedAndNoneOtherwise) {
    // Rows 183 and 184 are the singular and plural headings, so one second per move must pick 183.
    toolWindowShell().text = [](int row) {
        switch (row) {
        case 183: return std::string("%d second / move");
        case 184: return std::string("%d seconds / move");
        case 185: return std::string("Moves\tWhite\tBlack\tScore\tNodes\tAnalyse\r\n");
        case 186: return std::string("No better move");
        default: return std::string();
        }
    };
    analysed(1);
    StyledText t = WriteAnalysisReport(game());
    const std::string& s = t.text();
    // "1 second / move" has 15 characters; the sixteenth is the carriage return that ends the
    // heading.
    EXPECT_EQ(s.substr(0, 16), "1 second / move\r");
    const size_t better = s.find(" 1\td4\t\t 0.40\t");
    ASSERT_NE(better, std::string::npos) << s;
    // Offset 3 skips the space, the 1 and the tab, and lands on the d of d4.
    EXPECT_EQ(t.formatAt(better + 3), kBetterMove);
    EXPECT_EQ(t.formatAt(s.find(" 1\te4\t\t 0.25")), kReportText);
    EXPECT_NE(s.find(" 1\t\te5\t-0.20\t"), std::string::npos);
    EXPECT_NE(s.find("\t\t\t\t\t\tNo better move\r\n"), std::string::npos);
    EXPECT_NE(s.find(" 2\tNf3\t\t 0.00"), std::string::npos); // analysed with no search yet
    // With 0 seconds per move the report starts without the time heading.
    analysed(0);
    EXPECT_EQ(WriteAnalysisReport(game()).text().substr(0, 3), "\r\n_");
    // Colours not analysed show the bare move.
    game().analysisBlack = 0;
    EXPECT_NE(WriteAnalysisReport(game()).text().find(" 1\t\t\te5\r\n"), std::string::npos);
    // The moves are in the user's piece letters, as in the move list.
    struct Polish : pm::ITextTable {
        // Only the string of piece letters is translated. N and S stand at the same position in
        // the two strings, so Nc3 becomes Sc3.
        std::string text(const std::string& english) override {
            return english == " pnbrqk          PNBRQK" ? " psgwhk          PSGWHK" : english;
        }
    } polish;
    pm::ITextTable* kept = pm::host().texts;
    pm::host().texts = &polish;
    game().treeRoot->AnalysisToWrite().bestMoveText = "Nc3";
    const std::string polishReport = WriteAnalysisReport(game()).text();
    // The host's table is put back before the checks, since polish is a local object that must not
    // stay reachable after the test.
    pm::host().texts = kept;
    EXPECT_NE(polishReport.find(" 1\tSc3\t\t 0.40\t"), std::string::npos) << polishReport;
    EXPECT_NE(polishReport.find(" 2\tSf3\t\t 0.00"), std::string::npos) << polishReport;
}

TEST_F(AnalysisWindows, AnalysisWindowComesBackWhereItWas) {
    analysed(2);
    open("Analyse window");
    ASSERT_NE(g_analyseWindow, nullptr);
    EXPECT_EQ(g_analyseWindow->windowTitle(), QStringLiteral("row 162 : Game n° 1"));
    g_analyseWindow->setGeometry(40, 50, 520, 260);
    g_analyseWindow->close();
    // Runs the events still queued after the close before the window is opened again.
    QApplication::processEvents();
    open("Analyse window");
    EXPECT_EQ(g_analyseWindow->size(), QSize(520, 260));
}

TEST_F(AnalysisWindows, TypedCommentGoesIntoTheMoveBeforeTheNextOne) {
    read("1. e4 e5");
    game().playerType[0] = game().playerType[1] = PT_HUMAN;
    // Ply 2 is the position after 1... e5, so the comment belongs to e5 and White is to move.
    game().GoToPly(2, 0);
    open("Comment");
    auto* w = static_cast<CCommentWindow*>(g_commentWindow);
    ASSERT_NE(w, nullptr);
    w->Pane()->setPlainText(QStringLiteral("strong"));
    // Squares are given as file and rank from 0: g1 is 6, 0 and f3 is 5, 2.
    game().OnUserMove(6, 0, 5, 2, -1, 0); // Nf3
    MoveNode* e5 = game().treeRoot->continuation;
    ASSERT_NE(e5->continuation, nullptr);
    EXPECT_EQ(e5->comment, "strong");
    // The new move has no comment, so the pane must be empty and not carry "strong" over.
    EXPECT_EQ(w->Text(), "");
    // Closing the window keeps what it holds.
    w->Pane()->setPlainText(QStringLiteral("solid"));
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(e5->continuation->comment, "solid");
}

TEST_F(AnalysisWindows, DebugTextOnlyWithTheWindow) {
    tools.appendDebugText("dropped");
    open("Fenêtre Debug");
    ASSERT_NE(g_debugWindow, nullptr);
    tools.appendDebugText("depth 3");
    tools.appendDebugText("depth 4");
    // "dropped" came before the window was opened and must not appear later.
    EXPECT_EQ(static_cast<CDebugWindow*>(g_debugWindow)->Pane()->toPlainText(), QStringLiteral("depth 3\ndepth 4\n"));
    g_debugWindow->close();
    EXPECT_FALSE(services.log.contains("sound 14"));
}

TEST_F(AnalysisWindows, DialogKeepsItsValuesUntilTheyMakeSense) {
    read("1. e4 e5 2. Nf3");
    AnalysisRequest r;
    CAnalyseDialog d(nullptr, r);
    EXPECT_EQ(d.Field(1)->text(), QStringLiteral("3"));
    d.Field(0)->setText(QStringLiteral("3"));
    d.Field(1)->setText(QStringLiteral("2"));
    d.accept();
    // A range from 3 to 2 is refused: accept leaves the result at 0, and the dialog can be
    // corrected and accepted again.
    EXPECT_EQ(d.result(), 0);
    d.Field(1)->setText(QStringLiteral("5"));
    d.Colour(2)->setChecked(true);
    d.ToFile()->setChecked(true);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(r.firstMove, 3);
    EXPECT_EQ(r.lastMove, 5);
    EXPECT_EQ(r.white + r.black, 2);
    EXPECT_EQ(r.output, 1);
}

} // namespace
