/*
 * Finds commands by id in one map, runs their handlers and works out the state their items show.
 * An entry may hold an update handler alone, so being in the map does not make a command runnable.
 */
#include "platform/ui/commandmap.h"

namespace pm::ui {

void CommandMap::on(int id, Handler handler, Update update) {
    Entry& e = entries_[id];
    e.handler = std::move(handler);
    // An empty update leaves one set earlier through onUpdate in place.
    if (update) e.update = std::move(update);
}

void CommandMap::onUpdate(int id, Update update) { entries_[id].update = std::move(update); }

bool CommandMap::hasHandler(int id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && it->second.handler;
}

bool CommandMap::dispatch(int id) const {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.handler) return false;
    // The handler may replace the map's entries, or end the window that owns it.
    Handler h = it->second.handler, after = after_;
    // Shared by all maps: a command dispatched from within a handler raises it to 2, and only the
    // return to 0 runs the after-step.
    static int depth = 0;
    ++depth;
    h();
    if (--depth == 0 && after) after();
    return true;
}

CommandState CommandMap::state(int id) const {
    CommandState s;
    auto it = entries_.find(id);
    s.enabled = it != entries_.end() && it->second.handler;
    if (it != entries_.end() && it->second.update) it->second.update(s);
    return s;
}

} // namespace pm::ui
