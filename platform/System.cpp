// The modifier keys, random numbers, the beep and opening web addresses, through the toolkit.
#include "platform/System.h"
#include "platform/Hooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace plat {

namespace Keyboard {
// Reads the modifiers held at this moment rather than those of the last event handled; a function
// set in hooks::desktop answers instead whenever one is present.
bool AsyncAltKey()
{
    if (hooks::desktop.optionKey)
        return hooks::desktop.optionKey();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool AsyncControlKey()
{
    if (hooks::desktop.controlKey)
        return hooks::desktop.controlKey();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
} // namespace Keyboard

Random::Random() : engine_(std::random_device{}()) {}
Random::Random(std::uint32_t seed) : engine_(seed) {}

// Bounds given in either order are accepted: InRange(5, 2) is swapped to draw from 2 to 5, both
// included. A fresh distribution is made on each call, so only the engine carries state between
// draws.
int Random::InRange(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

void Beep()
{
    if (hooks::desktop.beep)
        hooks::desktop.beep();
    else
        QApplication::beep();
}

bool ShowURL(const std::string& url)
{
    if (hooks::desktop.openURL)
        return hooks::desktop.openURL(url);
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace plat
