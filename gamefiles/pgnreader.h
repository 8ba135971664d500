#pragma once
// Reads PGN databases of any size, and PGN texts held in memory, in pages of
// up to 200 games whose tags pass a filter. It remembers where each page
// starts so that a client can page back and forth or jump to a file offset,
// and copies out the movetext of a chosen game for the movetext reader.
#include <array>
#include <cstdint>
#include <cstdio>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/pgnheader.h"
#include "gamefiles/pgntagoptions.h"
#include "platform/core/result.h"

class CPgnReader {
public:
    static constexpr int kPageGames = 200;
    static constexpr size_t kDefaultWindow = 20000;
    // A game's movetext longer than this is cut; no real game comes near it.
    static constexpr size_t kMaxGameText = 64u << 20;

    explicit CPgnReader(size_t windowSize = kDefaultWindow);
    virtual ~CPgnReader();
    CPgnReader(const CPgnReader&) = delete;
    CPgnReader& operator=(const CPgnReader&) = delete;

    // Fails when the file cannot be opened or is empty.
    pm::Result<void> Open(const std::string& fileName);
    // Makes a text in memory the source instead of a file; returns its length.
    size_t SetText(std::string_view text);

    void FirstPage();
    void ReadPage();
    void PreviousPage();
    void SeekOffset(int64_t offset);
    // Reads recorded page k again (0 <= k < RecordedPages()).
    void ReadPageNumber(int k);
    // For a text in memory: scans it from the start and fills the page.
    void ScanText() { FirstPage(); }

    // Fills the page with the games from start on (a game's "[" or the end of
    // a tag section), outside the page table: a window whose numbers follow
    // from before, the games before start, or are not known when it is -1.
    void ReadFrom(int64_t start, int64_t before);
    // The first game start at or after offset (the source's size when none),
    // and the start of the games-th game before end; found without counting.
    int64_t GameStartAfter(int64_t offset);
    int64_t GameStartBefore(int64_t end, int games);
    bool InWindow() const { return windowAt_ >= 0; }
    int64_t WindowAt() const { return windowAt_; }
    bool Numbered() const { return windowAt_ < 0 || windowBefore_ >= 0; }
    // Numbers the window once the page table reaches it (false while it does
    // not); a start that proves no game's shows the page that holds it instead.
    bool NumberWindow();
    // Replaces the page table by a count of the source from its start (which
    // may stop short of the end).
    void UsePages(std::vector<int64_t> starts, std::vector<int64_t> before);

    // Copies the movetext of game n (1-based, counting every game) into out;
    // out is empty when there is no such game.
    void ReadGameText(std::string& out, int64_t n);
    // After ReadGameText(n): the page index of game n's header, or -1.
    int FindHeader(int64_t n) const;
    // After ReadGameText(n) or ReadMoveText: every tag of that game, whole.
    const PgnTagList& CopiedTags() const { return copiedTags_; }
    // Whether that game's text ran to the end of the source (no game after it).
    bool CopiedToEnd() const { return copiedToEnd_; }
    // For a text in memory: the movetext of the game of page header i (1-based).
    void ReadMoveText(std::string& out, int i);

    // A callable's reference for ReadAllGames, without a copy or an allocation:
    // it lives as long as the call.
    class GameSink {
    public:
        template <class F>
            requires(!std::is_same_v<std::remove_cvref_t<F>, GameSink>)
        GameSink(F&& f) // implicit: a lambda is passed as it is
            : object_(const_cast<void*>(static_cast<const void*>(&f))),
              call_([](void* o, const PgnHeader& h, std::string_view t) -> bool {
                  return (*static_cast<std::remove_reference_t<F>*>(o))(h, t);
              }) {}
        bool operator()(const PgnHeader& h, std::string_view t) const { return call_(object_, h, t); }

    private:
        void* object_;
        bool (*call_)(void*, const PgnHeader&, std::string_view);
    };
    // Reads the whole source once, handing every game's tags and movetext to
    // sink in file order; sink returns false to stop. Returns the games read.
    // The movetext is valid during the call only: most often it lies in the
    // bytes read, where the reader goes on afterwards.
    int64_t ReadAllGames(GameSink sink);

    int64_t FirstGameNumber() const { return (windowAt_ >= 0 ? windowBefore_ : gamesBefore_[heldPage_]) + 1; }
    void SetFilter(const PgnHeader& header, const PgnTagOptions& switches);
    bool FilterHidesNothing() const;

    bool KnownTag() const { return knownTag_; }
    int Kept() const { return kept_; }
    int Scanned() const { return scanned_; }
    const PgnHeader& Header(int i) const { return page_[i]; }
    int64_t FileSize() const { return size_; }
    // The start of the page after the one just read (the end of what is shown).
    int64_t WindowStart() const { return windowAt_ >= 0 ? windowEnd_ : pageStarts_[currentPage_]; }
    // Index of the next page to read: k + 1 after page k.
    int CurrentPage() const { return currentPage_; }
    int64_t PageStart(int k) const { return pageStarts_[k]; }
    int RecordedPages() const { return static_cast<int>(pageStarts_.size()); }

private:
    struct Scan;
    void clearPages();
    void clearPage();
    void readPageAt(int k);
    // Runs the scanner from page k's start; copies game target (0 none) into out.
    void scan(int k, int64_t target, std::string* out, bool fillPage);
    size_t readAt(int64_t offset, char* dst, size_t n);
    bool matchFilter(const PgnHeader& h) const;
    // Records the pages from the last recorded one on until one starts beyond
    // offset or the source ends, counting games without reading their tags.
    void indexPagesTo(int64_t offset);
    void recordPage(int k, int64_t start, int64_t before);
    // The games before start by the page table, -1 when it does not reach
    // start yet, -2 when start is no game's start.
    int64_t gamesBefore(int64_t start);

    size_t windowSize_;
    std::vector<char> window_;
    std::FILE* file_ = nullptr;
    bool fromFile_ = true;
    std::string text_;
    int64_t size_ = 0;

    bool knownTag_ = false;
    std::vector<int64_t> pageStarts_;
    std::vector<int64_t> gamesBefore_;
    int currentPage_ = 0;
    int heldPage_ = 0;
    // The window shown outside the page table: its start (-1: none), end and games before it.
    int64_t windowAt_ = -1, windowEnd_ = 0, windowBefore_ = -1;

    std::vector<PgnHeader> page_;
    PgnTagList copiedTags_;
    bool copiedToEnd_ = false;
    int kept_ = 0;
    int scanned_ = 0;

    PgnHeader filter_{};
    PgnTagOptions filterOn_ = PgnTagOptions::allOff();
};

// A filter's header with its texts in lower case, as PgnHeaderPassesFilter takes it.
PgnHeader LowerCaseFilter(const PgnHeader& filter);
// Whether a game's tags pass a filter: every text switched on is a prefix of
// its tag, case ignored (an empty text passes all), and the result matches.
bool PgnHeaderPassesFilter(const PgnHeader& h, const PgnHeader& lowerFilter, const PgnTagOptions& on);
// The names of the tags the filter looks at.
std::vector<std::string> PgnFilterTagNames(const PgnHeader& filter, const PgnTagOptions& on);

