// The application object's storage steps: preferences, database and current
// player at Open, the last player's ID saved at Close.
#include "app/App.h"
#include "data/myPlayer.h"
#include "data/myPrefs.h"
#include "data/myWords.h"
#include "players_fixture.h"
#include "special_files.h"
#include "ui/globals.h"

#include <algorithm>
#include <functional>
#include <optional>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

// A temporary install with the word list beside the program, and fresh folders.
class StorageStartUp : public ::testing::Test {
protected:
    // Calling freshStart here gives every test the same clean install that table-driven cases get
    // again, one per case.
    void SetUp() override { freshStart(); }
    // Also for table-driven tests that need a clean install per case.
    void freshStart()
    {
        // The seams are cleared first, so messages recorded by an earlier test or case cannot
        // satisfy or spoil this one's checks.
        pt::reset();
        // Every path below is built under this fresh root, so the install, data and config folders
        // of one case never meet those of another.
        root = pt::useFreshFolders();
        const fs::path bin = fs::path(root) / "bin";
        fs::create_directories(bin);
        pt::setApplicationFolder(bin.string());
        // The shipped list holds a single entry, so any start that copies and reads it leaves
        // myWordList as exactly {"1able"}.
        writeBytes(bin / "Word Quellar List", "1able\n");
        // These are the paths where a start is expected to create the database and the
        // preferences; the tests read them back byte for byte.
        dbFile = fs::path(root) / "data" / "VYX" / "ZQ_Data.rbd";
        prefFile = fs::path(root) / "config" / "VYX" / "vyxQuellarWord.pref";
        // The globals outlive a test and each case, so clearing them lets a later
        // ASSERT_TRUE(gPrefs && gCurPlayer) show that Open itself built them.
        gPrefs.reset();
        gCurPlayer.reset();
    }
    void TearDown() override
    {
        // The application folder points into this test's temporary root; clearing it keeps later
        // tests from finding that folder's word list.
        pt::setApplicationFolder("");
        gPrefs.reset();
        gCurPlayer.reset();
    }

    // The word list and its missing flag are cleared before every start, so a second open in one
    // test must read the list again rather than keep the entries of the first.
    void open()
    {
        myWords::myWordList.clear();
        myWords::listMissing = false;
        app.Event_Open();
    }

    bool shown(const std::string& message) const
    {
        const auto& messages = pt::shownMessages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    // Names in a folder that a write left behind beside its file.
    static Strings leftovers(const fs::path& folder, const std::string& fileName)
    {
        // A name counts when it begins with "." plus the file's name, for example
        // ".vyxQuellarWord.pref.Ab3xYz"; rfind at position 0 is a prefix test.
        Strings found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("." + fileName, 0) == 0)
                found.push_back(entry.path().filename().string());
        return found;
    }

    // One App serves every open and close in a test, so a second open works like a restart within
    // the same process.
    App app;
    std::string root;
    fs::path dbFile, prefFile;
};

TEST_F(StorageStartUp, FirstStartCreatesTheDatabaseAndTheDefaultPreferences)
{
    open();
    // Ordering by rowid lists the tables in the order they were created, so Names must be created
    // before theData.
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT name, sql FROM sqlite_master ORDER BY rowid"),
              (Strings{std::string("Names|") + kNamesTable, std::string("theData|") + kDataTable}));
    // Two bytes: the help setting off, then an ID of length zero.
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x00", 2));
    ASSERT_TRUE(gPrefs && gCurPlayer);
    // An empty ID and an empty name mean that no player is selected.
    EXPECT_EQ(gCurPlayer->playerID, "");
    EXPECT_EQ(gCurPlayer->playerName, "");
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_TRUE(pt::shownModals().empty());
}

