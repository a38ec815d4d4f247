// The word list module: reading the list and drawing secrets.
#include "data/myWords.h"
#include "seams/TestSeams.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>

namespace fs = std::filesystem;
namespace pt = plat::testing;

namespace {

class Words : public ::testing::Test {
protected:
    // The word list and its missing flag are module globals that would otherwise carry over from
    // the previous test.
    void SetUp() override
    {
        pt::reset();
        root = pt::useFreshFolders();
        myWords::myWordList.clear();
        myWords::listMissing = false;
    }
    // Binary mode writes the bytes exactly as given, so CR, CRLF and a byte-order mark reach
    // readList unchanged.
    void store(const std::string& bytes)
    {
        const fs::path vyx = fs::path(root) / "data" / "VYX";
        fs::create_directories(vyx);
        std::ofstream(vyx / "Word Quellar List", std::ios::binary) << bytes;
    }
    std::string root;
};

TEST_F(Words, EachLevelGivesOnlyItsOwnWord)
{
    // With one entry per level, every draw has a single possible answer.
    store("1ABLE\n2ZONE\n3MILK\n");
    myWords::readList();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(myWords::getAWord(1), "ABLE");
        EXPECT_EQ(myWords::getAWord(2), "ZONE");
        EXPECT_EQ(myWords::getAWord(3), "MILK");
    }
}

TEST_F(Words, EveryEntryOfALevelCanBeDrawn)
{
    // Three entries share level 1; in 300 draws the chance that one of them never appears is about
    // 3 × (2/3)^300, which is vanishingly small.
    store("1able\n1acid\n1aged\n2zone\n");
    myWords::readList();
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(myWords::getAWord(1));
    EXPECT_EQ(seen, (std::set<std::string>{"able", "acid", "aged"}));
}

TEST_F(Words, ALevelWithoutEntriesGivesEmptyTextAtOnce)
{
    store("1able\n2zone\n");
    myWords::readList();
    // Level 3 has no entry, so the draw returns empty text at once.
    EXPECT_EQ(myWords::getAWord(3), "");
}

// Only a level digit 1 to 3 and four letters make an entry: any other line
// would give a secret that cannot be guessed.
TEST_F(Words, OnlyALevelDigitAndFourLettersMakeAnEntry)
{
    using Entries = std::vector<std::string>;
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string file;
        Entries entries;
    } cases[] = {
        {"each level, either case", "1able\n2ZONE\n3Milk\n", {"1able", "2ZONE", "3Milk"}},
        {"CRLF, CR and no last line end", "1able\r\n2zone\r3milk", {"1able", "2zone", "3milk"}},
        {"a byte-order mark at the start", bom + "1able\n2zone\n", {"1able", "2zone"}},
        {"a byte-order mark further on", "1able\n" + bom + "2zone\n", {"1able"}},
        {"an empty file", "", {}},
        {"blank lines", "\n\n1able\n\n", {"1able"}},
        {"levels outside 1 to 3", "0abcd\n4abcd\n9abcd\nxabcd\n", {}},
        {"no level", "able\nable1\n", {}},
        {"too short or too long", "1ab\n1abc\n1abcde\n1\n", {}},
        {"not letters", "1a-c!\n1ab d\n12345\n1ab[d\n1ab`d\n1ab{d\n1ab@d\n", {}},
        {"blanks around", " 1able\n1able \n1able\t\n", {}},
        {"letters beyond A to Z", "1caf\xC3\xA9\n1\xC3\xA9tre\n1ab\xFF\xFE\n", {}},
        {"good lines among bad", "1able\n0abcd\n1ab\n\n2zone\n", {"1able", "2zone"}},
    };
    // The list is cleared per case; messages are not, so a message shown in any case also fails
    // every later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        myWords::myWordList.clear();
        store(c.file);
        myWords::readList();
        EXPECT_FALSE(myWords::listMissing);
        EXPECT_TRUE(pt::shownMessages().empty());
        EXPECT_EQ(myWords::myWordList, c.entries);
    }

    // The list the program ships (copied beside the test programs) loses no line.
    const fs::path shipped = fs::read_symlink("/proc/self/exe").parent_path() / "Word Quellar List";
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in) << shipped;
    // The whole file is read in binary; getline then splits it on '\n', and every line must come
    // back as an entry.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Entries lines;
    std::istringstream split(bytes);
    for (std::string line; std::getline(split, line);)
        lines.push_back(line);
    // More than 900 lines guard against comparing against an empty or cut-down list.
    ASSERT_GT(lines.size(), 900u);
    myWords::myWordList.clear();
    store(bytes);
    myWords::readList();
    EXPECT_EQ(myWords::myWordList, lines);
}

