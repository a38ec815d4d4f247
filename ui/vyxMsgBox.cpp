// The message box: its design, its height from the alert's line count, and its close.
#include "ui/vyxMsgBox.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/TextControls.h"
#include "ui/globals.h"
#include "ui/newCnvBtn.h"

namespace {
constexpr plat::Color kBackground = plat::HexColor(0xDDDDDD);
constexpr int kLineHeight = 16;
constexpr int kMinLines = 3;
} // namespace

vyxMsgBox::vyxMsgBox(bool isCaution, const std::string& alert, const std::string& msg)
    : Canvas1(add<plat::Canvas>("Canvas1"))
    , alertFld(add<plat::StaticText>("alertFld"))
    , msgTxt(add<plat::StaticText>("msgTxt"))
    , testFld(add<plat::TextArea>("testFld"))
    , closeBtn(add<newCnvBtn>("closeBtn"))
{
    setSize(420, 184);
    setFrame(plat::Frame::MovableModal);
    setTitle("");
    setCloseBox(false);
    setMinimizeBox(false);
    setBackgroundColor(kBackground);

    Canvas1.setBounds(24, 24, 64, 64);
    Canvas1.Paint = [this](plat::Graphics& g) { Canvas1_Paint(g); };

    alertFld.setBounds(108, 24, 288, 48);
    alertFld.setBold(true);
    alertFld.setTextColor(plat::RGB(0, 0, 0));
    alertFld.setAlignment(plat::Align::Left);
    alertFld.setMultiline(true);

    msgTxt.setBounds(108, 86, 288, 16);
    msgTxt.setTextSize(10);
    msgTxt.setTextColor(plat::RGB(0, 0, 0));
    msgTxt.setAlignment(plat::Align::Left);
    msgTxt.setMultiline(true);

    testFld.setBounds(435, 14, 288, 119);
    testFld.setBold(false);
    testFld.setScrollBars(true, false);
    testFld.KeyDown = [this](const std::string& key) { return testFld_KeyDown(key); };

    closeBtn.setBounds(276, 138, 120, 29);
    closeBtn.Open = [this] { closeBtn_Open(); };
    closeBtn.MouseUp = [this](int x, int y) { closeBtn_MouseUp(x, y); };

    isCautionIcon = isCaution;
    // The alert is measured as the plain measuring field wraps it, bold as it shows or not.
    testFld.setText(alert);
    int n = 1 + testFld.LineNumAtCharPos(static_cast<int>(alert.size()));
    if (n < kMinLines)
        n = kMinLines;
    setHeight(kLineHeight * n + 136);
    closeBtn.setTop(kLineHeight * n + 90);
    msgTxt.setTop(kLineHeight * n + 40);
    alertFld.setHeight(kLineHeight * n);
    alertFld.setText(alert);
    msgTxt.setText(msg);
}

// The measuring field takes the keys: it is the one control that handles them.
void vyxMsgBox::Event_Open() { testFld.SetFocus(); }

// Keys that reach the window itself (the focus moved off the field) get the same test.
bool vyxMsgBox::Event_KeyDown(const std::string& key) { return testFld_KeyDown(key); }

bool vyxMsgBox::testFld_KeyDown(const std::string& key)
{
    if (gIsEnterKey(key))
        Close();
    return true;   // no key may change the measuring field
}

void vyxMsgBox::closeBtn_Open()
{
    closeBtn.setLeft(276);
    closeBtn.setCaption("Close", true);
}

// The button goes with its window, so its pressed look is not released.
void vyxMsgBox::closeBtn_MouseUp(int, int) { Close(); }

// The icon square stays blank, for caution boxes too.
void vyxMsgBox::Canvas1_Paint(plat::Graphics& g)
{
    g.setForeColor(kBackground);
    g.FillRect(0, 0, 64, 64);
}
