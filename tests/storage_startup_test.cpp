// The application object's storage steps: preferences, database and current
// player at Open, the last player's ID saved at Close.
#include "app/App.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "players_fixture.h"
#include "ui/globals.h"

#include <functional>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

// A temporary install with the word list beside the program, and fresh folders.
class StorageStartUp : public ::testing::Test {
protected:
    void SetUp() override { freshStart(); }
    // Also for table-driven tests that need a clean install per case.
    void freshStart()
    {
        pt::reset();
        root = pt::useFreshFolders();
        const fs::path bin = fs::path(root) / "bin";
        fs::create_directories(bin);
        pt::setApplicationFolder(bin.string());
        writeBytes(bin / "Word Quellar List", "1able\n");
        dbFile = fs::path(root) / "data" / "VYX" / "ZQ_Data.rbd";
        prefFile = fs::path(root) / "config" / "VYX" / "vyxQuellarWord.pref";
        gPrefs.reset();
        gCurPlayer.reset();
    }
    void TearDown() override
    {
        pt::setApplicationFolder("");
        gPrefs.reset();
        gCurPlayer.reset();
    }

    void open()
    {
        myWords::myWordList.clear();
        app.Event_Open();
    }

    App app;
    std::string root;
    fs::path dbFile, prefFile;
};

TEST_F(StorageStartUp, FirstStartCreatesTheDatabaseAndTheDefaultPreferences)
{
    open();
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT name, sql FROM sqlite_master ORDER BY rowid"),
              (Strings{std::string("Names|") + kNamesTable, std::string("theData|") + kDataTable}));
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x00", 2));
    ASSERT_TRUE(gPrefs && gCurPlayer);
    EXPECT_EQ(gCurPlayer->playerID, "");
    EXPECT_EQ(gCurPlayer->playerName, "");
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_TRUE(pt::shownModals().empty());
}

TEST_F(StorageStartUp, QuitSavesTheCurrentPlayerAndTheNextStartSelectsIt)
{
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    gCurPlayer = std::make_shared<myPlayer>("2");
    gPrefs->prFileDirty = true;
    app.Event_Close();
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "2", 3));
    EXPECT_FALSE(gPrefs->prFileDirty);

    open();
    EXPECT_EQ(gPrefs->prLastUserID, "2");
    EXPECT_EQ(gCurPlayer->playerID, "2");
    EXPECT_EQ(gCurPlayer->playerName, "Bob");
    EXPECT_EQ(gCurPlayer->playerLevel, 3);
    EXPECT_EQ(gCurPlayer->playerGame, 2);
}

TEST_F(StorageStartUp, QuitWithNoPlayerSelectedWritesAnEmptyIdAndKeepsTheHelpSetting)
{
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    app.Event_Close();
    ASSERT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));

    gPrefs->prNoShowHelp = true;
    gCurPlayer = std::make_shared<myPlayer>("");   // the current player was removed
    app.Event_Close();
    EXPECT_EQ(readBytes(prefFile), std::string("\x01\x00", 2));
}

TEST_F(StorageStartUp, AStoredIdThatMatchesNoPlayerSelectsNobody)
{
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    for (const std::string id : {"7", "1' OR '1'='1"}) {
        SCOPED_TRACE(id);
        writeBytes(prefFile, std::string("\x00", 1) + static_cast<char>(id.size()) + id);
        open();
        EXPECT_EQ(gPrefs->prLastUserID, id);
        EXPECT_EQ(gCurPlayer->playerID, "");
        EXPECT_EQ(gCurPlayer->playerName, "");
    }
}

// A start that cannot read the database loads nobody, though the stored player
// still exists: quitting keeps that player for the next start.
TEST_F(StorageStartUp, AfterAStartThatCouldNotReadTheDatabaseQuittingKeepsTheStoredPlayer)
{
    struct Case {
        const char* what;
        const char* message;
        // Spoils the database for one start; the returned action mends it.
        std::function<std::function<void()>()> spoil;
    } cases[] = {
        {"locked by another connection", "Database Error: 5\n\ndatabase is locked",
         [&] {
             auto holder = std::make_shared<plat::SQLiteDatabase>();
             holder->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
             EXPECT_TRUE(holder->Connect());
             holder->SQLExecute("BEGIN EXCLUSIVE");
             EXPECT_FALSE(holder->Error()) << holder->ErrorMessage();
             return std::function<void()>([holder] { holder->SQLExecute("ROLLBACK"); holder->Close(); });
         }},
        {"damaged", "Database Error: 26\n\nfile is not a database",
         [&] {
             const std::string good = readBytes(dbFile);
             writeBytes(dbFile, "scrambled by a faulty disk");
             return std::function<void()>([this, good] { writeBytes(dbFile, good); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart();
        open();
        ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
        gCurPlayer = std::make_shared<myPlayer>("1");
        app.Event_Close();
        ASSERT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));

        const auto mend = c.spoil();
        pt::reset();
        open();
        EXPECT_EQ(pt::shownMessages(), Strings{c.message});
        EXPECT_EQ(gCurPlayer->playerName, "");
        app.Event_Close();
        EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));
        mend();

        open();
        EXPECT_EQ(gCurPlayer->playerID, "1");
        EXPECT_EQ(gCurPlayer->playerName, "Ann");
    }
}

TEST_F(StorageStartUp, APlayerChosenAfterSuchAStartIsTheOneSaved)
{
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    gCurPlayer = std::make_shared<myPlayer>("1");
    app.Event_Close();

    const std::string good = readBytes(dbFile);
    writeBytes(dbFile, "scrambled");
    open();
    writeBytes(dbFile, good);   // back while the program runs; Bob is chosen
    DBCtrl::ZQData->Connect();
    gCurPlayer = std::make_shared<myPlayer>("2");
    ASSERT_EQ(gCurPlayer->playerName, "Bob");
    app.Event_Close();
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "2", 3));
}

} // namespace
