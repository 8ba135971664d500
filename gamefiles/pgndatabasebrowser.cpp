#include "gamefiles/pgndatabasebrowser.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* resultText(int code) {
    switch (code) {
    case PGN_WHITE_WINS: return "1-0";
    case PGN_BLACK_WINS: return "0-1";
    case PGN_DRAW: return "\xC2\xBD-\xC2\xBD";
    default: return "*";
    }
}

} // namespace

PgnDatabaseBrowser::PgnDatabaseBrowser(const std::string& fileName, int slot, size_t window, int64_t countAsideFrom,
                                       bool countNow)
    : reader_(window), fileName_(fileName), slot_(slot) {
    InitPgnHeader(filter_);
    opened_ = reader_.Open(fileName).ok();
    if (opened_ && reader_.FileSize() >= countAsideFrom) {
        index_ = std::make_unique<PgnPageIndex>(fileName);
        if (countNow) StartCount();
    }
    First();
    if (opened_ && rows_.size() == 1) loadedAtOnce_ = Ok().ok();
}

void PgnDatabaseBrowser::show() {
    rows_.clear();
    double size = static_cast<double>(reader_.FileSize());
    double share = size > 0 ? static_cast<double>(reader_.WindowStart()) / size * 100.0 : 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f %%", share > 100 ? 100.0 : share);
    percent_ = text;
    const bool numbered = reader_.Numbered();
    for (int i = 0; i < reader_.Kept(); ++i) {
        const PgnHeader& h = reader_.Header(i);
        rows_.push_back({numbered ? reader_.FirstGameNumber() + h.gameNumber : 0, h.White, h.Black,
                         resultText(h.result), h.Date, h.Event});
    }
    // A full page or window may end with the file's last game: ">" then has nothing to show.
    nextEnabled_ = pageFull() && reader_.GameStartAfter(reader_.WindowStart()) < fileSize();
    numberField = rows_.empty() || !numbered ? std::string() : std::to_string(rows_.front().number);
    sliderPos_ = reader_.WindowStart();
}

void PgnDatabaseBrowser::First() {
    if (byFilterIndex()) {
        pendingOffset_ = -1;
        showFiltered(0);
        sliderEnabled_ = true;
        return;
    }
    reader_.FirstPage();
    firstEnabled_ = false;
    show();
    bool onlyPage = !pageFull();
    sliderEnabled_ = !onlyPage;
    if (onlyPage) {
        sliderPos_ = reader_.FileSize();
        percent_ = "100.00 %";
    }
}

void PgnDatabaseBrowser::adoptCount(bool replace) {
    if (!index_ || !reader_.FilterHidesNothing()) return;
    if (!replace && index_->pageCount() <= reader_.RecordedPages()) return;
    std::vector<int64_t> starts, before;
    index_->copyPages(starts, before);
    reader_.UsePages(std::move(starts), std::move(before));
}

void PgnDatabaseBrowser::updateBack() {
    firstEnabled_ = reader_.InWindow() ? reader_.WindowAt() > 0 : reader_.CurrentPage() > 1;
}

bool PgnDatabaseBrowser::countedPast(int64_t offset) const {
    return !index_ || index_->done() || index_->countedTo() > offset || !reader_.FilterHidesNothing();
}

// A window of games outside the page table, numbered at once when the count allows.
void PgnDatabaseBrowser::showWindow(int64_t start, int64_t before) {
    reader_.ReadFrom(start, before);
    if (!reader_.Numbered() && countedPast(start)) {
        adoptCount();
        reader_.NumberWindow();
    }
    show();
    updateBack();
}

void PgnDatabaseBrowser::Previous() {
    if (byFilterIndex()) {
        pendingOffset_ = -1;
        if (filteredPage_ > 0) showFiltered(filteredPage_ - 1);
        return;
    }
    if (reader_.InWindow()) {
        showWindow(reader_.GameStartBefore(reader_.WindowAt(), CPgnReader::kPageGames), -1);
        return;
    }
    reader_.PreviousPage();
    firstEnabled_ = reader_.CurrentPage() > 1;
    show();
}

void PgnDatabaseBrowser::Next() {
    if (!nextEnabled_) return;
    if (byFilterIndex()) {
        pendingOffset_ = -1;
        showFiltered(filteredPage_ + 1);
        return;
    }
    if (reader_.InWindow()) {
        const int64_t before = reader_.Numbered() ? reader_.FirstGameNumber() - 1 + reader_.Scanned() : -1;
        showWindow(reader_.WindowStart(), before);
        return;
    }
    reader_.ReadPage();
    firstEnabled_ = true;
    show();
}

void PgnDatabaseBrowser::SliderMoved(int64_t offset) {
    offset = offset < 0 ? 0 : offset > fileSize() ? fileSize() : offset;
    if (byFilterIndex()) {
        seekFiltered(offset);
    } else if (countedPast(offset)) {
        adoptCount();
        reader_.SeekOffset(offset);
        show();
        updateBack();
    } else {
        // The games from the offset on; the last ones when none starts after it.
        int64_t start = reader_.GameStartAfter(offset);
        if (start >= fileSize()) start = reader_.GameStartBefore(fileSize(), CPgnReader::kPageGames);
        showWindow(start, -1);
    }
    // The slider stays where it was put.
    sliderPos_ = offset;
}

