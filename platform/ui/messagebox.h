#pragma once
// Message boxes with the buttons and icons the game asks for. Tests script
// the answers and read back what was shown, so no box ever waits for a user.
#include <deque>
#include <string>
#include <vector>

class QWidget;

namespace pm::ui {

// Buttons and icons, with the values of the Windows message-box flags that the
// game model's host services use too.
enum BoxFlag : unsigned {
    BOX_OK = 0x0,
    BOX_OK_CANCEL = 0x1,
    BOX_YES_NO = 0x4,
    BOX_ICON_ERROR = 0x10,
    BOX_ICON_QUESTION = 0x20,
    BOX_ICON_WARNING = 0x30,
    BOX_ICON_INFO = 0x40,
    BOX_DEFAULT_SECOND = 0x100, // the second button (No, Cancel) is the default
};
enum BoxAnswer : int { BOX_ANSWER_OK = 1, BOX_ANSWER_CANCEL = 2, BOX_ANSWER_YES = 6, BOX_ANSWER_NO = 7 };

struct ShownMessage {
    std::string text, caption;
    unsigned flags = 0;
};

int messageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned flags);

// While scripted, boxes are not shown: each takes the next answer (or the
// default button's answer when none is left) and is recorded.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    std::deque<int> answers;
    std::vector<ShownMessage> shown;
};

} // namespace pm::ui
