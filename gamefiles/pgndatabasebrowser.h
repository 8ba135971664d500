#pragma once
// What the PGN database dialog shows and does, without the dialog: a file's
// games page by page (200 a page, numbered across the whole file), the
// states of its page buttons and slider, the filter, and loading the chosen
// game into a game slot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamefiles/pgnfilterindex.h"
#include "gamefiles/pgngameloader.h"
#include "gamefiles/pgnpageindex.h"
#include "gamefiles/pgnreader.h"

struct PgnListRow {
    int64_t number; // 0 while the count has not reached the game

    std::string white, black, result, date, event;
};

class PgnDatabaseBrowser {
public:
    // Files from this size on are counted on a thread of their own.
    static constexpr int64_t kCountAsideFrom = 8 << 20;

    // Opens the file and shows its first page; a file of one game is loaded at
    // once. A large file's games are counted aside, from the start unless
    // countNow is false (then from StartCount()); so are the games that pass a
    // filter, and the list then shows the pages found so far.
    PgnDatabaseBrowser(const std::string& fileName, int slot, size_t window = CPgnReader::kDefaultWindow,
                       int64_t countAsideFrom = kCountAsideFrom, bool countNow = true);

    bool opened() const { return opened_; }
    // True when the file held exactly one game and it was loaded (the dialog closes with OK).
    bool loadedAtOnce() const { return loadedAtOnce_; }

    void First();
    void Previous();
    void Next();
    // Beyond what is counted, the slider shows the games at the offset at once
    // (the last ones at the end), without numbers until the count reaches them.
    void SliderMoved(int64_t offset);
    // While the count runs: numbers the shown games once it reaches them; true
    // when the rows changed.
    bool Refresh();
    // True while the count runs or the rows shown wait for their numbers.
    bool counting() const;
    void StartCount();
    // Blocks until the counts, the filter's too, are complete.
    void WaitForCount();
    void SelectRow(int row);
    void SetFilter(const PgnHeader& filter, const PgnTagOptions& switches);
    // The filter as it was last set (empty, every switch off, at first).
    const PgnHeader& filter() const { return filter_; }
    const PgnTagOptions& filterSwitches() const { return filterOn_; }
    // Loads the game named by the number field; fails, changing nothing, when
    // the number names no game or one the filter hides. The list keeps its page.
    pm::Result<MoveTextResult> Ok();

    const std::vector<PgnListRow>& rows() const { return rows_; }
    bool firstEnabled() const { return firstEnabled_; }
    bool previousEnabled() const { return firstEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    bool sliderEnabled() const { return sliderEnabled_; }
    int64_t sliderPosition() const { return sliderPos_; }
    int64_t fileSize() const { return reader_.FileSize(); }
    const std::string& percentText() const { return percent_; }
    std::string numberField;

private:
    void show();
    // The count so far becomes the page table when it knows more pages (or
    // always, with replace), unless a filter hides games.
    void adoptCount(bool replace = false);
    void updateBack();
    bool countedPast(int64_t offset) const;
    void showWindow(int64_t start, int64_t before);
    bool pageFull() const { return reader_.Kept() > CPgnReader::kPageGames - 2; }
    // While a filter's games are counted aside, the pages come from that count.
    bool byFilterIndex() const { return filtered_ && countStarted_; }
    void showFiltered(int page);
    void seekFiltered(int64_t offset);

    CPgnReader reader_;
    std::unique_ptr<PgnPageIndex> index_;
    std::unique_ptr<PgnFilterIndex> filtered_;
    bool countStarted_ = false;
    // The filtered page shown, what the count had found when it was read, and
    // the slider's offset while the count has not reached it (-1: none).
    int filteredPage_ = 0;
    int64_t shownFound_ = 0;
    bool shownDone_ = false;
    int64_t pendingOffset_ = -1;
    std::string fileName_;
    int slot_;
    PgnHeader filter_{};
    PgnTagOptions filterOn_ = PgnTagOptions::allOff();
    bool opened_ = false, loadedAtOnce_ = false;
    std::vector<PgnListRow> rows_;
    bool firstEnabled_ = false, nextEnabled_ = false, sliderEnabled_ = true;
    int64_t sliderPos_ = 0;
    std::string percent_;
};
