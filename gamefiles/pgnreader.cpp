#include "gamefiles/pgnreader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gamefiles/pgnbytescan.h"
#include "gamefiles/pgngamestarts.h"
#include "gamefiles/pgnpageindex.h"
#include "gamefiles/pgnsectioncounter.h"
#include "gamefiles/pgntagline.h"
#include "platform/core/textencoding.h"

namespace {

// Whether the value starts with the filter's text (in lower case), without
// regard to case. An empty filter text passes every value; a value the game
// does not have passes no filter text.
bool startsWithLower(const char* value, const char* filterText) {
    if (!*filterText) return true;
    for (; *filterText; ++value, ++filterText) {
        char c = *value;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *filterText) return false;
    }
    return true;
}

// A filter's text beside the game's value of its tag, with the tag's switch and name.
struct FilterText {
    int on;
    const char* name;
    const char* value;
    const char* filter;
};

std::array<FilterText, 8> filterTexts(const PgnHeader& h, const PgnHeader& f) {
    using S = PgnTagOptions;
    return {{
        {S::EVENT, "Event", h.Event, f.Event},          {S::WHITE, "White", h.White, f.White},
        {S::BLACK, "Black", h.Black, f.Black},          {S::SITE, "Site", h.Site, f.Site},
        {S::ROUND, "Round", h.Round, f.Round},          {S::ECO, "ECO", h.ECO, f.ECO},
        {S::WHITE_ELO, "WhiteElo", h.WhiteElo, f.WhiteElo}, {S::BLACK_ELO, "BlackElo", h.BlackElo, f.BlackElo},
    }};
}

// A blank or a line end, which the lines of a tag section may have between them.
bool blank(char c) {
    constexpr uint64_t kBlanks = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    return static_cast<unsigned char>(c) <= ' ' && (kBlanks >> c & 1);
}

void appendCapped(std::string* out, const char* from, size_t n, size_t cap) {
    if (out->size() < cap) out->append(from, std::min(n, cap - out->size()));
}

} // namespace

CPgnReader::CPgnReader(size_t windowSize)
    : windowSize_(windowSize < 1 ? 1 : windowSize), window_(windowSize_ + 1), page_(kPageGames) {
    for (auto& h : page_) {
        h.gameNumber = 0;
        InitPgnHeader(h);
    }
    InitPgnHeader(filter_);
    clearPages();
}

CPgnReader::~CPgnReader() {
    if (file_) std::fclose(file_);
}

void CPgnReader::clearPages() {
    pageStarts_.assign(1, 0);
    gamesBefore_.assign(1, 0);
    currentPage_ = 0;
    heldPage_ = 0;
}

pm::Result<void> CPgnReader::Open(const std::string& fileName) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(fileName.c_str(), "rb");
    fromFile_ = true;
    text_.clear();
    size_ = 0;
    clearPages();
    clearPage();
    if (!file_) return pm::fail("cannot open " + fileName);
    if (fseeko(file_, 0, SEEK_END) == 0) size_ = ftello(file_);
    fseeko(file_, 0, SEEK_SET);
    if (size_ <= 0) {
        std::fclose(file_);
        file_ = nullptr;
        size_ = 0;
        return pm::fail(fileName + " is empty");
    }
    return {};
}

size_t CPgnReader::SetText(std::string_view text) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    fromFile_ = false;
    text_.assign(text);
    size_ = static_cast<int64_t>(text_.size());
    clearPages();
    clearPage();
    return text_.size();
}

size_t CPgnReader::readAt(int64_t offset, char* dst, size_t n) {
    if (offset >= size_) return 0;
    if (!fromFile_) {
        size_t got = std::min<size_t>(n, static_cast<size_t>(size_ - offset));
        std::memcpy(dst, text_.data() + offset, got);
        return got;
    }
    if (!file_ || fseeko(file_, offset, SEEK_SET) != 0) return 0;
    return std::fread(dst, 1, n, file_);
}

void CPgnReader::clearPage() {
    kept_ = 0;
    scanned_ = 0;
}

