/*
 * Keeps the moves of a game as a tree and moves the game along it. A node's continuation is the
 * next move of its line, its alternative the next choice in the same position; such siblings share
 * one parent, and the first moves of the game have none. treeState and currentNode tell where the
 * game stands: in state 2 before the first move, so that new moves join the list at treeRoot, in
 * state 3 after currentNode's move. Paths name a node by numbers; FormatMovePath writes them, and
 * GoToPath checks one before it replays it.
 */
#include "gamestate/partie.h"

#include "gamestate/controleur.h"
#include "gamestate/enginebracket.h"
#include "gamestate/gamesettings.h"
#include "gamestate/hostservices.h"
#include "gamestate/movetext.h"
#include "gamestate/registries.h"
#include "motlib/jouecoup.h"
#include "motlib/moteur.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

namespace {

void refreshToolbars() {
    pm::IFrameHost* f = pm::host().frame;
    if (!g_quit && f && f->exists()) f->updateToolbars();
}

// The first node of the list a node belongs to.
MoveNode* listHead(MoveNode* node, MoveNode* root) { return node->parent ? node->parent->continuation : root; }

// Searches one list of siblings, not the lines below them. Moves count as equal when their texts
// are equal.
MoveNode* findText(MoveNode* list, const std::string& text) {
    for (MoveNode* n = list; n; n = n->alternative)
        if (n->text == text) return n;
    return nullptr;
}

// The numbers of a path text; false when it holds anything but digits and '-'
// or a number is missing.
bool parsePath(const std::string& path, std::vector<int>& numbers) {
    numbers.clear();
    if (path.empty()) return false;
    // -1 means that no digit has been read since the last dash, which tells a missing number from
    // a 0.
    long value = -1;
    for (char c : path) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // The limit is tested after every digit, so a long row of digits is refused before the
            // value can overflow.
            if (value > 100000) return false;
        } else if (c == '-') {
            if (value < 0) return false;
            numbers.push_back(static_cast<int>(value));
            value = -1;
        } else {
            return false;
        }
    }
    if (value < 0) return false;
    numbers.push_back(static_cast<int>(value));
    // A path is a run of moves followed by pairs of alternative and run, so its count is odd:
    // "5-2-3" passes, "5-2" does not.
    return numbers.size() % 2 == 1;
}

} // namespace

// A given text is moved out of the caller's string; without one it is made from the move. Returns
// null when memory runs out.
MoveNode* CPartie::NewNode(const Coup& move, std::string* text) {
    MoveNode* n = new (std::nothrow) MoveNode;
    if (!n) return nullptr;
    n->move = move;
    if (text)
        n->text = std::move(*text);
    else
        MoveToText(move, n->text);
    return n;
}

// 1 puts the new move before the existing ones, 2 right behind the first, and any other answer
// replaces them. With variations switched off the answer is 3; with no dialog to ask it is 1.
int CPartie::AskVariationChoice() {
    if (!g_multiline) return 3;
    int answer = 1;
    pm::IDialogHost* d = pm::host().dialogs;
    if (d && IsBoard2D(g_current2D)) answer = d->variationChoice();
    if (d && IsBoard3D(g_current3D)) answer = d->variationChoice();
    return answer;
}

// Adds a move made after p and makes it current. Without p the whole tree is replaced by the new
// move. If no node can be allocated, tree and position in it stay unchanged.
void CPartie::AddMove(MoveNode* p, const Coup& move) {
    MoveNode* n = NewNode(move);
    if (!n) return;
    if (!p) {
        TakeCommentFromWindow(nullptr);
        DropSubtree(treeRoot);
        treeRoot = n;
    } else {
        // The comment window still shows the text for the place the game is leaving, so it is
        // stored before currentNode changes.
        TakeCommentFromWindow(p);
        // A reference to the link itself: assigning head below changes treeRoot or p's
        // continuation, whichever list the move belongs to.
        MoveNode*& head = treeState == 2 ? treeRoot : p->continuation;
        if (treeState == 2 || head) {
            // A move the tree already has is simply entered; nothing is asked and its line is
            // kept.
            if (MoveNode* same = findText(head, n->text)) {
                delete n;
                currentNode = same;
                treeState = 3;
                refreshToolbars();
                return;
            }
            const int choice = AskVariationChoice();
            MoveNode* main = head;
            if (choice == 1) {
                n->alternative = main;
                head = n;
            } else if (choice == 2) {
                n->alternative = main->alternative;
                main->alternative = n;
            } else {
                // The old moves are dropped while head still points at them; head is overwritten
                // right after.
                DropSubtree(main);
                head = n;
            }
        } else {
            head = n;
        }
        // First moves keep a null parent, which is where movePathNumbers and listHead recognise
        // the top of the tree.
        if (treeState != 2) n->parent = p;
    }
    currentNode = n;
    treeState = 3;
    refreshToolbars();
}

