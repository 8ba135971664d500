#pragma once
// Installs the sound effects and the machine probe into the host table.
namespace pm {

// Makes the program's sound object; the effects are freed when the
// application quits.
void installMediaHosts();

} // namespace pm
