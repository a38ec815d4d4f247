#include "windows/game/LtrCtrn.h"
#include "platform/Thread.h"
#include "ui/myPics.h"
#include "windows/game/pickerTile.h"

namespace {
constexpr int kRowLength = 13;
constexpr int kSecondRowTop = pickerTile::kTop + pickerTile::kSize;
} // namespace

LtrCtrn::LtrCtrn(plat::ControlHost& host) : plat::ContainerControl(host)
{
    setBounds(0, 0, 684, 116);
    LtrCnv.setFactory([this](int) -> plat::Canvas& { return newTile(); });
    LtrCnv.put(0, newTile());
}

plat::Canvas& LtrCtrn::newTile()
{
    plat::Canvas& tile = add<plat::Canvas>("LtrCnv");
    pickerTile::applyDesign(tile);
    tile.MouseDown = [this, &tile](int x, int y) { return LtrCnv_MouseDown(tile, x, y); };
    tile.MouseUp = [this, &tile](int x, int y) { LtrCnv_MouseUp(tile, x, y); };
    tile.Paint = [this, &tile](plat::Graphics& g) { LtrCnv_Paint(tile, g); };
    return tile;
}

bool LtrCtrn::LtrCnv_MouseDown(plat::Canvas&, int, int)
{
    return true;   // so that the release comes to the same tile
}

void LtrCtrn::LtrCnv_MouseUp(plat::Canvas& tile, int, int)
{
    pickerTile::release(tile, markSel.at(static_cast<std::size_t>(tile.Index)));
}

void LtrCtrn::LtrCnv_Paint(plat::Canvas& tile, plat::Graphics& g)
{
    const auto i = static_cast<std::size_t>(tile.Index);
    pickerTile::paint(g, markSel.at(i), myPics::btnPics.at(i + 1));
}

void LtrCtrn::markGuessedLetts(const std::array<std::string, 4>& guess)
{
    for (const std::string& letter : guess) {
        // The scoring only passes capital letters; anything else has no tile.
        if (letter.empty() || letter[0] < 'A' || letter[0] > 'Z')
            continue;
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
    if (plat::Canvas* tile = LtrCnv(i))
        tile->Refresh(true);
}
