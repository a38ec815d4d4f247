// Time from process start to the game window being shown, as the program
// starts itself: file types, application object, splash, start-up thread.
// Prints one figure in milliseconds; scripts/bench.sh takes the median.
#include "game/mainScrn.h"
#include "platform/Application.h"
#include "platform/TestSeams.h"
#include "platform/Timer.h"
#include "shell/Startup.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Seconds since the process started, from the kernel's record of it.
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            startTicks = std::stoull(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    // A private install: fresh data folders, the word list beside a copy of
    // the executable's folder, and the built pictures and sounds.
    const fs::path built = fs::canonical("/proc/self/exe").parent_path();
    const fs::path root = plat::testing::useFreshFolders();
    fs::create_directories(root / "bin");
    fs::copy_file(built / "Word Quellar List", root / "bin" / "Word Quellar List");
    fs::create_directory_symlink(built.parent_path() / "Resources", root / "Resources");
    plat::testing::setApplicationFolder((root / "bin").string());

    plat::Runtime runtime(argc, argv);
    const auto mainStart = std::chrono::steady_clock::now();
    const double beforeMain = secondsSinceProcessStart();
    _Startup();

    plat::Timer poll;
    poll.setPeriod(1);
    poll.Action = [&] {
        auto* game = plat::ImplicitIfAlive<mainScrn>();
        if (game && game->Visible()) {
            const double ms = beforeMain * 1000.0
                + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
            std::printf("%.1f\n", ms);
            std::fflush(stdout);
            poll.setMode(plat::Timer::ModeOff);
            game->gameInProgress = false;
            plat::Application::Quit();
        }
    };
    poll.setMode(plat::Timer::ModeMultiple);
    return runtime.exec();
}
