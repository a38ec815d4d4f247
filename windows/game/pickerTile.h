// What the three pickers' tiles share.
#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/Picture.h"
#include "platform/TextControls.h"

#include <span>
#include <string>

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

// Adds a tile to the panel with element 0's design values, which every
// clone copies. Tile i shows symbols[i], as used while marks[i] is set. A
// press on it takes the release, which (in a game) marks the tile with
// Option held, and otherwise enters its symbol code i + 1.
plat::Canvas& addTile(plat::ControlHost& panel, const std::string& name, std::span<bool> marks,
                      std::span<const plat::PicturePtr> symbols);

// Clears every mark, repainting only the tiles that were marked.
void clearMarks(std::span<bool> marks, const plat::ControlArray<plat::Canvas>& tiles);

// The number and colour pickers' notice under the tiles, empty until a game
// of their type starts.
plat::StaticText& addRepeatNotice(plat::ControlHost& panel);

} // namespace pickerTile
