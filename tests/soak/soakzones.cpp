// Prints, as JSON, where the tutorial's pages take a click: the scene of
// the presentation page with its icons, and each lesson menu page with its
// buttons, the lessons they start and the pages they open. The soak reads it
// to press what a pupil presses.
#include <cstdio>
#include <string>

#include "tutorial/menupages.h"
#include "tutorial/presentationpage.h"

namespace {

std::string rect(const QRect& r) {
    return "[" + std::to_string(r.left()) + "," + std::to_string(r.top()) + "," + std::to_string(r.right() + 1) + "," +
           std::to_string(r.bottom() + 1) + "]";
}

} // namespace

int main() {
    std::string out = "{\"spots\":[";
    bool first = true;
    for (const SceneSpot& s : sceneSpots()) {
        out += std::string(first ? "" : ",") + "{\"zone\":" + rect(s.zone) + ",\"opens\":" + std::to_string(s.opens) + "}";
        first = false;
    }
    out += "],\"icons\":{\"video\":" + rect(PresentationPage::kVideoIcon) + ",\"sound\":" +
           rect(PresentationPage::kSoundIcon) + ",\"lesson\":" + rect(PresentationPage::kLessonIcon) + "},\"pages\":[";
    first = true;
    for (const MenuPage& m : menuPages()) {
        out += std::string(first ? "" : ",") + "{\"page\":" + std::to_string(m.page) + ",\"summary\":" + rect(m.summary);
        if (!m.previous.isEmpty()) out += ",\"previous\":" + rect(m.previous);
        out += ",\"buttons\":[";
        for (size_t i = 0; i < m.buttons.size(); ++i) {
            const MenuButton& b = m.buttons[i];
            out += std::string(i ? "," : "") + "{\"zone\":" + rect(b.zone) + ",\"opens\":" + std::to_string(b.opens) +
                   ",\"group\":" + (static_cast<int>(i) == m.group ? "true" : "false") + ",\"lesson\":\"" +
                   (b.lesson ? b.lesson : "") + "\"}";
        }
        out += "]}";
        first = false;
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
