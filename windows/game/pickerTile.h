#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/Picture.h"
#include "platform/TextControls.h"

#include <span>

namespace plat {
class Graphics;
}

// What the letter, number and colour pickers share: their tiles are laid
// out, painted and clicked alike; only the symbols and the counts differ.
namespace pickerTile {

constexpr int kLeft = 30;
constexpr int kTop = 15;
constexpr int kSize = 48;   // tiles of a row touch: the step equals the width
constexpr int kInset = 4;       // where a free tile draws its symbol, at its own size
constexpr int kUsedInset = 8;   // a used tile's symbol, scaled to 32 x 32

// Element 0's design values, which every clone copies.
void applyDesign(plat::Canvas& tile);

// A free tile: the plain background, then the symbol at its own size inset
// by kInset. A marked (used) tile: the used background, then the symbol
// scaled into the square inset by kUsedInset.
void paint(plat::Graphics& g, bool marked, const plat::PicturePtr& symbol);

// A release on the tile: ignored outside a game; with Option held it sets
// mark and repaints the tile, otherwise the game gets the tile's symbol code.
void release(plat::Canvas& tile, bool& mark);

// Clears every mark, repainting only the tiles that were marked.
void clearMarks(std::span<bool> marks, const plat::ControlArray<plat::Canvas>& tiles);

// The number and colour pickers' notice under the tiles, empty until a game
// of their type starts.
plat::StaticText& addRepeatNotice(plat::ControlHost& panel);

} // namespace pickerTile
