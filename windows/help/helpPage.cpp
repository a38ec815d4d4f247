// What the two help pages share: layout, labels, clue pictures, demonstration tiles, Close button.
#include "windows/help/helpPage.h"
#include "platform/Canvas.h"
#include "platform/ControlHost.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "ui/Catalogue.h"
#include "ui/newCnvBtn.h"

namespace helpPage {
namespace {

// Demonstration tiles are 32 pixels square; the pictures are scaled into them rather than drawn at
// their own size.
constexpr int kTile = 32;
// Every clue picture has this height; only its width differs per call (24 or 32 on the words
// page).
constexpr int kClueHeight = 24;
constexpr plat::Color kActiveFrame = plat::HexColor(0xFFFBC6);
constexpr plat::Color kMarkedOK = plat::HexColor(0x00FF00);
constexpr plat::Color kCrossedOut = plat::HexColor(0xFF0000);

// The whole picture scaled into the whole canvas.
void drawScaled(plat::Graphics& g, const plat::PicturePtr& pic)
{
    // The full picture maps onto the full canvas, so a 48 x 48 picture on a 32 x 32 tile is drawn
    // at two thirds its size.
    if (pic)
        g.DrawPicture(pic.get(), 0, 0, g.Width(), g.Height(), 0, 0, pic->Width(), pic->Height());
}

// Width and height together, so frames and lines are equally thick in both directions.
void setPen(plat::Graphics& g, int size)
{
    g.setPenWidth(size);
    g.setPenHeight(size);
}

} // namespace

void layOutPage(plat::Window& w, const char* title)
{
    w.setSize(600, 560);
    w.setFrame(plat::Frame::Sheet);
    w.setResizable(true);
    w.setBackgroundColor(kBackground);
    w.setTitle(title);
    w.setCloseBox(true);
    w.setMinimizeBox(true);
    w.setDesignVisible(false);
}

// The returned pictures are discarded; the calls are made only so the pictures are loaded before
// any tile paints.
void loadTilePictures()
{
    Pics::basicBtn();
    Pics::selBasicBtn();
}

plat::StaticText& addLabel(plat::ControlHost& host, const Label& d)
{
    auto& label = host.add<plat::StaticText>(d.name);
    label.setBounds(d.left, d.top, d.width, d.height);
    label.setTextColor(d.color);
    label.setTextSize(d.size);
    label.setBold(d.bold);
    label.setAlignment(d.align);
    label.setMultiline(d.multiline);
    label.setText(d.text);
    return label;
}

// The height is fixed at kClueHeight; only left, top and width vary.
plat::Canvas& addCluePicture(plat::ControlHost& host, const char* name, int left, int top, int width,
                             plat::PicturePtr picture)
{
    auto& canvas = host.add<plat::Canvas>(name);
    canvas.setBounds(left, top, width, kClueHeight);
    canvas.setBackdrop(std::move(picture));
    return canvas;
}

// Only Paint is set, with no mouse handlers, which is why the tile takes no input.
plat::Canvas& addDemoTile(plat::ControlHost& host, const char* name, int left, int top,
                          std::function<void(plat::Graphics&)> paint)
{
    auto& canvas = host.add<plat::Canvas>(name);
    canvas.setBounds(left, top, kTile, kTile);
    canvas.Paint = std::move(paint);
    return canvas;
}

newCnvBtn& addButton(plat::ControlHost& host, const char* name, int left, int top, int width, int height)
{
    auto& button = host.add<newCnvBtn>(name);
    button.setBounds(left, top, width, height);
    return button;
}

// Background and symbol both fill the tile, unlike a free picker tile, whose symbol is inset.
void paintOffered(plat::Graphics& g, const plat::PicturePtr& symbol)
{
    drawScaled(g, Pics::basicBtn());
    drawScaled(g, symbol);
}

// Only the frame is drawn, with a 4-pixel pen and no background.
void paintActiveFrame(plat::Graphics& g)
{
    setPen(g, 4);
    g.setForeColor(kActiveFrame);
    g.DrawRect(0, 0, g.Width(), g.Height());
}

// As the pickers draw a used tile: the symbol smaller, inside a band of the
// used background.
void paintUsed(plat::Graphics& g, const plat::PicturePtr& symbol)
{
    drawScaled(g, Pics::selBasicBtn());
    if (!symbol)
        return;
    // One sixth of the side, the same ratio as the pickers (8 of 48): on a 32-pixel tile the inset
    // is 32 / 6 = 5, leaving a 22 x 22 symbol at (5, 5).
    const int inset = g.Width() / 6;
    g.DrawPicture(symbol.get(), inset, inset, g.Width() - 2 * inset, g.Height() - 2 * inset, 0, 0, symbol->Width(),
                  symbol->Height());
}

// The pen is set first, so the frame drawn over the symbol is 3 pixels wide.
void paintMarkedOK(plat::Graphics& g, const plat::PicturePtr& symbol)
{
    setPen(g, 3);
    drawScaled(g, symbol);
    g.setForeColor(kMarkedOK);
    g.DrawRect(0, 0, g.Width(), g.Height());
}

// The diagonal runs from top-left to bottom-right, then the frame is drawn over the symbol.
void paintCrossedOut(plat::Graphics& g, const plat::PicturePtr& symbol)
{
    setPen(g, 3);
    drawScaled(g, symbol);
    g.setForeColor(kCrossedOut);
    g.DrawLine(0, 0, g.Width(), g.Height());
    g.DrawRect(0, 0, g.Width(), g.Height());
}

} // namespace helpPage
