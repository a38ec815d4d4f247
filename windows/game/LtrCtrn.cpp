// The letter picker: its tiles in two rows and the marks of guessed letters.
#include "windows/game/LtrCtrn.h"
#include "platform/Thread.h"
#include "ui/myPics.h"
#include "windows/game/pickerTile.h"

namespace {
// Tiles 0 to 12 form the first row; the rest wrap onto the second.
constexpr int kRowLength = 13;
// The second row starts directly below the first, one tile size lower.
constexpr int kSecondRowTop = pickerTile::kTop + pickerTile::kSize;
} // namespace

LtrCtrn::LtrCtrn(plat::ControlHost& host) : plat::ContainerControl(host)
{
    setBounds(0, 0, 684, 116);
    LtrCnv.setFactory([this](int) -> plat::Canvas& { return newTile(); });
    // Only tile 0 is built here; createButtons adds and positions the rest.
    LtrCnv.put(0, newTile());
}

plat::Canvas& LtrCtrn::newTile()
{
    // Letter i's picture is btnPics[i + 1].
    const auto letters = std::span<const plat::PicturePtr>(myPics::btnPics).subspan(1, kTiles);
    return pickerTile::addTile(*this, "LtrCnv", markSel, letters);
}

void LtrCtrn::markGuessedLetts(const std::array<std::string, 4>& guess)
{
    for (const std::string& letter : guess) {
        // The scoring only passes capital letters; anything else has no tile.
        if (letter.empty() || letter[0] < 'A' || letter[0] > 'Z')
            continue;
        // Maps the first character to a tile index: 'A' gives 0 and 'Z' gives 25. Characters after
        // the first are ignored.
        const int i = letter[0] - 'A';
        markSel[static_cast<std::size_t>(i)] = true;
        repaintTile(i);
        plat::Thread::YieldToOthers();
    }
}

void LtrCtrn::resetCanvases()
{
    pickerTile::clearMarks(markSel, LtrCnv);
}

void LtrCtrn::createButtons()
{
    int left = pickerTile::kLeft + pickerTile::kSize;
    int top = pickerTile::kTop;
    for (int k = 1; k < kTiles; ++k) {
        plat::Canvas& tile = LtrCnv.New();
        tile.setTop(top);
        tile.setLeft(left);
        // When k is 12, the last tile of the first row, left and top are reset so that tile 13
        // starts the second row at kLeft.
        if (k == kRowLength - 1) {
            left = pickerTile::kLeft;
            top = kSecondRowTop;
        } else {
            left += pickerTile::kSize;
        }
        plat::Thread::YieldToOthers();
    }
}

void LtrCtrn::repaintTile(int i)
{
    // Skips the repaint when LtrCnv(i) returns null.
    if (plat::Canvas* tile = LtrCnv(i))
        tile->Refresh(true);
}
