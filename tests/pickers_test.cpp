// The letter, number and colour pickers inside the game window: where their
// tiles sit, what a click enters, the player's marks and the repeat notice.
#include "data/myWords.h"
#include "seams/TestSeams.h"
#include "ui/myPics.h"
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"

#include "game_window_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pt = plat::testing;

namespace {

// One picker seen the same way as the others.
struct Picker {
    // Each test that loops over the pickers drives all three through these two callbacks, so a
    // check is written once and runs for letters, numbers and colours alike.
    const char* name;
    // The value passed to setTheGame to show this picker: 0 for letters, 1 for numbers, 2 for
    // colours, as the constants below set it.
    std::uint8_t game;   // the game type that shows it
    // The number of tiles; tests reach the last one as count - 1.
    int count;
    // Uses at(), so an index past the tile vector throws instead of reading outside it.
    std::function<plat::Canvas&(mainScrn&, int)> tile;
    std::function<bool(mainScrn&, int)> marked;
};

// Tile i enters code i + 1, so tile 0 gives 1 and tile 25 gives 26.
const Picker kLetters{"letters", 0, 26,
                      [](mainScrn& w, int i) -> plat::Canvas& { return w.theLtrCtrn->LtrCnv.at(i); },
                      [](mainScrn& w, int i) { return w.theLtrCtrn->isMarked(i); }};
const Picker kNumbers{"numbers", 1, 10,
                      [](mainScrn& w, int i) -> plat::Canvas& { return w.theNumCtrn->numCnv.at(i); },
                      [](mainScrn& w, int i) { return w.theNumCtrn->isMarked(i); }};
const Picker kColors{"colours", 2, 7,
                     [](mainScrn& w, int i) -> plat::Canvas& { return w.theColorCtrn->colorCnv.at(i); },
                     [](mainScrn& w, int i) { return w.theColorCtrn->isMarked(i); }};
// Tests loop over this array, so each picker is checked once, in the order letters, numbers,
// colours.
const Picker* const kAll[] = {&kLetters, &kNumbers, &kColors};

class Pickers : public GameWindowFixture {
protected:
    // Option is held only for this one click and both modifiers are released afterwards; otherwise
    // the next plain click would still count as an Option-click.
    void clickWith(bool option, const plat::Canvas& tile)
    {
        pt::holdModifiers(option, false);
        // The point (10, 10) lies inside every 48 by 48 tile.
        pt::click(tile, 10, 10);
        pt::holdModifiers(false, false);
    }
    static bool samePixels(const pt::Snapshot& a, const pt::Snapshot& b)
    {
        // The sizes are compared as well as the pixels, so two snapshots with the same pixel count
        // but different shapes never count as equal.
        return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
    }
};

TEST_F(Pickers, TilesAndKeyLabelsSitInTheirRows)
{
    ASSERT_EQ(w->theLtrCtrn->LtrCnv.size(), 26);
    ASSERT_EQ(w->theNumCtrn->numCnv.size(), 10);
    ASSERT_EQ(w->theColorCtrn->colorCnv.size(), 7);
    ASSERT_EQ(w->theColorCtrn->numShortcut.size(), 7);

    // The letter rows break after M.
    const struct {
        int index, left, top;
    } letters[] = {{0, 30, 15}, {1, 78, 15}, {12, 606, 15}, {13, 30, 63}, {14, 78, 63}, {25, 606, 63}};
    for (const auto& l : letters) {
        SCOPED_TRACE(l.index);
        const plat::Canvas& t = w->theLtrCtrn->LtrCnv.at(l.index);
        EXPECT_EQ(t.Left(), l.left);
        EXPECT_EQ(t.Top(), l.top);
        EXPECT_EQ(t.Width(), 48);
        EXPECT_EQ(t.Height(), 48);
    }
    for (int i = 0; i < 10; ++i) {
        const plat::Canvas& t = w->theNumCtrn->numCnv.at(i);
        // A single row from 30; tile 9 is at 30 + 9 * 48 = 462.
        EXPECT_EQ(t.Left(), 30 + 48 * i) << "number tile " << i;
        EXPECT_EQ(t.Top(), 15) << "number tile " << i;
    }
    for (int i = 0; i < 7; ++i) {
        const plat::Canvas& t = w->theColorCtrn->colorCnv.at(i);
        EXPECT_EQ(t.Left(), 30 + 48 * i) << "colour tile " << i;
        EXPECT_EQ(t.Top(), 15) << "colour tile " << i;
        const plat::StaticText& key = w->theColorCtrn->numShortcut.at(i);
        EXPECT_EQ(key.Text(), "(" + std::to_string(i) + ")");
        // A 24-wide label 12 pixels in from its tile's left edge is centred under the 48-wide tile
        // (12 + 24 + 12 = 48).
        EXPECT_EQ(key.Left(), 42 + 48 * i) << "key label " << i;
        EXPECT_EQ(key.Top(), 64) << "key label " << i;
        EXPECT_EQ(key.Width(), 24);
    }
    // Building the tiles hid the number and colour panels; notices wait for a game.
    EXPECT_TRUE(w->theLtrCtrn->Visible());
    EXPECT_FALSE(w->theNumCtrn->Visible());
    EXPECT_FALSE(w->theColorCtrn->Visible());
    EXPECT_EQ(w->theNumCtrn->repeatNotifyFld->Text(), "");
    EXPECT_EQ(w->theColorCtrn->repeatNotifyFld->Text(), "");
}

TEST_F(Pickers, ClicksOutsideAGameChangeNothing)
{
    for (const Picker* p : kAll) {
        for (bool option : {false, true}) {
            SCOPED_TRACE(std::string(p->name) + (option ? " with Option" : ""));
            // Before the first game, then after one has ended.
            w->gameInProgress = false;
            clickWith(option, p->tile(*w, 0));
            // Starting a game of the picker's type shows that panel; clearing gameInProgress right
            // after stands for a game that has ended.
            w->setTheGame(p->game, 1);
            w->gameInProgress = false;
            clickWith(option, p->tile(*w, p->count - 1));
            EXPECT_EQ(w->cnvPicNum[0], 0);
            EXPECT_EQ(w->curPos, 0);
            EXPECT_FALSE(p->marked(*w, 0));
            EXPECT_FALSE(p->marked(*w, p->count - 1));
        }
    }
}

TEST_F(Pickers, AClickDuringAGameEntersTheTilesCode)
{
    const struct {
        const Picker* picker;
        int tile, code;
    } cases[] = {{&kLetters, 0, 1}, {&kLetters, 13, 14}, {&kLetters, 25, 26}, {&kNumbers, 0, 1},
                 {&kNumbers, 9, 10}, {&kColors, 0, 1},     {&kColors, 6, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker->name) + " tile " + std::to_string(c.tile));
        w->setTheGame(c.picker->game, 1);
        clickWith(false, c.picker->tile(*w, c.tile));
        // Each case expects code = tile + 1; the entry goes into the first slot because curPos
        // starts at 0.
        EXPECT_EQ(w->cnvPicNum[0], c.code);
        EXPECT_EQ(w->curPos, 1) << "the selection moved on";
        EXPECT_FALSE(c.picker->marked(*w, c.tile));
    }
}

