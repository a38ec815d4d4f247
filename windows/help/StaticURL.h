// The link label of the about window.
#pragma once
#include "platform/TextControls.h"
#include <string>

// A label that acts as a web link: blue and underlined, magenta under the
// pointer (with the pointing hand), red while pressed; a release inside it
// opens URL, or the label's own text when URL is empty. The window sets text
// and address in the label's Open handler, which runs after the styling.
class StaticURL : public plat::StaticText {
public:
    explicit StaticURL(plat::ControlHost& host);

    std::string URL;   // empty: the text is the address

    void raiseOpen() override;   // the styling, then the instance's Open
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
};
