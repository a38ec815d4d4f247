// Fresh folders and a look at the database file, for the tests of players.
#pragma once
// Shared by the player database, player record and start-up storage tests:
// fresh data and configuration folders, and a look at the database file
// through a connection of its own, so only what reached the file counts.
#include "data/DBCtrl.h"
#include "platform/Database.h"
#include "seams/TestSeams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace players_test {

namespace fs = std::filesystem;
namespace pt = plat::testing;

inline std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Rows of a query as "a|b|c" texts, read through a second connection.
inline std::vector<std::string> rowsOnDisk(const fs::path& file, const std::string& sql)
{
    plat::SQLiteDatabase db;
    db.DatabaseFile = std::make_shared<plat::FolderItem>(file.string());
    std::vector<std::string> out;
    if (!db.Connect()) {
        ADD_FAILURE() << "cannot open " << file << ": " << db.ErrorMessage();
        return out;
    }
    plat::RecordSetPtr rs = db.SQLSelect(sql);
    if (!rs) {
        ADD_FAILURE() << sql << ": " << db.ErrorMessage();
        return out;
    }
    for (; !rs->EOF(); rs->MoveNext()) {
        std::string row;
        for (int i = 1; i <= rs->FieldCount(); ++i)
            row += (i > 1 ? "|" : "") + rs->IdxField(i)->StringValue();
        out.push_back(row);
    }
    return out;
}

// Runs statements on a database file through a connection of its own.
inline void prepareDatabase(const fs::path& file, const std::string& script)
{
    plat::SQLiteDatabase db;
    db.DatabaseFile = std::make_shared<plat::FolderItem>(file.string());
    ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage();
    db.SQLExecute(script);
    ASSERT_FALSE(db.Error()) << db.ErrorMessage();
}

// Overwrites the start of the page that holds a table's rows (a small table
// has only the one) with bytes no page can begin with. The file's header and
// its list of tables, on the first page, stay whole, so the file still opens.
inline void damageTablePage(const fs::path& file, const std::string& table)
{
    std::int64_t page = 0;
    for (const std::string& row : rowsOnDisk(file, "SELECT name, rootpage FROM sqlite_master"))
        if (row.rfind(table + "|", 0) == 0)
            page = std::stoll(row.substr(table.size() + 1));
    ASSERT_GT(page, 1) << table;
    const std::int64_t pageSize = std::stoll(rowsOnDisk(file, "PRAGMA page_size").at(0));
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp((page - 1) * pageSize);
    out << std::string(16, '\xff');
    ASSERT_TRUE(out.flush()) << file;
}

inline const char* const kNamesTable = "CREATE TABLE Names ( PlID INTEGER PRIMARY KEY, PlName VarChar, PlLevel VarChar, PlGame VarChar)";
inline const char* const kDataTable = "CREATE TABLE theData ( DataID INTEGER PRIMARY KEY, PlID VarChar, GamesTot VarChar, GamesWon VarChar, BestTries VarChar, BestTime VarChar )";

// Fresh folders with "VYX" in the data folder, as the first start leaves them.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { freshFolders(); }

    // Also for table-driven tests that need a clean start per case.
    void freshFolders()
    {
        pt::reset();
        root = pt::useFreshFolders();
        vyx = fs::path(root) / "data" / "VYX";
        fs::create_directories(vyx);
        dbFile = vyx / "ZQ_Data.rbd";
    }

    // Opens (or creates) the database; no message expected.
    void openDatabase()
    {
        DBCtrl::check4Database();
        ASSERT_TRUE(pt::shownMessages().empty()) << pt::shownMessages().front();
        ASSERT_TRUE(pt::shownModals().empty());
    }

    std::vector<std::string> names() { return rowsOnDisk(dbFile, "SELECT * FROM Names ORDER BY PlID"); }
    std::vector<std::string> stats() { return rowsOnDisk(dbFile, "SELECT PlID, GamesTot, GamesWon, BestTries, BestTime FROM theData ORDER BY DataID"); }
    std::vector<std::string> messages() { return pt::shownMessages(); }

    std::string root;
    fs::path vyx, dbFile;
};

} // namespace players_test
