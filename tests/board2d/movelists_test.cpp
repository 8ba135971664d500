/*
 * Checks the text of the move lists and the tool windows that show it. Tests read a game, step to
 * a ply, and then compare either the written text directly or what an opened window shows. Clicks
 * go the other way: a place in the text is turned back into a move, which becomes the game's
 * current node. The game, the settings and the global window pointers are shared by the windows
 * and the tests, so a game is read and positioned before a window on it is opened.
 */
#include "toolfixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "board2d/clegalmoveswindow.h"
#include "board2d/cmovelistwindow.h"
#include "board2d/cpgnmovelistwindow.h"
#include "board2d/cstatisticswindow.h"
#include "board2d/movelistwriter.h"
#include "gamefiles/movelisting.h"

namespace {

class MoveLists : public ToolWindowTest {
protected:
    // The measuring function counts 6 units a character, so the padding between columns does not
    // depend on an installed font.
    static std::string listing(const CPartie& g, int notation) {
        return WriteMoveList(g, notation, [](const std::string& s) { return static_cast<int>(s.size()) * 6; })
            .text.text();
    }
    static std::string selected(const StyledText& t) {
        return t.text().substr(t.selectionStart(), t.selectionEnd() - t.selectionStart());
    }
};

// A table of short Polish-like letters so localised piece letters show.
class LetterTable : public pm::ITextTable {
public:
    // Only the upper-case half of the letter string changes. Because S is then expected in moves
    // of both colours, the lists must take their piece letters from that half.
    std::string text(const std::string& english) override {
        return english == " pnbrqk          PNBRQK" ? " pnbrqk          PSGWHK" : english;
    }
};

// Notation 3 writes file and rank as digits: e2-e4 becomes 5254 and g8-f6 becomes 7866. Notation 0
// leaves out the piece letter that notation 2 puts in front.
TEST_F(MoveLists, NotationsOfTheMoveList) {
    read("1. e4 d5 2. exd5 Nf6 3. Nc3");
    game().GoToPly(5, 0);
    const struct {
        int notation;
        const char* text;
    } cases[] = {
        {0, "  1. e2-e4\td7-d5\r\n  2. e4xd5\tg8-f6\r\n  3. b1-c3\t"},
        {1, "  1. e4   \td5\r\n  2. exd5   \tNf6\r\n  3. Nc3   \t"},
        {2, " 1. e2-e4   \td7-d5\r\n 2. e4xd5   \tNg8-f6\r\n 3. Nb1-c3\t"},
        {3, "  1. 5254   \t4745\r\n  2. 5445   \t7866\r\n  3. 2133   \t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listing(game(), c.notation), c.text) << c.notation;
    }
    // A narrow algebraic move gets both fillers.
    EXPECT_EQ(WriteMoveList(game(), 1, nullptr).text.text().substr(0, 14), "  1. e4      \t");
    // Long algebraic letters are localised for both colours.
    LetterTable letters;
    pm::host().texts = &letters;
    EXPECT_NE(listing(game(), 2).find("\tSg8-f6\r\n 3. Sb1-c3"), std::string::npos);
    EXPECT_NE(listing(game(), 1).find("Sc3"), std::string::npos);
    // The table is a local object, so the host must let go of it before the test returns. The
    // checks before this line are EXPECTs, which continue after a failure and still reach the
    // reset.
    pm::host().texts = nullptr;
}

TEST_F(MoveLists, ColoursSelectionAndMarks) {
    read("1. e4 e5 2. Nf3 Nc6");
    // Ply 3 is Nf3, which leaves Nc6 as a move ahead and so gives the text both formats.
    game().GoToPly(3, 0);
    // Mark 5 is written as !? and position mark 14 as +=; both belong to the selected text.
    game().currentNode->moveMark = 5;
    game().currentNode->positionMark = 14;
    MoveListText t = WriteMoveList(game(), 1, nullptr);
    EXPECT_EQ(selected(t.text), "2. Nf3!? +=");
    // currentEnd is exclusive: the character before it still has the played format, and the one at
    // it starts the moves ahead.
    EXPECT_EQ(t.text.formatAt(t.currentEnd - 1), kPlayedMoves);
    EXPECT_EQ(t.text.formatAt(t.currentEnd), kMovesAhead);
    EXPECT_EQ(t.text.formatAt(t.text.text().size() - 1), kMovesAhead);
    // At the start all moves are listed and nothing is selected.
    game().GoToStart(0, 0);
    t = WriteMoveList(game(), 1, nullptr);
    EXPECT_EQ(t.text.selectionStart(), t.text.selectionEnd());
    EXPECT_NE(t.text.text().find("Nc6"), std::string::npos);
    // Black to move first: a blank White column on line 0.
    read("1... Kd7 2. Ra7+", "4k3/8/8/8/8/8/8/R3K3 b - -");
    // The second tab steps over White's empty column, so that Kd7 stands in Black's.
    EXPECT_EQ(listing(game(), 1).substr(0, 14), "  1...   \t\tKd7");
}

TEST_F(MoveLists, PromotionsInTheFourNotations) {
    // After the promotion Black is to move with the king on a2, so the last check can look for
    // a2-a1, written 1211.
    read("1. e8=Q Kb2", "8/4P3/8/8/8/8/k7/4K3 w - -");
    game().GoToPly(1, 0);
    ASSERT_NE(game().treeRoot, nullptr);
    EXPECT_NE(listing(game(), 3).find("5751"), std::string::npos);
    EXPECT_NE(listing(game(), 0).find("e7-e8"), std::string::npos);
    EXPECT_NE(listing(game(), 1).find("e8=Q"), std::string::npos);
    EXPECT_NE(WriteLegalMoves(game(), 3).find(". 1211\r\n"), std::string::npos); // Ka2-a1
}

TEST_F(MoveLists, LegalMovesListMarksTheExpectedReplyAndEndsWithTheGame) {
    read("");
    ASSERT_EQ(game().LegalMoveCount(), 20);
    // The move texts have to be written before the loop can find Nf3 by its text.
    game().WriteLegalMoveTexts();
    Coup reply{};
    for (int i = 0; i < game().LegalMoveCount(); ++i)
        if (game().LegalMoves()[i].text == "Nf3") reply = game().LegalMoves()[i].move;
    // The list recognises the expected reply by its move, not its text, and puts it between angle
    // brackets.
    game().position.CoupAttenduHote = reply;
    const std::string all = WriteLegalMoves(game(), 2);
    EXPECT_NE(all.find(". < Ng1-f3 >\r\n"), std::string::npos);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 20);
    EXPECT_EQ(all.find(" 1. "), 0u);
    // The legal moves are still there, but a nonzero status alone makes the list empty.
    game().status = 1;
    EXPECT_EQ(WriteLegalMoves(game(), 2), "");
}

// Every move of a game with variations, made current, is found again by a
// click on its text.
TEST_F(MoveLists, ClickPathsReachEveryMove) {
    // The moves d5 and c4 both occur twice in this game, so finding a move by its text would not
    // be enough; the paths tell them apart.
    read("{c} 1. e4 (1. d4 d5 (1... Nf6 2. c4) 2. c4) 1... e5 2. Nf3 (2. f4 exf4 (2... d5)) (2. Bc4) 2... Nc6 $14 3. Bb5");
    game().SetSourceText("\"x.pgn\", 1\r\n");
    std::vector<MoveNode*> nodes;
    // The loop follows one line through continuation and collects the alternatives of each move.
    // It recurses into a->continuation and not into a, because walking a itself would visit its
    // further alternatives a second time.
    std::function<void(MoveNode*)> walk = [&](MoveNode* n) {
        for (; n; n = n->continuation) {
            nodes.push_back(n);
            for (MoveNode* a = n->alternative; a; a = a->alternative) {
                nodes.push_back(a);
                walk(a->continuation);
            }
        }
    };
    walk(game().treeRoot);
    // Five moves of the main line and nine in the variations.
    ASSERT_EQ(nodes.size(), 14u);
    for (MoveNode* n : nodes) {
        // Go to the node the way the model does, then click in its middle.
        game().currentNode = n;
        // State 3 means that the game stands on currentNode; the two are set together, as the path
        // is formed from them.
        game().treeState = 3;
        std::string expected;
        game().FormatMovePath(expected);
        StyledText text;
        RenderMoveList(1, &game().header, text, true);
        // The header comes first in the text, so the click path is counted from where the moves
        // start.
        const size_t start = PgnMoveTextStart(game(), true, true);
        // The selection covers the current move, which makes its middle a caret position inside
        // that move.
        const size_t caret = (text.selectionStart() + text.selectionEnd()) / 2;
        EXPECT_EQ(PgnClickPath(text.text(), start, caret), expected) << n->text << " in " << text.text();
    }
}

TEST_F(MoveLists, MoveListWindowClickGoesToTheClickedMove) {
    read("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6");
    // From the start, the first click has to go forward to a move that is listed but not yet
    // played.
    game().GoToStart(0, 0);
    open("Move list");
    auto* w = static_cast<CMoveListWindow*>(g_moveListWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Move list"));
    CClickRichEdit* pane = w->Pane();
    ASSERT_EQ(pane->LineCount(), 4); // and the empty line after the last pair
    // White's move is hit three characters into the line, Black's three pixels left of the line's
    // end, so that the point lies on the last letter and not past it.
    auto pointAt = [&](int line, bool black) {
        QTextCursor c(pane->document()->findBlockByNumber(line));
        if (black) c.movePosition(QTextCursor::EndOfBlock);
        else c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
        QRect r = pane->cursorRect(c);
        return r.center() - QPoint(black ? 3 : 0, 0);
    };
    const struct {
        int line;
        bool black;
        int plies;
    } clicks[] = {{0, false, 1}, {2, true, 6}, {1, false, 3}, {1, false, 3}, {0, true, 2}};
    for (const auto& c : clicks) {
        w->OnLButtonDown(pointAt(c.line, c.black));
        int plies = 0;
        // Counts back through the parents to the root; any state other than 3 counts as no move
        // played.
        for (MoveNode* n = game().treeState == 3 ? game().currentNode : nullptr; n; n = n->parent) ++plies;
        EXPECT_EQ(plies, c.plies) << c.line << (c.black ? " black" : " white");
    }
    // Without the user's turn nothing moves.
    game().userMayMove = 0;
    w->OnLButtonDown(pointAt(2, true));
    EXPECT_EQ(game().currentNode->text, "e5");
}

TEST_F(MoveLists, AutoScrollOffKeepsTheFirstVisibleLine) {
    std::string moves;
    // The knights go out and back, so 15 rounds give 60 legal plies on 30 lines, far more than the
    // small window shows.
    for (int i = 0; i < 15; ++i) moves += "Nf3 Nf6 Ng1 Ng8 ";
    read(moves);
    settings[static_cast<int>(ToolSetting::AutoScroll)] = 0;
    open("Move list");
    auto* w = static_cast<CMoveListWindow*>(g_moveListWindow);
    w->resize(200, 120);
    w->Pane()->ScrollToLine(10);
    const int first = w->Pane()->FirstVisibleLine();
    EXPECT_GT(first, 5);
    w->Refresh(1);
    EXPECT_EQ(w->Pane()->FirstVisibleLine(), first);
    settings[static_cast<int>(ToolSetting::AutoScroll)] = 1;
    game().GoToStart(0, 0);
    w->Refresh(1);
    EXPECT_EQ(w->Pane()->FirstVisibleLine(), 0);
}

TEST_F(MoveLists, PgnListFirstClickOnlyArms) {
    read("1. e4 e5 2. Nf3 Nc6");
    game().GoToStart(0, 0);
    open("PGN move list");
    auto* w = static_cast<CPgnMoveListWindow*>(g_pgnMoveListWindow);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PGN : Game n° 1"));
    CClickRichEdit* pane = w->Pane();
    const int at = pane->toPlainText().indexOf(QStringLiteral("Nf3"));
    ASSERT_GE(at, 0);
    QTextCursor c(pane->document());
    // One character into the word, so that the caret is inside Nf3 and not on its border.
    c.setPosition(at + 1);
    pane->setTextCursor(c);
    w->OnActivate();
    w->OnLButtonDown();
    EXPECT_EQ(game().treeState, 2);
    // The handler gets no point and works from the pane's text cursor, so the cursor is set again
    // before the second click.
    pane->setTextCursor(c);
    w->OnLButtonDown();
    EXPECT_EQ(game().treeState, 3);
    EXPECT_EQ(game().currentNode->text, "Nf3");
    EXPECT_EQ(pane->SelectedText(), "2. Nf3");
}

TEST_F(MoveLists, ThePgnPaneWrapsAFortyMoveGameInANarrowWindow) {
    read("1. e4 e5 2. Nf3 Nf6 3. c3 d6 4. Be2 Be7 5. O-O c5 6. Bb5+ Nbd7 7. d4 O-O 8. Re1 cxd4 9. Bxd7 Qxd7 "
         "10. cxd4 b5 11. Bg5 Qe8 12. Nc3 Bb7 13. Qb3 h6 14. Bd2 a5 15. dxe5 dxe5 16. Nd5 Bxd5 17. exd5 a4 "
         "18. Qc2 e4 19. Bc3 Qd7 20. Bxf6 Bxf6 21. Qxe4 Rfe8 22. Qd3 Bxb2 23. Rxe8+ Rxe8 24. Rd1 b4 25. Nd2 Qe7 "
         "26. d6 Qb7 27. d7 Rd8 28. Nc4 Bc3 29. a3 Qb5 30. h4 Bf6 31. axb4 Qxb4 32. g3 Qc5 33. Kg2 Qa7 "
         "34. Qe3 Qb7+ 35. Kh2 Qb5 36. Qd3 Qc6 37. Qd5 Qe6 38. Kg2 Rb8 39. Qxe6 fxe6 40. f4 h5");
    open("PGN move list");
    CToolWindow* w = g_pgnMoveListWindow;
    ASSERT_NE(w, nullptr);
    w->resize(300, 400);
    // The text must be laid out at the new width before it is measured.
    QApplication::processEvents();
    CClickRichEdit* pane = static_cast<CPgnMoveListWindow*>(w)->Pane();
    ASSERT_NE(pane->toPlainText().indexOf(QStringLiteral("40. f4 h5")), -1);
    EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to the right";
    EXPECT_LE(pane->document()->size().width(), pane->viewport()->width());
    // lineCount gives the wrapped lines of a block, so long movetext in few blocks is still
    // counted as it appears.
    int lines = 0;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    EXPECT_GT(lines, 10) << "the movetext is shown on many lines";
}

TEST_F(MoveLists, LegalMovesDoubleClickBelowTheListDoesNothing) {
    read("");
    open("Legal moves");
    auto* w = static_cast<CLegalMovesWindow*>(g_legalMovesWindow);
    ASSERT_EQ(w->Pane()->LineCount(), 21); // 20 moves and the empty last line
    w->OnLButtonDblClk(QPoint(5, 5000));
    EXPECT_EQ(game().treeRoot, nullptr);
    // Command 104 chooses notation 3 and rewrites the open list at once, so 5254 for e2-e4 must be
    // in it.
    w->OnCommand(104);
    EXPECT_EQ(settings[static_cast<int>(ToolSetting::Notation)], 3);
    EXPECT_EQ(w->Pane()->LineText(0).substr(0, 4), " 1. ");
    EXPECT_NE(w->Pane()->toPlainText().indexOf(QStringLiteral("5254")), -1);
}

TEST_F(MoveLists, OpeningTwiceReusesAndClosingSavesThePlacement) {
    open("Legal moves");
    CToolWindow* first = g_legalMovesWindow;
    open("Legal moves");
    EXPECT_EQ(g_legalMovesWindow, first);
    first->setGeometry(100, 120, 180, 210);
    // setGeometry places the area inside the frame, so the frame's own corner is noted here for
    // comparison after reopening.
    const QPoint corner = first->frameGeometry().topLeft();
    first->close();
    QApplication::processEvents();
    EXPECT_EQ(g_legalMovesWindow, nullptr);
    EXPECT_TRUE(services.log.contains("sound 14"));
    ASSERT_EQ(placements.count("Legal moves"), 1u);
    open("Legal moves");
    ASSERT_NE(g_legalMovesWindow, nullptr);
    EXPECT_EQ(g_legalMovesWindow->size(), QSize(180, 210));
    EXPECT_EQ(g_legalMovesWindow->frameGeometry().topLeft(), corner);
}

} // namespace

namespace {

// A window its content makes taller when shown takes its place at that
// height: in the last band of free screen it still ends on the screen.
TEST_F(MoveLists, AWindowGrownByItsContentStaysOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget blocker;
    blocker.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Leaves a free band 210 pixels high at the bottom of the screen. A window placed by its
    // smaller created height could grow past the lower edge.
    blocker.setGeometry(area.left(), area.top(), area.width(), area.height() - 210);
    blocker.show();
    QCoreApplication::processEvents();
    open("Statistics");
    QCoreApplication::processEvents();
    ASSERT_NE(g_statisticsWindow, nullptr);
    EXPECT_GT(g_statisticsWindow->height(), 200) << "the content needs more than the created height";
    const QRect frame = g_statisticsWindow->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.y() << " + " << frame.height();
    // Closes the tool windows so that none stays open for the next test.
    for (const ToolWindowEntry& e : toolWindowEntries()) e.destroy();
}

// Every tool window opens at a size that shows its content and its title,
// wholly on the screen, and where no window already stands while there is
// room.
TEST_F(MoveLists, EveryToolWindowOpensReadableAndOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QRect> opened;
    std::map<std::string, QImage> icons;
    for (const ToolWindowEntry& e : toolWindowEntries()) {
        SCOPED_TRACE(e.placementKey);
        e.open();
        QWidget* w = nullptr;
        // The new window is the visible tool window whose frame is not yet recorded, so two
        // windows at exactly the same place would not be told apart and the assertion below would
        // fail.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && std::find(opened.begin(), opened.end(), t->frameGeometry()) == opened.end() &&
                dynamic_cast<CToolWindow*>(t))
                w = t;
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        EXPECT_GE(w->width(), QFontMetrics(QApplication::font()).horizontalAdvance(w->windowTitle()))
            << "the title is not cut";
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        EXPECT_GE(w->height(), 50);
        EXPECT_FALSE(w->windowIcon().isNull()) << "its own icon";
        icons[e.placementKey] = w->windowIcon().pixmap(32, 32).toImage();
        // Only the first three windows must stand clear of each other; later ones may overlap as
        // the screen fills.
        if (opened.size() < 3) {
            for (const QRect& r : opened) EXPECT_FALSE(r.intersects(frame)) << "room was left";
        }
        opened.push_back(frame);
    }
    for (const ToolWindowEntry& e : toolWindowEntries()) e.destroy();
    // The kinds are told apart by their icons.
    EXPECT_EQ(icons["Move list"], icons["PGN move list"]);
    EXPECT_NE(icons["Move list"], icons["Captured pieces"]);
    EXPECT_NE(icons["Digital clock"], icons["Analog clock"]);
    EXPECT_NE(icons["Move list"], icons["Statistics"]);
}

} // namespace
