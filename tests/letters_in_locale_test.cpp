// The game's letters are A to Z in every locale. In Turkish the C library's
// capital of i is İ (or i itself, in UTF-8) and its small letter of I is ı:
// a typed i and a clicked I still meet a secret's i, the help page shows its
// examples in capitals, and the database finds columns by name in any case.
#include "data/myWords.h"
#include "platform/Database.h"
#include "seams/TestSeams.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/mainScrn.h"
#include "windows/help/howToScrn.h"

#include "game_window_fixture.h"
#include "made_locales.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pt = plat::testing;

namespace {

using Strings = std::vector<std::string>;

class GameLetters : public InMadeLocale<GameWindowFixture> {
protected:
    // Starts a words game as the player window's Play does, the secret drawn
    // from a list whose one word is milk.
    void startMilk()
    {
        myWords::myWordList = {"1milk"};
        w->setTheGame(0, 1);
        ASSERT_TRUE(w->gameInProgress);
    }
    void expectWonAtOnce() const
    {
        EXPECT_EQ(w->curRow, 0) << "won on the first row";
        EXPECT_FALSE(w->gameInProgress);
        ASSERT_FALSE(pt::playedSounds().empty());
        EXPECT_EQ(pt::playedSounds().back().name, "round1");
    }
};

TEST_P(GameLetters, ATypedIMeetsTheSecretsI)
{
    startMilk();
    for (const char* key : {"m", "i", "l", "k"})
        pt::pressKey(*w, key);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->cnvPicNum[i], "MILK"[i] - 64) << "tile " << i;
    EXPECT_EQ(pt::beepCount(), 0);
    pt::pressKey(*w, "\r");
    expectWonAtOnce();
}

TEST_P(GameLetters, AClickedIMeetsTheSecretsI)
{
    startMilk();
    for (char letter : std::string("MILK"))
        pt::click(w->theLtrCtrn->LtrCnv.at(letter - 'A'), 10, 10);
    pt::pressKey(*w, "\r");
    expectWonAtOnce();
}

TEST_P(GameLetters, TheHelpPageShowsItsExamplesInCapitals)
{
    myWords::myWordList = {"1idea", "2milk", "3taxi"};
    Strings shown;
    pt::onNextModal([&](plat::Window& page) {
        auto& howTo = dynamic_cast<howToScrn&>(page);
        for (int i = 0; i < 3; ++i)
            shown.push_back(howTo.levelExFld.at(i).Text());
        page.Close();
    });
    ASSERT_TRUE(pt::chooseMenu(*w, "HelpShowHelp"));
    EXPECT_EQ(shown, (Strings{"IDEA", "MILK", "TAXI"}));
}

INSTANTIATE_TEST_SUITE_P(Turkish, GameLetters, ::testing::ValuesIn(kTurkishLocales), localeTestName);

class DatabaseNames : public InMadeLocale<::testing::Test> {};

// SQL names match whatever their case, as SQLite matches them: I with i as A with a.
TEST_P(DatabaseNames, ColumnsAreFoundByNameInAnyCase)
{
    plat::SQLiteDatabase db;
    db.DatabaseFile = std::make_shared<plat::FolderItem>(pt::useFreshFolders() + "/names.db");
    ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
    db.SQLExecute("CREATE TABLE items (id INTEGER PRIMARY KEY, Info TEXT)");
    plat::DatabaseRecord record;
    record.Column("INFO", "first");
    db.InsertRecord("items", record);
    ASSERT_FALSE(db.Error()) << db.ErrorMessage();

    plat::RecordSetPtr rs = db.SQLSelect("SELECT id, Info FROM items");
    ASSERT_TRUE(rs && !rs->EOF());
    const std::pair<const char*, const char*> cases[] = {
        {"info", "first"}, {"INFO", "first"}, {"Info", "first"}, {"iD", "1"}, {"ID", "1"}};
    for (const auto& [name, value] : cases) {
        const plat::DatabaseField* field = rs->Field(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->StringValue(), value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Turkish, DatabaseNames, ::testing::ValuesIn(kTurkishLocales), localeTestName);

} // namespace