TEST_F(Words, MissingListIsReportedAndGivesNoWords)
{
    // Nothing was stored, so the list file does not exist.
    myWords::readList();
    EXPECT_TRUE(myWords::listMissing);
    ASSERT_EQ(pt::shownMessages().size(), 1u);
    EXPECT_EQ(pt::shownMessages()[0], "The stored word list cannot be found. You can still play Numbers and Colors.");
    EXPECT_EQ(myWords::getAWord(1), "");
}

TEST_F(Words, UnreadableListIsReported)
{
    // A folder where the file should be cannot be opened as text.
    fs::create_directories(fs::path(root) / "data" / "VYX" / "Word Quellar List");
    // The path exists but is a folder, which gives the read-failed message rather than the
    // not-found one.
    myWords::readList();
    EXPECT_TRUE(myWords::listMissing);
    ASSERT_EQ(pt::shownMessages().size(), 1u);
    EXPECT_EQ(pt::shownMessages()[0], "The reading of the word list failed. You can still play Numbers and Colors.");
}

TEST_F(Words, SpecialFilesInPlaceOfTheListAreReportedUnreadable)
{
    special_files::PipeRelease release(root);
    const fs::path vyx = fs::path(root) / "data" / "VYX", scratch = fs::path(root) / "scratch";
    for (const auto& special : special_files::readOnlySpecials("1ABLE\n")) {
        SCOPED_TRACE(special.label);
        // Each special case starts with no messages, an empty list and the missing flag off.
        pt::reset();
        myWords::myWordList.clear();
        myWords::listMissing = false;
        fs::create_directories(vyx);
        // The previous case's special file is removed before the next one is made at the same
        // path.
        fs::remove(vyx / "Word Quellar List");
        fs::remove_all(scratch);
        fs::create_directory(scratch);
        special.make(vyx / "Word Quellar List", scratch);
        myWords::readList();
        EXPECT_TRUE(myWords::listMissing);
        EXPECT_TRUE(myWords::myWordList.empty());
        EXPECT_EQ(pt::shownMessages(),
                  std::vector<std::string>{"The reading of the word list failed. You can still play Numbers and Colors."});
    }
}

TEST(NumsAsWord, LevelOneNeverRepeatsAndLettersStayInRange)
{
    struct Case {
        std::uint8_t level;
        bool numbers;
        char highest;
    } cases[] = {{0, true, 'J'}, {1, true, 'J'}, {1, false, 'G'}, {2, false, 'G'}, {3, true, 'J'}};
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const std::string s = myWords::getNumsAsWord(c.level, c.numbers);
            ASSERT_EQ(s.size(), 4u);
            for (char ch : s)
                EXPECT_TRUE(ch >= 'A' && ch <= c.highest) << s;
            if (c.level < 2) {
                EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), 4u) << s;
            }
        }
    }
}

TEST(NumsAsWord, HigherLevelsAllowRepeats)
{
    bool repeated = false;
    // The loop stops at the first draw with a repeated letter; 500 draws at level 3 should produce
    // one.
    for (int i = 0; i < 500 && !repeated; ++i) {
        const std::string s = myWords::getNumsAsWord(3, false);
        repeated = std::set<char>(s.begin(), s.end()).size() < 4;
    }
    EXPECT_TRUE(repeated);
}

} // namespace
