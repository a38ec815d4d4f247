// The colour picker panel of the game window.
#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/TextControls.h"

#include <array>

// The colour picker: tiles for colours 0 to 6 in one row, shown during a
// colours game, each with the digit key that enters it below, and a notice
// saying whether the secret's colours may repeat.
class ColorCtrn : public plat::ContainerControl {
public:
    static constexpr int kTiles = 7;

    explicit ColorCtrn(plat::ControlHost& host);

    // Tile i stands for the colour value i and enters symbol code i + 1.
    plat::ControlArray<plat::Canvas> colorCnv;
    // "(0)" to "(6)", one under each tile.
    plat::ControlArray<plat::StaticText> numShortcut;
    plat::StaticText* repeatNotifyFld = nullptr;

    // Builds tiles and key labels 1 to 6 and hides the panel; once, before any game.
    void createColorBtns();
    // Clears every mark and sets the notice; a colours game starts.
    void resetColorCanvases(bool mayRepeat);

    bool isMarked(int i) const { return markSel.at(static_cast<std::size_t>(i)); }

private:
    plat::Canvas& newTile();
    plat::StaticText& newShortcut();

    std::array<bool, kTiles> markSel{};
};
