// The toolkit's key events as the characters the program's key handlers compare.
#include "platform/KeyNames.h"

#include <QKeyEvent>

namespace plat::detail {

// Keys without a fixed code here fall through to the event's own text, so any other key gives
// whatever it typed.
std::string keyText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return: return std::string(1, '\r');
    // Enter gives 3 and Return gives 13, so a handler can tell the two keys apart.
    case Qt::Key_Enter: return std::string(1, '\x03');
    case Qt::Key_Tab:
    // Backtab (Shift+Tab) also gives a plain tab, so the handler cannot tell it from Tab.
    case Qt::Key_Backtab: return std::string(1, '\t');
    case Qt::Key_Backspace: return std::string(1, '\b');
    case Qt::Key_Delete: return std::string(1, '\x7f');
    case Qt::Key_Escape: return std::string(1, '\x1b');
    case Qt::Key_Left: return std::string(1, '\x1c');
    case Qt::Key_Right: return std::string(1, '\x1d');
    case Qt::Key_Up: return std::string(1, '\x1e');
    case Qt::Key_Down: return std::string(1, '\x1f');
    // Home gives 1, End 4, Page Up 11 and Page Down 12.
    case Qt::Key_Home: return std::string(1, '\x01');
    case Qt::Key_End: return std::string(1, '\x04');
    case Qt::Key_PageUp: return std::string(1, '\x0b');
    case Qt::Key_PageDown: return std::string(1, '\x0c');
    default: break;
    }
    // A modifier pressed alone has no text, so the result is empty.
    return event.text().toStdString();
}

} // namespace plat::detail
