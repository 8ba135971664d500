#include "board3d/board3dhooks.h"

namespace pm::b3d {

Board3DHooks& board3DHooks() {
    static Board3DHooks hooks;
    return hooks;
}

} // namespace pm::b3d
