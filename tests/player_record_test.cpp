// The player record: loading from the database and the statistics rules.
#include "data/myPlayer.h"
#include "players_fixture.h"

#include <memory>
#include <utility>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

struct Stats {
    std::int32_t total, won, fewest, best;
    bool operator==(const Stats&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stats& s)
{
    return os << s.total << "," << s.won << "," << s.fewest << "," << s.best;
}

Stats statsOf(const myPlayer& p) { return {p.gameTotal, p.gameWon, p.gameFewest, p.gameBestTime}; }

std::string statsRow(const std::string& id, const Stats& s)
{
    return id + "|" + std::to_string(s.total) + "|" + std::to_string(s.won) + "|" + std::to_string(s.fewest) + "|"
        + std::to_string(s.best);
}

class PlayerRecord : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        openDatabase();
        ASSERT_EQ(DBCtrl::hndlAddName("Ann", "3", "2"), 1);
    }
};

TEST_F(PlayerRecord, AStoredPlayerIsLoadedWithItsStatistics)
{
    DBCtrl::updateData({"1", "Ann"}, "12", "7", "3", "48");
    myPlayer p("1");
    EXPECT_EQ(p.playerID, "1");
    EXPECT_EQ(p.playerName, "Ann");
    EXPECT_EQ(p.playerLevel, 3);
    EXPECT_EQ(p.playerGame, 2);
    EXPECT_EQ(statsOf(p), (Stats{12, 7, 3, 48}));
}

TEST_F(PlayerRecord, AnEmptyOrUnknownIdGivesTheEmptyRecord)
{
    for (const std::string id : {"", "2", "1' OR '1'='1", "1 OR 1=1"}) {
        SCOPED_TRACE(id);
        myPlayer p(id);
        EXPECT_EQ(p.playerID, "");
        EXPECT_EQ(p.playerName, "");
        EXPECT_EQ(p.playerLevel, 1);
        EXPECT_EQ(p.playerGame, 0);
        EXPECT_EQ(statsOf(p), (Stats{0, 0, 10, 5999}));
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlayerRecord, AFinishedGameUpdatesTheStatisticsAndTheRow)
{
    struct Case {
        const char* label;
        Stats before;
        bool won;
        std::int32_t tries, time;
        Stats after;
    } cases[] = {
        {"new player wins on row 4 in 75 s", {0, 0, 10, 0}, true, 4, 75, {1, 1, 4, 75}},
        {"new player loses", {0, 0, 10, 0}, false, 10, 75, {1, 0, 10, 0}},
        {"better win", {5, 2, 6, 200}, true, 3, 150, {6, 3, 3, 150}},
        {"fewer tries but slower", {5, 2, 6, 200}, true, 5, 300, {6, 3, 5, 200}},
        {"loss keeps the bests", {5, 2, 6, 200}, false, 2, 30, {6, 2, 6, 200}},
        {"equal tries and time are kept", {3, 2, 4, 75}, true, 4, 75, {4, 3, 4, 75}},
        {"best 0 counts as 5999 before comparing", {1, 0, 10, 0}, true, 9, 6000, {2, 1, 9, 5999}},
        {"best 5999 and a win in 5999", {1, 0, 10, 5999}, true, 10, 5999, {2, 1, 10, 5999}},
        {"cleared player wins", {0, 0, 10, 5999}, true, 7, 321, {1, 1, 7, 321}},
        {"a win in 0 s stores 0", {0, 0, 10, 5999}, true, 5, 0, {1, 1, 5, 0}},
        {"after a stored 0 the next win replaces it", {1, 1, 5, 0}, true, 6, 400, {2, 2, 5, 400}},
        {"counts stop at the largest value", {2147483647, 2147483647, 3, 40}, true, 5, 50, {2147483647, 2147483647, 3, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Stats& b = c.before;
        DBCtrl::updateData({"1", "Ann"}, std::to_string(b.total), std::to_string(b.won), std::to_string(b.fewest),
                           std::to_string(b.best));
        myPlayer p("1");
        ASSERT_EQ(statsOf(p), c.before);
        p.hndlChgedData(c.won, c.tries, c.time);
        EXPECT_EQ(statsOf(p), c.after);
        EXPECT_EQ(stats(), Strings{statsRow("1", c.after)});
        EXPECT_EQ(statsOf(myPlayer("1")), c.after);
    }
    EXPECT_TRUE(messages().empty());
}

// Two copies of the program on one file: this copy's record of Ann, and the
// other copy's games stored between this copy's. Every game counts, and the
// record shows what was stored.
TEST_F(PlayerRecord, GamesFinishedByTwoCopiesAllCount)
{
    myPlayer ann("1");
    struct Step {
        const char* otherCopyStores;   // the other copy's row before this copy's game, or null
        bool won;
        std::int32_t tries, time;
        Stats stored;
    } steps[] = {
        {nullptr, true, 4, 75, {1, 1, 4, 75}},
        {"'2', '2', '4', '50'", true, 5, 90, {3, 3, 4, 50}},
        {nullptr, false, 10, 20, {4, 3, 4, 50}},
        {"'5', '4', '3', '50'", false, 10, 10, {6, 4, 3, 50}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "stores " << s.stored);
        if (s.otherCopyStores)
            prepareDatabase(dbFile, std::string("UPDATE theData SET (GamesTot, GamesWon, BestTries, BestTime) = (")
                                        + s.otherCopyStores + ") WHERE PlID = '1'");
        ann.hndlChgedData(s.won, s.tries, s.time);
        EXPECT_EQ(stats(), Strings{statsRow("1", s.stored)});
        EXPECT_EQ(statsOf(ann), s.stored);
    }
    EXPECT_TRUE(messages().empty());
}

// Another program holding the file's write lock for longer than a game end
// waits: the game is reported unstored, counts in the record, and is stored
// with the next game.
TEST_F(PlayerRecord, AGameThatCouldNotBeStoredIsStoredWithTheNext)
{
    plat::SQLiteDatabase holder;
    holder.DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
    ASSERT_TRUE(holder.Connect());
    holder.SQLExecute("BEGIN IMMEDIATE");
    ASSERT_FALSE(holder.Error()) << holder.ErrorMessage();

    myPlayer p("1");
    p.hndlChgedData(true, 4, 75);
    EXPECT_EQ(messages(), Strings{"Database Error: 5\n\ndatabase is locked"});
    EXPECT_EQ(statsOf(p), (Stats{1, 1, 4, 75}));
    EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});

    holder.Rollback();
    p.hndlChgedData(false, 10, 30);
    EXPECT_EQ(stats(), Strings{"1|2|1|4|75"});
    EXPECT_EQ(statsOf(p), (Stats{2, 1, 4, 75}));
    EXPECT_EQ(messages().size(), 1u);
}

// Also while another program's lock holds: nobody is chosen without asking
// the database, and nobody's game is never kept to be stored once it has gone.
TEST_F(PlayerRecord, AGameForTheEmptyRecordIsKeptInMemoryOnly)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "not locked");
        pt::reset();
        plat::SQLiteDatabase holder;
        holder.DatabaseFile = std::make_shared<plat::FolderItem>(dbFile.string());
        ASSERT_TRUE(holder.Connect());
        if (locked)
            holder.SQLExecute("BEGIN EXCLUSIVE");
        myPlayer nobody("");
        EXPECT_FALSE(nobody.unread);
        nobody.hndlChgedData(true, 4, 75);
        EXPECT_EQ(statsOf(nobody), (Stats{1, 1, 4, 75}));
        EXPECT_EQ(messages(), Strings{"Unable to update record"});
        holder.Close();
        // Nothing of it is left to store, nor said again, once the lock has gone.
        DBCtrl::storeKept(DBCtrl::Save::Quit);
        EXPECT_EQ(messages(), Strings{"Unable to update record"});
        EXPECT_EQ(stats(), Strings{"1|0|0|10|0"});
    }
}

