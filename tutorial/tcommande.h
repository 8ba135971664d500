#pragma once
// A compiled lesson: a linked list of commands, some of which (the blocks)
// hold keyed sub-lists that run when the pupil's click, move or choice
// matches the key.
#include <cstdint>
#include <string>
#include <vector>

// A block keeps at most this many keys.
inline constexpr int kMaxKeys = 300;

// One compiled command; code -1 marks the end of a list.
struct TCommande {
    int32_t code = -1;
    std::string argument;
    // Where the element stands in the lesson file (bytes from its start).
    int position = -1;
    // Cell i: a key of 1, 2 or 4 characters and the list that runs when it
    // matches. Neighbouring cells may share one list (keys written together).
    std::vector<std::string> keys;
    std::vector<TCommande*> subLists;
    TCommande* next = nullptr;

    TCommande() = default;
    TCommande(const TCommande&) = delete;
    TCommande& operator=(const TCommande&) = delete;
};

// The lesson being played.
struct LeconRecord {
    std::string title; // at most 79 characters
    bool loaded = false;
    TCommande* head = nullptr;
};

LeconRecord& Lecon();

// True when the list or a block inside it holds a command of the code.
bool HoldsCommand(const TCommande* list, int code);

// Frees a list and everything it owns; shared sub-lists are freed once.
void DeleteCommande(TCommande* command);
// Frees the current lesson when one is held.
void DeleteLecons();
// Empties the lesson record without freeing.
void InitLecons();
