#pragma once

namespace pm {

// Connects network play and the board windows' keyboard entry, line display
// and players command to the game model.
void installModelLinks();

} // namespace pm