// A row lost by a crash or a database made elsewhere: the player starts as a
// new player does, and the next game end stores a row again.
TEST_F(PlayerRecord, APlayerWithoutAStatisticsRowGetsOneAtTheNextGameEnd)
{
    prepareDatabase(dbFile, "DELETE FROM theData");
    myPlayer p("1");
    EXPECT_EQ(p.playerName, "Ann");
    EXPECT_EQ(statsOf(p), (Stats{0, 0, 10, 0}));
    p.hndlChgedData(true, 4, 75);
    EXPECT_EQ(statsOf(p), (Stats{1, 1, 4, 75}));
    EXPECT_EQ(stats(), Strings{"1|1|1|4|75"});
    p.hndlChgedData(false, 10, 30);
    EXPECT_EQ(stats(), Strings{"1|2|1|4|75"}) << "the new row is updated, not doubled";
    EXPECT_EQ(statsOf(myPlayer("1")), (Stats{2, 1, 4, 75}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlayerRecord, ClearingWritesTheClearedRow)
{
    DBCtrl::updateData({"1", "Ann"}, "12", "7", "3", "48");
    myPlayer p("1");
    EXPECT_EQ(p.reinitPlayerData(), DBCtrl::Change::Made);
    EXPECT_EQ(statsOf(p), (Stats{0, 0, 10, 5999}));
    EXPECT_EQ(stats(), Strings{"1|0|0|10|5999"});
    EXPECT_TRUE(messages().empty());
}

TEST_F(PlayerRecord, StoredTextIsReadAsA32BitNumber)
{
    DBCtrl::updateNames({"1", "Ann"}, " 3 levels", " 2 levels");
    DBCtrl::updateData({"1", "Ann"}, "99999999999", "-99999999999", "-3", "");
    myPlayer p("1");
    EXPECT_EQ(p.playerLevel, 3);
    EXPECT_EQ(p.playerGame, 2);
    EXPECT_EQ(statsOf(p), (Stats{2147483647, -2147483647 - 1, -3, 0}));
}

// A level the level menu does not offer, from a database made elsewhere,
// reads as a new player's level 1.
TEST_F(PlayerRecord, AStoredLevelOutsideOneToThreeReadsAsOne)
{
    const struct {
        const char* stored;   // as SQL
        std::int32_t level;
    } cases[] = {{"'0'", 1}, {"'4'", 1}, {"'-1'", 1}, {"'abc'", 1}, {"''", 1}, {"NULL", 1}, {"'2147483648'", 1},
                 {"'1'", 1}, {"'2'", 2}, {"'3'", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prepareDatabase(dbFile, std::string("UPDATE Names SET PlLevel = ") + c.stored);
        EXPECT_EQ(myPlayer("1").playerLevel, c.level);
    }
}

} // namespace
