/*
 * Grows and replays move trees through a game object and checks their shape, the text paths that
 * name a node, and what the game shows at each ply. Nodes are linked by continuation for the next
 * ply, alternative for another move at the same ply, and parent for the way back. The engine's
 * move functions work on global state, so the helpers load, play and undo positions in a fixed
 * order. The game keeps its place in currentNode and treeState, where 2 goes with the start and 3
 * with a node reached. The last test works on bare nodes without a game.
 */
#include "tests/gamestate/gamefixture.h"

#include "platform/core/lcgrandom.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The moves from the start to a node, oldest first.
std::vector<const MoveNode*> lineTo(const MoveNode* n) {
    // Inserting at the front turns the walk up through parent into playing order; a null node
    // gives an empty line.
    std::vector<const MoveNode*> line;
    for (; n; n = n->parent) line.insert(line.begin(), n);
    return line;
}

// Grows a random tree below the engine's current position: at each node up
// to three distinct legal moves, up to the given depth.
void grow(CPartie& g, MoveNode* parent, int depth, pm::GameRandom& rnd) {
    if (depth == 0) return;
    InitListesPieces();
    CalculeEchecs(Trait);
    GenereCoups(1);
    // Copied out because the recursive call generates into the same global list and would
    // overwrite these moves.
    std::vector<Coup> moves(ListeCoups + BornesCoups[1], ListeCoups + BornesCoups[2]);
    if (moves.empty()) return;
    // The remainder is 0 to 2, so a draw of 7 gives 1 + 7 % 3 = 2 branches.
    const int branches = 1 + rnd.next() % 3;
    for (int b = 0; b < branches && !moves.empty(); ++b) {
        const size_t k = static_cast<size_t>(rnd.next()) % moves.size();
        Coup m = moves[k];
        moves.erase(moves.begin() + static_cast<long>(k));
        // The game's place must agree with the insertion point: with no parent it is the start,
        // state 2, and the very first insertion has a null treeRoot.
        g.currentNode = parent ? parent : g.treeRoot;
        g.treeState = parent ? 3 : 2;
        MoveNode* node = g.InsertMove(parent ? parent : g.treeRoot, m, 0, 1);
        // Set for the first move alone; later first moves hang from this node as alternatives, so
        // the root must not change.
        if (!parent && !g.treeRoot) g.treeRoot = node;
        // One copy goes to both JoueCoup and DejoueCoup, so the undo gets exactly the move
        // structure that was played.
        Coup made = m;
        JoueCoup(&made);
        grow(g, node, depth - 1, rnd);
        DejoueCoup(&made);
        // The recursion left the global lists describing a deeper position, so they are rebuilt
        // for this node before another branch is drawn.
        InitListesPieces();
        CalculeEchecs(Trait);
        GenereCoups(1);
        moves.assign(ListeCoups + BornesCoups[1], ListeCoups + BornesCoups[2]);
        // Keep only moves not yet in the list.
        std::vector<Coup> left;
        // First moves have no parent node to hold a continuation, so their sibling list begins at
        // treeRoot.
        MoveNode* head = parent ? parent->continuation : g.treeRoot;
        for (const Coup& c : moves) {
            bool used = false;
            for (MoveNode* x = head; x; x = x->alternative) used = used || MemeCoup(x->move, c);
            if (!used) left.push_back(c);
        }
        moves = left;
    }
}

// Lists a node, then all that follows it, then its next alternative. Siblings are handled by the
// loop, so recursion goes only as deep as the line is long; null adds nothing.
void collect(MoveNode* n, std::vector<MoveNode*>& out) {
    for (; n; n = n->alternative) {
        out.push_back(n);
        collect(n->continuation, out);
    }
}

