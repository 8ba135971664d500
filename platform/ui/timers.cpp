/*
 * Maps the caller's timer ids to Qt basic timers, whose events go to the owner.
 */
#include "platform/ui/timers.h"

#include <QTimerEvent>

namespace pm::ui {

void TimerSet::start(int id, int ms) { timers_[id].start(ms, owner_); }

void TimerSet::stop(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second.stop();
}

bool TimerSet::running(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second.isActive();
}

int TimerSet::idOf(const QTimerEvent& event) const {
    // A stopped timer keeps its map entry, so inactive ones are passed over.
    for (const auto& [id, t] : timers_)
        if (t.isActive() && t.timerId() == event.timerId()) return id;
    return 0;
}

} // namespace pm::ui
