#pragma once
// What the FEN/EPD file browser shows and does, without the dialog: the
// lines of a file of positions 201 at a time, a preview of the selected
// line's placement on the game's boards, OK to set the game up from it and
// Cancel to put the earlier placement back.
#include <string>
#include <vector>

#include "platform/core/result.h"

class FenEpdBrowser {
public:
    static constexpr int kPageLines = 200;
    // Longer lines are cut; a position line is far shorter.
    static constexpr size_t kMaxLine = 4096;

    FenEpdBrowser(const std::string& fileName, int slot);

    void First();
    void Previous();
    void Next();
    void SliderMoved(int line);
    // Shows the placement of page row `row` on the game's boards.
    void Select(int row);
    pm::Result<void> Ok();
    void Cancel();

    int lineCount() const { return lines_; }
    int firstShown() const { return first_; }
    const std::vector<std::string>& page() const { return page_; }
    // The slider and the page buttons go only when the file does not fit one
    // page; each button only while it would move the page.
    bool buttonsEnabled() const { return lines_ > kPageLines; }
    bool firstEnabled() const { return buttonsEnabled() && first_ != 0; }
    bool nextEnabled() const { return buttonsEnabled() && first_ + kPageLines <= lines_; }
    int sliderMin() const { return 1; }
    int sliderMax() const { return lines_ - kPageLines; }
    const std::string& percentText() const { return percent_; }
    bool hasSelection() const { return selected_ >= 0; }
    // The number of the selected line (1-based), empty before a selection.
    const std::string& selectedNumber() const { return selectedNumber_; }

private:
    void fill();

    std::string fileName_;
    int slot_;
    int lines_ = 0, first_ = 0, selected_ = -1;
    std::vector<std::string> page_;
    std::string kept_, percent_, selectedNumber_;
};