TEST_F(GameTest, PathTextLeadsBackToEveryNode) {
    pm::GameRandom rnd;
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        rnd.seed(seed);
        ResetRegistries();
        CPartie& g = open(1);
        // Kept aside because GoToPath changes g.position, while each expected line must be
        // replayed from the start.
        PositionRecord start = g.position;
        ChargePosition(&g.position);
        grow(g, nullptr, 5, rnd);
        // grow leaves the game's place at its last insertion, so the walk is put back at the
        // start.
        g.currentNode = g.treeRoot;
        g.treeState = 2;
        std::vector<MoveNode*> nodes;
        collect(g.treeRoot, nodes);
        // One branch at every node would give 5 nodes at depth 5, three would give 3+9+27+81+243 =
        // 363; more than 10 proves that the tree has variations.
        ASSERT_GT(nodes.size(), 10u);
        for (MoveNode* n : nodes) {
            // The path is a function of the tree; take it with n current.
            MoveNode* was = g.currentNode;
            const uint8_t wasState = g.treeState;
            g.currentNode = n;
            g.treeState = 3;
            std::string path;
            g.FormatMovePath(path);
            // With the old place restored, GoToPath has to travel from the node reached in the
            // previous pass instead of already standing on n.
            g.currentNode = was;
            g.treeState = wasState;
            g.GoToPath(path, 0);
            ASSERT_EQ(g.currentNode, n) << path;
            // The game's engine position is the replayed line.
            ChargePosition(&start);
            for (const MoveNode* step : lineTo(n)) {
                Coup m = step->move;
                ASSERT_TRUE(JoueCoup(&m));
            }
            PositionRecord expected{};
            SauvePosition(&expected);
            EXPECT_EQ(std::memcmp(expected.Echiquier, g.position.Echiquier, 120), 0) << path;
            EXPECT_EQ(expected.Trait, g.position.Trait) << path;
            EXPECT_EQ(expected.DemiCoupCourant, g.position.DemiCoupCourant) << path;
            // The game's own board is indexed by file and rank, the engine's through Case, so the
            // two are compared square by square.
            for (int f = 0; f < 8; ++f)
                for (int r = 0; r < 8; ++r) ASSERT_EQ(g.board[f][r], expected.Echiquier[Case(f, r)]) << path;
        }
    }
}

TEST_F(GameTest, PathTextsOfAKnownTree) {
    CPartie& g = open(1);
    pm::testing::FakeBoard board(host.log, false, 1, "b");
    g_boards2D[0] = &board;
    g_current2D = 0;
    for (const char* m : {"e2e4", "e7e5", "g1f3"}) play(g, m);
    g.TakeBack(0);
    g_multiline = 1;
    host.dialogs.variationAnswers = {2};
    play(g, "b1c3"); // a variation of the third ply
    play(g, "b8c6");
    std::string path;
    g.FormatMovePath(path);
    // Read as two plies along the first line (e4 e5), the first alternative to the next move, then
    // two plies within it, Nc3 itself being the first. One take-back therefore gives 2-1-1.
    EXPECT_EQ(path, "2-1-2");
    g.TakeBack(0);
    g.FormatMovePath(path);
    EXPECT_EQ(path, "2-1-1");
    g.GoToPath("3", 0);
    EXPECT_EQ(g.currentNode->text, "Nf3");
    g.GoToPath("0", 0);
    EXPECT_EQ(g.treeState, 2);
    g.FormatMovePath(path);
    EXPECT_EQ(path, "0");
}

TEST_F(GameTest, PathsFromOutsideAreCheckedBeforeTheyAreFollowed) {
    CPartie& g = open(1);
    for (const char* m : {"e2e4", "e7e5", "g1f3"}) play(g, m);
    // The tree is a single line of three plies: 9 runs past its end, 2-1-1 names a variation it
    // does not have, and the last text exceeds a 32-bit integer. Each must leave the game on Nf3,
    // whose zero-based ply is 2.
    for (const char* bad : {"e4", "", "9", "2-1-1", "1-", "-1", "0-0-1", "2-0-1", "99999999999"}) {
        SCOPED_TRACE(bad);
        g.GoToPath(bad, 0);
        EXPECT_EQ(g.currentNode->text, "Nf3");
        EXPECT_EQ(g.position.DemiCoupCourant, 2);
    }
}

// One branching situation: atStart puts it at the first move, where the sibling list hangs from
// treeRoot, otherwise it is at the third ply, below a parent node.
struct MultilineCase {
    const char* name;
    bool atStart;
    int answer; // 1 main line, 2 sub-variation, 3 overwrite
};

