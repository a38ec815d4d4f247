// The preferences kept between runs, held as gPrefs.
#pragma once
#include <string>

// The settings kept between runs, in "VYX/vyxQuellarWord.pref" of the
// preferences folder: one Boolean byte, then the last player's ID as a
// length-prefixed text.
class myPrefs {
public:
    // Reads the file, or writes it with the defaults when it is absent;
    // first removes what a save cut short left beside it.
    myPrefs();

    // Failures are shown as messages; the fields keep what was read.
    void readPrefFile();
    // Writes both fields, creating "VYX" when missing; clears prFileDirty
    // once the file is complete.
    void writePrefFile();

    bool prNoShowHelp = false;   // true: no how-to-play window at start
    bool prFileDirty = false;
    std::string prLastUserID;    // empty: no player
};
