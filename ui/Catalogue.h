// The picture and sound catalogue, by name.
#pragma once
#include "platform/Picture.h"
#include "platform/Sound.h"

// Every picture and sound the program uses, by name. A picture loads from the
// resource folder on first use and the same object is handed out from then on;
// one that failed to load is tried again at the next call. A sound is looked
// for once per run.
namespace Pics {

// The letters A to Z.
plat::PicturePtr A3();
plat::PicturePtr B3();
plat::PicturePtr C();
plat::PicturePtr D();
plat::PicturePtr E();
plat::PicturePtr F();
plat::PicturePtr G();
plat::PicturePtr H();
plat::PicturePtr I();
plat::PicturePtr J();
plat::PicturePtr K();
plat::PicturePtr L();
plat::PicturePtr M();
plat::PicturePtr N();
plat::PicturePtr O();
plat::PicturePtr P();
plat::PicturePtr Q();
plat::PicturePtr R();
plat::PicturePtr S();
plat::PicturePtr T();
plat::PicturePtr U();
plat::PicturePtr V();
plat::PicturePtr W3();
plat::PicturePtr X();
plat::PicturePtr Y();
plat::PicturePtr Z();

// The digits 0 to 9.
plat::PicturePtr zero();
plat::PicturePtr newOne();
plat::PicturePtr two2();
plat::PicturePtr three();
plat::PicturePtr four();
plat::PicturePtr five();
plat::PicturePtr six();
plat::PicturePtr seven();
plat::PicturePtr eight();
plat::PicturePtr nine();

// The colours of values 0 to 6.
plat::PicturePtr Color1();
plat::PicturePtr Color2();
plat::PicturePtr Color3();
plat::PicturePtr Color4();
plat::PicturePtr Color5();
plat::PicturePtr Color6();
plat::PicturePtr Color7();

// Marks, tiles, headings and backgrounds.
plat::PicturePtr xplace();
plat::PicturePtr oplace();
plat::PicturePtr nada();
plat::PicturePtr basicBtn();
plat::PicturePtr selBasicBtn();
plat::PicturePtr guesses3();
plat::PicturePtr results3();
plat::PicturePtr correct2();
plat::PicturePtr statsBkg4();
plat::PicturePtr ActionLrg();
plat::PicturePtr CancelLrg();
plat::PicturePtr VYXInfo09();
plat::PicturePtr ZQTitle();

} // namespace Pics

namespace Sounds {

plat::SoundPtr round1();   // the win sound
plat::SoundPtr awwww();    // the loss sound

} // namespace Sounds
