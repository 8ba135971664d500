#pragma once
// Watches the X display for the first window a program shows: a top-level
// client the window manager lists that was not there before, mapped, with
// something drawn in it (not all one colour). Works for any program, so that
// the game's start can be set beside another's measured the same way.
#include <memory>
#include <set>

namespace pmbench {

class WindowWatch {
public:
    // Connects to $DISPLAY and notes the clients already there; false on failure.
    bool open();
    ~WindowWatch();
    // One look: true once a new client is mapped and drawn.
    bool firstWindowDrawn();

private:
    struct Connection;
    std::set<unsigned> clientsNow();
    bool drawn(unsigned window);

    Connection* c_ = nullptr;
    std::set<unsigned> before_;
};

} // namespace pmbench
