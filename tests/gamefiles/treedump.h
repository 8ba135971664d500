#pragma once
// The move tree of a game as one line: main moves, "(...)" around each
// alternative, marks as "!n" and "$n", comments in braces.
#include <string>

#include "gamestate/movenode.h"

// One line from node on; the alternatives of its first node belong to the caller.
inline std::string DumpLine(const MoveNode* node, bool withFirstAlternatives) {
    std::string out;
    for (bool first = true; node; node = node->continuation, first = false) {
        if (!first) out += ' ';
        out += node->text;
        if (node->moveMark) out += "!" + std::to_string(node->moveMark);
        if (node->positionMark) out += "$" + std::to_string(node->positionMark);
        if (!node->comment.empty()) out += " {" + node->comment + "}";
        if (first && !withFirstAlternatives) continue;
        for (const MoveNode* a = node->alternative; a; a = a->alternative) out += " (" + DumpLine(a, false) + ")";
    }
    return out;
}

inline std::string DumpTree(const MoveNode* root) { return DumpLine(root, true); }
