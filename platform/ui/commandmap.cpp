#include "platform/ui/commandmap.h"

namespace pm::ui {

void CommandMap::on(int id, Handler handler, Update update) {
    Entry& e = entries_[id];
    e.handler = std::move(handler);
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
    Handler h = it->second.handler; // the handler may replace the map's entries
    h();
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
