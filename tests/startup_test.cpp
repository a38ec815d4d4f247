// The start-up spine: the menu bar's table and the first steps of the
// application object's Open.
#include "app/App.h"
#include "app/FileTypes1.h"
#include "data/myWords.h"
#include "platform/Files.h"
#include "seams/TestSeams.h"
#include "ui/MenuBar1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
namespace pt = plat::testing;

namespace {

// One expected menu item: the menu it belongs to by name, its own name, its caption, its keyboard
// shortcut and its kind.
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
    // Rows must follow each menu's own order, separators ("-") included, because the test takes
    // each menu's items by a running index rather than by name.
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
    // get() hands back the same bar each time it is called.
    EXPECT_EQ(&bar, &MenuBar1::get());
    ASSERT_EQ(bar.Count(), 4);
    const char* menus[][2] = {{"FileMenu", "&File"}, {"EditMenu", "&Edit"}, {"GameMenu", "Game"}, {"HelpMenu", "Help"}};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(bar.Item(m)->Name, menus[m][0]);
        EXPECT_EQ(bar.Item(m)->Text, menus[m][1]);
        EXPECT_EQ(bar.Item(m)->KeyboardShortcut, "");
    }
    // Running index per menu: operator[] starts an unseen menu at 0, and after the loop each entry
    // holds that menu's row count (EditMenu ends at 8).
    std::map<std::string, int> position;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        plat::MenuItem* menu = bar.Child(r.menu);
        ASSERT_NE(menu, nullptr);
        // Takes the item at the menu's current index, then moves that index on, so the second
        // EditMenu row is checked against item 1.
        plat::MenuItem* item = menu->Item(position[r.menu]++);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, r.name);
        EXPECT_EQ(item->Text, r.text);
        EXPECT_EQ(item->KeyboardShortcut, r.shortcut);
        EXPECT_EQ(item->kind(), r.kind);
        EXPECT_TRUE(item->AutoEnable);
    }
    // Checks each menu's real item count against the rows listed, so an extra item beyond the
    // table fails too; FileMenu must hold exactly 2.
    for (auto& [menu, count] : position)
        EXPECT_EQ(bar.Child(menu)->Count(), count) << menu;
}

TEST(FileTypes, BothAreDeclared)
{
    // Declares the types before they are looked up; FindFileType gives null for a name that is not
    // declared.
    FileTypes1::_Initialize();
    const plat::FileType* pref = plat::FindFileType("prefFile");
    const plat::FileType* db = plat::FindFileType("Database");
    // Asserted, so neither pointer is dereferenced below when it is null.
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
        // Seams are reset first, so recorded messages and modals from an earlier test cannot leak
        // in; bin then becomes the executable's folder, where Open looks for the shipped list.
        pt::reset();
        root = pt::useFreshFolders();
        bin = fs::path(root) / "bin";
        fs::create_directories(bin);
        pt::setApplicationFolder(bin.string());
        vyx = fs::path(root) / "data" / "VYX";
        // The word list and its missing flag are globals, cleared so one test's load is not seen
        // by the next.
        myWords::myWordList.clear();
        myWords::listMissing = false;
    }
    // An empty path restores the real executable folder for later tests.
    void TearDown() override { pt::setApplicationFolder(""); }

    void shipList(const std::string& content)
    {
        // The default open mode truncates, so each call replaces the whole shipped list.
        std::ofstream(bin / "Word Quellar List", std::ios::binary) << content;
    }
    // Steps 1 and 2 of Open, as a fresh application object runs them.
    void runOpen()
    {
        // Cleared before every open, so in a loop of opens the list holds only what this open
        // loaded; the App lives only for this call.
        myWords::myWordList.clear();
        App app;
        app.raiseOpen();
    }

    static std::string readAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the file as raw bytes; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string root;
    fs::path bin, vyx;
};

TEST_F(StartUp, FirstRunCreatesTheFolderAndCopiesTheList)
{
    shipList("1able\n2zone\n");
    // The shipped list is made read-only for everyone, to check that the stored copy still gets
    // owner write.
    fs::permissions(bin / "Word Quellar List", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    runOpen();
    EXPECT_TRUE(fs::is_directory(vyx));
    EXPECT_EQ(readAll(vyx / "Word Quellar List"), "1able\n2zone\n");
    EXPECT_EQ(readAll(bin / "Word Quellar List"), "1able\n2zone\n") << "the shipped list stays for every user";
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{"1able", "2zone"}));
    EXPECT_TRUE(pt::shownMessages().empty());
    // A read-only shipped list gives the user a copy of their own to replace later.
    EXPECT_NE(fs::status(vyx / "Word Quellar List").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(StartUp, AnInstalledProgramsListIsCopiedFromItsShareFolder)
{
    // Nothing is shipped beside the executable here, so the list can come only from this share
    // folder under the temporary root.
    const fs::path share = fs::path(root) / "share" / "quellar-word";
    fs::create_directories(share);
    std::ofstream(share / "Word Quellar List", std::ios::binary) << "3milk\n";
    runOpen();
    EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{"3milk"}));
    EXPECT_TRUE(fs::exists(share / "Word Quellar List"));
}

// The stored copy is replaced only by a newer shipped list; an unchanged or
// older one leaves the user's copy as it is.
TEST_F(StartUp, TheStoredListIsReplacedOnlyByANewerShippedList)
{
    shipList("1able\n");
    runOpen();
    const fs::path stored = vyx / "Word Quellar List";
    const auto shippedAt = fs::last_write_time(bin / "Word Quellar List");
    // The first open's copy keeps the shipped file's write time, which the cases below compare
    // against.
    EXPECT_EQ(fs::last_write_time(stored), shippedAt);

    struct Case {
        const char* what;
        // Added to the stored copy's time: "newer" sets the shipped list 60 s later, so "3milk"
        // replaces "1able".
        std::chrono::seconds shippedAge;   // relative to the stored copy
        const char* expected;
    } cases[] = {
        {"same time", std::chrono::seconds(0), "1able"},
        {"older", std::chrono::seconds(-60), "1able"},
        {"newer", std::chrono::seconds(60), "3milk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first puts the stored copy back to "1able" at shippedAt, so a replacement in
        // one case cannot change the next.
        std::ofstream(stored, std::ios::binary | std::ios::trunc) << "1able\n";
        fs::last_write_time(stored, shippedAt);
        shipList("3milk\n");
        fs::last_write_time(bin / "Word Quellar List", shippedAt + c.shippedAge);
        runOpen();
        EXPECT_EQ(myWords::myWordList, (std::vector<std::string>{c.expected}));
        // Copying never alters the shipped list.
        EXPECT_EQ(readAll(bin / "Word Quellar List"), "3milk\n");
    }
}

TEST_F(StartUp, AFolderNamedAsTheListIsLeftAlone)
{
    // A nested file inside the folder shows whether anything under it was removed or replaced.
    fs::create_directories(bin / "Word Quellar List" / "inner");
    std::ofstream(bin / "Word Quellar List" / "inner" / "keep", std::ios::binary) << "mine";
    runOpen();
    EXPECT_FALSE(fs::exists(vyx));
    EXPECT_EQ(readAll(bin / "Word Quellar List" / "inner" / "keep"), "mine");
    EXPECT_TRUE(myWords::listMissing);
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
    // Exactly one modal window is shown across these steps.
    EXPECT_EQ(pt::shownModals().size(), 1u);
}

} // namespace
