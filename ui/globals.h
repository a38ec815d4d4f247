// Program-wide objects and helpers every window uses.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class myPrefs;
class myPlayer;

// Program-wide objects, set by the application object's Open.
extern std::shared_ptr<myPrefs> gPrefs;
extern std::shared_ptr<myPlayer> gCurPlayer;

// True for Return (character 13) and Enter (character 3).
bool gIsEnterKey(const std::string& key);
// Shows the program's modal message box; returns once it was closed.
void gShowMsg(bool caution, const std::string& alert, const std::string& detail);
// Seconds as minutes, a colon and two-digit seconds: 75 gives "1:15".
std::string gDisplayTime(std::int32_t seconds);
