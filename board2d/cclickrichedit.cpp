/*
 * Shows a styled text in a read-only pane and translates between byte offsets in that text and
 * caret positions in the Qt document. ShowStyled stores the UTF-8 text in shown_ and inserts it
 * run by run; toPosition and CaretOffset then walk shown_, so offsets passed in or returned refer
 * to the last text shown. Mouse presses go to the owner's handlers.
 */
#include "board2d/cclickrichedit.h"

#include <QMouseEvent>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

CClickRichEdit::CClickRichEdit(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // No horizontal scrolling: lines wrap at the pane's width.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
}

void CClickRichEdit::SetBackground(unsigned c) {
    QPalette p = palette();
    // The colour has red in its lowest byte: 0xFF5050 gives red 0x50, green 0x50 and blue 0xFF.
    p.setColor(QPalette::Base, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    p.setColor(QPalette::Text, Qt::white);
    setPalette(p);
}

void CClickRichEdit::ShowStyled(const StyledText& t) {
    shown_ = t.text();
    clear();
    QTextCursor c(document());
    auto put = [&](size_t start, size_t length, const TextFormat& f) {
        std::string part = shown_.substr(start, length);
        std::erase(part, '\r');
        QTextCharFormat cf;
        cf.setForeground(QColor(f.red, f.green, f.blue));
        cf.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
        cf.setFontItalic(f.italic);
        c.insertText(QString::fromUtf8(part), cf);
    };
    size_t at = 0;
    // Runs must come in ascending order without overlap, or text would be inserted twice. Their
    // bounds must also fall between whole UTF-8 characters, because each part is decoded on its
    // own. Text between runs is put in white.
    for (const StyledText::Run& r : t.runs()) {
        if (r.start > at) put(at, r.start - at, TextFormat{255, 255, 255});
        put(r.start, r.length, r.format);
        at = r.start + r.length;
    }
    if (at < shown_.size()) put(at, shown_.size() - at, TextFormat{255, 255, 255});
    if (t.selectionEnd() > t.selectionStart())
        SetSelTrimmed(t.selectionStart(), t.selectionEnd());
    else
        moveCursor(QTextCursor::Start);
}

int CClickRichEdit::toPosition(size_t byteOffset) const {
    // Document positions count characters, without the dropped carriage returns.
    int pos = 0;
    // Qt counts UTF-16 units: continuation bytes add nothing, and a lead byte from 0xF0 adds 2 for
    // its surrogate pair. In "é\r\nx" the x is at byte 4 but position 2.
    for (size_t i = 0; i < byteOffset && i < shown_.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(shown_[i]);
        if (b == '\r' || (b & 0xC0) == 0x80) continue;
        pos += b >= 0xF0 ? 2 : 1;
    }
    return pos;
}

size_t CClickRichEdit::CaretOffset() const {
    const int target = textCursor().position();
    size_t i = 0;
    for (int pos = 0; i < shown_.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(shown_[i]);
        // Skipping comes before the target test, so the result lands on the first byte of a
        // character, not inside one or on a carriage return. A caret at the end gives
        // shown_.size().
        if (b == '\r' || (b & 0xC0) == 0x80) continue;
        if (pos >= target) break;
        pos += b >= 0xF0 ? 2 : 1;
    }
    return i;
}

void CClickRichEdit::SetSelTrimmed(size_t start, size_t end) {
    // Clamping the end keeps blank from reading past the text. For " e4 \n" the range 0 to 5
    // shrinks to 1 to 3; a range of blanks alone ends as an empty selection.
    end = std::min(end, shown_.size());
    auto blank = [&](size_t at) { return std::string(" \t\r\n").find(shown_[at]) != std::string::npos; };
    while (start < end && blank(start)) ++start;
    while (end > start && blank(end - 1)) --end;
    QTextCursor c(document());
    c.setPosition(toPosition(start));
    c.setPosition(toPosition(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string CClickRichEdit::SelectedText() const {
    // Qt separates paragraphs here with U+2029, not with a newline.
    return textCursor().selectedText().toStdString();
}

int CClickRichEdit::FirstVisibleLine() const {
    return cursorForPosition(QPoint(2, 2)).block().blockNumber();
}

void CClickRichEdit::ScrollToLine(int line) {
    QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid()) return;
    const int y = static_cast<int>(document()->documentLayout()->blockBoundingRect(b).top());
    verticalScrollBar()->setValue(y);
}

int CClickRichEdit::LineCount() const {
    return document()->blockCount();
}

std::string CClickRichEdit::LineText(int line) const {
    QTextBlock b = document()->findBlockByNumber(line);
    return b.isValid() ? b.text().toStdString() : std::string();
}

void CClickRichEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // The base class places the caret, so it must run before onLeftDown for a handler that
        // reads CaretOffset.
        if (localLeftClick) QTextEdit::mousePressEvent(e);
        if (onLeftDown) onLeftDown(e->position().toPoint());
    } else if (e->button() == Qt::RightButton) {
        if (onRightDown) onRightDown(e->position().toPoint());
    }
}

void CClickRichEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick(e->position().toPoint());
}

// Moves are kept from the base class, which would otherwise extend a selection while dragging.
void CClickRichEdit::mouseMoveEvent(QMouseEvent*) {}
