// The user's data and configuration folders, from the environment or the user's account.
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat::folders {

namespace {

// $HOME, or, when it is unset or empty (a start by a service or with an
// emptied environment), the home folder the password database names.
std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry {};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? found->pw_dir : std::string();
}

std::string baseFolder(const char* variable, const char* inHome)
{
    if (const char* set = std::getenv(variable); set && *set)
        return set;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + inHome;
}

} // namespace

std::string dataHome() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }
std::string configHome() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

void makePath(const std::string& path)
{
    // Each folder on the way; those that exist already simply refuse.
    for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1))
        ::mkdir(path.substr(0, end).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
}

} // namespace plat::folders
