// Every window opens with its title bar and menu bar in the screen's free
// area: within it where the window fits, from its top left where it does not.
// The toolkit reads the screen and the scale once, at start, so each screen
// of the table runs the windows' test in a process of its own.
#include "seams/TestSeams.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"

#include "game_window_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace pt = plat::testing;

namespace {

std::string describe(const pt::ScreenRect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.left) + ","
         + std::to_string(r.top);
}

// One dimension: inside the area where the window fits, else from its start.
void expectSpanOnScreen(int start, int length, int areaStart, int areaLength)
{
    if (length <= areaLength) {
        EXPECT_GE(start, areaStart);
        EXPECT_LE(start + length, areaStart + areaLength);
    } else {
        EXPECT_EQ(start, areaStart);
    }
}

void expectOnScreen(const plat::Window& window)
{
    const pt::Placement p = pt::placement(window);
    SCOPED_TRACE(window.Title() + ": frame " + describe(p.frame) + ", free area " + describe(p.area));
    ASSERT_GT(p.frame.width, 0);
    expectSpanOnScreen(p.frame.left, p.frame.width, p.area.left, p.area.width);
    expectSpanOnScreen(p.frame.top, p.frame.height, p.area.top, p.area.height);
    if (p.menuBar.height > 0) {
        EXPECT_GE(p.menuBar.top, p.area.top);
        EXPECT_GE(p.menuBar.left, p.area.left);
        EXPECT_LE(p.menuBar.top + p.menuBar.height, p.area.top + p.area.height);
    }
}

// Runs on whatever screen this process has; WindowsOnEveryScreen runs it on each of its table.
class WindowsOnScreen : public GameWindowFixture {
protected:
    // Checks the modal window that the action brings up, while it is up.
    void expectModalOnScreen(const std::function<void()>& bringUp)
    {
        bool checked = false;
        pt::onNextModal([&](plat::Window& up) {
            expectOnScreen(up);
            checked = true;
            up.Close();
        });
        bringUp();
        EXPECT_TRUE(checked);
    }
};

TEST_F(WindowsOnScreen, EveryWindowOpensWithItsTitleAndMenuBarOnTheScreen)
{
    expectOnScreen(*w);
    // The player window drops within the game window, below its menu bar.
    expectModalOnScreen([this] { pt::click(*w->newPlayerBtn, 10, 10); });
    expectModalOnScreen([this] { EXPECT_TRUE(pt::chooseMenu(*w, "HelpShowHelp")); });
    expectModalOnScreen([this] { EXPECT_TRUE(pt::chooseMenu(*w, "HelpNumbers_ColorsHelp")); });
    expectModalOnScreen([] { gShowMsg(true, "A message", "on the screen"); });

    ASSERT_TRUE(pt::chooseMenu(*w, "HelpAboutQuellarWord"));
    auto* about = plat::ImplicitIfAlive<aboutScrn>();
    ASSERT_NE(about, nullptr);
    expectOnScreen(*about);
    about->Close();
}

struct Screen {
    int left, top, width, height;
    const char* scale;
};

// Runs WindowsOnScreen in a child on the given screen; returns its exit
// status and puts its output in `output`.
int runOnScreen(const Screen& s, const std::filesystem::path& folder, std::string& output)
{
    const std::filesystem::path config = folder / "screen.json";
    std::ofstream(config) << "{\"screens\": [{\"name\": \"placement\", \"x\": " << s.left << ", \"y\": " << s.top
                          << ", \"width\": " << s.width << ", \"height\": " << s.height
                          << ", \"logicalDpi\": 96, \"logicalBpi\": 96, \"dpr\": 1}]}\n";
    const std::string command = "QT_QPA_PLATFORM='offscreen:configfile=" + config.string() + "' QT_SCALE_FACTOR="
                              + s.scale + " '" + std::filesystem::read_symlink("/proc/self/exe").string()
                              + "' --gtest_filter='WindowsOnScreen.*' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return -1;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), child))
        output += buffer.data();
    const int status = pclose(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowsOnEveryScreen, TitleAndMenuBarStayOnTheScreenAtEverySizeAndScale)
{
    const Screen screens[] = {
        {0, 0, 1280, 1024, "2"},   // the game window is taller than the screen
        {0, 0, 1920, 1080, "2"},
        {0, 0, 1024, 768, "1.5"},
        {0, 0, 1280, 1024, "1"},   // every window fits
        {0, 0, 800, 600, "1"},
        {300, 200, 1280, 1024, "2"},   // a screen whose area does not start at 0,0
    };
    const std::filesystem::path folder = pt::useFreshFolders();
    for (const Screen& s : screens) {
        std::string output;
        const int status = runOnScreen(s, folder, output);
        // Passed, and not for want of a test to run.
        EXPECT_TRUE(status == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos)
            << s.width << "x" << s.height << " at " << s.left << "," << s.top << ", scale " << s.scale << ":\n"
            << output;
    }
}

} // namespace
