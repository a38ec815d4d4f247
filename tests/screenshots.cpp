// Drives the program to a state worth looking at and holds it on screen until
// told to go, so that scripts/screenshots.sh can photograph it: the game
// window with marks on the first rows (a none mark on row 1) and used picker
// tiles; the player window over it, with no player or with a player and
// statistics; the help pages and the about window.
//   quellar-screenshots <scene> <ready-file> <done-file>
// The ready file is written once the window is painted; the program ends when
// the done file appears (or after a minute).
#include "data/DBCtrl.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "seams/TestSeams.h"
#include "ui/globals.h"
#include "ui/myPics.h"
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/aboutScrn.h"
#include "windows/help/howToScrn.h"
#include "windows/help/numbersHelpScrn.h"
#include "windows/player/NameScrn.h"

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

// Signals that the scene is painted and waits until told to go.
bool hold(const std::vector<std::string>& args)
{
    pt::processEvents(800);
    std::ofstream(args[1]) << "ready\n";
    return pt::waitUntil([&] { return std::filesystem::exists(args[2]); }, 60000);
}

// A modal window shown next is held on screen, then closed.
void holdNextModal(const std::vector<std::string>& args, bool& told)
{
    pt::onNextModal([&args, &told](plat::Window& w) {
        told = hold(args);
        w.Close();
    });
}

// Fresh folders and a database; with a player who has played a few games.
void preparePlayers(bool withPlayer)
{
    const std::filesystem::path root = pt::useFreshFolders();
    std::filesystem::create_directories(root / "data" / "VYX");
    DBCtrl::check4Database();
    gPrefs = std::make_shared<myPrefs>();
    std::string id;
    if (withPlayer) {
        id = std::to_string(DBCtrl::insertName("Zoë O'Brien", "2", "1"));
        DBCtrl::insertName("Sam", "1", "0");
        DBCtrl::updateData({id, "Zoë O'Brien"}, "12", "7", "4", "95");
    }
    gCurPlayer = std::make_shared<myPlayer>(id);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string name = args.empty() ? std::string() : args[0];
    const Scene* scene = name == "words" ? &kWords : name == "numbers" ? &kNumbers : name == "colours" ? &kColours : nullptr;
    const bool known = scene || name == "players-none" || name == "players-stats" || name == "howto"
                       || name == "numbers-help" || name == "about";
    if (args.size() != 3 || !known) {
        std::cerr << "usage: quellar-screenshots words|numbers|colours|players-none|players-stats|howto|numbers-help|about"
                     " <ready-file> <done-file>\n";
        return 2;
    }
    return pt::runTests(argc, argv, [&] {
        myPics::initPics();
        myWords::myWordList = {"1lamp", "1tens", "2awes", "3moll"};
        myWords::listMissing = false;
        mainScrn& w = plat::Implicit<mainScrn>();
        w.OpenHelpTimer.setMode(plat::Timer::ModeOff);
        bool told = false;
        if (scene) {
            play(w, *scene);
            told = hold(args);
        } else if (name == "players-none" || name == "players-stats") {
            preparePlayers(name == "players-stats");
            holdNextModal(args, told);
            plat::Implicit<NameScrn>().ShowModalWithin(w);
        } else if (name == "howto") {
            holdNextModal(args, told);
            plat::Implicit<howToScrn>().ShowModalWithin(w);
        } else if (name == "numbers-help") {
            holdNextModal(args, told);
            plat::Implicit<numbersHelpScrn>().ShowModal();
        } else {
            plat::Implicit<aboutScrn>().Show();
            told = hold(args);
        }
        for (auto* open : plat::Window::liveWindows())
            if (open != &w)
                open->Close();
        w.gameInProgress = false;   // lets the window close without asking
        w.Close();
        pt::processEvents();
        gCurPlayer.reset();
        gPrefs.reset();
        return told ? 0 : 1;
    });
}