TEST_F(Pickers, OptionClickMarksTheTileAndEntersNothing)
{
    for (const Picker* p : kAll) {
        SCOPED_TRACE(p->name);
        w->setTheGame(p->game, 1);
        // Tile 2 enters code 3, which the plain click below checks.
        plat::Canvas& tile = p->tile(*w, 2);
        const pt::Snapshot unmarked = pt::snapshot(tile);

        clickWith(true, tile);
        EXPECT_TRUE(p->marked(*w, 2));
        // The neighbouring tile stays unmarked, so the mark goes to the clicked tile only.
        EXPECT_FALSE(p->marked(*w, 1));
        EXPECT_EQ(w->cnvPicNum[0], 0);
        EXPECT_EQ(w->curPos, 0);
        EXPECT_FALSE(samePixels(pt::snapshot(tile), unmarked)) << "a marked tile looks different";

        clickWith(true, tile);
        EXPECT_TRUE(p->marked(*w, 2)) << "a second Option-click does not clear the mark";

        clickWith(false, tile);
        EXPECT_EQ(w->cnvPicNum[0], 3) << "a marked tile still enters its symbol";
        EXPECT_TRUE(p->marked(*w, 2));
    }
}

TEST_F(Pickers, AUsedTileStandsOutWholeAndStillShowsItsSymbol)
{
    // The used look must not hide in the border the symbol leaves: most of
    // the tile changes, and the symbol is still drawn over it.
    for (const Picker* p : kAll) {
        SCOPED_TRACE(p->name);
        w->setTheGame(p->game, 1);
        plat::Canvas& tile = p->tile(*w, 3);
        const pt::Snapshot free = pt::snapshot(tile);
        clickWith(true, tile);
        ASSERT_TRUE(p->marked(*w, 3));
        const pt::Snapshot used = pt::snapshot(tile);
        ASSERT_EQ(used.pixels.size(), free.pixels.size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < used.pixels.size(); ++i)
            changed += used.pixels[i] != free.pixels[i];
        // More than half the pixels must differ; for a 48 by 48 tile that is more than 1152 of
        // 2304.
        EXPECT_GT(changed * 2, used.pixels.size()) << changed << " pixels changed";

        // btnPics is indexed from 1 (tile 3 is btnPics[4]), while numPics and colorPics use the
        // tile index itself.
        plat::PicturePtr& symbol = p->game == 0 ? myPics::btnPics[4] : p->game == 1 ? myPics::numPics[3] : myPics::colorPics[3];
        const plat::PicturePtr saved = symbol;
        // With the symbol taken away, the snapshot shows only the used background. Restoring the
        // pointer afterwards keeps the shared picture for later tests.
        symbol = nullptr;
        const pt::Snapshot bare = pt::snapshot(tile);
        symbol = saved;
        EXPECT_FALSE(samePixels(bare, used)) << "the used tile draws its symbol";
        // (24, 24) is the middle of a 48 by 48 tile.
        EXPECT_NE(bare.at(24, 24), used.at(24, 24)) << "the symbol covers the tile's middle";
    }
}

