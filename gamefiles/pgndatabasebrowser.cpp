#include "gamefiles/pgndatabasebrowser.h"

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
        if (countNow) index_->start();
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
    if (countedPast(offset)) {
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
    return index_ && (!index_->done() || !reader_.Numbered());
}

void PgnDatabaseBrowser::StartCount() {
    if (index_) index_->start();
}

void PgnDatabaseBrowser::WaitForCount() {
    if (index_) index_->wait();
}

void PgnDatabaseBrowser::SelectRow(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        numberField = rows_[row].number > 0 ? std::to_string(rows_[row].number) : std::string();
}

void PgnDatabaseBrowser::SetFilter(const PgnHeader& filter, const PgnTagOptions& switches) {
    filter_ = filter;
    filterOn_ = switches;
    reader_.SetFilter(filter, switches);
    // Pages found through a filter that hid games give way to the count.
    adoptCount(true);
    First();
}

pm::Result<MoveTextResult> PgnDatabaseBrowser::Ok() {
    std::string digits = numberField.substr(0, 20);
    char* end = nullptr;
    long long n = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || n < 1) return pm::fail(std::string()); // no number: nothing to say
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
