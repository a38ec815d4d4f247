// The program's own message box.
#pragma once
#include "platform/Window.h"
#include <string>

namespace plat {
class Canvas;
class Graphics;
class StaticText;
class TextArea;
}
class newCnvBtn;

// The program's modal message box: a bold alert, a one-line detail and a
// Close button, 16 pixels taller for every line of the alert beyond three.
// Made anew for every message by gShowMsg; closes with its Close button or
// with Return or Enter.
class vyxMsgBox : public plat::Window {
public:
    vyxMsgBox(bool isCaution, const std::string& alert, const std::string& msg);

    void Event_Open() override;
    bool Event_KeyDown(const std::string& key) override;

    plat::Canvas& Canvas1;
    plat::StaticText& alertFld;
    plat::StaticText& msgTxt;
    plat::TextArea& testFld;   // measures the alert; lies outside the window, never seen
    newCnvBtn& closeBtn;

private:
    void Canvas1_Paint(plat::Graphics& g);
    bool testFld_KeyDown(const std::string& key);
    void closeBtn_Open();
    void closeBtn_MouseUp(int x, int y);

    bool isCautionIcon = false;   // kept; both kinds look alike
};