TEST_F(StorageStartUp, QuitSavesTheCurrentPlayerAndTheNextStartSelectsIt)
{
    open();
    // hndlAddName returns the new player's row, here 1 for Ann and then 2 for Bob.
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    gCurPlayer = std::make_shared<myPlayer>("2");
    // The dirty flag is set by hand; finding it false after Close shows that the save cleared it.
    gPrefs->prFileDirty = true;
    app.Event_Close();
    // The help byte 0, a length byte of 1, then the ID "2".
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "2", 3));
    EXPECT_FALSE(gPrefs->prFileDirty);

    // The second start reads the saved ID and looks Bob up by it, loading his level and game from
    // his row.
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
    // The first save stores ID 1, so the later check shows that an empty ID replaces a stored one,
    // not merely that nothing was ever written.
    ASSERT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));

    gPrefs->prNoShowHelp = true;
    gCurPlayer = std::make_shared<myPlayer>("");   // the current player was removed
    app.Event_Close();
    // The help byte is now 1 and the length byte 0, with no ID bytes after it.
    EXPECT_EQ(readBytes(prefFile), std::string("\x01\x00", 2));
}

TEST_F(StorageStartUp, AStoredIdThatMatchesNoPlayerSelectsNobody)
{
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    // "7" names no player; the second ID holds quote marks and must also select nobody rather than
    // Ann.
    for (const std::string id : {"7", "1' OR '1'='1"}) {
        SCOPED_TRACE(id);
        // The file is written by hand as a help byte of 0, one length byte, then the ID; for "7"
        // that is three bytes.
        writeBytes(prefFile, std::string("\x00", 1) + static_cast<char>(id.size()) + id);
        open();
        // The stored ID is kept as read even though it matched no player.
        EXPECT_EQ(gPrefs->prLastUserID, id);
        EXPECT_EQ(gCurPlayer->playerID, "");
        EXPECT_EQ(gCurPlayer->playerName, "");
    }
}

// A start that cannot read the database loads nobody, though the stored player
// still exists: quitting keeps that player for the next start.
TEST_F(StorageStartUp, AfterAStartThatCouldNotReadTheDatabaseQuittingKeepsTheStoredPlayer)
{
    // Puts the database's bytes of now back when it runs.
    const auto restoringTheFile = [this] {
        // The database's bytes are captured when restoringTheFile is called; the returned action
        // writes those bytes back whenever it runs later.
        return std::function<void()>([this, good = readBytes(dbFile)] { writeBytes(dbFile, good); });
    };
    struct Case {
        const char* what;
        const char* message;
        // Spoils the database for one start; the returned action mends it.
        std::function<std::function<void()>()> spoil;
    } cases[] = {
        {"locked by another connection", "Database Error: 5\n\ndatabase is locked",
         [&] {
             // A second connection holding an exclusive transaction keeps the start from reading
             // until the returned action rolls it back and closes it.
             auto holder = std::make_shared<plat::SQLiteDatabase>();
             holder->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
             // EXPECT is used because ASSERT macros cannot be used inside a lambda that returns a
             // value.
             EXPECT_TRUE(holder->Connect());
             holder->SQLExecute("BEGIN EXCLUSIVE");
             EXPECT_FALSE(holder->Error()) << holder->ErrorMessage();
             return std::function<void()>([holder] { holder->SQLExecute("ROLLBACK"); holder->Close(); });
         }},
        {"damaged", "Database Error: 26\n\nfile is not a database",
         [&] {
             // The good bytes are captured before the file is scrambled; otherwise mend would
             // restore the scrambled file.
             auto mend = restoringTheFile();
             writeBytes(dbFile, "scrambled by a faulty disk");
             return mend;
         }},
        {"a page of players damaged", "Database Error: 11\n\ndatabase disk image is malformed",
         [&] {
             auto mend = restoringTheFile();
             // Only the page holding Names is spoiled; mend writes the whole saved file back.
             damageTablePage(dbFile, "Names");
             return mend;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh install, so no player or spoiled file from the previous
        // case carries over.
        freshStart();
        open();
        ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
        gCurPlayer = std::make_shared<myPlayer>("1");
        app.Event_Close();
        ASSERT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));

        const auto mend = c.spoil();
        // Clearing the seams here means the messages checked next come from this failed start
        // alone.
        pt::reset();
        open();
        EXPECT_EQ(pt::shownMessages(), Strings{c.message});
        EXPECT_EQ(gCurPlayer->playerName, "");
        app.Event_Close();
        // After a start that loaded nobody, Close still writes ID 1: the stored player is saved
        // rather than the empty one.
        EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));
        // The file or lock is mended before reopening, so this start can find Ann again.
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

    // Locked by another program at start; the lock gone, Bob is chosen.
    auto holder = std::make_unique<plat::SQLiteDatabase>();
    // The holder's exclusive transaction is in force while Open runs; destroying the holder at
    // reset is what lets the database be read afterwards.
    holder->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
    ASSERT_TRUE(holder->Connect());
    holder->SQLExecute("BEGIN EXCLUSIVE");
    open();
    // The player of this start could not be read, and that is what the unread flag records.
    EXPECT_TRUE(gCurPlayer->unread);
    holder.reset();
    // Choosing Bob after the lock is gone reads his row; his name proves that the read worked
    // before Close.
    gCurPlayer = std::make_shared<myPlayer>("2");
    ASSERT_EQ(gCurPlayer->playerName, "Bob");
    app.Event_Close();
    // Bob's ID is saved, not the 1 that was kept from the failed start.
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "2", 3));
}

