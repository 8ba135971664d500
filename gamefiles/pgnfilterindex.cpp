#include "gamefiles/pgnfilterindex.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "gamefiles/pgnreader.h"
#include "gamefiles/pgnsectioncounter.h"
#include "gamefiles/pgntagline.h"

namespace {

constexpr size_t kBuffer = 1u << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where a tag line ends, from just after its "[", as PgnTagLine ends it: at
// a line end anywhere, at "]" outside the quoted value, a backslash escaping a byte.
size_t tagLineEnd(const char* p, size_t i, size_t n) {
    enum { NAME, VALUE, AFTER_VALUE } part = NAME;
    while (i < n) {
        const char c = p[i++];
        if (c == '\n') return i;
        if (part == VALUE) {
            if (c == '"') part = AFTER_VALUE;
            else if (c == '\\' && i < n && p[i++] == '\n') return i;
        } else if (c == ']') {
            return i;
        } else if (c == '"' && part == NAME) {
            part = VALUE;
        }
    }
    return n;
}

// A tag line's name as PgnTagLine reads it, empty unless a blank follows it
// (a tag without one is passed over).
std::string_view tagName(const char* p, size_t i, size_t n) {
    size_t j = i;
    while (j < n && p[j] != ' ' && p[j] != '"' && p[j] != ']' && p[j] != '\n') ++j;
    return j < n && p[j] == ' ' ? std::string_view(p + i, j - i) : std::string_view();
}

} // namespace

struct PgnFilterIndex::Chunk {
    int64_t at = 0;
    PgnSectionCounter counter{true, false};
    int64_t games = 0; // sections ended since the last join
    struct Found {
        int64_t start, end, number;
    };
    std::vector<Found> found;
    bool scanned = false;
};

PgnFilterIndex::Mask::Mask(const PgnHeader& filter, const PgnTagOptions& switches)
    : filter_(LowerCaseFilter(filter)), on_(switches), names_(PgnFilterTagNames(filter, switches)) {}

bool PgnFilterIndex::Mask::wants(std::string_view tagName) const {
    return std::any_of(names_.begin(), names_.end(), [&tagName](const std::string& name) {
        return name.size() == tagName.size() && strncasecmp(name.data(), tagName.data(), name.size()) == 0;
    });
}

bool PgnFilterIndex::Mask::passes(const PgnHeader& h) const { return PgnHeaderPassesFilter(h, filter_, on_); }

PgnFilterIndex::PgnFilterIndex(const std::string& fileName, const PgnHeader& filter, const PgnTagOptions& switches,
                               int threads, int64_t chunkBytes)
    : fd_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)), mask_(filter, switches), chunkBytes_(std::max<int64_t>(chunkBytes, 1)) {
    if (fd_ >= 0) size_ = ::lseek(fd_, 0, SEEK_END);
    if (size_ < 0) size_ = 0;
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 9u)) - 1;
    threads_ = threads;
}

PgnFilterIndex::~PgnFilterIndex() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void PgnFilterIndex::start() {
    if (!thread_.joinable() && !done()) thread_ = std::thread([this] { run(); });
}

void PgnFilterIndex::wait() {
    if (thread_.joinable()) thread_.join();
}

std::string PgnFilterIndex::readBytes(int64_t at, int64_t n) const {
    std::string out(static_cast<size_t>(std::max<int64_t>(n, 0)), '\0');
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::pread(fd_, out.data() + got, out.size() - got, at + static_cast<int64_t>(got));
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    return out;
}

void PgnFilterIndex::readSection(const char* p, size_t n, PgnHeader& h, PgnTagLine& tag, const Mask* mask) const {
    InitPgnHeader(h);
    // Tag lines, each after its "[", with blanks between them: the reader's
    // scanner ended the section at its first other byte.
    for (size_t i = 0; i < n && p[i] == '[';) {
        if (mask && !mask->wants(tagName(p, i + 1, n))) {
            i = tagLineEnd(p, i + 1, n);
        } else {
            tag.start();
            bool complete = false;
            i += 1 + tag.feed(p + i + 1, n - i - 1, complete);
            // A line cut short by the end of the file counts as the reader counts it.
            tag.apply(h);
        }
        while (i < n && isBlank(p[i])) ++i;
    }
}

PgnHeader PgnFilterIndex::header(const Game& game) const {
    PgnHeader h{};
    h.gameNumber = 0;
    InitPgnHeader(h);
    if (fd_ < 0) return h;
    // Read on until the section ends, or the file does.
    std::string text;
    PgnSectionCounter counter(true, false);
    size_t i = 0;
    for (int64_t want = 4096;; want *= 4) {
        const std::string more = readBytes(game.start + static_cast<int64_t>(text.size()), want);
        text += more;
        if (counter.next(text.data(), text.size(), i)) break;
        if (more.empty()) break;
    }
    PgnTagLine tag;
    readSection(text.data(), i, h, tag, nullptr);
    return h;
}