// Returns currentNode unchanged when no node can be allocated, so the result alone does not prove
// that the move was inserted.
MoveNode* CPartie::InsertMove(MoveNode* p, const Coup& move, int mainLine, int reuseMain, std::string* text) {
    MoveNode* n = NewNode(move, text);
    if (!n) return currentNode;
    return InsertNode(p, n, mainLine, reuseMain);
}

// Takes over n: it is either linked into the tree or deleted in favour of an equal node, so
// callers must go on with the returned pointer. Without p it is appended to the first moves, with
// no search for an equal one.
MoveNode* CPartie::InsertNode(MoveNode* p, MoveNode* n, int mainLine, int reuseMain) {
    MoveNode* taken = nullptr;
    if (!p) {
        if (!treeRoot) {
            treeRoot = n;
        } else {
            MoveNode* last = treeRoot;
            while (last->alternative) last = last->alternative;
            last->alternative = n;
        }
    } else {
        MoveNode*& head = treeState == 2 ? treeRoot : p->continuation;
        MoveNode* main = head;
        if (main) {
            // Without reuseMain a move equal to the main one gets a node of its own; the
            // variations are searched for an equal move either way.
            if (reuseMain && main->text == n->text) taken = main;
            if (!taken) taken = findText(main->alternative, n->text);
        }
        if (!taken) {
            if (!main) {
                head = n;
            } else if (mainLine) {
                n->alternative = main;
                head = n;
            } else {
                // The new variation goes directly behind the main move, ahead of older ones: A, B
                // with C added becomes A, C, B.
                n->alternative = main->alternative;
                main->alternative = n;
            }
            if (treeState != 2) n->parent = p;
        }
    }
    if (taken) {
        delete n;
        n = taken;
    }
    currentNode = n;
    treeState = 3;
    refreshToolbars();
    return n;
}

void CPartie::FreeTree(MoveNode* node) { MoveNode::DeleteTree(node); }

namespace {

// Keeps its own list of nodes to visit instead of recursing, so a long game does not deepen the
// call stack.
bool holds(const MoveNode* tree, const MoveNode* node) {
    std::vector<const MoveNode*> todo;
    if (tree) todo.push_back(tree);
    while (!todo.empty()) {
        const MoveNode* n = todo.back();
        todo.pop_back();
        if (n == node) return true;
        if (n->alternative) todo.push_back(n->alternative);
        if (n->continuation) todo.push_back(n->continuation);
    }
    return false;
}

} // namespace

// analysisStartNode is cleared if it lies in the part being freed, since it would dangle.
// currentNode is not looked at: callers must set it anew.
void CPartie::DropSubtree(MoveNode* node) {
    if (analysisStartNode && holds(node, analysisStartNode)) analysisStartNode = nullptr;
    FreeTree(node);
}

void CPartie::ClearMoveTree() {
    DropSubtree(treeRoot);
    treeRoot = currentNode = nullptr;
    lastMovePtr = nullptr;
    treeState = 2;
}

void CPartie::CopySubtree(const MoveNode* s, MoveNode* d, const MoveNode* sourceCurrent) {
    // Walks the main line iteratively and recurses only into variations.
    while (s && d) {
        MoveNode* parent = d->parent;
        *d = *s;
        d->parent = parent;
        // The assignment also copied the links into the source tree. They are cleared so that the
        // copy never shares nodes with it, even if an allocation below fails and the copy ends
        // early.
        d->continuation = d->alternative = nullptr;
        if (s == sourceCurrent) currentNode = d;
        if (s->alternative) {
            if (MoveNode* alt = new (std::nothrow) MoveNode) {
                alt->parent = d->parent;
                d->alternative = alt;
                CopySubtree(s->alternative, alt, sourceCurrent);
            }
        }
        if (!s->continuation) return;
        MoveNode* next = new (std::nothrow) MoveNode;
        if (!next) return;
        next->parent = d;
        d->continuation = next;
        s = s->continuation;
        d = next;
    }
}

// An empty text leaves the old comment in place, unlike TakeCommentFromWindow, where an empty
// window erases it.
void CPartie::SetComment(MoveNode* node, const std::string& text) {
    if (text.empty()) return;
    (node ? node->comment : gameComment) = text;
}

