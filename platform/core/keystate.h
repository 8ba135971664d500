#pragma once
// The Shift and Ctrl keys as the start-up and command code asks for them.
// The UI layer installs a provider reading the real keyboard; tests set it.
#include <functional>

namespace pm {

enum class Key { Shift, Control };

using KeyStateProvider = std::function<bool(Key)>;

bool isKeyDown(Key key);
void setKeyStateProvider(KeyStateProvider provider);

} // namespace pm
