/*
 * Pages through a text file of positions by rereading it from the start for each page, so only the
 * shown lines are kept in memory. The constructor counts the lines and saves the game's position
 * as FEN text in kept_. Select puts a row's placement on the boards alone, Ok reads the same row
 * in full into the game, and Cancel puts the placement from kept_ back. Filling a page clears the
 * selection, so Ok then changes nothing until a row is selected again.
 */
#include "gamefiles/fenepdbrowser.h"

#include <cstdio>
#include <fstream>

#include "gamefiles/fengame.h"
#include "gamestate/partie.h"
#include "gamestate/registries.h"

namespace {

// Reads the file line by line; f(number, line) for each, without its line end.
template <typename F>
void eachLine(const std::string& fileName, F f) {
    std::ifstream in(fileName, std::ios::binary);
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > FenEpdBrowser::kMaxLine) line.resize(FenEpdBrowser::kMaxLine);
        if (!f(n, line)) return;
    }
}

void redraw(int slot) {
    if (IsGame(slot)) g_games[slot]->RefreshGameWindows();
}

} // namespace

FenEpdBrowser::FenEpdBrowser(const std::string& fileName, int slot) : fileName_(fileName), slot_(slot) {
    eachLine(fileName, [&](int, const std::string&) {
        ++lines_;
        return true;
    });
    WriteFen(kept_, slot, 1);
    fill();
}

void FenEpdBrowser::fill() {
    char text[32];
    if (first_ + kPageLines >= lines_) {
        percent_ = "100 %";
    } else {
        std::snprintf(text, sizeof text, "%5.2f %%", (first_ + kPageLines) * 100.0 / lines_);
        percent_ = text;
    }
    page_.clear();
    selected_ = -1;
    eachLine(fileName_, [&](int n, const std::string& line) {
        if (n >= first_) page_.push_back(line);
        return n < first_ + kPageLines;
    });
}

void FenEpdBrowser::First() {
    if (first_ == 0) return;
    first_ = 0;
    fill();
}

void FenEpdBrowser::Previous() {
    if (first_ == 0) return;
    first_ = first_ <= kPageLines ? 0 : first_ - (kPageLines - 1);
    fill();
}

void FenEpdBrowser::Next() {
    if (first_ + kPageLines > lines_) return;
    // Steps 199 lines while a page shows 201, so two rows repeat: after 0 to 200 comes 199 to 399.
    first_ += kPageLines - 1;
    fill();
}

void FenEpdBrowser::SliderMoved(int line) {
    first_ = line < 0 ? 0 : line;
    fill();
}

void FenEpdBrowser::Select(int row) {
    if (row < 0 || row >= static_cast<int>(page_.size())) return;
    selected_ = row;
    selectedNumber_ = std::to_string(first_ + row + 1);
    if (ParseFen(page_[static_cast<size_t>(row)], slot_, 1).ok()) redraw(slot_);
}

pm::Result<void> FenEpdBrowser::Ok() {
    if (selected_ < 0) return {};
    auto r = ParseFen(page_[static_cast<size_t>(selected_)], slot_, 0);
    redraw(slot_);
    return r;
}

void FenEpdBrowser::Cancel() {
    ParseFen(kept_, slot_, 1);
    redraw(slot_);
}
