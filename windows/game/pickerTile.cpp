// The picker tiles' layout, painting and clicks, the same for letters, numbers and colours.
#include "windows/game/pickerTile.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "platform/Thread.h"
#include "platform/Window.h"
#include "ui/Catalogue.h"
#include "windows/game/mainScrn.h"

#include <stdexcept>

namespace pickerTile {

namespace {

std::size_t indexOf(const plat::Canvas& tile, std::size_t count)
{
    const auto i = static_cast<std::size_t>(tile.Index);
    if (i >= count)
        throw std::out_of_range("no picker tile at " + std::to_string(tile.Index));
    return i;
}

// A free tile: the plain background, then the symbol at its own size inset
// by kInset. A marked (used) tile: the used background, then the symbol
// scaled into the square inset by kUsedInset.
void paint(plat::Graphics& g, bool marked, const plat::PicturePtr& symbol)
{
    if (!marked) {
        g.DrawPicture(Pics::basicBtn().get(), 0, 0);
        g.DrawPicture(symbol.get(), kInset, kInset);
        return;
    }
    // A used tile shows its symbol at the board's tile size, so a wide band
    // of the used background shows around it: the symbol stays readable and
    // the tile stands out from the free ones at a glance.
    g.DrawPicture(Pics::selBasicBtn().get(), 0, 0);
    if (symbol) {
        const int side = kSize - 2 * kUsedInset;
        g.DrawPicture(symbol.get(), kUsedInset, kUsedInset, side, side, 0, 0, symbol->Width(), symbol->Height());
    }
}

// A release on the tile: ignored outside a game; with Option held it sets
// mark and repaints the tile, otherwise the game gets the tile's symbol code.
void release(plat::Canvas& tile, bool& mark)
{
    // The game window, not the panel's parent: the pickers only ever serve it.
    mainScrn& game = plat::Implicit<mainScrn>();
    if (!game.gameInProgress)
        return;
    if (plat::Keyboard::AsyncAltKey()) {
        // A note for the player only: the game is not told.
        mark = true;
        tile.Refresh(true);
        return;
    }
    game.hndlSelection(tile.Index + 1);
}

} // namespace

plat::Canvas& addTile(plat::ControlHost& panel, const std::string& name, std::span<bool> marks,
                      std::span<const plat::PicturePtr> symbols)
{
    plat::Canvas& tile = panel.add<plat::Canvas>(name);
    tile.setBounds(kLeft, kTop, kSize, kSize);
    tile.setVisible(true);
    tile.setEnabled(true);
    tile.Paint = [&tile, marks, symbols](plat::Graphics& g) {
        const std::size_t i = indexOf(tile, marks.size());
        paint(g, marks[i], symbols[i]);
    };
    tile.MouseDown = [](int, int) { return true; };   // so that the release comes to the same tile
    tile.MouseUp = [&tile, marks](int, int) { release(tile, marks[indexOf(tile, marks.size())]); };
    return tile;
}

void clearMarks(std::span<bool> marks, const plat::ControlArray<plat::Canvas>& tiles)
{
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i]) {
            marks[i] = false;
            if (plat::Canvas* tile = tiles(static_cast<int>(i)))
                tile->Refresh(true);
        }
        plat::Thread::YieldToOthers();
    }
}

plat::StaticText& addRepeatNotice(plat::ControlHost& panel)
{
    plat::StaticText& notice = panel.add<plat::StaticText>("repeatNotifyFld");
    notice.setBounds(262, 84, 160, 16);
    notice.setText("");
    notice.setAlignment(plat::Align::Center);
    notice.setTextColor(plat::RGB(0, 0, 0));
    notice.setTextSize(10);
    return notice;
}

} // namespace pickerTile
