// The platform's SQLite database on real files: rows, errors, bound values, transactions.
#include "platform/Database.h"
#include "seams/TestSeams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace fs = std::filesystem;
using namespace plat;

namespace {

// Reads in binary, so the result can be compared byte for byte with what the test wrote; it comes
// back empty if the file cannot be opened.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DatabaseTest : public ::testing::Test {
protected:
    // Every test starts on a new file. Since id is INTEGER PRIMARY KEY, SQLite assigns ids from 1;
    // UNIQUE NOT NULL on word gives the constraint cases something to break.
    void SetUp() override
    {
        dir_ = plat::testing::useFreshFolders();
        db_.DatabaseFile = std::make_shared<FolderItem>((dir_ / "words.db").string());
        // A failed assert here ends the test before any step can run on a missing database.
        ASSERT_TRUE(db_.CreateDatabaseFile()) << db_.ErrorMessage();
        db_.SQLExecute("CREATE TABLE words (id INTEGER PRIMARY KEY, word TEXT UNIQUE NOT NULL, score INTEGER)");
        ASSERT_FALSE(db_.Error()) << db_.ErrorMessage();
    }

    // The id is left out so that SQLite assigns it, which is why the tests expect 1, 2 and so on
    // in insertion order.
    void insertWord(const std::string& word, int score)
    {
        DatabaseRecord r;
        r.Column("word", word);
        r.IntegerColumn("score", score);
        db_.InsertRecord("words", r);
        ASSERT_FALSE(db_.Error()) << db_.ErrorMessage();
    }

    // Reads the table through a second connection, so only what reached the file counts.
    std::vector<std::string> wordsOnDisk()
    {
        SQLiteDatabase other;
        // Shares the same FolderItem, so both connections open the same file.
        other.DatabaseFile = db_.DatabaseFile;
        EXPECT_TRUE(other.Connect()) << other.ErrorMessage();
        std::vector<std::string> out;
        RecordSetPtr rs = other.SQLSelect("SELECT id, word, score FROM words ORDER BY id");
        // If the select fails, rs is null and an empty list comes back.
        for (; rs && !rs->EOF(); rs->MoveNext())
            out.push_back(rs->Field("id")->StringValue() + ":" + rs->Field("word")->StringValue() + ":"
                          + rs->Field("score")->StringValue());
        return out;
    }

    fs::path dir_;
    SQLiteDatabase db_;
};

TEST_F(DatabaseTest, InsertedRowsGetIdsAndReachTheFileAtOnce)
{
    insertWord("APPLE", 5);
    EXPECT_EQ(db_.LastRowID(), 1);
    insertWord("PEAR", 7);
    EXPECT_EQ(db_.LastRowID(), 2);
    EXPECT_EQ(wordsOnDisk(), (std::vector<std::string>{"1:APPLE:5", "2:PEAR:7"}));
}

TEST_F(DatabaseTest, ConstraintViolationReportsCode19AndSuccessClearsIt)
{
    db_.SQLExecute("INSERT INTO words (word, score) VALUES (?, ?)", {"APPLE", "1"});
    ASSERT_FALSE(db_.Error());
    db_.SQLExecute("INSERT INTO words (word, score) VALUES (?, ?)", {"APPLE", "2"});
    EXPECT_TRUE(db_.Error());
    // 19 is SQLite's constraint-failure result code; here the duplicate word breaks UNIQUE.
    EXPECT_EQ(db_.ErrorCode(), 19);
    EXPECT_NE(db_.ErrorMessage().find("UNIQUE"), std::string::npos) << db_.ErrorMessage();

    // Reusing id 1 breaks the primary key, which also reports 19.
    db_.SQLExecute("INSERT INTO words (id, word) VALUES (?, ?)", {"1", "OTHER"});
    EXPECT_EQ(db_.ErrorCode(), 19);

    // A statement that succeeds resets the code to 0 and the message to empty.
    db_.SQLExecute("INSERT INTO words (word, score) VALUES (?, ?)", {"PEAR", "2"});
    EXPECT_FALSE(db_.Error());
    EXPECT_EQ(db_.ErrorCode(), 0);
    EXPECT_EQ(db_.ErrorMessage(), "");
}

TEST_F(DatabaseTest, EditAndUpdateWriteTheCurrentRowBack)
{
    insertWord("APPLE", 5);
    insertWord("PEAR", 7);
    RecordSetPtr rs = db_.SQLSelect("SELECT id, word, score FROM words WHERE word = ?", {"PEAR"});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    // Edit comes before the field changes and Update after them; the record set then shows the new
    // values, and the second connection finds them on disk.
    rs->Edit();
    rs->Field("score")->setIntegerValue(42);
    rs->Field("word")->setStringValue("PEACH");
    rs->Update();
    ASSERT_FALSE(db_.Error()) << db_.ErrorMessage();
    EXPECT_EQ(rs->Field("score")->StringValue(), "42");
    EXPECT_EQ(rs->Field("word")->StringValue(), "PEACH");
    EXPECT_EQ(wordsOnDisk(), (std::vector<std::string>{"1:APPLE:5", "2:PEACH:42"}));
}

