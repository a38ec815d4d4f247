// The preferences object and its file.
#include "data/myPrefs.h"
#include "players_fixture.h"
#include "special_files.h"

#include <sys/mount.h>
#include <unistd.h>

using namespace players_test;

namespace {

using Strings = std::vector<std::string>;

const Strings kWriteFailed{"There was an error when attempting to create a preferences file."};

class Prefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        pt::reset();
        root = pt::useFreshFolders();
        config = fs::path(root) / "config";
        vyx = config / "VYX";
        file = vyx / "vyxQuellarWord.pref";
    }

    void storeFile(const std::string& bytes)
    {
        fs::create_directories(vyx);
        writeBytes(file, bytes);
    }

    // Puts a special item where the file goes, with a fresh folder for what links lead to.
    void placeSpecial(const special_files::Special& special)
    {
        pt::reset();
        fs::create_directories(vyx);
        fs::remove(file);
        const fs::path scratch = fs::path(root) / "scratch";
        fs::remove_all(scratch);
        fs::create_directory(scratch);
        special.make(file, scratch);
    }

    std::string root;
    fs::path config, vyx, file;
};

TEST_F(Prefs, FirstRunWritesTheDefaults)
{
    myPrefs prefs;
    EXPECT_FALSE(prefs.prNoShowHelp);
    EXPECT_EQ(prefs.prLastUserID, "");
    EXPECT_FALSE(prefs.prFileDirty);
    EXPECT_EQ(readBytes(file), std::string("\x00\x00", 2));
    EXPECT_TRUE(pt::shownMessages().empty());
}

TEST_F(Prefs, AStoredFileIsReadAndNotRewritten)
{
    struct Case {
        std::string bytes;
        bool noShowHelp;
        std::string id;
        bool readFails;
    } cases[] = {
        {std::string("\x01\x00", 2), true, "", false},
        {std::string("\x00\x03" "105", 5), false, "105", false},
        {std::string("\x01\x02" "12", 4), true, "12", false},
        {std::string("\x00\x0c" "1' OR '1'='1", 14), false, "1' OR '1'='1", false},
        {std::string("\x02\x01" "7" "trailing", 11), true, "7", false},
        // Too short, empty, or a length byte past the end: what was read before stays.
        {std::string(), false, "", true},
        {std::string("\x01", 1), true, "", true},
        {std::string("\x01\x05" "31", 4), true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        SetUp();
        storeFile(c.bytes);
        myPrefs prefs;
        EXPECT_EQ(prefs.prNoShowHelp, c.noShowHelp);
        EXPECT_EQ(prefs.prLastUserID, c.id);
        EXPECT_EQ(pt::shownMessages(), c.readFails ? Strings{"Unable to read the preferences file."} : Strings{});
        EXPECT_EQ(readBytes(file), c.bytes);
    }
}

TEST_F(Prefs, WritingReplacesTheFileAndClearsTheDirtyFlag)
{
    storeFile(std::string("\x00\x03" "105", 5));
    myPrefs prefs;
    prefs.prNoShowHelp = true;
    prefs.prLastUserID = "12";
    prefs.prFileDirty = true;
    prefs.writePrefFile();
    EXPECT_EQ(readBytes(file), std::string("\x01\x02" "12", 4));
    EXPECT_FALSE(prefs.prFileDirty);

    prefs.prLastUserID = "";
    prefs.writePrefFile();
    EXPECT_EQ(readBytes(file), std::string("\x01\x00", 2));
    EXPECT_TRUE(pt::shownMessages().empty());
}

TEST_F(Prefs, AFileThatCannotBeOpenedGivesTheDefaultsSilently)
{
    fs::create_directories(file);   // a folder where the file should be
    myPrefs prefs;
    EXPECT_FALSE(prefs.prNoShowHelp);
    EXPECT_EQ(prefs.prLastUserID, "");
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_TRUE(fs::is_directory(file));
}

// As a file that cannot be opened: the defaults, silently, and the item stays.
TEST_F(Prefs, SpecialFilesInPlaceOfTheFileGiveTheDefaults)
{
    special_files::PipeRelease release(root);
    // The sparse files start with a setting, which must not be taken.
    const std::string setting("\x01\x02" "12", 4);
    auto specials = special_files::readOnlySpecials(setting);
    specials.push_back({"just over 64 KiB", [setting](const fs::path& p, const fs::path&) {
                            special_files::makeSparse(p, setting, 64 * 1024 + 1);
                        }});
    for (const auto& special : specials) {
        SCOPED_TRACE(special.label);
        placeSpecial(special);
        const std::string before = special_files::describe(file);
        myPrefs prefs;
        EXPECT_FALSE(prefs.prNoShowHelp);
        EXPECT_EQ(prefs.prLastUserID, "");
        EXPECT_EQ(pt::shownMessages(), Strings{});
        EXPECT_EQ(special_files::describe(file), before);
    }
}

// Only a regular file is replaced, also behind a link; anything else is
// left as it is, and the save that could not be made is said.
TEST_F(Prefs, WritingReplacesNothingButARegularFile)
{
    special_files::PipeRelease release(root);
    for (const auto& special : special_files::ownSpecials()) {
        SCOPED_TRACE(special.label);
        placeSpecial(special);
        const std::string before = special_files::describe(file);
        myPrefs prefs;
        prefs.prNoShowHelp = true;
        prefs.prLastUserID = "12";
        prefs.prFileDirty = true;
        prefs.writePrefFile();
        EXPECT_TRUE(prefs.prFileDirty);
        EXPECT_EQ(pt::shownMessages(), kWriteFailed);
        EXPECT_EQ(special_files::describe(file), before);
    }

    const fs::path real = fs::path(root) / "scratch" / "real";
    placeSpecial({"link to a file", [real](const fs::path& p, const fs::path&) {
                      writeBytes(real, std::string("\x00\x03" "105", 5));
                      fs::create_symlink(real, p);
                  }});
    myPrefs prefs;
    EXPECT_EQ(prefs.prLastUserID, "105");
    prefs.prLastUserID = "12";
    prefs.writePrefFile();
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readBytes(real), std::string("\x00\x02" "12", 4));
}

