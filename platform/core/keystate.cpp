/*
 * Answers key queries through one installed function, and reports every key as up while none is
 * installed.
 */
#include "platform/core/keystate.h"

namespace pm {
namespace {
KeyStateProvider& provider() {
    static KeyStateProvider p;
    return p;
}
} // namespace

bool isKeyDown(Key key) {
    const KeyStateProvider& p = provider();
    return p ? p(key) : false;
}

void setKeyStateProvider(KeyStateProvider p) { provider() = std::move(p); }

} // namespace pm
