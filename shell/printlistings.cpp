// The two text listings on paper: the numbered move list in column pairs and
// the PGN text in lines cut at word ends.
#include <algorithm>
#include <cstring>

#include "gamestate/pgnheader.h"

#include "shell/printjobs.h"
#include "shell/texts.h"

namespace pm {

namespace {

// The sample whose size gives a column's width and the line height.
const char* columnSample(int notation) {
    switch (notation) {
    case 0:
        return "2. e2xe4   ";
    case 3:
        return "2. e2e4   ";
    default:
        return "2. Fe2xe4   ";
    }
}

bool isBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// A line as drawn: the blanks that stand for the text's own line ends
// folded into one and none at either end.
std::string lineText(const std::string& text, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        const bool blank = text[i] == ' ';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += text[i];
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A tag's text, or "" for an unknown value ("?", "????.??.??").
std::string known(const char* field, size_t size) {
    const std::string value(field, strnlen(field, size));
    return value.find_first_not_of("?. ") == std::string::npos ? std::string() : value;
}

} // namespace

std::vector<std::string> MoveListHeading(const ::PgnHeader& h) {
    std::vector<std::string> lines;
    const std::string white = known(h.White, sizeof h.White), black = known(h.Black, sizeof h.Black);
    std::string players = white.empty() && black.empty() ? std::string()
                          : (white.empty() ? "?" : white) + " - " + (black.empty() ? "?" : black);
    if (h.result >= PGN_WHITE_WINS && h.result <= PGN_DRAW)
        players += (players.empty() ? "" : "   ") + std::string(PgnResultText(h.result));
    if (!players.empty()) lines.push_back(players);
    const std::string event = known(h.Event, sizeof h.Event), date = known(h.Date, sizeof h.Date);
    if (!event.empty() || !date.empty())
        lines.push_back(event + (event.empty() || date.empty() ? "" : ", ") + date);
    return lines;
}

void PrintMoveListing(print::PrintJob& job, const std::string& listing, int notation,
                      const std::vector<std::string>& heading) {
    const int W = job.width(), H = job.height(), fontHeight = H / 70;
    const QSize cell = job.textExtent(columnSample(notation), fontHeight);
    const int ch = cell.height();
    // The sample's width, or more when a move text of the first column
    // would run into the second (numbers of two digits with a capture).
    int cw = cell.width();
    const int gap = job.textExtent("  ", fontHeight).width();
    for (size_t tab = listing.find('\t'); tab != std::string::npos; tab = listing.find('\t', tab + 1)) {
        const size_t lineEnd = listing.rfind('\n', tab);
        const size_t from = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        cw = std::max(cw, job.textExtent(listing.substr(from, tab - from), fontHeight).width() + gap);
    }
    PageFlow flow;
    if (!flow.begin(job, Text(ROW_PROGRAM_NAME))) return;
    int cp = W / 20, x = cp, y = H / 20;
    for (const std::string& line : heading) {
        job.drawText(line, QRect(x, y, W - 2 * x, ch), fontHeight, Qt::black, false, true);
        y += ch;
    }
    if (!heading.empty()) y += ch;
    // The column pairs of the first page stand under the heading.
    int top = y;
    std::string text = listing;
    size_t segment = 0;
    for (size_t i = 0; i < text.size() && !flow.aborted(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\n') {
            if (!flow.ready()) break;
            job.drawText(text.substr(segment, i - segment), QRect(x, y, cw, ch), fontHeight, Qt::black, false,
                         false);
            segment = i + 1;
            if (c == '\t') {
                x = cp + cw;
            } else {
                x = cp;
                y += ch;
            }
        } else if (c == '\r') {
            text[i] = ' ';
        }
        if (H - y < H / 20) {
            cp += 2 * cw + cw / 4;
            x = cp;
            y = top;
            if (cp + cw > W) {
                flow.breakPage();
                cp = x = W / 20;
                y = top = H / 20;
            }
        }
    }
    flow.finish();
}

void PrintPgnListing(print::PrintJob& job, const std::string& pgn) {
    const int W = job.width(), H = job.height(), fontHeight = H / 70;
    const int ch = job.textExtent("2.Prise en passant", fontHeight).height();
    const QSize lineBox(W * 9 / 10, ch);
    PageFlow flow;
    if (!flow.begin(job, Text(ROW_PROGRAM_NAME))) return;
    const int x = W / 20;
    int y = H / 20;
    std::string text = pgn;
    const size_t n = text.size();
    size_t line = 0;
    auto draw = [&](size_t end) {
        if (!flow.ready()) return;
        const std::string shown = lineText(text, line, end);
        if (!shown.empty())
            job.drawText(shown, QRect(QPoint(x, y), lineBox), fontHeight, Qt::black, false, false);
    };
    for (size_t i = 0; i < n && !flow.aborted();) {
        const char c = text[i];
        if (c == '\t') {
            text[i] = ' ';
        } else if (c == '\n' || c == '\r') {
            // A tag line ends at its "]"; the last one is followed by a blank line.
            if (i > 0 && pgn[i - 1] == ']') {
                draw(i);
                line = i + 1;
                y += ch;
                const std::string ahead = pgn.substr(i + 1, 3);
                if (ahead.find('[') == std::string::npos) y += ch;
            }
            text[i] = ' ';
        }
        ++i;
        if (i > line + 90 || i == n) {
            const size_t wordEnd = std::find_if(text.begin() + long(i), text.end(), isBlank) - text.begin();
            const std::string candidate = lineText(text, line, wordEnd);
            if (wordEnd == n || job.textExtent(candidate, fontHeight).width() > W - W / 10) {
                draw(wordEnd);
                line = i = wordEnd;
                y += ch;
            }
        }
        if (y > H - 5 * ch) {
            flow.breakPage();
            y = H / 20;
        }
    }
    flow.finish();
}

} // namespace pm
