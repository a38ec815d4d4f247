// The help pages' shared pieces.
#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/TextControls.h"

#include <functional>

namespace plat {
class Canvas;
class ControlHost;
class Graphics;
class Window;
}
class newCnvBtn;

// Pieces shared by the two help pages (words, and numbers and colours):
// their labels, clue pictures, demonstration tiles and Close button.
namespace helpPage {

constexpr plat::Color kBackground = plat::HexColor(0xE4ECFF);
constexpr plat::Color kBlue = plat::HexColor(0x4175BD);
constexpr plat::Color kBlack = plat::HexColor(0x000000);

struct Label {
    const char* name;
    int left, top, width, height;
    const char* text;   // "\n" breaks the line
    plat::Color color = kBlack;
    int size = 0;       // 0: the default size
    bool multiline = false;
    plat::Align align = plat::Align::Left;
    bool bold = false;
};

// The page's window: 600 x 560, resizable, the page colour, close and
// minimise boxes. It is always shown modally, so building it does not show it.
void layOutPage(plat::Window& w, const char* title);
// The tile backgrounds the demonstration tiles paint on.
void loadTilePictures();

plat::StaticText& addLabel(plat::ControlHost& host, const Label& d);
// A clue picture (X, O or none mark) shown as the canvas's backdrop.
plat::Canvas& addCluePicture(plat::ControlHost& host, const char* name, int left, int top, int width,
                             plat::PicturePtr picture);
// A 32 x 32 tile that paints itself and takes no input.
plat::Canvas& addDemoTile(plat::ControlHost& host, const char* name, int left, int top,
                          std::function<void(plat::Graphics&)> paint);
newCnvBtn& addButton(plat::ControlHost& host, const char* name, int left, int top, int width, int height);

// The demonstration tiles, each painted over the whole canvas. A missing
// picture paints nothing in its place.
void paintOffered(plat::Graphics& g, const plat::PicturePtr& symbol);     // as a picker offers it
void paintActiveFrame(plat::Graphics& g);                                   // the frame of the active field
void paintUsed(plat::Graphics& g, const plat::PicturePtr& symbol);        // a picker tile marked as used
void paintMarkedOK(plat::Graphics& g, const plat::PicturePtr& symbol);    // a board item marked OK
void paintCrossedOut(plat::Graphics& g, const plat::PicturePtr& symbol);  // a board item crossed out

} // namespace helpPage
