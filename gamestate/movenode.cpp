#include "gamestate/movenode.h"

const MoveNode::AnalysisTexts MoveNode::kNoAnalysis{};

namespace {

// Up to this many blocks are kept; more go back to the heap.
constexpr int kKeptNodes = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct NodeStore {
    FreeBlock* head = nullptr;
    int count = 0;
    ~NodeStore() {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PM_NODE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PM_NODE_SANITIZED)
constexpr bool kKeep = false; // the sanitizer must see every node's end
#else
constexpr bool kKeep = true;
#endif

thread_local NodeStore t_store;

} // namespace

namespace {

// A kept block, or null when none is.
inline void* keptBlock(std::size_t size) {
    if (!kKeep || size != sizeof(MoveNode)) return nullptr;
    NodeStore& s = t_store;
    FreeBlock* b = s.head;
    if (!b) return nullptr;
    s.head = b->next;
    --s.count;
    return b;
}

} // namespace

void* MoveNode::operator new(std::size_t size) {
    if (void* b = keptBlock(size)) return b;
    return ::operator new(size);
}

void* MoveNode::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (void* b = keptBlock(size)) return b;
    return ::operator new(size, std::nothrow);
}

void MoveNode::operator delete(void* p) noexcept {
    if (!p) return;
    NodeStore& s = t_store;
    if (kKeep && s.count < kKeptNodes) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = s.head;
        s.head = b;
        ++s.count;
        return;
    }
    ::operator delete(p);
}

namespace {

// Nodes destroyed by a tree's deletion, waiting to join the store together;
// passed by value so that it stays in registers.
struct FreedChain {
    FreeBlock* head = nullptr;
    int count = 0;
};

inline FreedChain destroyNode(MoveNode* n, FreedChain chain) {
    n->~MoveNode();
    if (!kKeep) {
        ::operator delete(n);
        return chain;
    }
    return {new (static_cast<void*>(n)) FreeBlock{chain.head}, chain.count + 1};
}

// Iterative over the main lines so that long lines do not recurse deeply.
FreedChain destroyTree(MoveNode* node, FreedChain chain) {
    while (node) {
        MoveNode* next = node->alternative;
        MoveNode* below = node->continuation;
        chain = destroyNode(node, chain);
        while (below) {
            if (MoveNode* alt = below->alternative) chain = destroyTree(alt, chain);
            MoveNode* cont = below->continuation;
            chain = destroyNode(below, chain);
            below = cont;
        }
        node = next;
    }
    return chain;
}

} // namespace

void MoveNode::DeleteTree(MoveNode* node) {
    if (!node) return;
    // The first node destroyed ends the chain.
    auto* const tail = reinterpret_cast<FreeBlock*>(node);
    const FreedChain chain = destroyTree(node, {});
    if (!chain.head) return;
    NodeStore& s = t_store;
    if (s.count + chain.count <= kKeptNodes) {
        tail->next = s.head;
        s.head = chain.head;
        s.count += chain.count;
        return;
    }
    for (FreeBlock* b = chain.head; b;) {
        FreeBlock* next = b->next;
        if (s.count < kKeptNodes) {
            b->next = s.head;
            s.head = b;
            ++s.count;
        } else {
            ::operator delete(b);
        }
        b = next;
    }
}
