#pragma once
// A text with coloured, bold or italic runs and a selection: what the move
// list writes and the GUI's rich-text pane shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextFormat {
    uint8_t red = 0, green = 0, blue = 0;
    bool bold = false, italic = false;
    bool operator==(const TextFormat&) const = default;
};

class StyledText {
public:
    struct Run {
        size_t start, length;
        TextFormat format;
    };

    // Replaces the whole text; it takes the current format.
    void setText(std::string_view text);
    // The format of the text appended from now on.
    void setFormat(const TextFormat& format) { format_ = format; }
    void append(std::string_view text);
    void select(size_t start, size_t end) { selStart_ = start, selEnd_ = end; }

    const std::string& text() const { return text_; }
    const std::vector<Run>& runs() const { return runs_; }
    size_t selectionStart() const { return selStart_; }
    size_t selectionEnd() const { return selEnd_; }
    // The format at a byte of the text.
    TextFormat formatAt(size_t at) const;

private:
    std::string text_;
    std::vector<Run> runs_;
    TextFormat format_;
    size_t selStart_ = 0, selEnd_ = 0;
};
