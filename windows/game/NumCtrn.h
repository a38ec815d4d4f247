// The number picker panel of the game window.
#pragma once
#include "platform/Canvas.h"
#include "platform/Containers.h"
#include "platform/TextControls.h"

#include <array>

// The number picker: tiles 0 to 9 in one row, shown during a numbers game,
// with a notice below saying whether the secret's digits may repeat.
class NumCtrn : public plat::ContainerControl {
public:
    static constexpr int kTiles = 10;

    explicit NumCtrn(plat::ControlHost& host);

    // Tile i stands for the digit i and enters symbol code i + 1.
    plat::ControlArray<plat::Canvas> numCnv;
    plat::StaticText* repeatNotifyFld = nullptr;

    // Builds tiles 1 to 9 and hides the panel; once, before any game.
    void createNumBtns();
    // Clears every mark and sets the notice; a numbers game starts.
    void resetNumCanvases(bool mayRepeat);

    bool isMarked(int i) const { return markSel.at(static_cast<std::size_t>(i)); }

private:
    plat::Canvas& newTile();

    std::array<bool, kTiles> markSel{};
};
