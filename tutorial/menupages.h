#pragma once
// The lesson menu pages: for each, its picture, its buttons with the lesson
// files they start and where their pressed pictures lie, the zone back to
// the presentation page and, on pages 91 to 93, the zone back to page 9.
#include <QPoint>
#include <QRect>
#include <vector>

struct MenuButton {
    QRect zone;
    QPoint pressed;     // top-left of its pressed picture in the page picture
    const char* lesson; // file under lecons\ it starts; null for a group zone or page 9
    int font = 30;      // height of its title
    int opens = -1;     // page 9: the page the button enters
};

struct MenuPage {
    int page = 0;
    int picture = 0;    // resource number of the page picture
    int lessonRow = 0;  // row of the pupil's progress record and LessonIndex
    int firstTitle = 0; // text row of button 0's title; the next buttons follow
    QRect heading;      // where the page's topic is written
    int topicRow = 0;   // text row of the topic
    QRect summary;
    QPoint summaryPressed;
    int summaryPressedHeight = 0; // the pressed picture may be taller than the zone
    QRect previous;               // pages 91 to 93 only
    QPoint previousPressed;
    std::vector<MenuButton> buttons;
    int group = -1;              // index of the group zone (pages 2 and 5), -1 for none
    QRect groupTitle;            // where the group's title stands
    const char* intro = nullptr; // spoken once a run at the first entry
    // The buttons whose title is written again while the group is pressed.
    std::vector<int> groupMembers;
};

// The menu page of a page number, or null when there is none.
const MenuPage* menuPage(int page);
// Every menu page, in the order 1, 2, 3, 5, 6, 7, 8, 9, 91, 92, 93.
const std::vector<MenuPage>& menuPages();

// The scene objects of the presentation page, in their order (Birds, prof,
// ane, tableau2, boite2, sacoche, page2, tableau1, enfants).
struct SceneSpot {
    const char* sound;
    QRect zone;
    QRect lit;     // the lit picture in the presentation picture
    QPoint drawAt; // where the lit picture goes on the page
    int labelRow;
    int opens;         // menu page, -1: quit
    QPoint cyclePoint; // where the attract cycle shows its label
    int cycleStep;     // its step in the attract cycle (1..9)
};
const std::vector<SceneSpot>& sceneSpots();
