/*
 * Turns a page size and a number of diagrams per page into cell, board and caption sizes, using a
 * table of columns and rows and integer arithmetic.
 */
#include <cstdlib>

#include "shell/printoptions.h"

namespace pm {

namespace {

struct LayoutRow {
    int perPage, columns, rows, captionDivisor;
};
constexpr LayoutRow kLayouts[] = {
    {2, 1, 1, 85}, {6, 2, 3, 100}, {12, 3, 4, 110}, {20, 4, 5, 130}, {30, 5, 6, 150}};

} // namespace

DiagramLayout DiagramLayoutFor(int width, int height, int perPage) {
    const LayoutRow* row = &kLayouts[0];
    for (const LayoutRow& r : kLayouts)
        if (r.perPage == perPage) row = &r;
    DiagramLayout l;
    l.cellWidth = (width - width / 10) / row->columns;
    l.cellHeight = (height - height / 10) / row->rows;
    l.captionHeight = height / row->captionDivisor;
    l.boardWidth = l.cellWidth - l.cellWidth / 10;
    l.boardHeight = l.cellHeight - l.cellHeight / 10;
    l.side = l.boardWidth < l.boardHeight ? l.boardWidth : l.boardHeight;
    l.lineHeight = std::abs(l.boardWidth - l.boardHeight) / 3;
    return l;
}

} // namespace pm
