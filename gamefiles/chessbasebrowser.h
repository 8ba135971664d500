#pragma once
// What the ChessBase dialog shows and does, without the dialog: the games
// of a base 200 at a time, page buttons and slider, and loading the chosen
// game into a game slot.
#include <string>
#include <vector>

#include "gamefiles/chessbasereader.h"
#include "platform/core/result.h"

struct CbfListRow {
    int number;
    std::string white, black, result, year, event;
};

class ChessBaseBrowser {
public:
    static constexpr int kPageGames = 200;

    // fileName is the .cbf file; a base that cannot be read shows "Not a
    // Chess Base file" and leaves the browser closed.
    ChessBaseBrowser(const std::string& fileName, int slot);

    bool opened() const { return opened_; }
    void First();
    void Previous();
    void Next();
    void SliderMoved(int game);
    void SelectRow(int row);
    pm::Result<void> Ok();

    int gameCount() const { return count_; }
    int firstShown() const { return first_; }
    const std::vector<CbfListRow>& rows() const { return rows_; }
    int sliderMin() const { return 1; }
    int sliderMax() const { return count_ - kPageGames; }
    // The slider and the page buttons go only when the base does not fit one
    // page; each button only while it would move the page.
    bool onePage() const { return count_ <= kPageGames; }
    bool firstEnabled() const { return !onePage() && first_ > 1; }
    bool nextEnabled() const { return !onePage() && first_ + kPageGames <= count_; }
    const std::string& percentText() const { return percent_; }
    std::string numberField;

private:
    void fill();

    std::string base_;
    int slot_;
    bool opened_ = false;
    int count_ = 0, first_ = 1;
    std::vector<CbfListRow> rows_;
    std::string percent_;
};