// Pipes, sockets, links and huge files in place of the stored files: the
// start goes on, nothing waits, and none of them is replaced, at start or at
// quit. (No device here: a faulty start would copy the list over it.)
TEST_F(StorageStartUp, SpecialFilesInPlaceOfTheStoredFilesAreLeftAloneAndTheStartGoesOn)
{
    // The word-list side gets one more kind than the preferences side, a huge sparse file; i %
    // prefs.size() reuses preference kinds for the extra entry.
    auto lists = special_files::ownSpecials();
    lists.push_back(special_files::hugeSparse("1ABLE\n"));
    const auto prefs = special_files::ownSpecials();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const auto& list = lists[i];
        const auto& pref = prefs[i % prefs.size()];
        SCOPED_TRACE(std::string("word list: ") + list.label + ", preferences: " + pref.label);
        freshStart();
        special_files::PipeRelease release(root);
        const fs::path storedList = fs::path(root) / "data" / "VYX" / "Word Quellar List";
        fs::create_directories(storedList.parent_path());
        fs::create_directories(prefFile.parent_path());
        fs::create_directories(fs::path(root) / "scratch" / "list");
        fs::create_directories(fs::path(root) / "scratch" / "prefs");
        // Each special file is made with its own scratch folder, so the list's helpers and the
        // preferences' helpers stay apart.
        list.make(storedList, fs::path(root) / "scratch" / "list");
        pref.make(prefFile, fs::path(root) / "scratch" / "prefs");
        // The descriptions are taken before the start and compared after Close; this shows that
        // neither the start nor the quit replaced the files.
        const std::string listBefore = special_files::describe(storedList);
        const std::string prefBefore = special_files::describe(prefFile);

        open();
        EXPECT_EQ(pt::shownMessages(),
                  Strings{"The reading of the word list failed. You can still play Numbers and Colors."});
        // The list counts as missing even though something stands at its path.
        EXPECT_TRUE(myWords::listMissing);
        ASSERT_TRUE(gPrefs && gCurPlayer);
        // The preferences could not be read, so no stored ID is taken from them.
        EXPECT_EQ(gPrefs->prLastUserID, "");
        app.Event_Close();
        EXPECT_EQ(special_files::describe(storedList), listBefore);
        EXPECT_EQ(special_files::describe(prefFile), prefBefore);
    }
}

TEST_F(StorageStartUp, AnEmptyStoredWordListIsReplacedByTheShippedOne)
{
    const fs::path storedList = fs::path(root) / "data" / "VYX" / "Word Quellar List";
    fs::create_directories(storedList.parent_path());
    writeBytes(storedList, "");
    // The empty stored list is an hour newer than the shipped one, yet it is still replaced; being
    // newer does not keep an empty list.
    fs::last_write_time(storedList, fs::last_write_time(fs::path(root) / "bin" / "Word Quellar List") + std::chrono::hours(1));
    open();
    EXPECT_EQ(myWords::myWordList, Strings{"1able"});
    EXPECT_TRUE(pt::shownMessages().empty());
}

