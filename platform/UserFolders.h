// The user's data and configuration folders.
#pragma once
// Where the user's own files go, by the XDG base directory rules, used by
// platform/Files. Paths are the bytes the system gave: a folder name need not
// be UTF-8, and no step decodes it.
#include <string>

namespace plat::folders {

// $XDG_DATA_HOME, else .local/share in the home folder; empty when neither
// is known.
std::string dataHome();
// $XDG_CONFIG_HOME, else .config in the home folder; empty when neither is
// known.
std::string configHome();

// Makes the folder at path and any missing folders above it; failures are
// left for the use of the folder to find.
void makePath(const std::string& path);

} // namespace plat::folders
