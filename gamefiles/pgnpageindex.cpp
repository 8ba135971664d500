/*
 * Walks a PGN source in blocks of 1 MiB and records an offset and a game total each time a page
 * fills up. countPages reaches its source and its table through callbacks; run gives it this
 * object's own file handle on a background thread. The mutex guards the growing table, and done_
 * turns true only after a count that was not stopped.
 */
#include "gamefiles/pgnpageindex.h"

#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnsectioncounter.h"

void PgnPageIndex::countPages(const ReadAt& read, int64_t size, int k, int64_t start, int64_t before,
                              int64_t stopAfter, const Record& record) {
    if (start >= size || start > stopAfter) return;
    int64_t at = start;
    // A count resumed beyond offset 0 begins inside a game's movetext, not at a line start.
    PgnSectionCounter counter(at > 0, at == 0);
    int inPage = 0;
    std::vector<char> buffer(1u << 20);
    for (size_t got; (got = read(at, buffer.data(), buffer.size())) > 0; at += static_cast<int64_t>(got)) {
        for (size_t i = 0; counter.next(buffer.data(), got, i);) {
            if (++inPage < CPgnReader::kPageGames) continue;
            before += CPgnReader::kPageGames;
            inPage = 0;
            const int64_t pageStart = at + static_cast<int64_t>(i);
            if (!record(++k, pageStart, before) || pageStart > stopAfter) return;
        }
    }
    // The end of the source ends a section still open, and the last page.
    if (counter.open() && ++inPage == CPgnReader::kPageGames) {
        record(k + 1, size, before + CPgnReader::kPageGames);
        return;
    }
    // With pages of 200, a source of 450 games records totals of 200 and 400, then 450 at its
    // size.
    record(k + 1, size, before + inPage);
}

PgnPageIndex::PgnPageIndex(const std::string& fileName) : file_(std::fopen(fileName.c_str(), "rb")) {
    if (file_ && fseeko(file_, 0, SEEK_END) == 0) size_ = ftello(file_);
}

PgnPageIndex::~PgnPageIndex() {
    // The thread reads file_, so it must be stopped and joined before the file is closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (file_) std::fclose(file_);
}

void PgnPageIndex::start() {
    if (!thread_.joinable() && !done()) thread_ = std::thread([this] { run(); });
}

void PgnPageIndex::wait() {
    if (thread_.joinable()) thread_.join();
}

void PgnPageIndex::run() {
    const ReadAt read = [this](int64_t offset, char* dst, size_t n) -> size_t {
        if (stop_ || !file_ || fseeko(file_, offset, SEEK_SET) != 0) return 0;
        return std::fread(dst, 1, n, file_);
    };
    const Record record = [this](int, int64_t start, int64_t before) {
        // Both vectors grow under one lock, so a reader never copies tables of different lengths.
        // The page number is not needed: pages arrive in order after the initial page 0.
        const std::lock_guard lock(mutex_);
        starts_.push_back(start);
        before_.push_back(before);
        return !stop_.load();
    };
    countPages(read, size_, 0, 0, 0, size_, record);
    done_.store(!stop_, std::memory_order_release);
}

int PgnPageIndex::pageCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(starts_.size());
}

int64_t PgnPageIndex::countedTo() const {
    const std::lock_guard lock(mutex_);
    return starts_.back();
}

void PgnPageIndex::copyPages(std::vector<int64_t>& starts, std::vector<int64_t>& before) const {
    const std::lock_guard lock(mutex_);
    starts = starts_;
    before = before_;
}
