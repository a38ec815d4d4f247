// Filling the indexed picture views from the catalogue.
#include "ui/myPics.h"
#include "ui/Catalogue.h"

namespace myPics {

// All elements stay null until initPics runs.
std::array<plat::PicturePtr, 28> btnPics;
std::array<plat::PicturePtr, 10> numPics;
std::array<plat::PicturePtr, 7> colorPics;
plat::PicturePtr gActionBtn;
plat::PicturePtr gCancelBtn;

// Calls each catalogue accessor once and copies the result. A picture missing at that moment stays
// null here unless initPics runs again.
void initPics()
{
    using namespace Pics;
    // This order makes the index equal the symbol code: 0 is xplace, 1 to 26 are A to Z, and 27 is
    // oplace.
    btnPics = {xplace(), A3(), B3(), C(), D(), E(), F(), G(), H(), I(), J(), K(), L(), M(), N(),
               O(), P(), Q(), R(), S(), T(), U(), V(), W3(), X(), Y(), Z(), oplace()};
    numPics = {zero(), newOne(), two2(), three(), four(), five(), six(), seven(), eight(), nine()};
    colorPics = {Color1(), Color2(), Color3(), Color4(), Color5(), Color6(), Color7()};
    gActionBtn = ActionLrg();
    gCancelBtn = CancelLrg();
}

} // namespace myPics
