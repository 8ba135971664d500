/*
 * Keeps a text and its formats as runs laid end to end; append lengthens the last run while the
 * format stays the same.
 */
#include "gamefiles/styledtext.h"

void StyledText::setText(std::string_view text) {
    text_.clear();
    runs_.clear();
    selStart_ = selEnd_ = 0;
    append(text);
}

void StyledText::append(std::string_view text) {
    if (text.empty()) return;
    // The runs change before text_ grows, as a new run starts at its old size.
    if (!runs_.empty() && runs_.back().format == format_) runs_.back().length += text.size();
    else runs_.push_back({text_.size(), text.size(), format_});
    text_ += text;
}

TextFormat StyledText::formatAt(size_t at) const {
    for (const Run& r : runs_)
        if (at >= r.start && at < r.start + r.length) return r.format;
    return {};
}
