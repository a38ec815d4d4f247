// Time from process start to the first window (the splash, painted) and to
// the game window (when it is shown and has painted),
// as the program starts itself: file types, application object, splash,
// start-up thread. Prints one line "first-window-ms game-window-ms";
// scripts/bench.sh runs it several times and sums up.
//   startup_bench --make-players N DIR  stores a database of N players, the
//                                       last of them chosen, under DIR
//   startup_bench --players DIR         starts with the files stored there
#include "app/Startup.h"
#include "data/DBCtrl.h"
#include "data/myPrefs.h"
#include "platform/Application.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "seams/TestSeams.h"
#include "platform/Timer.h"
#include "windows/game/mainScrn.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <time.h>
#include <unistd.h>

#ifndef QUELLAR_WORD_LIST
#error "QUELLAR_WORD_LIST must name the word list of the source tree"
#endif

namespace {

// Seconds since the process started. The kernel records the start in clock
// ticks of the boot-time clock, so the figure may run up to a tick long.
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
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double sinceBoot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return sinceBoot - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace fs = std::filesystem;

// The data and preferences folders "VYX" under a root of fresh folders.
const char* const kStoredFolders[] = {"data/VYX", "config/VYX"};

void copyStoredFolders(const fs::path& from, const fs::path& to)
{
    for (const char* folder : kStoredFolders) {
        fs::create_directories(to / folder);
        fs::copy(from / folder, to / folder, fs::copy_options::recursive);
    }
}

// A player database of many players, its tables made by the program's own
// code and its rows through a connection of the benchmark's own, with the
// last player chosen in the preferences; copied into dir.
int makePlayers(const std::string& count, const fs::path& dir)
{
    const fs::path root = plat::testing::useFreshFolders();
    fs::create_directories(root / "data" / "VYX");
    DBCtrl::check4Database();
    plat::SQLiteDatabase db;
    db.DatabaseFile = std::make_shared<plat::FolderItem>((root / "data" / "VYX" / "ZQ_Data.rbd").string());
    if (!db.Connect()) {
        std::fprintf(stderr, "%s\n", db.ErrorMessage().c_str());
        return 1;
    }
    db.SQLExecute(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER))"
        " INSERT INTO Names (PlName, PlLevel, PlGame) SELECT 'Player ' || i, '2', '1' FROM n;"
        "INSERT INTO theData (PlID, GamesTot, GamesWon, BestTries, BestTime)"
        " SELECT PlID, '40', '25', '3', '95' FROM Names;"
        "COMMIT;",
        {count});
    if (db.Error()) {
        std::fprintf(stderr, "%s\n", db.ErrorMessage().c_str());
        return 1;
    }
    myPrefs prefs;
    prefs.prLastUserID = count;
    prefs.writePrefFile();
    copyStoredFolders(root, dir);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--make-players") == 0)
        return makePlayers(argv[2], argv[3]);
    // A private install: fresh data folders, the source tree's word list
    // beside a copy of the executable's folder (a run of the program moves
    // the built copy away), and the built pictures and sounds.
    const fs::path built = fs::canonical("/proc/self/exe").parent_path();
    const fs::path root = plat::testing::useFreshFolders();
    fs::create_directories(root / "bin");
    fs::copy_file(QUELLAR_WORD_LIST, root / "bin" / "Word Quellar List");
    fs::create_directory_symlink(built.parent_path() / "Resources", root / "Resources");
    plat::testing::setApplicationFolder((root / "bin").string());
    if (argc == 3 && std::strcmp(argv[1], "--players") == 0)
        copyStoredFolders(argv[2], root);

    // The process start is known only roughly (clock ticks), so it is read
    // once and the rest measured with the steady clock.
    const auto mainStart = std::chrono::steady_clock::now();
    const double beforeMain = secondsSinceProcessStart() * 1000.0;
    auto sinceStart = [&] {
        return beforeMain + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
    };

    plat::Runtime runtime(argc, argv);
    _Startup();
    // The toolkit paints a splash window while showing it, so the splash is
    // on screen once start-up has built it.
    const double firstWindow = sinceStart();

    plat::Timer poll;
    poll.setPeriod(1);
    poll.Action = [&] {
        auto* game = plat::ImplicitIfAlive<mainScrn>();
        if (!game || !game->Visible())
            return;
        poll.setMode(plat::Timer::ModeOff);
        plat::testing::processEvents();   // its first paint
        std::printf("%.1f %.1f\n", firstWindow, sinceStart());
        std::fflush(stdout);
        game->gameInProgress = false;
        plat::Application::Quit();
    };
    poll.setMode(plat::Timer::ModeMultiple);
    return runtime.exec();
}
