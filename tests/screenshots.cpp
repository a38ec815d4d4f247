// Drives the game window to a state worth looking at (marks on the first
// rows, a none mark on row 1, used picker tiles) and holds it on screen until
// told to go, so that scripts/screenshots.sh can photograph it.
//   quellar-screenshots words|numbers|colours <ready-file> <done-file>
// The ready file is written once the window is painted; the program ends when
// the done file appears (or after a minute).
#include "game/ColorCtrn.h"
#include "game/LtrCtrn.h"
#include "game/NumCtrn.h"
#include "game/mainScrn.h"
#include "game/myWords.h"
#include "platform/TestSeams.h"
#include "shell/myPics.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace pt = plat::testing;

namespace {

struct Scene {
    std::uint8_t game;
    std::uint8_t level;
    std::string secret;                // as the game stores it: letters from "A"
    std::vector<std::string> guesses;  // scored in turn; the first gets the none mark
    std::string typed;                 // entered into the open row, not scored
    std::vector<int> altClicked;       // picker tiles marked as used by the player
};

// Words: DUSK shares nothing with LAMP; PALM has one letter in place and three
// elsewhere; LIMP three in place. The guessed letters are marked by the game,
// Q and Z by the player.
// Numbers and colours: values are letters from "A" (digit or colour 0 is "A").
const Scene kWords{0, 1, "LAMP", {"DUSK", "PALM", "LIMP"}, "LA", {16, 25}};
const Scene kNumbers{1, 1, "BDFA", {"CEGH", "BFDC", "BDAF"}, "B", {2, 4, 6, 7}};
const Scene kColours{2, 2, "BDFA", {"CEGC", "BFDC", "BDAF"}, "B", {2, 4, 6}};

plat::Canvas& pickerTile(mainScrn& w, std::uint8_t game, int i)
{
    if (game == 0)
        return w.theLtrCtrn->LtrCnv.at(i);
    if (game == 1)
        return w.theNumCtrn->numCnv.at(i);
    return w.theColorCtrn->colorCnv.at(i);
}

void enter(mainScrn& w, const std::string& symbols)
{
    w.setTheFocus(0);
    for (char c : symbols)
        w.hndlSelection(c - 64);
}

void play(mainScrn& w, const Scene& s)
{
    w.setTheGame(s.game, s.level);
    w.curWord = s.secret;
    for (const std::string& g : s.guesses) {
        enter(w, g);
        w.checkGuess();
    }
    for (int i : s.altClicked) {
        pt::holdModifiers(true, false);
        pt::click(pickerTile(w, s.game, i), 10, 10);
        pt::holdModifiers(false, false);
    }
    enter(w, s.typed);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Scene* scene = nullptr;
    if (args.size() == 3)
        scene = args[0] == "words" ? &kWords : args[0] == "numbers" ? &kNumbers : args[0] == "colours" ? &kColours : nullptr;
    if (!scene) {
        std::cerr << "usage: quellar-screenshots words|numbers|colours <ready-file> <done-file>\n";
        return 2;
    }
    return pt::runTests(argc, argv, [&] {
        myPics::initPics();
        myWords::myWordList = {"1lamp"};
        myWords::listMissing = false;
        mainScrn& w = plat::Implicit<mainScrn>();
        w.OpenHelpTimer.setMode(plat::Timer::ModeOff);
        play(w, *scene);
        pt::processEvents(800);
        std::ofstream(args[1]) << "ready\n";
        const bool told = pt::waitUntil([&] { return std::filesystem::exists(args[2]); }, 60000);
        w.gameInProgress = false;   // lets the window close without asking
        w.Close();
        pt::processEvents();
        return told ? 0 : 1;
    });
}