TEST_F(DatabaseTest, UpdateFindsTheRowByItsOriginalKeyInAnOddlyNamedTable)
{
    // The table name holds a space and double quotes written doubled inside a quoted identifier.
    db_.SQLExecute("CREATE TABLE \"player \"\"x\"\" scores\" (Num INTEGER PRIMARY KEY, \"the name\" TEXT)");
    db_.SQLExecute("INSERT INTO \"player \"\"x\"\" scores\" VALUES (1, 'ann'), (2, 'bob')");
    ASSERT_FALSE(db_.Error()) << db_.ErrorMessage();

    RecordSetPtr rs = db_.SQLSelect("SELECT * FROM \"player \"\"x\"\" scores\" ORDER BY num");
    ASSERT_TRUE(rs);
    // Moves to the second row, bob, with key 2.
    rs->MoveNext();
    rs->Edit();
    // The column names match regardless of case, and the row is still found by its old key 2 even
    // though the key changes to 20.
    rs->Field("NUM")->setIntegerValue(20);
    rs->Field("The Name")->setStringValue("ben");
    rs->Update();
    ASSERT_FALSE(db_.Error()) << db_.ErrorMessage();

    RecordSetPtr check = db_.SQLSelect("SELECT num, \"the name\" FROM \"player \"\"x\"\" scores\" ORDER BY num");
    ASSERT_TRUE(check);
    ASSERT_EQ(check->RecordCount(), 2);
    // Column positions start at 1, so 2 is "the name".
    EXPECT_EQ(check->IdxField(2)->StringValue(), "ann");
    check->MoveNext();
    EXPECT_EQ(check->IdxField(1)->IntegerValue(), 20);
    EXPECT_EQ(check->IdxField(2)->StringValue(), "ben");
}

TEST_F(DatabaseTest, RecordSetsThatCannotFindTheirRowRefuseUpdate)
{
    insertWord("APPLE", 5);
    db_.SQLExecute("CREATE TABLE tags (word_id INTEGER, tag TEXT)");
    db_.SQLExecute("INSERT INTO tags VALUES (1, 'fruit')");
    // None of these can be traced back to one row of one table by its key, so Update refuses them
    // all with code 1 and a fixed message.
    for (const char* sql : {"SELECT word, score FROM words",                           // no key
                            "SELECT id, word AS w FROM words",                          // renamed column
                            "SELECT id, score + 1 AS score FROM words",                 // computed
                            "SELECT words.id, tag FROM words JOIN tags ON word_id = id", // two tables
                            "SELECT word_id, tag FROM tags"}) {                         // table without a key
        SCOPED_TRACE(sql);
        RecordSetPtr rs = db_.SQLSelect(sql);
        ASSERT_TRUE(rs) << db_.ErrorMessage();
        rs->Edit();
        // Position 2 is whatever second column each query returns.
        rs->IdxField(2)->setStringValue("99");
        rs->Update();
        EXPECT_TRUE(db_.Error());
        EXPECT_EQ(db_.ErrorCode(), 1);
        EXPECT_EQ(db_.ErrorMessage(), "record set is not updatable");
    }
    // Only the first inserted row remains on disk, unchanged by any of the refused updates.
    EXPECT_EQ(wordsOnDisk(), (std::vector<std::string>{"1:APPLE:5"}));
}

