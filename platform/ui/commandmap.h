#pragma once
// Command ids with their handlers and update handlers, as the menus, the
// toolbars and the keyboard reach the frame. An item with a handler is enabled
// unless its update handler says otherwise; an item without one is greyed.
#include <functional>
#include <map>

namespace pm::ui {

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool radio = false; // the check mark drawn as a radio mark
};

class CommandMap {
public:
    using Handler = std::function<void()>;
    using Update = std::function<void(CommandState&)>;

    void on(int id, Handler handler, Update update = {});
    // An update handler for a command whose handler comes with its window.
    void onUpdate(int id, Update update);
    bool hasHandler(int id) const;
    // Runs the command's handler; false when it has none.
    bool dispatch(int id) const;
    // Runs after every command, once the outermost of nested ones has returned.
    void afterEachCommand(Handler after) { after_ = std::move(after); }
    CommandState state(int id) const;

private:
    struct Entry {
        Handler handler;
        Update update;
    };
    std::map<int, Entry> entries_;
    Handler after_;
};

} // namespace pm::ui
