// The letter picker panel of the game window.
#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"

#include <array>
#include <string>

// The letter picker: tiles A to Z in two rows of 13 across the top of the
// game window. A click during a game enters the tile's letter; an
// Option-click only marks the tile as a note for the player.
class LtrCtrn : public plat::ContainerControl {
public:
    static constexpr int kTiles = 26;

    explicit LtrCtrn(plat::ControlHost& host);

    // Tile i stands for the letter 'A' + i and enters symbol code i + 1.
    plat::ControlArray<plat::Canvas> LtrCnv;

    // Marks the tile of every letter of a wrong guess (one capital letter each).
    void markGuessedLetts(const std::array<std::string, 4>& guess);
    // Clears every mark; a words game starts.
    void resetCanvases();
    // Builds tiles 1 to 25; once, before any game.
    void createButtons();

    bool isMarked(int i) const { return markSel.at(static_cast<std::size_t>(i)); }

private:
    plat::Canvas& newTile();
    void repaintTile(int i);

    std::array<bool, kTiles> markSel{};
};