void CPgnReader::recordPage(int k, int64_t start, int64_t before) {
    if (k < static_cast<int>(pageStarts_.size())) {
        pageStarts_[k] = start;
        gamesBefore_[k] = before;
    } else {
        pageStarts_.push_back(start);
        gamesBefore_.push_back(before);
    }
}

void CPgnReader::SetFilter(const PgnHeader& header, const PgnTagOptions& switches) {
    filter_ = LowerCaseFilter(header);
    filterOn_ = switches;
    // Pages found under another filter start elsewhere.
    clearPages();
    windowAt_ = -1;
}

bool CPgnReader::matchFilter(const PgnHeader& h) const { return PgnHeaderPassesFilter(h, filter_, filterOn_); }

bool CPgnReader::FilterHidesNothing() const {
    // An empty text passes every header, and so does the result "any".
    for (const FilterText& t : filterTexts(filter_, filter_))
        if (filterOn_[t.on] && *t.filter) return false;
    return !filterOn_[PgnTagOptions::RESULT] || filter_.result == PGN_UNKNOWN;
}

PgnHeader LowerCaseFilter(const PgnHeader& filter) {
    PgnHeader lower = filter;
    for (char* s : {lower.Event, lower.White, lower.Black, lower.Site, lower.Round, lower.Date, lower.ECO,
                    lower.WhiteElo, lower.BlackElo, lower.Annotator, lower.CurrentMove})
        for (; *s; ++s)
            if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
    return lower;
}

bool PgnHeaderPassesFilter(const PgnHeader& h, const PgnHeader& lowerFilter, const PgnTagOptions& on) {
    for (const FilterText& t : filterTexts(h, lowerFilter))
        if (on[t.on] && !startsWithLower(t.value, t.filter)) return false;
    return !on[PgnTagOptions::RESULT] || lowerFilter.result == PGN_UNKNOWN || lowerFilter.result == h.result;
}

std::vector<std::string> PgnFilterTagNames(const PgnHeader& filter, const PgnTagOptions& on) {
    std::vector<std::string> names;
    for (const FilterText& t : filterTexts(filter, filter))
        if (on[t.on] && *t.filter) names.emplace_back(t.name);
    if (on[PgnTagOptions::RESULT] && filter.result != PGN_UNKNOWN) names.emplace_back("Result");
    return names;
}

void CPgnReader::indexPagesTo(int64_t offset) {
    const int p = RecordedPages() - 1;
    PgnPageIndex::countPages([this](int64_t at, char* dst, size_t n) { return readAt(at, dst, n); }, size_,
                             p, pageStarts_[p], gamesBefore_[p], offset, [this](int k, int64_t start, int64_t before) {
                                 recordPage(k, start, before);
                                 return true;
                             });
}

void CPgnReader::UsePages(std::vector<int64_t> starts, std::vector<int64_t> before) {
    if (starts.empty() || starts.size() != before.size()) return;
    pageStarts_ = std::move(starts);
    gamesBefore_ = std::move(before);
}

// The scanner's states: movetext, a brace comment, a rest-of-line comment, and
// the parts of a tag line. It works byte by byte, so a tag or a comment may
// straddle any number of windows.
struct CPgnReader::Scan {
    enum State { MOVETEXT, BRACE, LINE_COMMENT, TAG, AFTER_TAG };
    State state = MOVETEXT;
    bool atLineStart = true;
    bool inGame = false; // a game has started (text before the first "[" is passed over)
    PgnTagLine tag;
};

