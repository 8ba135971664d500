#include "gamestate/hostservices.h"

namespace pm {

HostServices& host() {
    static HostServices services;
    return services;
}

} // namespace pm
