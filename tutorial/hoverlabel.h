#pragma once
// The label that follows the pointer over the pages: two lines (the
// lesson's number and its topic) over the presentation page's objects, one
// line ("Summary", "Previous page") over the return zones. It is rebuilt
// only when its row changes and is kept inside the 640x480 page.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

class HoverLabel {
public:
    static constexpr int kLine = 22;

    // Shows row's label above p; first is empty for a one-line label.
    void show(int row, const QString& first, const QString& second, QPoint p);
    void hide() { visible_ = false; }
    // Forgets the label: the next show builds it again.
    void clear();
    bool visible() const { return visible_; }
    int row() const { return row_; }
    QPoint topLeft() const { return at_; }
    QSize size() const { return image_.size(); }
    void paint(QPainter& p) const;

    // Where a label of size s shown for the point p goes: centred above it,
    // inside the page.
    static QPoint place(QPoint p, QSize s);
    static QImage build(const QString& first, const QString& second);

private:
    int row_ = -1;
    bool visible_ = false;
    QImage image_;
    QPoint at_;
};
