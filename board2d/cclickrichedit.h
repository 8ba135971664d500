#pragma once
// The read-only rich-text pane of the move windows: it shows a styled text,
// hands clicks to its window instead of selecting by dragging, and selects
// a range trimmed of blanks.
#include <QTextEdit>
#include <functional>
#include <string>

#include "gamefiles/styledtext.h"

class CClickRichEdit : public QTextEdit {
public:
    explicit CClickRichEdit(QWidget* parent = nullptr);

    // When set, a left click first places the caret.
    int localLeftClick = 0;
    // Handlers of the window; positions are the pane's viewport coordinates.
    std::function<void(QPoint)> onLeftDown, onRightDown, onDoubleClick;

    void SetBackground(unsigned colorref);
    // Replaces the text; carriage returns are dropped, a line per paragraph.
    void ShowStyled(const StyledText& text);
    // Selects start..end (byte offsets of the last shown text) less blanks at both ends.
    void SetSelTrimmed(size_t start, size_t end);

    int FirstVisibleLine() const;
    void ScrollToLine(int line);
    int LineCount() const;
    std::string LineText(int line) const;
    // Byte offset in the last shown text of the caret, and of a pane position.
    size_t CaretOffset() const;
    const std::string& ShownText() const { return shown_; }
    std::string SelectedText() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    int toPosition(size_t byteOffset) const;
    std::string shown_;
};
