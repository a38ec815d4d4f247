// Median time to handle one guess on the game window: scoring, marks, the
// next row and the repaint it causes. Plays complete games of every type
// through the window's own methods.
#include "data/myWords.h"
#include "platform/Application.h"
#include "platform/System.h"
#include "seams/TestSeams.h"
#include "ui/myPics.h"
#include "windows/game/mainScrn.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    plat::testing::enable();
    plat::testing::useFreshFolders();
    plat::Runtime runtime(argc, argv);
    myPics::initPics();
    myWords::myWordList = {"1able", "1acid", "1aged", "1also", "1area", "1army"};

    auto& w = plat::Implicit<mainScrn>();
    w.OpenHelpTimer.setMode(plat::Timer::ModeOff);
    plat::testing::processEvents(50);

    plat::Random rng(12345);
    std::vector<double> samples;
    const int games = 60;
    for (int game = 0; game < games; ++game) {
        const auto type = static_cast<std::uint8_t>(game % 3);
        w.setTheGame(type, static_cast<std::uint8_t>(1 + game % 3));
        const int highest = type == 0 ? 26 : type == 1 ? 10 : 7;
        while (w.gameInProgress) {
            w.setTheFocus(0);
            for (int p = 0; p < 4; ++p)
                w.hndlSelection(rng.InRange(1, highest));
            plat::testing::processEvents();
            const auto t0 = std::chrono::steady_clock::now();
            w.checkGuess();
            plat::testing::processEvents();   // the repaint the guess caused
            samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(samples.begin(), samples.end());
    std::printf("guesses: %zu\nmedian ms per guess: %.3f\np90 ms per guess: %.3f\n", samples.size(),
                samples[samples.size() / 2], samples[samples.size() * 9 / 10]);
    w.Close();
    return 0;
}
