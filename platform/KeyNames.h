// A key press as text, for the windows' and fields' KeyDown handlers.
#pragma once
#include <string>

class QKeyEvent;

namespace plat::detail {
// The key as the program sees it: the typed character, or a control
// character for Return (13), Enter (3), Tab (9), Backspace (8), Delete (127),
// Escape (27) and the arrows (28 to 31). Empty for a modifier alone.
std::string keyText(const QKeyEvent& event);
} // namespace plat::detail
