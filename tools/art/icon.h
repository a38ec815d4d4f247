// The application icon for the desktop, drawn by quellar-art.
#pragma once

#include "pictures.h"

#include <vector>

namespace icon {

// The application icon at the sizes a desktop looks for, named
// "quellar-word-<size>.png".
std::vector<pictures::Picture> appIcons();

} // namespace icon
