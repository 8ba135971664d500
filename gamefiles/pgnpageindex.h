#pragma once
// The page table of a PGN database (where every 200th game's tag section
// ends, and how many games come before it), counted on a thread of its own
// so that the file's list opens and jumps at once while the count runs. The
// table grows as the count goes; readers copy what is counted so far.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PgnPageIndex {
public:
    // Reads n bytes at offset into dst, returning how many it read.
    using ReadAt = std::function<size_t(int64_t offset, char* dst, size_t n)>;
    // Receives page k's start and the games before it; false stops the count.
    using Record = std::function<bool(int k, int64_t start, int64_t before)>;

    // Counts from recorded page k (start, before) on, recording the pages
    // after it until one starts beyond stopAfter or the source of size bytes ends.
    static void countPages(const ReadAt& read, int64_t size, int k, int64_t start, int64_t before,
                           int64_t stopAfter, const Record& record);

    // Opens the file on its own and counts it to the end; start() begins the count.
    explicit PgnPageIndex(const std::string& fileName);
    ~PgnPageIndex();
    PgnPageIndex(const PgnPageIndex&) = delete;
    PgnPageIndex& operator=(const PgnPageIndex&) = delete;

    void start();
    // Blocks until the count is complete.
    void wait();
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The pages recorded so far: page 0 at 0, and the end of the file once done.
    int pageCount() const;
    // The start of the last page recorded so far.
    int64_t countedTo() const;
    // Copies the pages recorded so far.
    void copyPages(std::vector<int64_t>& starts, std::vector<int64_t>& before) const;

private:
    void run();

    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false}, done_{false};
    mutable std::mutex mutex_;
    std::vector<int64_t> starts_{0}, before_{0};
};
