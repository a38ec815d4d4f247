// The player database module against a real database file in a fresh folder.
#include "players_fixture.h"

#include "platform/Dialogs.h"

#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <thread>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

// ------------------------------------------------------------ opening

TEST_F(StorageTest, FirstStartCreatesTheFileWithExactlyTheTwoTables)
{
    ASSERT_FALSE(fs::exists(dbFile));
    openDatabase();
    ASSERT_TRUE(fs::exists(dbFile));
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid"),
              (Strings{std::string("table|Names|") + kNamesTable, std::string("table|theData|") + kDataTable}));
    plat::FolderItem item(dbFile.string());
    EXPECT_EQ(item.MacType(), "zqDB");
    EXPECT_EQ(item.MacCreator(), "zqRB");
    EXPECT_TRUE(DBCtrl::isOpen());
    // The header counts the write transactions the file has seen: one made
    // both tables, so a start cut short leaves both or neither.
    EXPECT_EQ(readBytes(dbFile).substr(24, 4), std::string("\0\0\0\x01", 4));
}

TEST_F(StorageTest, AnExistingDatabaseIsOpenedNotRecreated)
{
    openDatabase();
    ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    openDatabase();
    EXPECT_EQ(DBCtrl::getAllNames(), Strings{"Ann^1"});
    EXPECT_EQ(DBCtrl::hndlAddName("Bob", "1", "0"), 2);
}

TEST_F(StorageTest, AFileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    const std::string junk = "These are my notes, not a database.\n";
    writeBytes(dbFile, junk);
    DBCtrl::check4Database();
    EXPECT_EQ(messages(), Strings{"Database Error: 26\n\nfile is not a database"});
    EXPECT_TRUE(pt::shownModals().empty());
    EXPECT_FALSE(DBCtrl::isOpen());

    // The program goes on: the list cannot be read (quietly, the start has
    // said why), a player asked for is not stored and that says why again,
    // and the file stays.
    EXPECT_EQ(DBCtrl::getAllNames(), std::nullopt);
    EXPECT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), DBCtrl::kNotStored);
    EXPECT_EQ(messages(), Strings(2, "Database Error: 26\n\nfile is not a database"));
    EXPECT_EQ(pt::beepCount(), 0);
    EXPECT_EQ(readBytes(dbFile), junk);
}

TEST_F(StorageTest, ADatabaseWithoutTheTablesIsReportedAndLeftAlone)
{
    prepareDatabase(dbFile, "CREATE TABLE recipes (id INTEGER PRIMARY KEY, title TEXT);"
                            "INSERT INTO recipes (title) VALUES ('soup');");
    const std::string before = readBytes(dbFile);
    DBCtrl::check4Database();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Database Error: 1\n\nno such table: Names");

    pt::reset();
    EXPECT_EQ(DBCtrl::getAllNames(), std::nullopt);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), DBCtrl::kNotStored);
    EXPECT_EQ(messages(), Strings{"Database Error: 1\n\nno such table: Names"});
    EXPECT_EQ(pt::beepCount(), 0);
    EXPECT_EQ(readBytes(dbFile), before);
}

// A file left with no tables at all (zero bytes after a crash or a full disk,
// or a database that never got its tables) is set up as a new one.
TEST_F(StorageTest, AFileHoldingNoTablesIsSetUpAsANewDatabase)
{
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"zero bytes", [&] { writeBytes(dbFile, ""); }},
        {"an empty database", [&] { prepareDatabase(dbFile, "PRAGMA user_version = 7;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFolders();
        c.make();
        openDatabase();
        EXPECT_EQ(rowsOnDisk(dbFile, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid"),
                  (Strings{std::string("table|Names|") + kNamesTable, std::string("table|theData|") + kDataTable}));
        EXPECT_EQ(plat::FolderItem(dbFile.string()).MacType(), "zqDB");
        EXPECT_TRUE(DBCtrl::isOpen());
        EXPECT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
        EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});
    }
}

