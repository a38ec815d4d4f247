// The program-wide objects and helpers: preferences, player, Enter key, message box, time.
#include "ui/globals.h"
#include "ui/vyxMsgBox.h"

#include <cstdlib>

std::shared_ptr<myPrefs> gPrefs;
std::shared_ptr<myPlayer> gCurPlayer;

bool gIsEnterKey(const std::string& key)
{
    return key == std::string(1, '\r') || key == std::string(1, '\x03');
}

void gShowMsg(bool caution, const std::string& alert, const std::string& detail)
{
    // A box of its own for every message, gone once it has closed.
    auto box = std::make_unique<vyxMsgBox>(caution, alert, detail);
    box->ShowModal();
}

std::string gDisplayTime(std::int32_t seconds)
{
    const std::int32_t m = seconds / 60;   // truncates toward zero
    const std::int32_t r = seconds - 60 * m;
    std::string secs = std::to_string(std::abs(r));
    if (secs.size() < 2)
        secs.insert(0, "0");
    if (r < 0)
        secs.insert(0, "-");
    return std::to_string(m) + ":" + secs;
}
