#pragma once
// The games of a PGN database that pass a filter, found on threads of their
// own so that a filtered list opens, pages and jumps while the rest of the
// file is looked through. The file is cut at game starts into chunks scanned
// side by side; their finds are joined in file order, and a chunk whose cut
// fell inside a comment or a tag section is scanned again from the state the
// chunk before it ended in. The games are the very ones the reader's filter keeps.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "gamefiles/pgnheader.h"
#include "gamefiles/pgntagoptions.h"

class PgnTagLine;

class PgnFilterIndex {
public:
    static constexpr int64_t kChunkBytes = 4 << 20;

    struct Game {
        int64_t start;  // the "[" that opens its tag section
        int64_t number; // 1-based, counting every game of the file
    };

    // Which tags a game must have; the texts are prefixes, case ignored.
    class Mask {
    public:
        Mask(const PgnHeader& filter, const PgnTagOptions& switches);
        bool wants(std::string_view tagName) const;
        bool passes(const PgnHeader& scratch) const;

    private:
        PgnHeader filter_; // its texts in lower case
        PgnTagOptions on_;
        std::vector<std::string> names_; // of the tags it looks at
    };

    // threads 0: one fewer than the machine has, so that the list keeps one; up to 8.
    PgnFilterIndex(const std::string& fileName, const PgnHeader& filter, const PgnTagOptions& switches,
                   int threads = 0, int64_t chunkBytes = kChunkBytes);
    // Stops the scan.
    ~PgnFilterIndex();
    PgnFilterIndex(const PgnFilterIndex&) = delete;
    PgnFilterIndex& operator=(const PgnFilterIndex&) = delete;

    void start();
    // Blocks until the scan is complete.
    void wait();
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The file is looked through up to here (its size once done).
    int64_t scannedTo() const;
    // The games passed so far.
    int64_t found() const;
    // Up to count games found, from the from-th (0-based) on.
    std::vector<Game> games(int64_t from, int count) const;
    // The page table the reader keeps under this filter, as far as it is known:
    // page k starts after the tags of the 200k-th game passed, and the end of
    // the file follows the last page once done.
    void copyPages(std::vector<int64_t>& starts, std::vector<int64_t>& before) const;
    // The tags of a game found, read as the reader reads them.
    PgnHeader header(const Game& game) const;

private:
    struct Chunk;
    void run();
    void scanChunks();
    void scan(Chunk& c, int64_t to, std::vector<char>& buffer);
    void finish(Chunk& c);
    void join(Chunk& c);
    // Reads the tags of the section [start, end) (cut short when end is the
    // file's end inside it) into h; with a mask, only the tags it asks for.
    void readSection(const char* text, size_t n, PgnHeader& h, PgnTagLine& tag, const Mask* mask) const;
    std::string readBytes(int64_t at, int64_t n) const;

    int fd_ = -1;
    int64_t size_ = 0;
    Mask mask_;
    int threads_;
    int64_t chunkBytes_;
    std::thread thread_;
    std::atomic<bool> stop_{false}, done_{false};

    std::vector<int64_t> cuts_;
    std::vector<Chunk> chunks_;
    std::mutex chunkMutex_;
    std::condition_variable chunkDone_;

    mutable std::mutex mutex_;
    std::deque<Game> games_; // grows without copying what it holds
    std::vector<int64_t> starts_{0}, before_{0};
    int64_t scannedTo_ = 0, gamesSeen_ = 0;
};