// A database with one of the program's tables and not the other (a first
// start cut short between the two) gets the missing one, and keeps its rows.
TEST_F(StorageTest, ADatabaseWithOneOfTheTablesGetsTheOtherAtStart)
{
    struct Case {
        const char* what;
        std::string schema;
        const char* table;   // the one there
        Strings namesAfterAdding;
    } cases[] = {
        {"names only", std::string(kNamesTable) + ";INSERT INTO Names (PlName, PlLevel, PlGame) VALUES ('Ann', '2', '1');",
         "Names", {"Ann^1", "Bob^2"}},
        {"statistics only", std::string(kDataTable) + ";INSERT INTO theData (PlID, GamesTot) VALUES ('7', '3');",
         "theData", {"Bob^1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFolders();
        prepareDatabase(dbFile, c.schema);
        const std::string rowsOfTheTable = std::string("SELECT * FROM ") + c.table;
        const Strings rowsBefore = rowsOnDisk(dbFile, rowsOfTheTable);
        openDatabase();
        EXPECT_TRUE(DBCtrl::isOpen());
        EXPECT_EQ(rowsOnDisk(dbFile, "SELECT name, sql FROM sqlite_master ORDER BY name"),
                  (Strings{std::string("Names|") + kNamesTable, std::string("theData|") + kDataTable}));
        EXPECT_EQ(rowsOnDisk(dbFile, rowsOfTheTable), rowsBefore);
        EXPECT_EQ(plat::FolderItem(dbFile.string()).MacType(), "zqDB");
        DBCtrl::hndlAddName("Bob", "1", "0");
        EXPECT_EQ(DBCtrl::getAllNames(), c.namesAfterAdding);
        EXPECT_TRUE(messages().empty());
    }
}

// A table of the program's name whose columns are not the program's makes the
// file another program's: it is reported and nothing is added to it.
TEST_F(StorageTest, ADatabaseWithATableOfAnotherProgramsIsReportedAndLeftAlone)
{
    struct Case {
        const char* schema;
        const char* message;
    } cases[] = {
        {"CREATE TABLE Names (id INTEGER PRIMARY KEY, title TEXT)", "Database Error: 1\n\nno such column: PlID"},
        {"CREATE TABLE theData (DataID INTEGER PRIMARY KEY, PlID VarChar)", "Database Error: 1\n\nno such table: Names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        freshFolders();
        prepareDatabase(dbFile, c.schema);
        const std::string before = readBytes(dbFile);
        DBCtrl::check4Database();
        EXPECT_EQ(messages(), Strings{c.message});
        EXPECT_FALSE(DBCtrl::isOpen());
        EXPECT_EQ(readBytes(dbFile), before);
    }
}

// The header and the list of tables read well, but a page of rows does not:
// the start says so, and nothing is ever written into the file.
TEST_F(StorageTest, ADamagedDatabaseIsReportedAndNeverWritten)
{
    for (const char* table : {"Names", "theData"}) {
        SCOPED_TRACE(table);
        freshFolders();
        openDatabase();
        ASSERT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
        ASSERT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
        damageTablePage(dbFile, table);
        const std::string damaged = readBytes(dbFile);

        DBCtrl::check4Database();
        EXPECT_EQ(messages(), Strings{"Database Error: 11\n\ndatabase disk image is malformed"});
        EXPECT_FALSE(DBCtrl::isOpen());

        // What the player asks for says why it is not done; the rest is
        // quietly not done, and a finished game is not counted as stored.
        pt::reset();
        EXPECT_EQ(DBCtrl::hndlAddName("Cid", "1", "0"), DBCtrl::kNotStored);
        DBCtrl::updateNames({"1", "Ann"}, "3", "2");
        EXPECT_EQ(DBCtrl::updateData({"2", "Bob"}, "1", "1", "4", "75"), DBCtrl::Change::NotMade);
        EXPECT_EQ(DBCtrl::storeGame({{"2", "Bob"}, true, 4, 75}).change, DBCtrl::Change::NotMade);
        EXPECT_EQ(pt::beepCount(), 0);
        EXPECT_EQ(messages(), Strings(2, "Database Error: 11\n\ndatabase disk image is malformed"));
        EXPECT_EQ(readBytes(dbFile), damaged);
    }
}

// Two copies started at once on a first start: the other one has the write
// lock and is making the tables when this one finds them missing. This one
// waits for the lock, then finds them made: neither says anything, and both
// read the tables and store players. The other commits only once this one
// waits, however slow the run.
TEST_F(StorageTest, TwoCopiesMakingTheTablesAtOnceBothGoOn)
{
    writeBytes(dbFile, "");   // created by the other copy, still empty
    std::promise<void> making, waiting;
    bool handedOver = false;
    pt::onNextLockWait([&] { waiting.set_value(); });
    std::thread otherCopy([&] {
        plat::SQLiteDatabase other;
        other.DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
        if (!other.Connect()) {
            making.set_value();
            return;
        }
        other.SQLExecute(std::string("BEGIN IMMEDIATE;") + kNamesTable + ";" + kDataTable);
        making.set_value();
        // A bound on the wait only keeps a broken run from hanging. The
        // first wait is this copy's: the other runs nothing more until then.
        handedOver = waiting.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        other.Commit();
        other.SQLExecute("INSERT INTO Names (PlName, PlLevel, PlGame) VALUES ('Ann', '1', '0')");
    });
    making.get_future().wait();
    DBCtrl::check4Database();
    otherCopy.join();
    EXPECT_TRUE(handedOver) << "this copy waited for the other's lock";
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_TRUE(DBCtrl::isOpen());
    EXPECT_EQ(DBCtrl::hndlAddName("Bob", "1", "0"), 2);
    EXPECT_EQ(names(), (Strings{"1|Ann|1|0", "2|Bob|1|0"}));
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT name FROM sqlite_master ORDER BY name"), (Strings{"Names", "theData"}));
}

// On a first start, another program holds the empty file past the wait: its
// write lock stops the tables' transaction from starting, a read of its stops
// the commit. Nothing is made, the lock is said once, and the next use after
// the lock has gone makes the tables and stores the player.
TEST_F(StorageTest, TablesALockKeptFromBeingMadeAreMadeAtTheNextUse)
{
    for (const char* hold : {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM sqlite_master"}) {
        SCOPED_TRACE(hold);
        freshFolders();
        writeBytes(dbFile, "");
        auto holder = std::make_unique<plat::SQLiteDatabase>();
        holder->DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
        ASSERT_TRUE(holder->Connect());
        holder->SQLExecute(hold);
        ASSERT_FALSE(holder->Error()) << holder->ErrorMessage();

        DBCtrl::check4Database();
        EXPECT_EQ(messages(), Strings{"Database Error: 5\n\ndatabase is locked"});
        EXPECT_FALSE(DBCtrl::isOpen());
        EXPECT_TRUE(rowsOnDisk(dbFile, "SELECT name FROM sqlite_master").empty());

        holder.reset();
        EXPECT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
        EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
        EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});
        EXPECT_EQ(messages().size(), 1u);
    }
}

TEST_F(StorageTest, WithoutTheDataFolderTheDatabaseIsReportedAndNotPlaced)
{
    fs::remove(vyx);
    DBCtrl::check4Database();
    // The program's own message box, then the failed connection.
    EXPECT_EQ(pt::shownModals().size(), 1u);
    EXPECT_EQ(messages(), Strings{"Database Error: 14\n\nunable to open database file"});
    EXPECT_FALSE(fs::exists(vyx));
    EXPECT_FALSE(DBCtrl::isOpen());
    EXPECT_EQ(DBCtrl::getAllNames(), std::nullopt);
}

// ------------------------------------------------------------ adding players

TEST_F(StorageTest, AddedPlayersGetIdsFromOneAndAStatisticsRow)
{
    openDatabase();
    EXPECT_EQ(DBCtrl::getAllNames(), Strings{});
    EXPECT_EQ(DBCtrl::hndlAddName("Ann", "2", "1"), 1);
    EXPECT_EQ(DBCtrl::hndlAddName("Bob", "3", "2"), 2);
    EXPECT_EQ(names(), (Strings{"1|Ann|2|1", "2|Bob|3|2"}));
    EXPECT_EQ(stats(), (Strings{"1|0|0|10|0", "2|0|0|10|0"}));
    EXPECT_EQ(DBCtrl::getAllNames(), (Strings{"Ann^1", "Bob^2"}));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(pt::shownDialogs().empty());
}

TEST_F(StorageTest, TheHighestIdIsGivenAgainAfterItsPlayerIsRemoved)
{
    openDatabase();
    DBCtrl::hndlAddName("Ann", "1", "0");
    DBCtrl::hndlAddName("Bob", "1", "0");
    DBCtrl::deletePlayer({"2", "Bob"});
    EXPECT_EQ(DBCtrl::hndlAddName("Cid", "1", "0"), 2);
    EXPECT_EQ(DBCtrl::getAllNames(), (Strings{"Ann^1", "Cid^2"}));
    EXPECT_EQ(stats(), (Strings{"1|0|0|10|0", "2|0|0|10|0"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(StorageTest, ADuplicateNameAsksFirst)
{
    struct Case {
        pt::Answer answer;
        std::int32_t result;
        Strings namesAfter;
    } cases[] = {
        {pt::Answer::Action, DBCtrl::kTurnedBack, {"Ann^1"}},   // "Cancel": go back and change it
        {pt::Answer::Cancel, 2, {"Ann^1", "Ann^2"}},            // "Continue to Save"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        freshFolders();
        openDatabase();
        DBCtrl::hndlAddName("Ann", "1", "0");
        pt::queueDialogAnswer(c.answer);
        EXPECT_EQ(DBCtrl::hndlAddName("Ann", "2", "2"), c.result);
        EXPECT_EQ(DBCtrl::getAllNames(), c.namesAfter);
        EXPECT_EQ(stats().size(), c.namesAfter.size());

        ASSERT_EQ(pt::shownDialogs().size(), 1u);
        const pt::DialogRecord& d = pt::shownDialogs()[0];
        EXPECT_EQ(d.icon, plat::MessageDialog::IconQuestion);
        EXPECT_EQ(d.message, "The name Ann already exists. It is advised that you change this name before continuing.");
        EXPECT_EQ(d.explanation, "Click <Cancel> to go back and change the Name. ");
        EXPECT_EQ(d.actionCaption, "Cancel");
        EXPECT_TRUE(d.cancelVisible);
        EXPECT_EQ(d.cancelCaption, "Continue to Save");
        EXPECT_FALSE(d.alternateVisible);
        EXPECT_FALSE(d.within);
    }
}

TEST_F(StorageTest, NamesAndIdsNeverBecomeStatementText)
{
    openDatabase();
    const std::string quoted = "O'Brien'); DROP TABLE Names; --";
    ASSERT_EQ(DBCtrl::hndlAddName(quoted, "1", "0"), 1);
    EXPECT_EQ(DBCtrl::checkForDuplName(quoted), true);
    EXPECT_EQ(DBCtrl::checkForDuplName("O'Brien"), false);
    EXPECT_EQ(DBCtrl::getAllNames(), Strings{quoted + "^1"});

    // A player that would match every row as statement text matches none.
    const DBCtrl::PlayerKey everyRow{"1' OR '1'='1", "x' OR '1'='1"};
    EXPECT_EQ(DBCtrl::updateNames(everyRow, "3", "2"), DBCtrl::Change::PlayerGone);
    EXPECT_EQ(DBCtrl::updateData(everyRow, "9", "9", "1", "1"), DBCtrl::Change::PlayerGone);
    EXPECT_EQ(messages(), Strings{"Unable to update record"});
    EXPECT_EQ(DBCtrl::deletePlayer(everyRow), DBCtrl::Change::PlayerGone);
    EXPECT_EQ(names(), Strings{"1|" + quoted + "|1|0"});
    EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});
    EXPECT_EQ(messages().size(), 1u);
}

// ------------------------------------------------------------ changing and removing

TEST_F(StorageTest, UpdatesChangeOnlyThatPlayersRows)
{
    openDatabase();
    DBCtrl::hndlAddName("Ann", "1", "0");
    DBCtrl::hndlAddName("Bob", "1", "0");
    EXPECT_EQ(DBCtrl::updateNames({"2", "Bob"}, "3", "2"), DBCtrl::Change::Made);
    EXPECT_EQ(DBCtrl::updateData({"2", "Bob"}, "7", "5", "3", "95"), DBCtrl::Change::Made);
    EXPECT_EQ(names(), (Strings{"1|Ann|1|0", "2|Bob|3|2"}));
    EXPECT_EQ(stats(), (Strings{"1|0|0|10|0", "2|7|5|3|95"}));
    EXPECT_TRUE(messages().empty());
}

// A player is its ID and its name: a row of that ID holding another name is
// another player's (another program removed this one and gave the ID to
// someone new), and nothing of this one's reaches it.
TEST_F(StorageTest, AChangeOfAPlayerNoLongerStoredTouchesNobody)
{
    openDatabase();
    DBCtrl::hndlAddName("Ann", "1", "0");
    DBCtrl::updateData({"1", "Ann"}, "7", "2", "5", "80");
    for (const DBCtrl::PlayerKey& gone : {DBCtrl::PlayerKey{"", ""}, DBCtrl::PlayerKey{"7", "Zed"},
                                          DBCtrl::PlayerKey{"0", "Zed"}, DBCtrl::PlayerKey{"1", "Bob"},
                                          DBCtrl::PlayerKey{"1", "ann"}, DBCtrl::PlayerKey{"1", "Ann "}}) {
        SCOPED_TRACE(gone.id + "|" + gone.name);
        pt::reset();
        EXPECT_EQ(DBCtrl::updateNames(gone, "3", "2"), DBCtrl::Change::PlayerGone);
        EXPECT_EQ(DBCtrl::updateData(gone, "0", "0", "10", "5999"), DBCtrl::Change::PlayerGone);
        EXPECT_EQ(DBCtrl::storeGame({gone, true, 4, 75}).change, DBCtrl::Change::PlayerGone);
        EXPECT_EQ(DBCtrl::deletePlayer(gone), DBCtrl::Change::PlayerGone);
        const auto read = DBCtrl::readPlayer(gone);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->key.id, "") << "nobody of that ID and name";
        // Clear Stats and the finished game say they were not done; a
        // removal of a player already gone, and a level for one, need not.
        EXPECT_EQ(messages(), (Strings{"Unable to update record", "Unable to update record"}));
        EXPECT_EQ(names(), Strings{"1|Ann|1|0"});
        EXPECT_EQ(stats(), Strings{"1|7|2|5|80"});
    }
    DBCtrl::storeKept(DBCtrl::Save::Quit);
    EXPECT_EQ(messages(), (Strings{"Unable to update record", "Unable to update record"})) << "nothing left kept";
    EXPECT_EQ(stats(), Strings{"1|7|2|5|80"});
}

TEST_F(StorageTest, RemovingDeletesOnlyThatPlayerAndAnUnknownIdIsNoError)
{
    openDatabase();
    DBCtrl::hndlAddName("Ann", "1", "0");
    DBCtrl::hndlAddName("Bob", "1", "0");
    DBCtrl::deletePlayer({"9", "Cid"});
    EXPECT_EQ(names().size(), 2u);
    DBCtrl::deletePlayer({"1", "Ann"});
    EXPECT_EQ(DBCtrl::getAllNames(), Strings{"Bob^2"});
    EXPECT_EQ(stats(), Strings{"2|0|0|10|0"});
    EXPECT_TRUE(messages().empty());
}

// ------------------------------------------------------------ failures in a damaged file

// A file whose tables are views: readable, so the program opens it, but no
// row can be written; and one where a second row with a taken name breaks a
// constraint (code 19), which is never shown.
TEST_F(StorageTest, AFailedNamesInsertStoresNothingAndNamesNoPlayer)
{
    struct Case {
        const char* label;
        std::string schema;
        Strings messages;
        Strings statsAfter;
    } cases[] = {
        {"names is a view",
         std::string(kDataTable) + ";CREATE VIEW Names AS SELECT 1 AS PlID, 'Ann' AS PlName, '1' AS PlLevel, '0' AS PlGame;",
         {"Database Error: 1\n\ncannot modify Names because it is a view"},
         {}},
        {"constraint 19",
         std::string("CREATE TABLE Names ( PlID INTEGER PRIMARY KEY, PlName VarChar UNIQUE, PlLevel VarChar, PlGame VarChar);")
             + kDataTable + ";INSERT INTO Names (PlName, PlLevel, PlGame) VALUES ('Ann', '1', '0');"
             + "INSERT INTO theData (PlID, GamesTot, GamesWon, BestTries, BestTime) VALUES ('1', '0', '0', '10', '0');",
         {},
         {"1|0|0|10|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshFolders();
        prepareDatabase(dbFile, c.schema);
        openDatabase();
        pt::queueDialogAnswer(pt::Answer::Cancel);   // "Continue to Save" when asked
        EXPECT_EQ(DBCtrl::hndlAddName("Ann", "2", "2"), DBCtrl::kNotStored);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(stats(), c.statsAfter);
        EXPECT_EQ(DBCtrl::getAllNames(), Strings{"Ann^1"});
    }
}

// A player's two rows are added together and removed together: when the
// second statement fails (as a crash between them would leave it), the first
// is undone too, before the error is shown. Meanwhile the message box serves
// events, and a handler that writes Ann's row and commits must not store the
// half-made change with it.
TEST_F(StorageTest, APlayersTwoRowsAreAddedAndRemovedTogether)
{
    struct Case {
        const char* label;
        std::string setup;    // run on the database with Ann stored as player 1
        Strings addMessages, deleteMessages;
        std::string repair;   // makes the statistics writable again
    } cases[] = {
        {"statistics changes refused by triggers",
         "CREATE TRIGGER refuseInsert BEFORE INSERT ON theData BEGIN SELECT RAISE(ABORT, 'no'); END;"
         "CREATE TRIGGER refuseDelete BEFORE DELETE ON theData BEGIN SELECT RAISE(ABORT, 'no'); END;",
         {},   // a constraint (code 19) on adding is not shown
         {"Database Error: 19\n\nno"},   // but a refused removal is: the player stays
         "DROP TRIGGER refuseInsert; DROP TRIGGER refuseDelete;"},
        {"statistics table made a view",
         "DROP TABLE theData; CREATE VIEW theData AS SELECT 1 AS DataID, '1' AS PlID, '0' AS GamesTot,"
         " '0' AS GamesWon, '10' AS BestTries, '0' AS BestTime;",
         {"Database Error: 1\n\ncannot modify theData because it is a view"},
         {"Database Error: 1\n\ncannot modify theData because it is a view"},
         std::string("DROP VIEW theData;") + kDataTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshFolders();
        openDatabase();
        ASSERT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), 1);
        prepareDatabase(dbFile, c.setup);
        const Strings statsBefore = rowsOnDisk(dbFile, "SELECT * FROM theData");
        // Whether another program could take the write lock at once while the
        // message was up: the change is over before it is said.
        std::vector<bool> freeAtMessage;
        const auto writeAnnWhileShown = [&] {
            pt::onNextMessage([&](const std::string&) {
                plat::SQLiteDatabase other;
                other.DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
                other.setLockWait(0);
                other.Connect();
                other.SQLExecute("BEGIN IMMEDIATE");
                freeAtMessage.push_back(!other.Error());
                other.Rollback();
                DBCtrl::updateNames({"1", "Ann"}, "1", "0");
            });
        };

        writeAnnWhileShown();
        EXPECT_EQ(DBCtrl::hndlAddName("Bob", "1", "0"), DBCtrl::kNotStored);
        EXPECT_EQ(names(), Strings{"1|Ann|1|0"}) << "no player without statistics";
        EXPECT_EQ(messages(), c.addMessages);

        pt::reset();
        writeAnnWhileShown();
        EXPECT_EQ(DBCtrl::deletePlayer({"1", "Ann"}), DBCtrl::Change::NotMade);
        EXPECT_EQ(names(), Strings{"1|Ann|1|0"}) << "the player stays with its statistics";
        EXPECT_EQ(rowsOnDisk(dbFile, "SELECT * FROM theData"), statsBefore);
        EXPECT_EQ(messages(), c.deleteMessages);
        EXPECT_EQ(freeAtMessage, std::vector<bool>(c.addMessages.size() + c.deleteMessages.size(), true));

        // Nothing was left holding the file: once writable, the next add works.
        prepareDatabase(dbFile, c.repair);
        EXPECT_EQ(DBCtrl::hndlAddName("Bob", "1", "0"), 2);
    }
}

// Statistics with no player (left by an older version's crash, or by a
// database made elsewhere) are not handed to the next player given that ID.
TEST_F(StorageTest, ANewPlayerStartsFreshWhateverStatisticsWereLeftUnderItsId)
{
    prepareDatabase(dbFile, std::string(kNamesTable) + ";" + kDataTable
                                + ";INSERT INTO theData (PlID, GamesTot, GamesWon, BestTries, BestTime) VALUES"
                                  " ('1', '50', '50', '3', '20'), ('1', '7', '1', '9', '99'), ('2', '4', '4', '2', '10');");
    openDatabase();
    ASSERT_EQ(DBCtrl::hndlAddName("Newbie", "1", "0"), 1);
    EXPECT_EQ(rowsOnDisk(dbFile, "SELECT PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData ORDER BY PlID"),
              (Strings{"1|0|0|10|0", "2|4|4|2|10"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(StorageTest, AnIdBeyond32BitsIsNotHandedOutAsAnotherPlayersId)
{
    prepareDatabase(dbFile, std::string(kNamesTable) + ";" + kDataTable
                                + ";INSERT INTO Names (PlID, PlName, PlLevel, PlGame) VALUES (2147483647, 'Max', '1', '0');");
    openDatabase();
    EXPECT_EQ(DBCtrl::hndlAddName("Ann", "1", "0"), DBCtrl::kNotStored);
    EXPECT_EQ(DBCtrl::getAllNames(), Strings{"Max^2147483647"});
    EXPECT_TRUE(stats().empty());
    EXPECT_EQ(pt::beepCount(), 1);
}

} // namespace