// Each case breaks the place where the file goes, then writes.
TEST_F(Prefs, WriteFailuresAreReportedAndLeaveTheFlagSet)
{
    struct Case {
        const char* label;
        void (*breakIt)(const fs::path& config);
        Strings messages;
    } cases[] = {
        {"VYX cannot be made", [](const fs::path& c) { fs::remove_all(c); writeBytes(c, "not a folder"); },
         {"Error #20 Creating the preferences file."}},
        {"VYX is a file", [](const fs::path& c) { fs::remove_all(c / "VYX"); writeBytes(c / "VYX", "x"); },
         kWriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        myPrefs prefs;
        ASSERT_TRUE(pt::shownMessages().empty());
        c.breakIt(config);
        prefs.prFileDirty = true;
        prefs.writePrefFile();
        EXPECT_EQ(pt::shownMessages(), c.messages);
        EXPECT_TRUE(prefs.prFileDirty);
    }
}

// The folder made read-only for root too, by a read-only view of it mounted
// over it (root in CI may mount); for anyone else its permission bits do.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path at)
        : at_(std::move(at))
    {
        if (::geteuid() != 0) {
            fs::permissions(at_, fs::perms::owner_write, fs::perm_options::remove);
            readOnly_ = chmodded_ = true;
            return;
        }
        if (::mount(at_.c_str(), at_.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return;
        mounted_ = true;
        readOnly_ = ::mount(nullptr, at_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
        if (chmodded_)
            fs::permissions(at_, fs::perms::owner_write, fs::perm_options::add);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool readOnly() const { return readOnly_; }

private:
    fs::path at_;
    bool mounted_ = false;
    bool chmodded_ = false;
    bool readOnly_ = false;
};

// The check before the save and the save take one rule: the folder must take
// a new file. Where it does not, the stored file stays and the failure is said.
TEST_F(Prefs, AFolderThatTakesNoNewFileRefusesTheSaveAndSaysSo)
{
    storeFile(std::string("\x00\x03" "105", 5));
    myPrefs prefs;
    ReadOnlyFolder readOnly(vyx);
    if (!readOnly.readOnly())
        GTEST_SKIP() << "no read-only view can be mounted here";
    prefs.prLastUserID = "12";
    prefs.prFileDirty = true;
    prefs.writePrefFile();
    EXPECT_EQ(pt::shownMessages(), kWriteFailed);
    EXPECT_TRUE(prefs.prFileDirty);
    EXPECT_EQ(readBytes(file), std::string("\x00\x03" "105", 5));
}

TEST_F(Prefs, AMissingPreferencesFolderIsMadeAndTheWriteSucceeds)
{
    myPrefs prefs;
    fs::remove_all(config);
    prefs.prNoShowHelp = true;
    prefs.prFileDirty = true;
    prefs.writePrefFile();
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_FALSE(prefs.prFileDirty);
    EXPECT_EQ(readBytes(config / "VYX" / "vyxQuellarWord.pref"), std::string("\x01\x00", 2));
}

} // namespace
