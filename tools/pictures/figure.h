#pragma once
// One chessman as an illustrator lays it out: parts on a 100 x 100 grid, the
// base on y = 95, painted in order. Each part has a tone of the side's ink and
// a finish that says how the light falls on it.
#include <QPainterPath>
#include <QVector3D>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

enum class Finish {
    Turned, // a surface of revolution about the part's vertical axis
    Relief, // a carved shape whose edges round off into the background
    Flat,   // a plane facing the viewer, lit evenly
    Facet,  // a plane cut at an angle: the part's normal
    Line,   // not filled: the path stroked in the tone, `weight` grid units wide
};

struct Part {
    QPainterPath path;
    int tone = 0;
    Finish finish = Finish::Turned;
    QVector3D normal{0, 0, 1}; // Facet only
    double weight = 1;         // outline (or line) width, 1 the side's usual
};

struct Figure {
    std::vector<Part> parts;

    Figure& add(const QPainterPath& path, Finish finish = Finish::Turned, int tone = 0, double weight = 1) {
        parts.push_back({path, tone, finish, {0, 0, 1}, weight});
        return *this;
    }
    Figure& facet(const QPainterPath& path, QVector3D normal, int tone = 0, double weight = 0.6) {
        parts.push_back({path, tone, Finish::Facet, normal, weight});
        return *this;
    }
    Figure& line(const QPainterPath& path, double weight, int tone = 3) {
        parts.push_back({path, tone, Finish::Line, {0, 0, 1}, weight});
        return *this;
    }
};

// The figures of a set, pawn to king.
using FigureMaker = Figure (*)();
inline std::function<Figure(int kind)> byKind(std::array<FigureMaker, 6> makers) {
    return [makers](int kind) { return makers[size_t(std::clamp(kind, 0, 5))](); };
}
