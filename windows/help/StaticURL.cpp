// The link label: its colours and cursor as the pointer moves, and the address opened on release.
#include "windows/help/StaticURL.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/System.h"

namespace {

constexpr plat::Color kIdle = plat::RGB(0, 0, 255);
constexpr plat::Color kHover = plat::RGB(255, 0, 255);
constexpr plat::Color kPressed = plat::RGB(255, 0, 0);

// Runs a handler's body; a runtime exception leaving it carries the name of
// the label's event it came through, so the report says where it arose.
template <class Body>
auto annotated(const char* event, Body&& body)
{
    try {
        return body();
    } catch (plat::RuntimeException& e) {
        e.Message += std::string(1, '\r') + "StaticURL." + event;
        throw;
    }
}

} // namespace

StaticURL::StaticURL(plat::ControlHost& host) : plat::StaticText(host) {}

void StaticURL::raiseOpen()
{
    annotated("Open", [this] {
        setTextColor(kIdle);
        setUnderline(true);
        plat::StaticText::raiseOpen();
    });
}

void StaticURL::Event_MouseEnter()
{
    annotated("MouseEnter", [this] {
        setTextColor(kHover);
        setMouseCursor(plat::Cursor::FingerPointer);
    });
}

void StaticURL::Event_MouseExit()
{
    annotated("MouseExit", [this] {
        setTextColor(kIdle);
        setMouseCursor(plat::Cursor::Standard);
    });
}

bool StaticURL::Event_MouseDown(int, int)
{
    return annotated("MouseDown", [this] {
        setTextColor(kPressed);
        return true;   // the release comes to this label
    });
}

void StaticURL::Event_MouseUp(int x, int y)
{
    annotated("MouseUp", [&] {
        // Strictly inside: a release on the left column or top row does not count.
        if (0 < x && 0 < y && x < Width() && y < Height()) {
            const std::string address = URL.empty() ? Text() : URL;
            if (!plat::ShowURL(address))
                plat::MsgBox("Unable to open " + address + " in a web browser.");
        }
        setTextColor(kIdle);
    });
}
