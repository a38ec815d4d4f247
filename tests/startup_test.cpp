// The start-up spine: the menu bar's table and the first steps of the
// application object's Open.
#include "game/myWords.h"
#include "platform/Files.h"
#include "platform/TestSeams.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "shell/MenuBar1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace pt = plat::testing;

namespace {

struct Row {
    const char* menu;
    const char* name;
    const char* text;
    const char* shortcut;
    plat::MenuItem::Kind kind;
};

TEST(MenuBar, MatchesTheTable)
{
    using K = plat::MenuItem::Kind;
    const Row rows[] = {
        {"FileMenu", "FileNewGame", "New Game", "Cmd+N", K::Normal},
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", K::Quit},
        {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", K::Normal},
        {"EditMenu", "UntitledMenu1", "-", "", K::Normal},
        {"EditMenu", "EditCut", "Cu&t", "Cmd+X", K::Normal},
        {"EditMenu", "EditCopy", "&Copy", "Cmd+C", K::Normal},
        {"EditMenu", "EditPaste", "&Paste", "Cmd+V", K::Normal},
        {"EditMenu", "EditClear", "&Delete", "", K::Normal},
        {"EditMenu", "UntitledMenu0", "-", "", K::Normal},
        {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", K::Normal},
        {"GameMenu", "GameWords", "Quellar Word", "", K::Normal},
        {"GameMenu", "GameNumbers", "Quellar Number", "", K::Normal},
        {"GameMenu", "GameColors", "Quellar Color", "", K::Normal},
        {"HelpMenu", "HelpShowHelp", "Show Word Help", "", K::Normal},
        {"HelpMenu", "HelpNumbers_ColorsHelp", "Numbers_Colors Help", "", K::Normal},
        {"HelpMenu", "HelpAboutQuellarWord", "About Quellar Word", "", K::About},
    };
    MenuBar1& bar = MenuBar1::get();
    EXPECT_EQ(&bar, &MenuBar1::get());
    ASSERT_EQ(bar.Count(), 4);
    const char* menus[][2] = {{"FileMenu", "&File"}, {"EditMenu", "&Edit"}, {"GameMenu", "Game"}, {"HelpMenu", "Help"}};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(bar.Item(m)->Name, menus[m][0]);
        EXPECT_EQ(bar.Item(m)->Text, menus[m][1]);
        EXPECT_EQ(bar.Item(m)->KeyboardShortcut, "");
    }
    std::map<std::string, int> position;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        plat::MenuItem* menu = bar.Child(r.menu);
        ASSERT_NE(menu, nullptr);
        plat::MenuItem* item = menu->Item(position[r.menu]++);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, r.name);
        EXPECT_EQ(item->Text, r.text);
        EXPECT_EQ(item->KeyboardShortcut, r.shortcut);
        EXPECT_EQ(item->kind(), r.kind);
        EXPECT_TRUE(item->AutoEnable);
    }
    for (auto& [menu, count] : position)
        EXPECT_EQ(bar.Child(menu)->Count(), count) << menu;
}

TEST(FileTypes, BothAreDeclared)
{
    FileTypes1::_Initialize();
    const plat::FileType* pref = plat::FindFileType("prefFile");
    const plat::FileType* db = plat::FindFileType("Database");
    ASSERT_TRUE(pref && db);
    EXPECT_EQ(pref->Extensions, ".pref");
    EXPECT_EQ(pref->MacType, "????");
    EXPECT_EQ(pref->MacCreator, "zqRB");
    EXPECT_EQ(db->Extensions, ".rbd");
    EXPECT_EQ(db->MacType, "zqDB");
    EXPECT_EQ(db->MacCreator, "zqRB");
}

// A temporary install: the executable's folder with or without the word
// list beside it, and fresh data and configuration folders.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        pt::reset();
        root = pt::useFreshFolders();
        bin = fs::path(root) / "bin";
        fs::create_directories(bin);
        pt::setApplicationFolder(bin.string());
        vyx = fs::path(root) / "data" / "VYX";
        myWords::myWordList.clear();
        myWords::listMissing = false;
    }
    void TearDown() override { pt::setApplicationFolder(""); }

    void shipList(const std::string& content)
    {
        std::ofstream(bin / "Word Quellar List", std::ios::binary) << content;
    }
    // Steps 1 and 2 of Open, as a fresh application object runs them.
    void runOpen()
    {
        myWords::myWordList.clear();
        App app;
        app.raiseOpen();
    }

    std::string root;
    fs::path bin, vyx;
};

TEST_F(StartUp, FirstRunCreatesTheFolderAndMovesTheList)
{
    shipList("1able\n2zone\n");
    runOpen();
    EXPECT_TRUE(fs::is_directory(vyx));
    EXPECT_TRUE(fs::exists(vyx / "Word Quellar List"));
    EXPECT_FALSE(fs::exists(bin / "Word Quellar List"));
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{"1able", "2zone"}));
    EXPECT_TRUE(pt::shownMessages().empty());
}

TEST_F(StartUp, LaterRunsMoveNothingAndReadTheStoredList)
{
    shipList("1able\n");
    runOpen();
    const auto stamp = fs::last_write_time(vyx / "Word Quellar List");
    runOpen();
    EXPECT_EQ(fs::last_write_time(vyx / "Word Quellar List"), stamp);
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{"1able"}));
}

TEST_F(StartUp, ANewListBesideTheProgramReplacesTheStoredOne)
{
    shipList("1able\n");
    runOpen();
    shipList("3milk\n");
    runOpen();
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{"3milk"}));
}

TEST_F(StartUp, NoListAnywhereIsReportedAndNoFolderIsMade)
{
    runOpen();
    EXPECT_FALSE(fs::exists(vyx));
    EXPECT_TRUE(myWords::listMissing);
    // The later steps still run: the database cannot be placed without "VYX".
    EXPECT_EQ(pt::shownMessages(),
              (std::vector<std::string>{"The stored word list cannot be found. You can still play Numbers and Colors.",
                                        "Database Error: 14\n\nunable to open database file"}));
    EXPECT_EQ(pt::shownModals().size(), 1u);
}

} // namespace
