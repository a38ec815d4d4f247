// The word list and the secrets drawn from it.
#pragma once
#include "platform/Files.h"
#include "platform/System.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The word list and the drawing of every game's secret.
namespace myWords {

// One entry per usable line ("1able": level, then the word), in file order.
extern std::vector<std::string> myWordList;
extern std::unique_ptr<plat::Random> myR;
extern bool listMissing;

// Reads "VYX/Word Quellar List" from the data folder; reports a missing or
// unreadable list and leaves listMissing set.
void readList();
// True when the list, read as readList reads it, gives no entry at all (an
// empty file, bytes left by a disk fault): it is as good as no list. False
// when it gives one, even of a single level, and when it cannot be read at
// all (not a plain file, too large), which says nothing of its lines.
bool givesNoEntry(const plat::FolderItem& list);
// The word of a random entry of that level; empty when the list is missing
// or has no entry of the level.
std::string getAWord(std::uint8_t level);
// Four values as letters ("A" for 0): digits 0-9 when numbers, else colours 0-6.
// Level 1 (and 0) never repeats a value.
std::string getNumsAsWord(std::uint8_t level, bool numbers);

// The level of an entry: its first character read as a number, else 0.
int entryLevel(const std::string& entry);

} // namespace myWords