void CPgnReader::scan(int k, int64_t target, std::string* out, bool fillPage) {
    if (fillPage) {
        clearPage();
        heldPage_ = k;
        windowAt_ = -1;
    }
    int64_t before = gamesBefore_[k];
    int64_t offset = pageStarts_[k];
    int64_t gameIndex = before; // games whose tag section has started, counted from the file start
    bool copying = false;
    bool copyDone = false;
    bool pageFull = false;
    PgnHeader scratch;
    scratch.gameNumber = 0;
    InitPgnHeader(scratch);
    PgnHeader* slot = fillPage ? &page_[kept_] : &scratch;
    Scan s;
    // The copied game's tags whole, as the file gives them.
    const bool keepTags = out != nullptr;
    PgnTagList tagsOfGame;
    auto tagDone = [&] {
        if (s.tag.apply(*slot)) knownTag_ = true;
        if (keepTags && s.tag.finish())
            tagsOfGame.push_back({std::string(s.tag.name()), pm::toUtf8(s.tag.value(), pm::CodePage::Cp1252)});
    };
    if (out) copiedTags_.clear(), copiedToEnd_ = false;
    // A page after the first starts inside the movetext of the game before it.
    s.inGame = offset > 0;
    s.atLineStart = offset == 0;
    if (out) out->clear();

    // What happens when a tag section is complete: the filter, the page, the copy.
    auto sectionDone = [&](int64_t at) {
        if (fillPage) {
            if (matchFilter(*slot)) {
                slot->gameNumber = scanned_;
                ++kept_;
            }
            ++scanned_;
            if (kept_ == kPageGames) {
                recordPage(k + 1, at, before + scanned_);
                pageFull = true;
            }
        }
        if (target == gameIndex) copying = true;
        if (keepTags && target == gameIndex) copiedTags_ = tagsOfGame;
        if (pageFull && !copying && target > gameIndex) {
            // The target lies beyond this page: go on with the next one.
            ++k;
            heldPage_ = k;
            before = gamesBefore_[k];
            clearPage();
            pageFull = false;
        }
        slot = fillPage ? &page_[std::min(kept_, kPageGames - 1)] : &scratch;
    };

    char* w = window_.data();
    while (!copyDone && !(pageFull && !copying)) {
        size_t got = readAt(offset, w, windowSize_);
        if (got == 0) break;
        size_t i = 0;
        bool stop = false;
        while (i < got && !stop) {
            char c = w[i];
            switch (s.state) {
            case Scan::MOVETEXT: {
                // Plain movetext goes by in runs; a line end matters only to a
                // "%" that starts a line, and the byte before it tells.
                const size_t from = i;
                i = pgnscan::findAny<'[', '{', ';', '%'>(w, i, got);
                if (i > from) {
                    if (copying) appendCapped(out, w + from, i - from, kMaxGameText);
                    s.atLineStart = w[i - 1] == '\n';
                }
                if (i == got) continue;
                c = w[i];
                if (c == '[') {
                    if (copying) {
                        copyDone = stop = true;
                        continue;
                    }
                    s.inGame = true;
                    ++gameIndex;
                    InitPgnHeader(*slot);
                    tagsOfGame.clear();
                    s.state = Scan::TAG;
                    s.tag.start();
                    ++i;
                    continue;
                }
                if (s.inGame) {
                    if (c == '{') s.state = Scan::BRACE;
                    else if (c == ';' || (c == '%' && s.atLineStart)) s.state = Scan::LINE_COMMENT;
                }
                if (copying && out->size() < kMaxGameText) out->push_back(c);
                s.atLineStart = false;
                ++i;
                continue;
            }
            case Scan::BRACE:
            case Scan::LINE_COMMENT: {
                const bool brace = s.state == Scan::BRACE;
                const void* end = std::memchr(w + i, brace ? '}' : '\n', got - i);
                size_t j = end ? static_cast<size_t>(static_cast<const char*>(end) - w) + 1 : got;
                if (copying) appendCapped(out, w + i, j - i, kMaxGameText);
                if (end) {
                    s.state = Scan::MOVETEXT;
                    s.atLineStart = !brace;
                }
                i = j;
                continue;
            }
            case Scan::TAG: {
                bool done = false;
                i += s.tag.feed(w + i, got - i, done);
                if (done) {
                    tagDone();
                    s.state = Scan::AFTER_TAG;
                }
                continue;
            }
            case Scan::AFTER_TAG:
                // The blanks and line ends between tag lines go by at once.
                while (i < got && blank(w[i])) ++i;
                if (i == got) continue;
                if (w[i] == '[') {
                    s.state = Scan::TAG;
                    s.tag.start();
                    ++i;
                    continue;
                }
                // The section is complete; this character is the first of the movetext.
                sectionDone(offset + static_cast<int64_t>(i));
                s.state = Scan::MOVETEXT;
                s.atLineStart = false;
                if (pageFull && !copying) stop = true;
                continue;
            }
        }
        offset += static_cast<int64_t>(i);
        if (stop) break;
    }
    // The end of the source completes a tag section in progress.
    if (!copyDone && !(pageFull && !copying) && (s.state == Scan::TAG || s.state == Scan::AFTER_TAG)) {
        if (s.state == Scan::TAG && s.tag.finish()) tagDone();
        sectionDone(size_);
    }
    if (keepTags) copiedToEnd_ = copying && !copyDone;
    // A copy that stopped behind its game has not seen where the page ends: it
    // keeps a start already recorded, else leaves the end of the file, which
    // every reader of the table takes for "not known".
    if (fillPage && !pageFull && (!copyDone || k + 1 >= RecordedPages())) recordPage(k + 1, size_, before + scanned_);
    if (fillPage) currentPage_ = k + 1;
}

