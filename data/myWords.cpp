// The word list: reading the stored one, judging whether one gives any word, and drawing secrets.
#include "data/myWords.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace myWords {

std::vector<std::string> myWordList;
std::unique_ptr<plat::Random> myR;
bool listMissing = false;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A level digit 1 to 3 and four letters A to Z in either case; any other
// line would give a secret that cannot be guessed, so it is skipped.
bool isWordEntry(const std::string& line)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return line.size() == 5 && line[0] >= '1' && line[0] <= '3' && std::all_of(line.begin() + 1, line.end(), letter);
}

// The shipped list is about 15 KB; a file far larger is not a word list.
const std::int64_t kMaxListBytes = 4 * 1024 * 1024;
const char* const kReadFailed = "The reading of the word list failed. You can still play Numbers and Colors.";

plat::Random& generator()
{
    if (!myR)
        myR = std::make_unique<plat::Random>();
    return *myR;
}

// The entries of a list, read whole (at most kMaxListBytes, a byte-order
// mark skipped); nothing when it cannot be read: not a plain file, too
// large, or out of memory (no list rather than part of one).
std::optional<std::vector<std::string>> readEntries(const plat::FolderItem& list)
{
    auto stream = list.OpenAsTextFile(kMaxListBytes);
    if (!stream)
        return std::nullopt;
    try {
        std::vector<std::string> entries;
        bool firstLine = true;
        do {
            std::string line = stream->ReadLine();
            // An editor may start the file with a UTF-8 byte-order mark.
            if (firstLine && line.starts_with(kByteOrderMark))
                line.erase(0, kByteOrderMark.size());
            firstLine = false;
            if (isWordEntry(line))
                entries.push_back(std::move(line));
            plat::Thread::YieldToOthers();
        } while (!stream->EOF());
        return entries;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int entryLevel(const std::string& entry)
{
    if (entry.empty() || entry[0] < '0' || entry[0] > '9')
        return 0;
    return entry[0] - '0';
}

bool givesNoEntry(const plat::FolderItem& list)
{
    const auto entries = readEntries(list);
    return entries && entries->empty();
}

void readList()
{
    myR = std::make_unique<plat::Random>();
    plat::FolderItemPtr item;
    if (auto data = plat::SpecialFolder::SharedApplicationData())
        if (auto folder = data->Child("VYX"))
            item = folder->Child("Word Quellar List");
    if (!item || !item->Exists()) {
        listMissing = true;
        plat::MsgBox("The stored word list cannot be found. You can still play Numbers and Colors.");
        return;
    }
    auto entries = readEntries(*item);
    if (!entries) {
        listMissing = true;
        plat::MsgBox(kReadFailed);
        return;
    }
    myWordList = std::move(*entries);
}

std::string getAWord(std::uint8_t level)
{
    if (listMissing)
        return {};
    // Drawing among the entries of the level keeps the draw bounded when the
    // list holds none of them, and is as even as drawing until one matches.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < myWordList.size(); ++i)
        if (entryLevel(myWordList[i]) == level)
            candidates.push_back(i);
    plat::Thread::YieldToOthers();
    if (candidates.empty())
        return {};
    const int pick = generator().InRange(0, static_cast<int>(candidates.size()) - 1);
    const std::string& entry = myWordList[candidates[static_cast<std::size_t>(pick)]];
    return entry.size() > 1 ? entry.substr(1) : std::string();
}

std::string getNumsAsWord(std::uint8_t level, bool numbers)
{
    const int largest = numbers ? 9 : 6;
    std::vector<int> values;
    if (level < 2) {
        values.push_back(generator().InRange(0, largest));
        while (values.size() < 4) {
            const int v = generator().InRange(0, largest);
            if (std::find(values.begin(), values.end(), v) == values.end())
                values.push_back(v);
            plat::Thread::YieldToOthers();
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            values.push_back(generator().InRange(0, largest));
            plat::Thread::YieldToOthers();
        }
    }
    std::string word;
    for (int v : values)
        word.push_back(static_cast<char>('A' + v));
    return word;
}

} // namespace myWords