// Each fault runs on a disk the tests simulate, and on a small file system
// of its own where the tests may mount one.
class FullDisk {
public:
    // With real true, a small file system is mounted over the folder; otherwise disk_ stays empty
    // and faults are simulated through the seams.
    FullDisk(bool real, const fs::path& folder)
    {
        if (real)
            disk_.emplace(folder);
    }
    // False when a real disk was asked for and none could be mounted.
    bool ready() const { return !disk_ || disk_->mounted(); }
    // On a mounted disk the space is really used up; otherwise the seams are asked to simulate a
    // full disk.
    void fill()
    {
        if (disk_)
            disk_->fill();
        else
            pt::simulateFullDisk(0);
    }
    // pt::reset runs in both modes; it also clears the messages recorded during the fault.
    void makeRoom()
    {
        if (disk_)
            disk_->makeRoom();
        pt::reset();
    }

private:
    // When this is empty the disk is only simulated.
    std::optional<special_files::SmallDisk> disk_;
};

class StorageOnAFullDisk : public StorageStartUp, public ::testing::WithParamInterface<bool> {
protected:
    bool real() const { return GetParam(); }
};

// With ::testing::Bool every test runs twice, first simulated (false) and then on a small file
// system (true).
INSTANTIATE_TEST_SUITE_P(Disks, StorageOnAFullDisk, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& disk) {
                             return disk.param ? "SmallFileSystem" : "SimulatedDisk";
                         });

TEST_P(StorageOnAFullDisk, AFullDiskAtQuitKeepsTheLastPlayer)
{
    // Only the config folder is filled, so the preferences save runs out of room while the
    // database can still be written.
    FullDisk disk(real(), fs::path(root) / "config");
    if (!disk.ready())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    gCurPlayer = std::make_shared<myPlayer>("1");
    app.Event_Close();
    ASSERT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));

    gCurPlayer = std::make_shared<myPlayer>("2");
    disk.fill();
    // The failed save is reported, leaves the earlier file as it was, and leaves no temporary file
    // beside it.
    app.Event_Close();
    EXPECT_EQ(pt::shownMessages(), Strings{"There was an error when attempting to create a preferences file."});
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));
    EXPECT_EQ(leftovers(prefFile.parent_path(), prefFile.filename().string()), Strings{});

    disk.makeRoom();
    open();
    // Ann, the last player that was saved, is selected, not Bob.
    EXPECT_EQ(gCurPlayer->playerName, "Ann");
}

TEST_P(StorageOnAFullDisk, AFullDiskAtTheFirstStartLeavesNoWordListAndTheNextStartCopiesIt)
{
    // The data folder is full before the first start, so copying the shipped list there fails.
    FullDisk disk(real(), fs::path(root) / "data");
    if (!disk.ready())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    disk.fill();
    open();
    const fs::path vyx = fs::path(root) / "data" / "VYX";
    EXPECT_TRUE(shown("The stored word list cannot be found. You can still play Numbers and Colors."));
    EXPECT_FALSE(fs::exists(vyx / "Word Quellar List"));
    // No partly copied temporary list is left behind.
    EXPECT_EQ(leftovers(vyx, "Word Quellar List"), Strings{});

    disk.makeRoom();
    open();
    // Once there is room, the next start copies the list and reads it.
    EXPECT_EQ(myWords::myWordList, Strings{"1able"});
    EXPECT_FALSE(myWords::listMissing);
}

