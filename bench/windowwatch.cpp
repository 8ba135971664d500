/*
 * Finds the first window a program shows by comparing the window manager's client list with a
 * snapshot of it. open() connects and takes that snapshot into before_, so it has to run before
 * the watched program starts. After that, firstWindowDrawn() reads the list afresh and probes each
 * window missing from the snapshot, stopping at the first one with a picture in it. It does not
 * wait, so a caller polls it, and each probe costs up to three round trips to the X server.
 */
#include "bench/windowwatch.h"

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace pmbench {

struct WindowWatch::Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t clientList = 0;
};

namespace {

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

} // namespace

bool WindowWatch::open() {
    int screen = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screen);
    if (!x || xcb_connection_has_error(x)) return false;
    c_ = new Connection;
    c_->x = x;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    // xcb_connect reports the screen the display string names: for ":0.1" that is 1, so one step
    // reaches its root.
    for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
    c_->root = it.data->root;
    c_->clientList = atom(x, "_NET_CLIENT_LIST");
    // Needs root and clientList set first, since clientsNow() reads both.
    before_ = clientsNow();
    return c_->clientList != 0;
}

WindowWatch::~WindowWatch() {
    if (c_) xcb_disconnect(c_->x);
    delete c_;
}

std::set<unsigned> WindowWatch::clientsNow() {
    std::set<unsigned> out;
    // The length 4096 counts 32-bit units, so up to 4096 window ids arrive in one reply.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_->x, xcb_get_property(c_->x, 0, c_->root, c_->clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!r) return out;
    const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    // The value length is in bytes: 12 bytes hold three ids.
    const int n = xcb_get_property_value_length(r) / static_cast<int>(sizeof(xcb_window_t));
    for (int i = 0; i < n; ++i) out.insert(w[i]);
    std::free(r);
    return out;
}

bool WindowWatch::drawn(unsigned window) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c_->x, xcb_get_window_attributes(c_->x, window), nullptr);
    // X refuses an image of a window that is not viewable, so the map state is checked before
    // asking for one.
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable) return false;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_->x, xcb_get_geometry(c_->x, window), nullptr);
    if (!g) return false;
    const uint16_t w = g->width, h = g->height;
    std::free(g);
    xcb_get_image_reply_t* img = xcb_get_image_reply(
        c_->x, xcb_get_image(c_->x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, w, h, ~0u), nullptr);
    if (!img) return false;
    const auto* p = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img));
    const int n = xcb_get_image_data_length(img) / 4;
    bool varied = false;
    // The mask drops the top byte, which carries no colour: 0xff202020 and 0x00202020 count as
    // equal. One pixel unlike the first is enough.
    for (int i = 1; i < n && !varied; ++i) varied = (p[i] & 0xffffff) != (p[0] & 0xffffff);
    std::free(img);
    return varied;
}

bool WindowWatch::firstWindowDrawn() {
    if (!c_) return false;
    for (unsigned w : clientsNow())
        if (!before_.count(w) && drawn(w)) return true;
    return false;
}

} // namespace pmbench
