#pragma once
// The documents the Print commands make, each drawn on a job that the print
// dialog (or a preview, or a test) gives: diagram sheets of a game, the
// numbered move list, the PGN listing and the page of a 3D view.
#include <string>
#include <vector>

#include "platform/print/printableview.h"
#include "platform/print/printjob.h"
#include "shell/printoptions.h"

class QWidget;
struct MoveNode;
struct PgnHeader;

namespace pm {

// Page breaks and the end of a document. A break waits until something is
// drawn on the next page, so that a run ending at the foot of a page leaves
// no blank sheet; a page that fails aborts the document.
class PageFlow {
public:
    // Starts the first page; false when the document could not begin.
    bool begin(print::PrintJob& job, const std::string& docName);
    void breakPage() { breakPending_ = true; }
    // Before drawing: the waiting break made; false once the job is aborted.
    bool ready();
    void abort();
    // The last page and the end of the document, or the abort.
    void finish();
    bool aborted() const { return aborted_; }

private:
    print::PrintJob* job_ = nullptr;
    bool breakPending_ = false;
    bool aborted_ = false;
};

// "12." or "12..." and the move of the diagram after v - 1 plies in the notation.
std::string DiagramCaption(int v, bool blackStarts, int notation, const MoveNode& node);

// The diagrams of game from firstMove to lastMove plies on the board, the
// game moved through them and brought back to where it stood. A progress
// window over owner shows the run and can stop it. Returns the diagrams drawn.
int PrintDiagramSheets(print::PrintJob& job, int game, print::PrintableView& board,
                       const PrintOptions& options, QWidget* owner);

// The lines above a printed move list: the players and the result, then
// the event and the date, each left out where the tags say nothing.
std::vector<std::string> MoveListHeading(const ::PgnHeader& header);

// The listing of BuildNotationListing in column pairs, page after page,
// under the heading's lines and a blank line on the first page.
void PrintMoveListing(print::PrintJob& job, const std::string& listing, int notation,
                      const std::vector<std::string>& heading = {});

// A PGN text: each tag on a line, a blank line before the movetext, whose
// lines are cut at word ends.
void PrintPgnListing(print::PrintJob& job, const std::string& pgn);

// One page with the picture of the 3D board in a slot from the top-left
// margin, drawn once the screen has had settleMs to settle and the board has
// the keyboard focus; aborted when the board has gone meanwhile.
void PrintBoard3DPage(print::PrintJob& job, int slot, int settleMs);

} // namespace pm