// Scans c up to offset to (or the file's end), recording the games that pass.
void PgnFilterIndex::scan(Chunk& c, int64_t to, std::vector<char>& buffer) {
    PgnHeader scratch{};
    scratch.gameNumber = 0;
    PgnTagLine tag;
    std::string straddling;
    while (c.at < to && !stop_) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(buffer.size()), to - c.at));
        const ssize_t got = ::pread(fd_, buffer.data(), want, c.at);
        if (got <= 0) return;
        for (size_t i = 0; c.counter.next(buffer.data(), static_cast<size_t>(got), i, c.at);) {
            ++c.games;
            const int64_t start = c.counter.sectionStart(), end = c.at + static_cast<int64_t>(i);
            // A section begun in the buffer before is read again whole.
            if (start < c.at) straddling = readBytes(start, end - start);
            const char* text = start < c.at ? straddling.data() : buffer.data() + (start - c.at);
            readSection(text, static_cast<size_t>(end - start), scratch, tag, &mask_);
            if (mask_.passes(scratch)) c.found.push_back({start, end, c.games});
        }
        c.at += got;
    }
}

// The end of the file ends a section still open.
void PgnFilterIndex::finish(Chunk& c) {
    if (!c.counter.open()) return;
    ++c.games;
    const int64_t start = c.counter.sectionStart();
    const std::string text = readBytes(start, size_ - start);
    PgnHeader scratch{};
    scratch.gameNumber = 0;
    PgnTagLine tag;
    readSection(text.data(), text.size(), scratch, tag, &mask_);
    if (mask_.passes(scratch)) c.found.push_back({start, size_, c.games});
}

void PgnFilterIndex::join(Chunk& c) {
    const std::lock_guard lock(mutex_);
    for (const Chunk::Found& g : c.found) {
        games_.push_back({g.start, gamesSeen_ + g.number});
        // A full page: the next one starts at this game's first movetext byte.
        if (games_.size() % CPgnReader::kPageGames == 0) {
            starts_.push_back(g.end);
            before_.push_back(gamesSeen_ + g.number);
        }
    }
    gamesSeen_ += c.games;
    c.games = 0;
    c.found.clear();
    scannedTo_ = c.at;
}

void PgnFilterIndex::run() {
    if (fd_ >= 0 && size_ > 0) scanChunks();
    {
        const std::lock_guard lock(mutex_);
        if (!stop_) {
            starts_.push_back(size_);
            before_.push_back(gamesSeen_);
            scannedTo_ = size_;
        }
    }
    done_.store(!stop_, std::memory_order_release);
}

void PgnFilterIndex::scanChunks() {
    // 1. Cut the file at lines that start with "[", about chunkBytes apart.
    cuts_.assign(1, 0);
    for (int64_t guess = chunkBytes_; guess < size_; guess += chunkBytes_) {
        if (guess <= cuts_.back()) continue;
        const std::string text = readBytes(guess - 1, std::min<int64_t>(chunkBytes_, 1 << 16) + 1);
        const size_t at = text.find("\n[");
        if (at != std::string::npos) cuts_.push_back(guess - 1 + static_cast<int64_t>(at) + 1);
    }
    cuts_.push_back(size_);
    const int n = static_cast<int>(cuts_.size()) - 1;
    chunks_.assign(static_cast<size_t>(n), Chunk{});
    chunks_[0].counter = PgnSectionCounter(false, true);
    for (int j = 0; j < n; ++j) chunks_[static_cast<size_t>(j)].at = cuts_[static_cast<size_t>(j)];

    // 2. Scan them side by side, the next one free to each thread.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(threads_, n); ++t)
        workers.emplace_back([&] {
            std::vector<char> buffer(kBuffer);
            for (int j; (j = next++) < n && !stop_;) {
                Chunk& c = chunks_[static_cast<size_t>(j)];
                scan(c, cuts_[static_cast<size_t>(j) + 1], buffer);
                const std::lock_guard lock(chunkMutex_);
                c.scanned = true;
                chunkDone_.notify_all();
            }
            const std::lock_guard lock(chunkMutex_);
            chunkDone_.notify_all();
        });

    // 3. Join them in order. A cut that fell where the chunk before did not
    // end in plain movetext was no game start: that chunk goes on instead.
    Chunk* current = nullptr;
    std::vector<char> buffer;
    for (int j = 0; j < n && !stop_; ++j) {
        Chunk& c = chunks_[static_cast<size_t>(j)];
        {
            std::unique_lock lock(chunkMutex_);
            chunkDone_.wait(lock, [&] { return c.scanned || stop_; });
        }
        if (stop_) break;
        if (!current || current->counter.inMoveText()) {
            current = &c;
        } else {
            buffer.resize(kBuffer);
            scan(*current, cuts_[static_cast<size_t>(j) + 1], buffer);
        }
        if (j == n - 1) finish(*current);
        join(*current);
    }
    for (std::thread& w : workers) w.join();
}

int64_t PgnFilterIndex::scannedTo() const {
    const std::lock_guard lock(mutex_);
    return scannedTo_;
}

int64_t PgnFilterIndex::found() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int64_t>(games_.size());
}

std::vector<PgnFilterIndex::Game> PgnFilterIndex::games(int64_t from, int count) const {
    const std::lock_guard lock(mutex_);
    const int64_t size = static_cast<int64_t>(games_.size());
    from = std::clamp<int64_t>(from, 0, size);
    const int64_t to = std::min<int64_t>(size, from + std::max(count, 0));
    return {games_.begin() + from, games_.begin() + to};
}

void PgnFilterIndex::copyPages(std::vector<int64_t>& starts, std::vector<int64_t>& before) const {
    const std::lock_guard lock(mutex_);
    starts = starts_;
    before = before_;
}