void CPgnReader::readPageAt(int k) {
    if (fromFile_ && !file_) {
        clearPage();
        return;
    }
    scan(k, 0, nullptr, true);
}

void CPgnReader::FirstPage() {
    knownTag_ = false;
    currentPage_ = 0;
    readPageAt(0);
}

void CPgnReader::ReadPage() { readPageAt(currentPage_); }

void CPgnReader::ReadPageNumber(int k) {
    if (k >= 0 && k < RecordedPages()) readPageAt(k);
}

void CPgnReader::PreviousPage() {
    // After page k has been read the index is k + 1; page 0 has none before it.
    if (currentPage_ < 2) return;
    readPageAt(currentPage_ - 2);
}

void CPgnReader::SeekOffset(int64_t offset) {
    // Unless a filter hides games, the pages up to the offset are found by counting games.
    if (FilterHidesNothing()) indexPagesTo(offset);
    int recorded = RecordedPages();
    for (int j = 1; j < recorded; ++j) {
        if (pageStarts_[j] > offset) {
            readPageAt(j - 1);
            // The empty page after a full last one: the last page with games.
            if (kept_ == 0 && j > 1) readPageAt(j - 2);
            return;
        }
    }
    // Read forward from the last recorded page while full pages end before the offset.
    int p = recorded - 1;
    if (p > 0 && pageStarts_[p] >= size_) --p;
    for (;;) {
        readPageAt(p);
        if (kept_ < kPageGames || pageStarts_[p + 1] > offset || pageStarts_[p + 1] >= size_) break;
        ++p;
    }
    // An offset in the movetext of the file's last game shows the last page with games.
    if (kept_ == 0 && p > 0) readPageAt(p - 1);
}

void CPgnReader::ReadGameText(std::string& out, int64_t n) {
    out.clear();
    if (n < 1 || (fromFile_ && !file_)) return;
    // Start at the last recorded page that begins before game n.
    int k = 0;
    int recorded = RecordedPages();
    while (k + 1 < recorded && gamesBefore_[k + 1] < n && pageStarts_[k + 1] < size_) ++k;
    scan(k, n, &out, true);
}

