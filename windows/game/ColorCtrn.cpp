// The colour picker: its tiles, their key labels and the notice on repeats.
#include "windows/game/ColorCtrn.h"
#include "platform/Thread.h"
#include "ui/myPics.h"
#include "windows/game/pickerTile.h"

#include <string>

namespace {
constexpr int kShortcutInset = 12;   // centres the 24-wide label under its 48-wide tile
constexpr int kShortcutTop = 64;
} // namespace

// Builds element 0 of each control array directly and installs the factories that New uses for the
// later elements. It also keeps a pointer to the repeat notice.
ColorCtrn::ColorCtrn(plat::ControlHost& host) : plat::ContainerControl(host)
{
    setBounds(0, 0, 684, 100);
    // The factory ignores the index, and every tile is built the same way. createColorBtns then
    // moves each tile into place.
    colorCnv.setFactory([this](int) -> plat::Canvas& { return newTile(); });
    colorCnv.put(0, newTile());
    numShortcut.setFactory([this](int) -> plat::StaticText& { return newShortcut(); });
    numShortcut.put(0, newShortcut());
    repeatNotifyFld = &pickerTile::addRepeatNotice(*this);
}

plat::Canvas& ColorCtrn::newTile() { return pickerTile::addTile(*this, "colorCnv", markSel, myPics::colorPics); }

plat::StaticText& ColorCtrn::newShortcut()
{
    plat::StaticText& label = add<plat::StaticText>("numShortcut");
    // Element 0's label sits under tile 0, kShortcutInset pixels in from the tile's left edge.
    label.setBounds(pickerTile::kLeft + kShortcutInset, kShortcutTop, 24, 16);
    label.setText("(0)");
    label.setAlignment(plat::Align::Center);
    label.setTextColor(plat::RGB(0, 0, 0));
    label.setTextSize(0);
    return label;
}

void ColorCtrn::createColorBtns()
{
    // Tile 0 already exists at kLeft, so the loop starts one tile to its right. Tile k ends up at
    // kLeft + k * kSize, with its label kShortcutInset further in.
    int left = pickerTile::kLeft + pickerTile::kSize;
    for (int k = 1; k < kTiles; ++k) {
        plat::Canvas& tile = colorCnv.New();
        tile.setTop(pickerTile::kTop);
        tile.setLeft(left);
        plat::StaticText& label = numShortcut.New();
        label.setTop(kShortcutTop);
        label.setLeft(left + kShortcutInset);
        // The label shows the tile's own index, e.g. k = 3 gives "(3)".
        label.setText("(" + std::to_string(k) + ")");
        left += pickerTile::kSize;
        // Yields after each tile so other threads can run while the row is built.
        plat::Thread::YieldToOthers();
    }
    // The game window shows the panel only for a colours game.
    setVisible(false);
}

void ColorCtrn::resetColorCanvases(bool mayRepeat)
{
    // Clears the marks held in markSel for the tiles in colorCnv, before the notice is updated.
    pickerTile::clearMarks(markSel, colorCnv);
    repeatNotifyFld->setText(mayRepeat ? "Colors may repeat." : "Colors will not repeat.");
}
