// The push button: its pressed look, caption size and painting, and a plain slab without its pictures.
#include "ui/newCnvBtn.h"
#include "platform/Graphics.h"
#include "ui/myPics.h"

#include <cmath>

namespace {
constexpr int kPressOffset = 4;
constexpr int kPressedBand = 5;   // the background's shadow, left off while pressed
constexpr plat::Color kCaptionLight = plat::HexColor(0xFFF6E6);
} // namespace

newCnvBtn::newCnvBtn(plat::ControlHost& host) : plat::Canvas(host) {}

bool newCnvBtn::Event_MouseDown(int, int)
{
    setTop(Top() + kPressOffset);
    setLeft(Left() + kPressOffset);
    isDepr = true;
    Refresh(true);
    return true;   // taken: the window's MouseUp handler runs on release
}

void newCnvBtn::hndlMouseUp()
{
    if (!isDepr)
        return;
    setTop(Top() - kPressOffset);
    setLeft(Left() - kPressOffset);
    isDepr = false;
    Refresh(true);
}

void newCnvBtn::Event_MouseCancel() { hndlMouseUp(); }

void newCnvBtn::Event_MouseEnter() { setMouseCursor(plat::Cursor::FingerPointer); }
void newCnvBtn::Event_MouseExit() { setMouseCursor(plat::Cursor::Standard); }

void newCnvBtn::setCaption(const std::string& caption, bool isAction)
{
    setMyCaption(caption);
    isActBtn = isAction;
}

int newCnvBtn::getSize(int width)
{
    if (width < 101)
        return 12;
    if (width < 161)
        return 14;
    return 18;
}

int newCnvBtn::getHgt(int height, int ascent)
{
    const int a = height > 25 ? 2 : 1;
    return height - (height - ascent) / 2 - height / 10 - a;
}

void newCnvBtn::Event_Paint(plat::Graphics& g)
{
    const int w = Width();
    const int h = Height();
    const plat::PicturePtr& pic = isActBtn ? myPics::gActionBtn : myPics::gCancelBtn;
    const int band = isDepr ? kPressedBand : 0;
    if (pic)
        g.DrawPicture(pic.get(), 0, 0, w - band, h - band, 0, 0, pic->Width() - band, pic->Height() - band);
    else
        paintFallback(g, w - band, h - band);   // a message box shown before the pictures have loaded

    g.setTextFont("System");
    g.setTextSize(getSize(w));
    const int sw = static_cast<int>(std::lround(g.StringWidth(mMycaption)));
    const int x = (w - sw) / 2;
    const int y = getHgt(h, g.TextAscent());
    g.setForeColor(plat::RGB(0, 0, 0));
    g.DrawString(mMycaption, x, y);
    g.setForeColor(kCaptionLight);
    g.DrawString(mMycaption, x - 2, y - 2);
}

// A plain rounded slab, so that the light caption still reads.
void newCnvBtn::paintFallback(plat::Graphics& g, int width, int height) const
{
    const int r = 6;
    g.setForeColor(isActBtn ? plat::HexColor(0x5A6E8C) : plat::HexColor(0x7A7A7A));
    g.FillRect(r, 0, width - 2 * r, height);
    g.FillRect(0, r, width, height - 2 * r);
    g.FillOval(0, 0, 2 * r, 2 * r);
    g.FillOval(width - 2 * r, 0, 2 * r, 2 * r);
    g.FillOval(0, height - 2 * r, 2 * r, 2 * r);
    g.FillOval(width - 2 * r, height - 2 * r, 2 * r, 2 * r);
}
