#pragma once
// Timers chosen by id, as the windows number them (the frame's timer 2, the
// splash window's timer 1), over Qt's timers.
#include <QBasicTimer>

#include <map>

class QObject;
class QTimerEvent;

namespace pm::ui {

class TimerSet {
public:
    explicit TimerSet(QObject* owner) : owner_(owner) {}
    void start(int id, int ms);
    void stop(int id);
    bool running(int id) const;
    // The id of the timer that fired, or 0 when the event is none of ours.
    int idOf(const QTimerEvent& event) const;

private:
    QObject* owner_;
    std::map<int, QBasicTimer> timers_;
};

} // namespace pm::ui
