#pragma once
// The tag record lives with the game record that holds it.
#include "gamestate/pgnheader.h"