bool PgnDatabaseBrowser::Refresh() {
    if (byFilterIndex()) {
        if (filtered_->found() == shownFound_ && filtered_->done() == shownDone_) return false;
        const std::vector<PgnListRow> before = rows_;
        const bool next = nextEnabled_;
        const std::string percent = percent_;
        const int64_t slider = sliderPos_;
        const std::string number = numberField;
        if (pendingOffset_ >= 0) seekFiltered(pendingOffset_);
        else showFiltered(filteredPage_);
        sliderPos_ = slider;
        // A number typed or chosen on the page stays while the page starts with the same game.
        if (!before.empty() && !rows_.empty() && before.front().number == rows_.front().number) numberField = number;
        const auto same = [](const PgnListRow& a, const PgnListRow& b) { return a.number == b.number; };
        return next != nextEnabled_ || percent != percent_ ||
               !std::equal(before.begin(), before.end(), rows_.begin(), rows_.end(), same);
    }
    if (!reader_.InWindow() || reader_.Numbered() || !countedPast(reader_.WindowAt())) return false;
    adoptCount();
    if (!reader_.NumberWindow()) return false;
    const int64_t slider = sliderPos_;
    show();
    updateBack();
    sliderPos_ = slider;
    return true;
}

bool PgnDatabaseBrowser::counting() const {
    if (byFilterIndex()) return !filtered_->done() || !shownDone_;
    return index_ && (!index_->done() || !reader_.Numbered());
}

void PgnDatabaseBrowser::StartCount() {
    if (!index_) return;
    index_->start();
    countStarted_ = true;
    if (filtered_) {
        filtered_->start();
        First();
    }
}

void PgnDatabaseBrowser::WaitForCount() {
    if (index_) index_->wait();
    if (filtered_) filtered_->wait();
}

// Page k of the games the filter's count has found so far.
void PgnDatabaseBrowser::showFiltered(int page) {
    const int64_t kPage = CPgnReader::kPageGames;
    // What the count knows before the games are read: the games read are then all there is to it.
    shownDone_ = filtered_->done();
    const int64_t scanned = filtered_->scannedTo();
    shownFound_ = filtered_->found();
    const std::vector<PgnFilterIndex::Game> games = filtered_->games(page * kPage, static_cast<int>(kPage));
    rows_.clear();
    for (const PgnFilterIndex::Game& g : games) {
        const PgnHeader h = filtered_->header(g);
        rows_.push_back({g.number, h.White, h.Black, resultText(h.result), h.Date, h.Event});
    }
    filteredPage_ = page;
    std::vector<int64_t> starts, before;
    filtered_->copyPages(starts, before);
    // The end of what is shown: the next page's start, else as far as the count has gone.
    const size_t nextPage = static_cast<size_t>(page) + 1;
    const int64_t end = nextPage < starts.size() ? starts[nextPage] : shownDone_ ? fileSize() : scanned;
    const double size = static_cast<double>(fileSize());
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f %%", size > 0 ? static_cast<double>(end) / size * 100.0 : 100.0);
    percent_ = text;
    sliderPos_ = end;
    firstEnabled_ = page > 0;
    nextEnabled_ = shownFound_ > (page + 1) * kPage;
    numberField = rows_.empty() ? std::string() : std::to_string(rows_.front().number);
}

// The page whose games lie about the offset, as the reader's table finds it:
// the last page with games when the offset is beyond them, and the last page
// found so far while the count has not reached the offset.
void PgnDatabaseBrowser::seekFiltered(int64_t offset) {
    const bool done = filtered_->done();
    const int64_t scanned = filtered_->scannedTo();
    const int64_t found = filtered_->found();
    std::vector<int64_t> starts, before;
    filtered_->copyPages(starts, before);
    int64_t page = std::upper_bound(starts.begin() + 1, starts.end(), offset) - starts.begin() - 1;
    page = std::min<int64_t>(page, found > 0 ? (found - 1) / CPgnReader::kPageGames : 0);
    pendingOffset_ = !done && scanned <= offset ? offset : -1;
    showFiltered(static_cast<int>(page));
}

void PgnDatabaseBrowser::SelectRow(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        numberField = rows_[row].number > 0 ? std::to_string(rows_[row].number) : std::string();
}

void PgnDatabaseBrowser::SetFilter(const PgnHeader& filter, const PgnTagOptions& switches) {
    filter_ = filter;
    filterOn_ = switches;
    reader_.SetFilter(filter, switches);
    // A count under the filter before stops; a filter that hides games on a large file gets its own.
    filtered_.reset();
    pendingOffset_ = -1;
    if (index_ && !reader_.FilterHidesNothing()) {
        filtered_ = std::make_unique<PgnFilterIndex>(fileName_, filter, switches);
        if (countStarted_) filtered_->start();
    }
    // Pages found through a filter that hid games give way to the count.
    adoptCount(true);
    First();
}

pm::Result<MoveTextResult> PgnDatabaseBrowser::Ok() {
    std::string digits = numberField.substr(0, 20);
    char* end = nullptr;
    long long n = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || n < 1) return pm::fail(std::string()); // no number: nothing to say
    if (byFilterIndex()) {
        // The filter's pages as far as counted lead the reader to the game; the rows stay the count's.
        std::vector<int64_t> starts, before;
        filtered_->copyPages(starts, before);
        reader_.UsePages(std::move(starts), std::move(before));
        return LoadPgnGame(reader_, n, slot_, fileName_);
    }
    // Looking for the game moves the reader through the file; a refusal puts
    // the shown page back, so that the page buttons go on from it.
    const int shown = reader_.CurrentPage() - 1;
    const bool window = reader_.InWindow();
    const int64_t windowAt = reader_.WindowAt(), windowBefore = reader_.FirstGameNumber() - 1;
    adoptCount();
    auto loaded = LoadPgnGame(reader_, n, slot_, fileName_);
    if (!loaded.ok() && window) reader_.ReadFrom(windowAt, windowBefore);
    else if (!loaded.ok()) reader_.ReadPageNumber(shown);
    return loaded;
}
