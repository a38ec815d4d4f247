// The word list module: reading the list and drawing secrets.
#include "data/myWords.h"
#include "platform/TestSeams.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
namespace pt = plat::testing;

namespace {

class Words : public ::testing::Test {
protected:
    void SetUp() override
    {
        pt::reset();
        root = pt::useFreshFolders();
        myWords::myWordList.clear();
        myWords::listMissing = false;
    }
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
    EXPECT_EQ(myWords::getAWord(3), "");
}

TEST_F(Words, EmptyFileGivesOneEmptyEntryThatNoLevelSelects)
{
    store("");
    myWords::readList();
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{""}));
    EXPECT_FALSE(myWords::listMissing);
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(myWords::getAWord(static_cast<std::uint8_t>(level)), "");
}

TEST_F(Words, BlankLinesAreKeptAndOnlyLevelZeroCanDrawThem)
{
    store("1able\n\nxyzw\n0abcd\n");
    myWords::readList();
    EXPECT_EQ(myWords::myWordList.size(), 4u);
    for (int i = 0; i < 50; ++i) {
        const std::string w = myWords::getAWord(0);
        EXPECT_TRUE(w == "" || w == "yzw" || w == "abcd") << w;
    }
}

TEST_F(Words, BadInputIsReadWithoutLineEndsInAnySecret)
{
    // CRLF and CR line ends, short and long words, non-letters and bytes
    // that are not UTF-8.
    store("1able\r\n1ab\r1toolong\n\n1a-c!\n1\xff\xfe\x80q\r\n1kiwi");
    myWords::readList();
    EXPECT_EQ(myWords::myWordList.size(), 7u);
    for (int i = 0; i < 200; ++i) {
        const std::string w = myWords::getAWord(1);
        EXPECT_EQ(w.find_first_of("\r\n"), std::string::npos);
    }
}

TEST_F(Words, MissingListIsReportedAndGivesNoWords)
{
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
        pt::reset();
        myWords::myWordList.clear();
        myWords::listMissing = false;
        fs::create_directories(vyx);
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
    for (int i = 0; i < 500 && !repeated; ++i) {
        const std::string s = myWords::getNumsAsWord(3, false);
        repeated = std::set<char>(s.begin(), s.end()).size() < 4;
    }
    EXPECT_TRUE(repeated);
}

} // namespace
