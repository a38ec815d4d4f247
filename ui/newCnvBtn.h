// The program's push button, drawn on a canvas.
#pragma once
#include "platform/Canvas.h"
#include <string>

// The program's push button: a canvas that paints one of two picture
// backgrounds and a shadowed caption, and looks pressed (moved 4 pixels right
// and down) from a press until the window's MouseUp handler calls
// hndlMouseUp, or until the press is cancelled (the button hidden or disabled
// while held). Windows set the caption and style in the button's Open handler
// and do the button's work in its MouseUp handler.
class newCnvBtn : public plat::Canvas {
public:
    explicit newCnvBtn(plat::ControlHost& host);

    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseCancel() override;
    void Event_Paint(plat::Graphics& g) override;

    // Releases the pressed look; nothing when the button is not pressed.
    virtual void hndlMouseUp();
    // Neither repaints: windows call it before the first paint.
    virtual void setCaption(const std::string& caption, bool isAction);

    std::string myCaption() const { return mMycaption; }
    void setMyCaption(const std::string& caption) { mMycaption = caption; }

    // Caption text size for a button of that width.
    static int getSize(int width);
    // Caption baseline for a button of that height and a font of that ascent.
    static int getHgt(int height, int ascent);

private:
    void paintFallback(plat::Graphics& g, int width, int height) const;

    bool isDepr = false;
    std::string mMycaption;
    bool isActBtn = false;
};
