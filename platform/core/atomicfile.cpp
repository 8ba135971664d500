/*
 * Replaces or removes whole files, either at once on the calling thread or later on one worker
 * thread. Handed jobs wait in pending_, keyed by path, with order_ giving the turn; a reader looks
 * there before the disk. Two mutexes keep this in order: io_ lets one thread at a time write, m_
 * guards the queue, and whoever needs both takes io_ first. The worker starts with the first
 * handed job and empties the queue before the program's end joins it.
 */
#include "platform/core/atomicfile.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace pm {
namespace {

// The temporary file lies in the same folder, since a rename replaces its target in one step only
// within a file system.
bool writeNow(const std::string& path, std::string_view text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows in the test below, before the old file
        // is replaced.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

bool removeNow(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // A file that was not there sets no error, so it counts as removed.
    return !ec;
}

// A file's last handed text (nothing: removed) stays here until it is on
// disk, so that readers see it meanwhile.
struct Pending {
    std::optional<std::string> text;
    // Raised by each hand(), so the worker can tell whether a newer text came while it wrote.
    uint64_t generation = 0;
    // True while the path is in order_, which keeps it from being listed twice.
    bool queued = false;
};

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void hand(const std::string& path, std::optional<std::string> text) {
        {
            std::lock_guard lock(m_);
            Pending& p = pending_[path];
            p.text = std::move(text);
            ++p.generation;
            if (!p.queued) {
                p.queued = true;
                order_.push_back(path);
            }
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

    // Now, on this thread, after the worker's current write and instead of any still waiting.
    bool doNow(const std::string& path, std::optional<std::string_view> text) {
        std::lock_guard io(io_);
        {
            std::lock_guard lock(m_);
            if (pending_.erase(path)) {
                std::erase(order_, path);
                if (pending_.empty()) idle_.notify_all();
            }
        }
        return text ? writeNow(path, *text) : removeNow(path);
    }

    // The outer optional is empty when nothing waits, the inner one when a removal waits.
    std::optional<std::optional<std::string>> pendingText(const std::string& path) {
        std::lock_guard lock(m_);
        auto it = pending_.find(path);
        if (it == pending_.end()) return std::nullopt;
        return it->second.text;
    }

    void wait() {
        std::unique_lock lock(m_);
        idle_.wait(lock, [this] { return pending_.empty(); });
    }

private:
    void run() {
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !order_.empty(); });
            if (order_.empty()) return;
            // m_ is let go so that io_ can be taken first, as in doNow(); the opposite order could
            // deadlock.
            lock.unlock();
            {
                std::lock_guard io(io_);
                lock.lock();
                // doNow() may have taken the last job between the two locks.
                if (order_.empty()) continue;
                const std::string path = order_.front();
                order_.pop_front();
                Pending& p = pending_[path];
                p.queued = false;
                const uint64_t generation = p.generation;
                const std::optional<std::string> text = p.text;
                lock.unlock();
                if (text)
                    writeNow(path, *text);
                else
                    removeNow(path);
                lock.lock();
                auto it = pending_.find(path);
                // If hand() raised the generation from 1 to 2 during the write, the entry stays
                // for the next round, and readers keep seeing the newer text.
                if (it != pending_.end() && it->second.generation == generation) pending_.erase(it);
                if (pending_.empty()) idle_.notify_all();
            }
        }
    }

    std::mutex io_; // held by whoever writes to disk, taken before m_
    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> order_;
    std::map<std::string, Pending> pending_;
    bool stop_ = false;
    std::thread worker_;
};

Writer& writer() {
    static Writer w;
    return w;
}

// A depth, not a flag: with two nested guards the end of the inner one leaves 1, and writes are
// still handed over.
thread_local int t_later = 0;

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view text) {
    if (t_later > 0) {
        writer().hand(path, std::string(text));
        return true;
    }
    return writer().doNow(path, text);
}

bool removeFileAtomically(const std::string& path) {
    if (t_later > 0) {
        writer().hand(path, std::nullopt);
        return true;
    }
    return writer().doNow(path, std::nullopt);
}

LaterFileWrites::LaterFileWrites() { ++t_later; }
LaterFileWrites::~LaterFileWrites() { --t_later; }

std::optional<std::string> readFileAsWritten(const std::string& path) {
    if (auto p = writer().pendingText(path)) return *p;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void waitForFileWrites() { writer().wait(); }

} // namespace pm