TEST_F(GameTest, MultilineAnswersShapeTheTree) {
    const MultilineCase cases[] = {
        {"start main line", true, 1},   {"start variation", true, 2},   {"start overwrite", true, 3},
        {"middle main line", false, 1}, {"middle variation", false, 2}, {"middle overwrite", false, 3},
    };
    pm::testing::FakeBoard board(host.log, false, 1, "b");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRegistries();
        CPartie& g = open(1);
        g_boards2D[0] = &board;
        g_current2D = 0;
        g_multiline = 1;
        for (const char* m : {"e2e4", "e7e5", "g1f3"}) play(g, m);
        if (c.atStart)
            g.GoToStart(0, 0);
        else
            g.TakeBack(0);
        // The same move again follows the tree and asks nothing.
        host.log.clear();
        play(g, c.atStart ? "e2e4" : "g1f3");
        EXPECT_FALSE(host.log.contains("variation choice"));
        if (c.atStart)
            g.GoToStart(0, 0);
        else
            g.TakeBack(0);
        host.dialogs.variationAnswers = {c.answer};
        play(g, c.atStart ? "d2d4" : "b1c3");
        EXPECT_TRUE(host.log.contains("variation choice"));
        // The new move is current in every case, so its parent leads to the head of the sibling
        // list whichever move now stands first.
        MoveNode* head = c.atStart ? g.treeRoot : g.currentNode->parent->continuation;
        const char* played = c.atStart ? "d4" : "Nc3";
        const char* old = c.atStart ? "e4" : "Nf3";
        EXPECT_EQ(g.currentNode->text, played);
        if (c.answer == 1) {
            EXPECT_EQ(head->text, played);
            ASSERT_NE(head->alternative, nullptr);
            EXPECT_EQ(head->alternative->text, old);
            // Checked at the start only: there e4 had e5 and Nf3 after it, while in the middle
            // case the old move Nf3 was the last of its line.
            if (c.atStart) {
                EXPECT_NE(head->alternative->continuation, nullptr) << "the old line is kept";
            }
        } else if (c.answer == 2) {
            EXPECT_EQ(head->text, old);
            ASSERT_NE(head->alternative, nullptr);
            EXPECT_EQ(head->alternative->text, played);
        } else {
            // Overwriting leaves one move at this ply, with the old one gone from the sibling list
            // too.
            EXPECT_EQ(head->text, played);
            EXPECT_EQ(head->alternative, nullptr);
        }
        // The table holds a bare pointer to a board local to this test, so it is cleared before
        // that board ends.
        g_boards2D[0] = nullptr;
        g_current2D = -1;
    }
}

TEST_F(GameTest, WithoutMultilineADifferentMoveReplacesTheLine) {
    CPartie& g = open(1);
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6"}) play(g, m);
    // Two plies back makes e5 current. Bc4 then takes the place of Nf3 together with the Nc6 below
    // it, which is why the new node has neither alternative nor continuation.
    g.TakeBackMoves(2, 0);
    play(g, "f1c4");
    EXPECT_EQ(g.currentNode->parent->continuation, g.currentNode);
    EXPECT_EQ(g.currentNode->alternative, nullptr);
    EXPECT_EQ(g.currentNode->continuation, nullptr);
}

TEST_F(GameTest, CommentTypedAtTheStartBecomesTheGameComment) {
    CPartie& g = open(1);
    host.tools.commentOpen = true;
    host.tools.comment = "before the game";
    // The open comment text belongs to the place the game is leaving. Before the first move there
    // is no node, so it goes to the game; on the next move it goes to e4, and the tool is then
    // empty for e5.
    play(g, "e2e4");
    EXPECT_EQ(g.gameComment, "before the game");
    host.tools.comment = "after e4";
    play(g, "e7e5");
    EXPECT_EQ(g.treeRoot->comment, "after e4");
    EXPECT_EQ(host.tools.comment, "");
}

TEST_F(GameTest, ReplayAtABranchAsksWhichVariation) {
    CPartie& g = open(1);
    pm::testing::FakeBoard board(host.log, true, 1, "w");
    g_boards3D[0] = &board;
    g_current3D = 0;
    g_multiline = 1;
    play(g, "e2e4");
    g.TakeBack(0);
    host.dialogs.variationAnswers = {2};
    play(g, "d2d4");
    g.GoToStart(0, 0);
    // The choice counts from zero along the siblings: e4 stayed first as the main line, so 1 picks
    // d4.
    host.dialogs.chooseAnswers = {1};
    g.ReplayMove(0, -1);
    EXPECT_EQ(g.currentNode->text, "d4");
    EXPECT_EQ(g.board[3][3], 1);
}

} // namespace