TEST_F(DatabaseTest, FieldsAreFoundByNameInAnyCaseAndByPosition)
{
    insertWord("APPLE", 5);
    // PLUM gets no score, so its score is NULL.
    db_.SQLExecute("INSERT INTO words (word) VALUES ('PLUM')");
    RecordSetPtr rs = db_.SQLSelect("SELECT id, Word, score FROM words ORDER BY id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldCount(), 3);
    ASSERT_TRUE(rs->Field("WORD"));
    EXPECT_EQ(rs->Field("WORD"), rs->Field("word"));
    EXPECT_EQ(rs->Field("wOrD")->StringValue(), "APPLE");
    EXPECT_EQ(rs->Field("nothing"), nullptr);
    EXPECT_EQ(rs->IdxField(3)->StringValue(), "5");
    // Positions start at 1; with three columns, 0 and 4 are out of range and give null.
    EXPECT_EQ(rs->IdxField(0), nullptr);
    EXPECT_EQ(rs->IdxField(4), nullptr);
    EXPECT_FALSE(rs->Field("score")->IsNull());

    rs->MoveNext();
    EXPECT_EQ(rs->Field("word")->StringValue(), "PLUM");
    EXPECT_TRUE(rs->Field("score")->IsNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF());
    // Past the last row, lookups by name or position give null.
    EXPECT_EQ(rs->Field("word"), nullptr);
    EXPECT_EQ(rs->IdxField(1), nullptr);
}

TEST(DatabaseFieldTest, IntegerValueTakesTheLeadingNumber)
{
    // Reads like strtoll: leading spaces and a sign are accepted and reading stops at the first
    // non-digit. "- 4" gives 0 because no digit follows the sign, and values beyond the range
    // clamp to the int64 limit.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"  -7", -7}, {"+3", 3}, {"007", 7}, {"- 4", 0}, {"1.9", 1},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DatabaseField("f", text, false).IntegerValue(), value) << '"' << text << '"';
}

TEST_F(DatabaseTest, BadStatementsSetTheError)
{
    // A select that fails returns null rather than an empty record set.
    EXPECT_EQ(db_.SQLSelect("SELEKT * FROM words"), nullptr);
    EXPECT_TRUE(db_.Error());
    EXPECT_NE(db_.ErrorMessage(), "");

    EXPECT_EQ(db_.SQLSelect("SELECT * FROM no_such_table"), nullptr);
    EXPECT_TRUE(db_.Error());

    db_.SQLExecute("UPDATE no_such_table SET x = 1");
    EXPECT_TRUE(db_.Error());
}

TEST_F(DatabaseTest, ParametersStayPlainValues)
{
    insertWord("APPLE", 5);
    // The quotes would change the statement if pasted into the SQL; bound as a parameter, the
    // whole string is compared as one literal value.
    const std::string sneaky = "1' OR '1'='1";
    RecordSetPtr none = db_.SQLSelect("SELECT * FROM words WHERE word = ?", {sneaky});
    ASSERT_TRUE(none) << db_.ErrorMessage();
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->EOF());

    insertWord(sneaky, 1);
    RecordSetPtr one = db_.SQLSelect("SELECT word FROM words WHERE word = ?", {sneaky});
    ASSERT_TRUE(one);
    ASSERT_EQ(one->RecordCount(), 1);
    EXPECT_EQ(one->Field("word")->StringValue(), sneaky);
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBackAndCommitWithoutOneIsFine)
{
    // Commit and Rollback with no transaction open set no error.
    db_.Commit();
    EXPECT_FALSE(db_.Error()) << db_.ErrorMessage();
    db_.Rollback();
    EXPECT_FALSE(db_.Error()) << db_.ErrorMessage();

    // The transaction is opened with a plain SQL statement; Commit and Rollback end it.
    db_.SQLExecute("BEGIN");
    insertWord("KEPT", 1);
    db_.Commit();
    EXPECT_FALSE(db_.Error());
    db_.SQLExecute("BEGIN");
    insertWord("DROPPED", 2);
    db_.Rollback();
    EXPECT_FALSE(db_.Error());
    // DROPPED was rolled back, so only KEPT, with id 1, is on disk.
    EXPECT_EQ(wordsOnDisk(), (std::vector<std::string>{"1:KEPT:1"}));
}

TEST(DatabaseFileTest, AFileThatIsNotADatabaseIsRefusedAndLeftAlone)
{
    const fs::path dir = plat::testing::useFreshFolders();
    // A short text file and a 5000-byte one; each is refused by both Connect and
    // CreateDatabaseFile, and neither call alters its bytes.
    for (const std::string& content : {std::string("word list\n"), std::string(5000, 'Q')}) {
        SCOPED_TRACE(content.size());
        const fs::path path = dir / "notes.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;

        SQLiteDatabase db;
        db.DatabaseFile = std::make_shared<FolderItem>(path.string());
        EXPECT_FALSE(db.Connect());
        EXPECT_TRUE(db.Error());
        EXPECT_FALSE(db.isConnected());
        EXPECT_FALSE(db.CreateDatabaseFile());
        EXPECT_TRUE(db.Error());
        EXPECT_NE(db.ErrorMessage(), "");
        EXPECT_EQ(readFile(path), content);
    }
}

TEST(DatabaseFileTest, ConnectNeedsAnExistingFileAndCreateMakesOne)
{
    const fs::path dir = plat::testing::useFreshFolders();
    SQLiteDatabase db;
    // With no DatabaseFile set, create fails and sets the error.
    EXPECT_FALSE(db.CreateDatabaseFile());
    EXPECT_TRUE(db.Error());

    db.DatabaseFile = std::make_shared<FolderItem>((dir / "new.db").string());
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.Error());
    // Connect does not create a missing file; only CreateDatabaseFile does.
    EXPECT_FALSE(fs::exists(dir / "new.db"));

    EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
    EXPECT_FALSE(db.Error());
    EXPECT_TRUE(fs::exists(dir / "new.db"));
    db.SQLExecute("CREATE TABLE t (x)");
    db.Close();
    EXPECT_FALSE(db.isConnected());

    // The table made before Close is still there after reconnecting, so it was written to the
    // file.
    EXPECT_TRUE(db.Connect()) << db.ErrorMessage();
    RecordSetPtr rs = db.SQLSelect("SELECT count(*) FROM t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1)->IntegerValue(), 0);
}

} // namespace
