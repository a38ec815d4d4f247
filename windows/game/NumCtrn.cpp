#include "windows/game/NumCtrn.h"
#include "platform/Thread.h"
#include "ui/myPics.h"
#include "windows/game/pickerTile.h"

NumCtrn::NumCtrn(plat::ControlHost& host) : plat::ContainerControl(host)
{
    setBounds(0, 0, 684, 100);
    numCnv.setFactory([this](int) -> plat::Canvas& { return newTile(); });
    numCnv.put(0, newTile());
    repeatNotifyFld = &pickerTile::addRepeatNotice(*this);
}

plat::Canvas& NumCtrn::newTile()
{
    plat::Canvas& tile = add<plat::Canvas>("numCnv");
    pickerTile::applyDesign(tile);
    tile.Paint = [this, &tile](plat::Graphics& g) { numCnv_Paint(tile, g); };
    tile.MouseDown = [this, &tile](int x, int y) { return numCnv_MouseDown(tile, x, y); };
    tile.MouseUp = [this, &tile](int x, int y) { numCnv_MouseUp(tile, x, y); };
    return tile;
}

void NumCtrn::numCnv_Paint(plat::Canvas& tile, plat::Graphics& g)
{
    const auto i = static_cast<std::size_t>(tile.Index);
    pickerTile::paint(g, markSel.at(i), myPics::numPics.at(i));
}

bool NumCtrn::numCnv_MouseDown(plat::Canvas&, int, int)
{
    return true;   // so that the release comes to the same tile
}

void NumCtrn::numCnv_MouseUp(plat::Canvas& tile, int, int)
{
    pickerTile::release(tile, markSel.at(static_cast<std::size_t>(tile.Index)));
}

void NumCtrn::createNumBtns()
{
    int left = pickerTile::kLeft + pickerTile::kSize;
    for (int k = 1; k < kTiles; ++k) {
        plat::Canvas& tile = numCnv.New();
        tile.setTop(pickerTile::kTop);
        tile.setLeft(left);
        left += pickerTile::kSize;
        plat::Thread::YieldToOthers();
    }
    // The game window shows the panel only for a numbers game.
    setVisible(false);
}

void NumCtrn::resetNumCanvases(bool mayRepeat)
{
    pickerTile::clearMarks(markSel, numCnv);
    repeatNotifyFld->setText(mayRepeat ? "Numbers may repeat." : "Numbers will not repeat.");
}
