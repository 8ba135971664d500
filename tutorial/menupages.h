#pragma once
// The lesson menu pages: for each, its topic, its buttons with the lesson
// files they start, and the zone back to the presentation page.
#include <QRect>
#include <vector>

struct MenuButton {
    QRect zone;
    const char* lesson; // file under lecons\ started by the button
};

struct MenuPage {
    int page;
    int lessonRow;  // row of the pupil's progress record
    int topicRow;   // text row of the page's topic
    int firstTitle; // text row of button 0's title; the next buttons follow
    int fontHeight;
    QRect summary;
    std::vector<MenuButton> buttons;
};

// The menu page of a page number, or null when the tutorial has none.
const MenuPage* menuPage(int page);

// The scene objects of the presentation page: zone, label row and the
// menu page each opens (-1: quit).
struct SceneSpot {
    QRect zone;
    int labelRow;
    int opens;
};
const std::vector<SceneSpot>& sceneSpots();
