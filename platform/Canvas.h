// The owner-drawn control the board tiles, the pickers and the push buttons are made of.
#pragma once
#include "platform/Control.h"
#include "platform/Picture.h"
#include <functional>

namespace plat {

class Graphics;
class MenuItem;

// An owner-drawn control: the backdrop picture (if any), then the Paint event.
class Canvas : public Control {
public:
    explicit Canvas(ControlHost& host);
    ~Canvas() override;

    void setBackdrop(PicturePtr pic);
    const PicturePtr& Backdrop() const { return backdrop_; }

    std::function<void(Graphics&)> Paint;
    std::function<bool(int, int)> MouseDown;   // true: the press's MouseUp follows
    std::function<void(int, int)> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    // Fill base with items; true shows the menu.
    std::function<bool(MenuItem& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(MenuItem& hitItem)> ContextualMenuAction;

    // Entry points used by the platform's widget; subclasses that handle an
    // event themselves override these.
    virtual void Event_Paint(Graphics& g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    // A taken press ended without a release (the canvas was hidden or
    // disabled, or its window lost the mouse): no MouseUp follows.
    virtual void Event_MouseCancel() {}
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    // A contextual click: builds the menu and, if an item is chosen, reports it.
    void contextualClick(int x, int y);

private:
    PicturePtr backdrop_;
};

} // namespace plat