int64_t CPgnReader::ReadAllGames(GameSink sink) {
    if (fromFile_ && !file_) return 0;
    copiedTags_.clear();
    copiedToEnd_ = false;
    // The bytes go by once, read straight on: a game's movetext is handed over
    // where it lies, with the part of it read before moved ahead of the next
    // read; one longer than a read goes on in a copy.
    const size_t chunk = windowSize_;
    std::vector<char> buffer(2 * chunk);
    char* const w = buffer.data();
    std::string spill;
    bool spilling = false;
    if (fromFile_) fseeko(file_, 0, SEEK_SET);
    int64_t offset = 0;
    auto readMore = [&](char* dst) -> size_t {
        size_t got = 0;
        if (!fromFile_) {
            got = std::min<size_t>(chunk, static_cast<size_t>(size_ - offset));
            std::memcpy(dst, text_.data() + offset, got);
        } else {
            got = std::fread(dst, 1, chunk, file_);
        }
        offset += static_cast<int64_t>(got);
        return got;
    };

    enum State { MOVETEXT, BRACE, LINE_COMMENT, TAG, AFTER_TAG };
    State state = MOVETEXT;
    bool atLineStart = true;
    bool inGame = false;  // a game has started (text before the first "[" is passed over)
    bool inText = false;  // in a game's movetext, from textAt on
    bool freshTag = false; // just after a tag's "["
    size_t textAt = 0;
    PgnTagLine tag;
    PgnHeader h;
    h.gameNumber = 0;
    InitPgnHeader(h);
    int64_t count = 0;

    auto deliver = [&](size_t end) {
        ++count;
        std::string_view text(w + textAt, std::min(end - textAt, kMaxGameText));
        if (spilling) {
            appendCapped(&spill, w + textAt, end - textAt, kMaxGameText);
            text = spill;
        }
        const bool more = sink(h, text);
        spill.clear();
        spilling = inText = false;
        return more;
    };

    size_t len = 0, i = 0;
    for (;;) {
        if (i == len) {
            size_t keep = 0;
            if (inText && !spilling && len - textAt <= chunk) {
                keep = len - textAt;
                std::memmove(w, w + textAt, keep);
            } else if (inText) {
                spilling = true;
                appendCapped(&spill, w + textAt, len - textAt, kMaxGameText);
            }
            textAt = 0;
            const size_t got = readMore(w + keep);
            len = keep + got;
            i = keep;
            if (got == 0) break;
        }
        switch (state) {
        case MOVETEXT: {
            // Plain movetext goes by in runs; a line end matters only to a
            // "%" that starts a line, and the byte before it tells.
            const size_t from = i;
            i = pgnscan::findAny<'[', '{', ';', '%'>(w, i, len);
            if (i > from) atLineStart = w[i - 1] == '\n';
            if (i == len) continue;
            const char c = w[i];
            if (c == '[') {
                if (inText && !deliver(i)) return count;
                inGame = true;
                InitPgnHeader(h);
                state = TAG;
                freshTag = true;
                ++i;
                continue;
            }
            if (inGame) {
                if (c == '{') state = BRACE;
                else if (c == ';' || (c == '%' && atLineStart)) state = LINE_COMMENT;
            }
            atLineStart = false;
            ++i;
            continue;
        }
        case BRACE:
        case LINE_COMMENT: {
            const bool brace = state == BRACE;
            const void* end = std::memchr(w + i, brace ? '}' : '\n', len - i);
            if (!end) {
                i = len;
                continue;
            }
            i = static_cast<size_t>(static_cast<const char*>(end) - w) + 1;
            state = MOVETEXT;
            atLineStart = !brace;
            continue;
        }
        case TAG: {
            // The commonest line whole in the bytes read goes straight into the header.
            std::string_view name, value;
            const size_t plain = freshTag ? PgnTagLine::readPlain(w + i, len - i, name, value) : 0;
            if (plain) {
                i += plain;
                if (PgnTagLine::applyTag(h, name, value)) knownTag_ = true;
            } else {
                if (freshTag) tag.start();
                freshTag = false;
                bool done = false;
                i += tag.feed(w + i, len - i, done);
                if (!done) continue;
                if (tag.apply(h)) knownTag_ = true;
            }
            freshTag = false;
            state = AFTER_TAG;
            [[fallthrough]];
        }
        case AFTER_TAG:
            // Most often a line end and the next tag's "[".
            if (i + 1 < len && w[i] == '\n' && w[i + 1] == '[') ++i;
            else
                while (i < len && blank(w[i])) ++i;
            if (i == len) continue;
            if (w[i] == '[') {
                state = TAG;
                freshTag = true;
                ++i;
                continue;
            }
            // The section is complete; this byte is the first of the movetext.
            inText = true;
            textAt = i;
            state = MOVETEXT;
            atLineStart = false;
            continue;
        }
    }
    // The end of the source completes a tag section in progress.
    if (state == TAG || state == AFTER_TAG) {
        if (state == TAG && !freshTag && tag.finish() && tag.apply(h)) knownTag_ = true;
        inText = true;
        textAt = len;
    }
    if (inText) deliver(len);
    return count;
}