TEST_F(Pickers, AWrongGuessMarksEachOfItsLettersOnce)
{
    w->setTheGame(0, 1);
    // Tile 14 is the letter O, taken before marking so the change in its look can be checked.
    const pt::Snapshot unmarked = pt::snapshot(w->theLtrCtrn->LtrCnv.at(14));
    // The repeated O should mark tile 14 only once, just as a single O would.
    w->theLtrCtrn->markGuessedLetts({"B", "O", "O", "K"});
    for (int i = 0; i < 26; ++i) {
        // B, O and K are tiles 1, 14 and 10.
        const bool guessed = i == 'B' - 'A' || i == 'O' - 'A' || i == 'K' - 'A';
        EXPECT_EQ(w->theLtrCtrn->isMarked(i), guessed) << static_cast<char>('A' + i);
    }
    EXPECT_FALSE(samePixels(pt::snapshot(w->theLtrCtrn->LtrCnv.at(14)), unmarked));
}

TEST_F(Pickers, AGameOfThePickersTypeClearsItsMarksAndSetsTheNotice)
{
    const struct {
        const Picker* picker;
        int level;
        const char* notice;   // nullptr: the letter picker has none
    } cases[] = {{&kLetters, 1, nullptr},
                 {&kNumbers, 1, "Numbers will not repeat."},
                 {&kNumbers, 2, "Numbers may repeat."},
                 {&kNumbers, 3, "Numbers may repeat."},
                 {&kColors, 1, "Colors will not repeat."},
                 {&kColors, 2, "Colors may repeat."},
                 {&kColors, 3, "Colors may repeat."}};
    for (const auto& c : cases) {
        const Picker& p = *c.picker;
        SCOPED_TRACE(std::string(p.name) + " level " + std::to_string(c.level));
        w->setTheGame(p.game, 1);
        clickWith(true, p.tile(*w, 0));
        clickWith(true, p.tile(*w, p.count - 1));
        ASSERT_TRUE(p.marked(*w, 0));

        // Games of another type leave the marks alone.
        w->setTheGame(static_cast<std::uint8_t>((p.game + 1) % 3), 1);
        EXPECT_TRUE(p.marked(*w, 0));

        // Level 1 gives the "will not repeat" notice; levels 2 and 3 give "may repeat".
        w->setTheGame(p.game, static_cast<std::uint8_t>(c.level));
        for (int i = 0; i < p.count; ++i)
            EXPECT_FALSE(p.marked(*w, i)) << "tile " << i;
        // Only the number and colour panels have a notice field, so letter cases check just the
        // cleared marks.
        if (p.game == 1) {
            EXPECT_EQ(w->theNumCtrn->repeatNotifyFld->Text(), c.notice);
        } else if (p.game == 2) {
            EXPECT_EQ(w->theColorCtrn->repeatNotifyFld->Text(), c.notice);
        }
    }
}

TEST_F(Pickers, ATileDrawsItsOwnSymbolOverTheBackground)
{
    // Taking a tile's symbol picture away changes that tile only, and leaves
    // its background.
    const struct {
        const Picker* picker;
        int tile;
        // A pointer to the shared picture slot, so the case can clear it and put it back.
        plat::PicturePtr* symbol;
    } cases[] = {{&kLetters, 0, &myPics::btnPics[1]},
                 {&kLetters, 25, &myPics::btnPics[26]},
                 {&kNumbers, 4, &myPics::numPics[4]},
                 {&kColors, 6, &myPics::colorPics[6]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker->name) + " tile " + std::to_string(c.tile));
        const plat::Canvas& tile = c.picker->tile(*w, c.tile);
        const pt::Snapshot whole = pt::snapshot(tile);
        const plat::PicturePtr saved = *c.symbol;
        *c.symbol = nullptr;
        const pt::Snapshot bare = pt::snapshot(tile);
        *c.symbol = saved;
        EXPECT_FALSE(samePixels(bare, whole));
        // The corner pixel (1, 1) lies outside the symbol, so it shows the background alone.
        EXPECT_EQ(bare.at(1, 1), whole.at(1, 1)) << "the background is still drawn";
    }
}

} // namespace
