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

PgnDatabaseBrowser::PgnDatabaseBrowser(const std::string& fileName, int slot, size_t window)
    : reader_(window), fileName_(fileName), slot_(slot) {
    InitPgnHeader(filter_);
    opened_ = reader_.Open(fileName).ok();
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
    for (int i = 0; i < reader_.Kept(); ++i) {
        const PgnHeader& h = reader_.Header(i);
        rows_.push_back({reader_.FirstGameNumber() + h.gameNumber, h.White, h.Black, resultText(h.result), h.Date,
                         h.Event});
    }
    nextEnabled_ = pageFull();
    numberField = rows_.empty() ? std::string() : std::to_string(rows_.front().number);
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

void PgnDatabaseBrowser::Previous() {
    reader_.PreviousPage();
    firstEnabled_ = reader_.CurrentPage() > 1;
    show();
}

void PgnDatabaseBrowser::Next() {
    if (!nextEnabled_) return;
    reader_.ReadPage();
    firstEnabled_ = true;
    show();
}

void PgnDatabaseBrowser::SliderMoved(int64_t offset) {
    reader_.SeekOffset(offset);
    show();
    firstEnabled_ = reader_.CurrentPage() > 1;
    // The slider stays where it was put.
    sliderPos_ = offset < 0 ? 0 : offset > fileSize() ? fileSize() : offset;
}

void PgnDatabaseBrowser::SelectRow(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) numberField = std::to_string(rows_[row].number);
}

void PgnDatabaseBrowser::SetFilter(const PgnHeader& filter, const PgnTagOptions& switches) {
    filter_ = filter;
    filterOn_ = switches;
    reader_.SetFilter(filter, switches);
    First();
}

pm::Result<MoveTextResult> PgnDatabaseBrowser::Ok() {
    std::string digits = numberField.substr(0, 20);
    char* end = nullptr;
    long long n = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str() || n < 1) return pm::fail("no game number");
    // Looking for the game moves the reader through the file; a refusal puts
    // the shown page back, so that the page buttons go on from it.
    const int shown = reader_.CurrentPage() - 1;
    auto loaded = LoadPgnGame(reader_, n, slot_, fileName_);
    if (!loaded.ok()) reader_.ReadPageNumber(shown);
    return loaded;
}