int CPgnReader::FindHeader(int64_t n) const {
    for (int i = 0; i < kept_; ++i)
        if (page_[i].gameNumber + gamesBefore_[heldPage_] + 1 == n) return i;
    return -1;
}

void CPgnReader::ReadMoveText(std::string& out, int i) {
    out.clear();
    if (i < 1 || i > kept_) return;
    int64_t n = page_[i - 1].gameNumber + gamesBefore_[heldPage_] + 1;
    // Count from the start without touching the page.
    std::vector<int64_t> starts = pageStarts_, before = gamesBefore_;
    int current = currentPage_;
    pageStarts_.assign(1, 0);
    gamesBefore_.assign(1, 0);
    scan(0, n, &out, false);
    pageStarts_ = std::move(starts);
    gamesBefore_ = std::move(before);
    currentPage_ = current;
}

void CPgnReader::ReadFrom(int64_t start, int64_t before) {
    if (fromFile_ && !file_) {
        clearPage();
        return;
    }
    std::vector<int64_t> starts = std::move(pageStarts_), counts = std::move(gamesBefore_);
    const int current = currentPage_, held = heldPage_;
    pageStarts_.assign(1, start);
    gamesBefore_.assign(1, before < 0 ? 0 : before);
    scan(0, 0, nullptr, true);
    windowEnd_ = pageStarts_[1];
    pageStarts_ = std::move(starts);
    gamesBefore_ = std::move(counts);
    currentPage_ = current;
    heldPage_ = held;
    windowAt_ = start;
    windowBefore_ = before;
}

int64_t CPgnReader::GameStartAfter(int64_t offset) {
    return pgngamestarts::startAtOrAfter([this](int64_t at, char* dst, size_t n) { return readAt(at, dst, n); },
                                         size_, offset);
}

int64_t CPgnReader::GameStartBefore(int64_t end, int games) {
    return pgngamestarts::startBefore([this](int64_t at, char* dst, size_t n) { return readAt(at, dst, n); },
                                      size_, end, games);
}

int64_t CPgnReader::gamesBefore(int64_t start) {
    // The last recorded page that starts at or before start, and one after it.
    int k = 0;
    const int recorded = RecordedPages();
    while (k + 1 < recorded && pageStarts_[k + 1] <= start && pageStarts_[k + 1] < size_) ++k;
    if (k + 1 >= recorded) return -1;
    if (pageStarts_[k] == start) return gamesBefore_[k];
    // Count the sections that end between the page start and start.
    PgnSectionCounter counter(pageStarts_[k] > 0, pageStarts_[k] == 0);
    int64_t ended = 0;
    std::vector<char> buffer(64u << 10);
    for (int64_t at = pageStarts_[k]; at < start;) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(buffer.size()), start - at));
        const size_t got = readAt(at, buffer.data(), want);
        if (got == 0) return -2;
        for (size_t i = 0; counter.next(buffer.data(), got, i);) ++ended;
        at += static_cast<int64_t>(got);
    }
    char next = 0;
    if (readAt(start, &next, 1) != 1) return -2;
    // A game's "[" in movetext, or the first byte after a complete tag section.
    if (counter.inMoveText() && next == '[') return gamesBefore_[k] + ended;
    const bool space = next == ' ' || next == '\t' || next == '\r' || next == '\n';
    if (counter.afterTags() && !space && next != '[') return gamesBefore_[k] + ended + 1;
    return -2;
}

bool CPgnReader::NumberWindow() {
    if (windowAt_ < 0 || windowBefore_ >= 0) return windowAt_ >= 0;
    const int64_t before = gamesBefore(windowAt_);
    if (before == -1) return false;
    if (before >= 0) windowBefore_ = before;
    else SeekOffset(windowAt_);
    return true;
}
