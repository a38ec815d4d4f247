#include "platform/System.h"
#include "platform/TestSeams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace plat {

namespace Keyboard {
bool AsyncAltKey()
{
    bool held = false;
    if (testing::internal::heldOption(held))
        return held;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool AsyncControlKey()
{
    bool held = false;
    if (testing::internal::heldControl(held))
        return held;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
} // namespace Keyboard

Random::Random() : engine_(std::random_device{}()) {}
Random::Random(std::uint32_t seed) : engine_(seed) {}

int Random::InRange(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

void Beep()
{
    testing::internal::recordBeep();
    if (!testing::enabled())
        QApplication::beep();
}

bool ShowURL(const std::string& url)
{
    testing::internal::recordURL(url);
    if (testing::enabled())
        return !testing::internal::urlsRefused();
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace plat
