/*
 * Hands out one engine link: the installed one, which it does not own, or a static fallback.
 */
#include "shell/enginelink.h"

namespace pm {
namespace {
EngineLink& localLink() {
    static EngineLink link;
    return link;
}
EngineLink* g_link = nullptr;
} // namespace

EngineLink& engineLink() { return g_link ? *g_link : localLink(); }

void setEngineLink(EngineLink* link) { g_link = link; }

} // namespace pm
