/*
 * Pages through the games of a ChessBase file and loads the one whose number stands in
 * numberField. The constructor tests the file with a read of one game; if that fails, opened_
 * stays false and the paging calls and Ok refuse to work. Moves through the list set first_ within
 * 1 to count_ and then call fill, which reads the page anew.
 */
#include "gamefiles/chessbasebrowser.h"

#include <cstdio>
#include <cstdlib>

#include "gamefiles/chessbaseimport.h"
#include "gamestate/hostservices.h"

// The last four characters are cut whatever they are: "games.cbf" becomes "games".
ChessBaseBrowser::ChessBaseBrowser(const std::string& fileName, int slot)
    : base_(fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName), slot_(slot) {
    CbfReadOut check;
    if (ReadChessBaseGames(base_, 1, 1, true, check) != CBF_OK || check.gameCount < 1) {
        if (pm::IDialogHost* d = pm::host().dialogs)
            d->messageBox(pm::localText("Not a Chess Base file"), pm::localText("Pellomar II"), pm::MB_OK_ONLY);
        return;
    }
    opened_ = true;
    count_ = check.gameCount;
    fill();
}

void ChessBaseBrowser::fill() {
    CbfReadOut read;
    ReadChessBaseGames(base_, first_, kPageGames, true, read);
    char text[32];
    // Game 25 of 200 shows as 12.50 %; the test for zero avoids a division by it.
    std::snprintf(text, sizeof text, "%5.2f %%", count_ ? first_ * 100.0 / count_ : 0.0);
    percent_ = text;
    rows_.clear();
    int number = first_;
    for (const CbfGameRow& r : read.rows)
        rows_.push_back({number++, r.White, r.Black, r.Result, r.Year < 0 ? std::string() : std::to_string(r.Year),
                         r.Event});
    numberField = std::to_string(first_);
}

void ChessBaseBrowser::First() {
    if (!opened_ || first_ == 1) return;
    first_ = 1;
    fill();
}

void ChessBaseBrowser::Previous() {
    if (!opened_) return;
    // A page moves by one less than its size, so one game stays in view; near the start it stops
    // at 1.
    first_ = first_ < kPageGames ? 1 : first_ - (kPageGames - 1);
    fill();
}

void ChessBaseBrowser::Next() {
    if (!opened_) return;
    first_ += kPageGames - 1;
    if (first_ > count_) first_ = count_;
    fill();
}

void ChessBaseBrowser::SliderMoved(int game) {
    if (!opened_) return;
    first_ = game < 1 ? 1 : game > count_ ? count_ : game;
    fill();
}

void ChessBaseBrowser::SelectRow(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) numberField = std::to_string(rows_[row].number);
}

pm::Result<void> ChessBaseBrowser::Ok() {
    std::string digits = numberField.substr(0, 19);
    // Text without leading digits gives 0, which the range check refuses.
    int n = std::atoi(digits.c_str());
    if (!opened_ || n < 1 || n > count_) return pm::fail("no game " + digits);
    return LoadChessBaseGame(base_, n, slot_);
}