void CPartie::TakeCommentFromWindow(MoveNode* node) {
    pm::IToolWindows* t = pm::host().tools;
    if (!t || !t->commentWindowOpen()) return;
    const std::string text = t->commentText();
    // Before the first move, or without a node, the text belongs to the game as a whole.
    if (treeState == 2 || !node) {
        gameComment = text;
        t->setCommentText("");
    } else if (!text.empty()) {
        node->comment = text;
        t->setCommentText("");
    } else {
        node->comment.clear();
    }
    t->refreshPgnMoveList(gameNumber);
}

void CPartie::ClearGameComment() {
    gameComment.clear();
    if (pm::IToolWindows* t = pm::host().tools)
        if (t->commentWindowOpen()) t->setCommentText("");
}

void CPartie::FormatMovePath(std::string& out) const {
    out.clear();
    std::vector<int> numbers;
    movePathNumbers(numbers);
    for (size_t i = 0; i < numbers.size(); ++i) {
        char num[16];
        std::snprintf(num, sizeof num, i + 1 < numbers.size() ? "%d-" : "%d", numbers[i]);
        out.append(num);
    }
}

// Climbs from currentNode to the top, collecting numbers backwards, then reverses them. Take main
// line A B C, with X an alternative to C and Y following X. At Y the run grows to 2, X gives place
// 1, and B and A give another run of 2: the path is 2-1-2.
void CPartie::movePathNumbers(std::vector<int>& numbers) const {
    numbers.clear();
    if (!currentNode) return;
    if (treeState == 2) {
        numbers.push_back(0);
        return;
    }
    // Any depth of variations is written; the list grows as needed.
    int run = 1;
    auto place = [](const MoveNode* head, const MoveNode* n) {
        int k = 0;
        for (; head && head != n; head = head->alternative) ++k;
        return k;
    };
    const MoveNode* n = currentNode;
    for (; n->parent; n = n->parent) {
        if (n == n->parent->continuation) {
            ++run;
        } else {
            numbers.push_back(run);
            run = 1;
            numbers.push_back(place(n->parent->continuation, n));
        }
    }
    // A line that leaves the first move of the game starts with "0-a".
    if (n != treeRoot) {
        // For the first alternative to the game's first move this gives run 1 and place 1, then a
        // run of 0: the path 0-1-1.
        numbers.push_back(run);
        numbers.push_back(place(treeRoot, n));
        run = 0;
    }
    numbers.push_back(run);
    std::reverse(numbers.begin(), numbers.end());
}

bool CPartie::IsValidPath(const std::string& path) const {
    std::vector<int> v;
    if (!parsePath(path, v)) return false;
    // The start of the game is valid even when the tree is empty.
    if (v.size() == 1 && v[0] == 0) return true;
    if (!treeRoot) return false;
    if (v[0] < 1 && v.size() == 1) return false;
    // Walk the tree as GoToPath does, without moving.
    const MoveNode* node = v[0] >= 1 ? treeRoot : nullptr;
    // The first move is treeRoot itself, so a run of 3 needs only two steps.
    for (int i = 1; i < v[0]; ++i) {
        if (!node->continuation) return false;
        node = node->continuation;
    }
    for (size_t k = 1; k + 1 < v.size(); k += 2) {
        const int alt = v[k], n = v[k + 1];
        if (alt < 1 || n < 1) return false;
        // Without a node the path began with 0, and the alternative is looked for among the first
        // moves.
        const MoveNode* list = node ? node->continuation : treeRoot;
        if (!list) return false;
        for (int i = 0; i < alt; ++i) {
            if (!list->alternative) return false;
            list = list->alternative;
        }
        node = list;
        for (int i = 1; i < n; ++i) {
            if (!node->continuation) return false;
            node = node->continuation;
        }
    }
    return true;
}

// Returns the depth if the game already stands on the main line node the path names, else -1. Any
// step that is not its parent's continuation means a variation and rules the shortcut out.
int CPartie::standingDepth(const std::vector<int>& path) const {
    if (treeState != 3 || !currentNode || path.size() != 1) return -1;
    // A path of one number names the node of the main line at that depth.
    int depth = 1;
    const MoveNode* n = currentNode;
    for (; n->parent; n = n->parent, ++depth)
        if (n != n->parent->continuation) return -1;
    if (n != treeRoot || depth != path[0]) return -1;
    // The moves of the path are the last ones of the engine's history.
    return position.DemiCoupCourant + 1 >= depth ? depth : -1;
}