// A start removes what writes cut short left beside the stored files: the
// temporary files of a preferences save and of a word list copy. Names the
// program does not make stay.
TEST_F(StorageStartUp, AStartRemovesWhatWritesCutShortLeftBesideTheStoredFiles)
{
    // The leftovers are named "." + stored name + "." + a six-character suffix; the others differ
    // by a five-character suffix, by the wrong folder, by an added ".bak", or by belonging to the
    // database.
    const fs::path data = fs::path(root) / "data" / "VYX", config = prefFile.parent_path();
    fs::create_directories(data);
    fs::create_directories(config);
    const fs::path leftovers[] = {config / ".vyxQuellarWord.pref.Ab3xYz", data / ".Word Quellar List.q1W2e3"};
    const fs::path others[] = {config / ".vyxQuellarWord.pref.Ab3xY", config / ".Word Quellar List.q1W2e3",
                               data / ".Word Quellar List.q1W2e3.bak", data / ".ZQ_Data.rbd.Ab3xYz"};
    for (const fs::path& path : leftovers)
        writeBytes(path, "cut short");
    for (const fs::path& path : others)
        writeBytes(path, "not the program's");

    open();
    EXPECT_TRUE(pt::shownMessages().empty());
    for (const fs::path& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : others)
        EXPECT_EQ(readBytes(path), "not the program's") << path;
}

// One rule for replacing a stored file: its folder must take a new file. A
// read-only word list or preferences file is replaced like any other, and
// keeps its permissions.
TEST_F(StorageStartUp, ReadOnlyStoredFilesAreReplacedAndStayReadOnly)
{
    // The first start creates the preferences and the copied list, so there are files to make
    // read-only.
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    const fs::path storedList = fs::path(root) / "data" / "VYX" / "Word Quellar List";
    writeBytes(storedList, "1olds\n");
    // Dating the stored list an hour before the shipped one makes the next start replace it.
    fs::last_write_time(storedList, fs::last_write_time(fs::path(root) / "bin" / "Word Quellar List") - std::chrono::hours(1));
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Read-only for the owner, group and others, with no write bit anywhere.
    fs::permissions(storedList, readOnly);
    fs::permissions(prefFile, readOnly);

    open();
    EXPECT_EQ(myWords::myWordList, Strings{"1able"});
    gCurPlayer = std::make_shared<myPlayer>("1");
    app.Event_Close();
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_EQ(readBytes(prefFile), std::string("\x00\x01" "1", 3));
    // The replaced files must carry exactly the permissions they had before.
    EXPECT_EQ(fs::status(storedList).permissions(), readOnly);
    EXPECT_EQ(fs::status(prefFile).permissions(), readOnly);
}

// Folder names are bytes: the files go into the very folders the
// environment names, even when their names are not UTF-8.
TEST_F(StorageStartUp, FoldersWhoseNamesAreNotUtf8HoldTheFiles)
{
    // The trailing bytes make both folder names invalid UTF-8.
    const fs::path data = fs::path(root) / "data\xff\xfe", config = fs::path(root) / "config\xff\xfe";
    // The toolkit's temporary folder cannot remove what it cannot name.
    const struct RemoveAtEnd {
        std::vector<fs::path> folders;
        // The destructor removes both folders even when an ASSERT ends the test early.
        ~RemoveAtEnd()
        {
            for (const fs::path& f : folders)
                fs::remove_all(f);
        }
    } removeAtEnd{{data, config}};
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The start must create the VYX folders inside the folders named by the variables set just
    // above.
    open();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    app.Event_Close();

    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_EQ(myWords::myWordList, Strings{"1able"});
    EXPECT_EQ(readBytes(data / "VYX" / "Word Quellar List"), "1able\n");
    EXPECT_EQ(rowsOnDisk(data / "VYX" / "ZQ_Data.rbd", "SELECT PlName FROM Names"), Strings{"Ann"});
    EXPECT_EQ(readBytes(config / "VYX" / "vyxQuellarWord.pref"), std::string("\x00\x01" "1", 3));
    Strings folders;
    // Listing the root shows that the files went into the odd-named folders as given and that no
    // folder with a converted name appeared.
    for (const auto& entry : fs::directory_iterator(root))
        folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Strings{"bin", "config", "config\xff\xfe", "data", "data\xff\xfe"}));
}

} // namespace