namespace {

TEST_F(GameTest, GoingToAPlyCountsItsCaptureOnce) {
    CPartie& g = open(1);
    for (const char* m : {"e2e4", "d7d5", "e4d5", "d8d5"}) play(g, m);
    ASSERT_EQ(g.capturedCount, 2);
    // GoToPly counts plies from one and DemiCoupCourant from zero, so ply 3 is index 2. That
    // position has exd5 played but not Qxd5, hence one captured piece, the black pawn 17.
    g.GoToPly(3, 0);
    EXPECT_EQ(g.position.DemiCoupCourant, 2);
    ASSERT_EQ(g.capturedCount, 1);
    EXPECT_EQ(g.captured[0], 17);
    EXPECT_EQ(g.board[3][4], 1);
    g.GoToEnd(0, 0);
    EXPECT_EQ(g.currentNode->text, "Qxd5");
    EXPECT_EQ(g.capturedCount, 2);
}

TEST_F(GameTest, NextBestAfterAPersonsMoveOnlySetsTheQueueMode) {
    CPartie& g = open(1);
    play(g, "e2e4");
    g.NextBestMove();
    EXPECT_EQ(g.queueMode, 3);
    // Still at index 0: e4 has not been taken back, and the controller's count stays at zero.
    EXPECT_EQ(g.position.DemiCoupCourant, 0);
    EXPECT_EQ(Controleur().count, 0);
}

} // namespace

namespace {

// After a take-back the board's title names the move now last, and at the
// start of the game no move at all.
TEST_F(GameTest, TakeBackRetitlesTheBoardsWithTheMoveNowLast) {
    CPartie& g = open(1);
    pm::testing::FakeBoard board(host.log, false, 1, "b");
    g_boards2D[0] = &board;
    for (const char* m : {"e2e4", "e7e5"}) play(g, m);
    host.log.clear();
    g.TakeBack(1);
    EXPECT_TRUE(host.log.contains("b text e4")) << "the title shows e4, not the undone e5";
    host.log.clear();
    g.TakeBack(1);
    EXPECT_TRUE(host.log.contains("b title")) << "at the start the title has no move";
    // rfind with position 0 matches only at the beginning, so this rejects any line starting with
    // the board's move text.
    for (const std::string& line : host.log.lines()) EXPECT_NE(line.rfind("b text", 0), 0u) << line;
    g_boards2D[0] = nullptr;
}

} // namespace

// A tree deleted whole, bigger than the memory kept for later nodes and with
// variations and long comments, gives each block back once: the nodes made
// after it are all distinct and start empty.
TEST(MoveNodeStore, DeletedTreeBlocksComeBackOnceEach) {
    for (int size : {3, 300, 6000}) {
        MoveNode* root = new MoveNode;
        MoveNode* last = root;
        for (int i = 1; i < size; ++i) {
            MoveNode* n = new MoveNode;
            n->parent = last;
            last->continuation = n;
            n->text = "e4";
            // Strings of 100 and 40 characters exceed what common library strings hold inline, so
            // these nodes own further memory that deletion must release.
            if (i % 7 == 0) n->comment = std::string(100, 'c');
            if (i % 5 == 0) {
                MoveNode* alt = new MoveNode;
                alt->parent = last;
                alt->AnalysisToWrite().bestLine = std::string(40, 'b');
                n->alternative = alt;
            }
            last = n;
        }
        MoveNode::DeleteTree(root);
        std::vector<MoveNode*> made;
        // At least as many nodes as were deleted: size 300 had 299 / 5 = 59 alternatives, 359
        // nodes in all, and 360 are made. They stay alive together, so a block handed out twice
        // shows up as a repeated address.
        for (int i = 0; i < size + size / 5; ++i) {
            made.push_back(new MoveNode);
            EXPECT_TRUE(made.back()->text.empty() && made.back()->comment.empty() && !made.back()->continuation);
        }
        std::vector<MoveNode*> sorted = made;
        // Sorting brings equal addresses next to each other, which is all adjacent_find can
        // detect.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << size;
        for (MoveNode* n : made) delete n;
    }
}