void CPartie::GoToPath(const std::string& path, int redraw, int standingState) {
    CControleur& c = Controleur();
    // While the engine computes for this game, the path is only kept in pendingPath and a request
    // posted; nothing moves yet.
    if (c.Computes(gameNumber)) {
        pendingPath = path;
        PostEngineRequest(REQ_GO_TO_PATH, redraw);
        return;
    }
    // Paths come from files and the peer: follow only one that names a node.
    std::vector<int> v;
    if (!parsePath(path, v)) {
        pendingPath.clear();
        return;
    }
    // A node the game stands on is one the path names.
    if (const int depth = v.size() == 1 ? standingDepth(v) : -1; depth >= 0) {
        // A game read up to its CurrentMove stands there already: what the
        // replay from the start along the main line would leave, without
        // taking back and making every move. The men taken on the way are
        // those the history's captures name.
        auto countCaptures = [this, depth](const Coup* history, int last, int trait) {
            // Gathered first, and the window told once.
            capturedCount = 0;
            for (int k = last - depth + 1; k <= last; ++k) {
                const Coup& m = history[k];
                // This is the side to move after move k, hence the side that lost the man. With
                // trait 1 now, the last move was White's and its victim is stored with 16 added;
                // one move earlier the bit flips.
                const bool blackToMove = (trait ^ (last - k)) & 1;
                if ((m.flags & COUP_PRISE) && capturedCount < 32)
                    captured[capturedCount++] = blackToMove ? VictimeCoup(m) + 16 : VictimeCoup(m);
            }
            if (pm::IToolWindows* t = pm::host().tools) t->refreshCaptured();
        };
        int boardState = standingState;
        if (boardState >= 0) {
            // The caller knows the status: the game's record tells the rest, without the engine.
            countCaptures(position.Historique, position.DemiCoupCourant, position.Trait);
            SetLegalMovesOutOfDate();
            PositionToBoard();
        } else {
            EngineBracket bracket(position);
            countCaptures(Historique, DemiCoupCourant, Trait);
            SetLegalMovesOutOfDate();
            boardState = CControleur::PositionState();
            EngineBoardToBoard();
        }
        if (pm::IToolWindows* t = pm::host().tools; t && t->commentWindowOpen()) {
            if (!gameComment.empty()) t->setCommentText(gameComment);
            // Set second, so the first move's comment replaces the game's comment in the window
            // when both exist.
            if (treeRoot && !treeRoot->comment.empty()) t->setCommentText(treeRoot->comment);
        }
        // Before the first move no clock runs.
        clock.Stop(false);
        RefreshAfterNavigation(redraw, boardState);
        pendingPath.clear();
        return;
    }
    // Checked before GoToStart, so a path that names no node leaves the game where it stands.
    if (!IsValidPath(path)) {
        pendingPath.clear();
        return;
    }
    GoToStart(0, 0);
    if (!(v.size() == 1 && v[0] == 0)) {
        ReplayMoves(v[0], 0);
        for (size_t k = 1; k + 1 < v.size(); k += 2) {
            // Steps to the next move without playing it, because SelectAlternative picks from the
            // list its current node is in. That call plays the chosen move, so the replay after it
            // is one shorter: 2-1-2 replays two moves, plays the alternative, then replays one.
            if (treeState == 3 && currentNode) currentNode = currentNode->continuation;
            SelectAlternative(v[k], 1);
            ReplayMoves(v[k + 1] - 1, 0);
        }
        RefreshAfterNavigation(redraw);
    }
    pendingPath.clear();
}

// k counts from the head of the list, wherever currentNode stands in it: 1 is the first
// alternative. A k beyond the end takes the last one.
void CPartie::SelectAlternative(int k, int bracket) {
    if (!currentNode || k < 1) return;
    MoveNode* node = listHead(currentNode, treeRoot);
    if (!node->alternative) return;
    for (int i = 0; i < k && node->alternative; ++i) node = node->alternative;
    currentNode = node;
    treeState = 3;
    // The bracket, when asked for, lasts to the end of the method, so the legal moves are listed
    // inside it too.
    std::optional<EngineBracket> scope;
    if (bracket) scope.emplace(position);
    // JoueCoup gets a copy, so nothing it writes can reach the node's move.
    Coup m = node->move;
    JoueCoup(&m);
    if (scope) scope->save();
    ApplyMoveToViews(m, 0, 0);
    ListLegalMovesFromEngine();
}
