// The number picker: its tiles and the notice on repeats.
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

plat::Canvas& NumCtrn::newTile() { return pickerTile::addTile(*this, "numCnv", markSel, myPics::numPics); }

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
