// The pictures by symbol code, for the board, the marks, the pickers and the buttons.
#pragma once
#include "platform/Picture.h"
#include <array>

// Indexed views over the catalogue, through which the board, the marks, the
// pickers and the push buttons choose their pictures. Filled once by
// initPics during the splash; an element whose picture was missing then
// stays nil.
namespace myPics {

// 0 the X mark, 1 to 26 the letters A to Z (element n for letter symbol code n), 27 the O mark.
extern std::array<plat::PicturePtr, 28> btnPics;
// The digits 0 to 9 (element n - 1 for digit symbol code n).
extern std::array<plat::PicturePtr, 10> numPics;
// Colour values 0 to 6 (element n - 1 for colour symbol code n).
extern std::array<plat::PicturePtr, 7> colorPics;
// Push-button backgrounds: action style and the other style.
extern plat::PicturePtr gActionBtn;
extern plat::PicturePtr gCancelBtn;

void initPics();

} // namespace myPics
