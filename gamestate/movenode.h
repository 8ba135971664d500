#pragma once
// One move of a game's move tree. The moves that can follow one position form
// a list linked by `alternative` (the first is the main move); the list that
// follows a node starts at its `continuation`; `parent` is the node the list
// follows (null in the root list). Nodes and their texts are owned by the tree.
#include "motlib/coup.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

struct MoveNode {
    // Trees are built and dropped a game at a time (a database read gives
    // every game a tree of its own): freed nodes' memory is kept for the next.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    // Deletes a node, its alternatives and all that follows them, their
    // memory kept at once rather than a node at a time.
    static void DeleteTree(MoveNode* node);

    Coup move{};
    std::string text; // as MoveToText writes it
    MoveNode* parent = nullptr;
    MoveNode* continuation = nullptr;
    MoveNode* alternative = nullptr;
    uint8_t moveMark = 0;     // PGN move annotation 1..6, 0 none
    uint8_t positionMark = 0; // PGN position annotation 10..19, 0 none
    std::string comment;      // empty = none
    int32_t whiteTime = 0;    // clocks in ms after this move
    int32_t blackTime = 0;
    // Whole-game analysis results.
    int32_t playedScore = 0;
    int32_t bestScore = 0;
    int32_t playedNodes[2] = {0, 0}; // count mod 10^9, count div 10^9
    int32_t bestNodes[2] = {0, 0};

    // The analysis texts, empty until an analysis writes them: only then do
    // they take memory, which a node read from a file never does.
    struct AnalysisTexts {
        std::string bestMoveText;
        std::string playedLine;
        std::string bestLine;
    };
    const AnalysisTexts& Analysis() const { return analysis_ ? *analysis_ : kNoAnalysis; }
    AnalysisTexts& AnalysisToWrite() {
        if (!analysis_) analysis_.reset(new AnalysisTexts);
        return *analysis_;
    }

    void ClearAnalysis() {
        playedScore = bestScore = 0;
        playedNodes[0] = playedNodes[1] = bestNodes[0] = bestNodes[1] = 0;
        analysis_.reset();
    }

private:
    // The block, copied with the node, so that a copied tree has texts of its own.
    struct AnalysisBlock : std::unique_ptr<AnalysisTexts> {
        AnalysisBlock() = default;
        AnalysisBlock(const AnalysisBlock& o) : unique_ptr(o ? new AnalysisTexts(*o) : nullptr) {}
        AnalysisBlock& operator=(const AnalysisBlock& o) {
            reset(o ? new AnalysisTexts(*o) : nullptr);
            return *this;
        }
        AnalysisBlock(AnalysisBlock&&) = default;
        AnalysisBlock& operator=(AnalysisBlock&&) = default;
    };
    static const AnalysisTexts kNoAnalysis;
    AnalysisBlock analysis_;
};

// An entry of a game's legal-move list: the move and its text.
struct LegalMove {
    Coup move{};
    std::string text;
};
