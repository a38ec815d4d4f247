// The platform's file layer on real files: streams, safe replacement, special items, folders, media.
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include "seams/TestSeams.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace plat;

namespace {
// Set while a test watches the process-wide file mask.
std::atomic<bool> watchingMask{false};
// Counts only while watchingMask is set; tests zero it before they start watching, so anything
// left from earlier calls doesn't count.
std::atomic<int> maskChanges{0};
} // namespace

// Every change of the process-wide file mask, by any code of this program,
// passes here. A save must never change it, even for a moment: a file that
// another thread (the sound system's, say) creates meanwhile would get the
// permissions of the mask set for that moment.
extern "C" mode_t umask(mode_t mask) noexcept
{
    // Goes to the kernel through syscall rather than calling umask, which would land back in this
    // override and never return. The kernel call gives back the mask that was in force before.
    const auto previous = static_cast<mode_t>(::syscall(SYS_umask, mask));
    // Only a real change counts. Setting the mask to the value it already has does not: umask(022)
    // while it is 022 adds nothing. A set-then-restore pair counts twice.
    if (watchingMask && mask != previous)
        ++maskChanges;
    return previous;
}

namespace {

// Truncates any existing file. If the path cannot be opened, the stream fails quietly and nothing
// is written; tests notice this only through later reads.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads raw bytes up to the end. A missing file gives an empty string rather than an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, low byte first, as RIFF wants. For example, 8000 (0x1F40) becomes the bytes 0x40,
// 0x1F, 0x00, 0x00.
std::string le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 24 & 0xFF)};
}

// The size field holds the unpadded body length, and an odd body gets one zero pad byte. "abc"
// yields id + 3 + "abc" + pad, 12 bytes in all.
std::string chunk(const std::string& id, const std::string& body)
{
    std::string c = id + le32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

// PCM format chunk for mono 8-bit sound at the given rate.
std::string fmtChunk(std::uint32_t rate)
{
    // 16-byte PCM body: format 1, one channel, the rate, a byte rate equal to the rate (one byte
    // per mono 8-bit sample), block align 1, 8 bits. Durations therefore come out as data bytes
    // divided by rate.
    const std::string body = std::string("\x01\x00\x01\x00", 4) + le32(rate) + le32(rate) + std::string("\x01\x00\x08\x00", 4);
    return chunk("fmt ", body);
}

// The RIFF size counts the 4 bytes of "WAVE" plus every chunk after it.
std::string riff(const std::string& chunks) { return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

// Gives each test an empty folder of its own under a fresh base folder, and a reset seam state.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of our own: the fresh folder also holds the data and configuration folders.
        dir_ = fs::path(plat::testing::useFreshFolders()) / "files";
        fs::create_directory(dir_);
        // Reset after the folder is made. The full-disk test also calls reset to end its simulated
        // full disk, so nothing simulated by one test reaches the next.
        plat::testing::reset();
    }
    // Clears any application folder a test set, so later tests don't resolve items against it.
    void TearDown() override { plat::testing::setApplicationFolder(""); }

    // Builds a new FolderItem on every call, so no test shares error codes through one object.
    FolderItem folder() const { return FolderItem(dir_.string()); }
    fs::path dir_;
};

// ------------------------------------------------------------ text files

struct LineCase {
    const char* label;
    // Raw bytes written to the file, line ends included.
    std::string content;
    // Exactly the lines ReadLine must return, in order, before EOF turns true.
    std::vector<std::string> lines;
};

// Each LineCase runs the same test in its own fresh folder.
class TextLinesTest : public FilesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TextLinesTest, SplitsLinesAtEveryKindOfLineEnd)
{
    const LineCase& c = GetParam();
    writeFile(dir_ / "text", c.content);
    auto stream = folder().Child("text")->OpenAsTextFile();
    ASSERT_TRUE(stream);
    std::vector<std::string> lines;
    // The size bound keeps a stream that never reports EOF from looping forever. It still allows
    // one line too many, so an extra line shows up as a mismatch instead of being cut off.
    while (!stream->EOF() && lines.size() <= c.lines.size())
        lines.push_back(stream->ReadLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(stream->EOF());
    // Reading past the end gives an empty string, not an exception, and the stream stays at EOF.
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_TRUE(stream->EOF());
}

// "\r\n" is one line end, but "\n\r" is two. Bytes that are not UTF-8 pass through unchanged. An
// empty file yields no lines, because EOF is already true before the first read.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextLinesTest,
    ::testing::Values(LineCase{"LF", "one\ntwo\n", {"one", "two"}},
                      LineCase{"CRLF", "one\r\ntwo\r\n", {"one", "two"}},
                      LineCase{"CR", "one\rtwo\r", {"one", "two"}},
                      LineCase{"Mixed", "a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
                      LineCase{"NoFinalEnd", "a\nlast", {"a", "last"}},
                      LineCase{"Empty", "", {}},
                      LineCase{"BlankLines", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
                      LineCase{"LfThenCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      LineCase{"OnlyLineEnds", "\r\n\r\n", {"", ""}},
                      LineCase{"NotUtf8", "\xff\xfe" "A\x80\n\xc3", {"\xff\xfe" "A\x80", "\xc3"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Pairs with the Empty case above: the loop there never calls ReadLine, but calling it anyway
// returns "" and leaves EOF set.
TEST_F(FilesTest, EmptyTextFileReadsOneEmptyLine)
{
    writeFile(dir_ / "empty", "");
    auto stream = folder().Child("empty")->OpenAsTextFile();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_TRUE(stream->EOF());
}

TEST_F(FilesTest, TextFileIsNilWhenMissingOrAFolder)
{
    // A missing file and the folder itself both give a null stream rather than an empty one.
    EXPECT_FALSE(folder().Child("missing")->OpenAsTextFile());
    EXPECT_FALSE(folder().OpenAsTextFile());
}

// ---------------------------------------------------------- binary files

TEST_F(FilesTest, BooleanAndPStringHaveTheirExactBytes)
{
    // A boolean is one byte, 1 or 0. A PString is a length byte followed by its bytes, so the file
    // is 01 02 '1' '2' 00, five bytes.
    FolderItemPtr file = folder().Child("state");
    {
        auto out = file->CreateBinaryFile("");
        ASSERT_TRUE(out);
        out->WriteBoolean(true);
        out->WritePString("12");
        out->WriteBoolean(false);
        out->Close();
    }
    EXPECT_EQ(readFile(dir_ / "state"), std::string("\x01\x02" "12\x00", 5));

    auto in = file->OpenAsBinaryFile();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Length(), 5);
    EXPECT_TRUE(in->ReadBoolean());
    EXPECT_EQ(in->ReadPString(), "12");
    // One boolean byte plus the length byte plus two characters puts the position at 4.
    EXPECT_EQ(in->Position(), 4);
    EXPECT_FALSE(in->ReadBoolean());
    EXPECT_TRUE(in->EOF());
    // Past the end, both readers throw IOException rather than returning zero or empty.
    EXPECT_THROW(in->ReadByte(), IOException);
    EXPECT_THROW(in->ReadPString(), IOException);
}

TEST_F(FilesTest, AnyNonZeroByteReadsAsTrue)
{
    // Three bytes: 7 reads as true, 0 as false, 255 as true.
    writeFile(dir_ / "flags", std::string("\x07\x00\xff", 3));
    auto in = folder().Child("flags")->OpenAsBinaryFile();
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->ReadBoolean());
    EXPECT_FALSE(in->ReadBoolean());
    EXPECT_TRUE(in->ReadBoolean());
}

TEST_F(FilesTest, PStringLongerThanTheFileThrows)
{
    // The length byte claims 5 bytes, but only 2 follow, so the read throws instead of returning a
    // short string.
    writeFile(dir_ / "short", "\x05" "ab");
    auto in = folder().Child("short")->OpenAsBinaryFile();
    ASSERT_TRUE(in);
    EXPECT_THROW(in->ReadPString(), IOException);
}

TEST_F(FilesTest, LongPStringIsCutTo255Bytes)
{
    FolderItemPtr file = folder().Child("long");
    {
        auto out = file->CreateBinaryFile("");
        ASSERT_TRUE(out);
        // 300 bytes cannot fit a one-byte length, so only 255 are stored. The file becomes the
        // byte 255 plus 255 'x', 256 bytes.
        out->WritePString(std::string(300, 'x'));
    }   // written by the destructor
    const std::string bytes = readFile(dir_ / "long");
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 255);
    EXPECT_EQ(file->OpenAsBinaryFile()->ReadPString(), std::string(255, 'x'));
}

TEST_F(FilesTest, ReadWriteStreamOverwritesInPlaceAndReadOnlyStreamRefusesWrites)
{
    writeFile(dir_ / "data", "abcd");
    FolderItemPtr file = folder().Child("data");
    {
        // Opening with true gives a read-write stream over the existing bytes, with no truncation.
        auto rw = file->OpenAsBinaryFile(true);
        ASSERT_TRUE(rw);
        EXPECT_EQ(rw->ReadByte(), 'a');
        // Reading 'a' moved the position to 1, so this byte replaces 'b' and leaves "cd" as they
        // were.
        rw->WriteByte('X');
        rw->Close();
    }
    EXPECT_EQ(readFile(dir_ / "data"), "aXcd");

    auto ro = file->OpenAsBinaryFile(false);
    ASSERT_TRUE(ro);
    // A stream opened with false refuses writes by throwing. Dropping it afterwards leaves the
    // file byte for byte the same.
    EXPECT_THROW(ro->WriteByte('Z'), IOException);
    ro.reset();
    EXPECT_EQ(readFile(dir_ / "data"), "aXcd");
}

TEST_F(FilesTest, CreateBinaryFileReplacesContentAndFailsWithoutItsFolder)
{
    writeFile(dir_ / "old", "previous content");
    {
        // Creating over an existing file throws away its old content. Only the single byte written
        // remains.
        auto out = folder().Child("old")->CreateBinaryFile("");
        ASSERT_TRUE(out);
        out->WriteByte(7);
    }
    EXPECT_EQ(readFile(dir_ / "old"), "\x07");

    FolderItem nowhere((dir_ / "missing" / "file").string());
    // The parent folder is missing, so creation fails with a null stream and makes neither the
    // file nor the folder.
    EXPECT_FALSE(nowhere.CreateBinaryFile(""));
    EXPECT_FALSE(nowhere.Exists());
    EXPECT_FALSE(folder().Child("missing")->Exists());
}

// A rewritten file keeps its permissions; a new one, written or copied, gets
// the usual 0666 less the umask (it is written privately first, so this is
// what commit() sets). The mask is read, never set, meanwhile.
TEST_F(FilesTest, RewrittenFilesKeepTheirPermissionsAndNewOnesGetTheUsualOnes)
{
    writeFile(dir_ / "source", "words");
    // Each mask is paired with 0666 less that mask: 022 gives 0644 and 027 gives 0640.
    for (const auto& [mask, expected] : std::map<mode_t, mode_t>{{022, 0644}, {027, 0640}}) {
        SCOPED_TRACE(mask);
        fs::remove_all(dir_ / "copies");
        fs::create_directory(dir_ / "copies");
        writeFile(dir_ / "private", "old");
        // An existing file with owner-only permissions, 0600, which a rewrite must keep.
        fs::permissions(dir_ / "private", fs::perms::owner_read | fs::perms::owner_write);
        // The mask is set before watching starts, so the test's own changes are never counted.
        const mode_t before = ::umask(mask);
        maskChanges = 0;
        watchingMask = true;
        // "private" already exists and "new" does not, so both the rewrite path and the create
        // path run under the watched mask.
        for (const char* name : {"private", "new"}) {
            auto out = folder().Child(name)->CreateBinaryFile("");
            ASSERT_TRUE(out) << name;
            out->WriteByte(1);
            out->Close();
        }
        // The copy creates copies/source fresh, so it must get the same permissions as a newly
        // written file.
        folder().Child("source")->CopyFileTo(*folder().Child("copies"));
        watchingMask = false;
        ::umask(before);
        EXPECT_EQ(maskChanges, 0);
        auto mode = [&](const fs::path& path) {
            struct stat info {};
            ::stat(path.c_str(), &info);
            // Keeps only the permission bits, special bits included, and drops the file-type bits
            // of st_mode.
            return info.st_mode & 07777;
        };
        EXPECT_EQ(mode(dir_ / "private"), 0600u);
        EXPECT_EQ(mode(dir_ / "new"), expected);
        EXPECT_EQ(mode(dir_ / "copies" / "source"), expected);
        // Removed so the next round creates "new" again rather than rewriting it and keeping this
        // round's mode.
        fs::remove(dir_ / "new");
    }
}

// Removing the folder between writing and closing makes the final step fail. Close reports this as
// IOException, while dropping the stream swallows the same failure.
TEST_F(FilesTest, FailedWriteOnCloseThrowsButDestructorDoesNot)
{
    fs::create_directory(dir_ / "gone");
    FolderItem file((dir_ / "gone" / "f").string());
    auto out = file.CreateBinaryFile("");
    ASSERT_TRUE(out);
    out->WriteByte(1);
    fs::remove_all(dir_ / "gone");
    EXPECT_THROW(out->Close(), IOException);

    fs::create_directory(dir_ / "gone");
    auto quiet = file.CreateBinaryFile("");
    ASSERT_TRUE(quiet);
    quiet->WriteByte(1);
    fs::remove_all(dir_ / "gone");
    // Reset runs the destructor on a stream that was never closed. No exception may leave it.
    EXPECT_NO_THROW(quiet.reset());
}

// ------------------------------------------------------- special files

class SpecialFilesTest : public FilesTest {
protected:
    // Makes the item at dir_/item, with a fresh folder for what links lead to.
    fs::path place(const special_files::Special& special)
    {
        // A fixed place for the item and a scratch folder for what links point at. Both are
        // cleared first so each special starts alone.
        const fs::path item = dir_ / "item", scratch = dir_ / "scratch";
        // Removing a symlink removes the link itself, never its target.
        fs::remove(item);
        fs::remove_all(scratch);
        fs::create_directory(scratch);
        special.make(item, scratch);
        return item;
    }
    // Lists only the folder's own entries, without recursing. A sorted set makes comparisons
    // ignore listing order.
    std::set<std::string> names(const fs::path& folder) const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        return found;
    }
};

TEST_F(SpecialFilesTest, ReadersTakeOnlyRegularFilesAndNeverWait)
{
    special_files::PipeRelease release(dir_);
    for (const auto& special : special_files::readOnlySpecials("1ABLE\n")) {
        SCOPED_TRACE(special.label);
        const fs::path item = place(special);
        // The description taken before and after must match: opening refuses the item and changes
        // nothing about it.
        const std::string before = special_files::describe(item);
        FolderItem file(item.string());
        EXPECT_FALSE(file.OpenAsTextFile());
        EXPECT_FALSE(file.OpenAsBinaryFile());
        EXPECT_EQ(special_files::describe(item), before);
    }
}

// The bound is a largest size allowed: a 10-byte file opens with bound 10 and is refused with 9.
TEST_F(SpecialFilesTest, ReadersStopAtTheirBound)
{
    writeFile(dir_ / "ten", "0123456789");
    FolderItemPtr file = folder().Child("ten");
    EXPECT_TRUE(file->OpenAsTextFile(10));
    EXPECT_TRUE(file->OpenAsBinaryFile(false, 10));
    EXPECT_FALSE(file->OpenAsTextFile(9));
    EXPECT_FALSE(file->OpenAsBinaryFile(false, 9));
}

TEST_F(SpecialFilesTest, WritesAndCopiesReplaceOnlyRegularFiles)
{
    special_files::PipeRelease release(dir_);
    fs::create_directory(dir_ / "source");
    writeFile(dir_ / "source" / "item", "words");
    for (const auto& special : special_files::ownSpecials()) {
        SCOPED_TRACE(special.label);
        const fs::path item = place(special);
        const std::string before = special_files::describe(item);
        FolderItem file(item.string());
        // Every special item refuses to be replaced. Creation gives null and records a non-zero
        // error code.
        EXPECT_FALSE(file.CreateBinaryFile(""));
        EXPECT_NE(file.LastErrorCode(), 0);
        FolderItem source((dir_ / "source" / "item").string());
        // Copying source/item into the folder targets the same path, dir_/item, so the copy must
        // also refuse and report an error on the source item.
        source.CopyFileTo(folder());
        EXPECT_NE(source.LastErrorCode(), 0);
        EXPECT_EQ(special_files::describe(item), before);
    }

    // A link to a regular file (a dotfile manager's) is written through and stays a link.
    const fs::path item = dir_ / "item", real = dir_ / "scratch" / "real";
    fs::remove(item);
    writeFile(real, "old");
    fs::create_symlink(real, item);
    {
        // The link target is a regular file, so the write goes through to it.
        auto out = FolderItem(item.string()).CreateBinaryFile("");
        ASSERT_TRUE(out);
        out->WriteByte(7);
        out->Close();
    }
    EXPECT_TRUE(fs::is_symlink(item));
    EXPECT_EQ(readFile(real), "\x07");
}

TEST_F(SpecialFilesTest, AFailedWriteOrCopyLeavesTheOldFileWhole)
{
    // Bytes the disk takes before it is full: none, or part of the content.
    for (const std::int64_t bytesLeft : {0, 1, 5}) {
        SCOPED_TRACE(bytesLeft);
        // Each round starts from a rebuilt folder, so leftovers from one round cannot hide those
        // of the next.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "copies");
        writeFile(dir_ / "saved", "old content");
        writeFile(dir_ / "copies" / "saved", "older");

        // The stream is opened before the disk fills, so the failure comes at Close.
        auto out = folder().Child("saved")->CreateBinaryFile("");
        ASSERT_TRUE(out);
        out->WritePString("new content");
        plat::testing::simulateFullDisk(bytesLeft);
        EXPECT_THROW(out->Close(), IOException);
        FolderItemPtr saved = folder().Child("saved");
        // The copy runs while the disk is still full, onto an existing copies/saved that must
        // survive.
        saved->CopyFileTo(*folder().Child("copies"));
        EXPECT_NE(saved->LastErrorCode(), 0);
        // Cleared before the checks, so the reads below run on a normal disk.
        plat::testing::reset();

        EXPECT_EQ(readFile(dir_ / "saved"), "old content");
        EXPECT_EQ(readFile(dir_ / "copies" / "saved"), "older");
        // No temporary file is left behind.
        EXPECT_EQ(names(dir_), (std::set<std::string>{"copies", "saved"}));
        // The copy's target folder must also hold only its old file.
        EXPECT_EQ(names(dir_ / "copies"), std::set<std::string>{"saved"});
    }
}

// What a write cut short left beside a file goes; what only looks like it,
// what is not a plain file, and the file of a write in progress stay.
TEST_F(SpecialFilesTest, LeftoversOfCutShortWritesAreRemovedAndNothingElse)
{
    special_files::PipeRelease release(dir_);
    fs::create_directory(dir_ / "scratch");
    writeFile(dir_ / "stored.pref", "stored");
    writeFile(dir_ / "scratch" / "elsewhere", "not ours");
    // Real leftovers: a dot, the file's full name, a dot, then exactly six letters or digits, in
    // either case.
    const std::set<std::string> leftovers{".stored.pref.a1B2c3", ".stored.pref.ZZZZZZ"};
    // Each breaks the shape by one thing: five or seven characters, a dash or dot among the six, a
    // trailing '~', no leading dot, a wrong separator, a doubled leading dot, or another base
    // name.
    const std::set<std::string> lookAlikes{
        ".stored.pref.a1B2c",   ".stored.pref.a1B2c3d", ".stored.pref.a1-2c3", ".stored.pref.a1B2c.",
        "stored.pref.a1B2c3",   ".stored.pref.a1B2c3~", ".stored.prefXa1B2c3", "..stored.pref.a1B2c3",
        ".other.pref.a1B2c3",   ".stored.pre.a1B2c3",
    };
    for (const std::string& name : leftovers)
        writeFile(dir_ / name, "half");
    for (const std::string& name : lookAlikes)
        writeFile(dir_ / name, "someone else's");
    // The next three names have the leftover shape, six characters after the dot, but are a
    // folder, a symlink and a pipe. They must stay, and the link's target must stay untouched.
    fs::create_directory(dir_ / ".stored.pref.folder");
    fs::create_symlink(dir_ / "scratch" / "elsewhere", dir_ / ".stored.pref.linked");
    special_files::makePipe(dir_ / ".stored.pref.pipe00");

    files::FileReplacement inProgress((dir_ / "stored.pref").string());
    inProgress.write("new", 3);
    ASSERT_EQ(inProgress.error(), 0);
    // Taken after the in-progress write began, so whatever that write put beside the file counts
    // as something that must survive.
    std::set<std::string> expected = names(dir_);
    for (const std::string& name : leftovers)
        expected.erase(name);

    folder().Child("stored.pref")->RemoveLeftoverTemporaryFiles();
    EXPECT_EQ(names(dir_), expected);
    EXPECT_EQ(readFile(dir_ / "scratch" / "elsewhere"), "not ours");
    // Commit still succeeds after the cleanup and puts "new" in place, so the in-progress write's
    // own file was left alone.
    EXPECT_EQ(inProgress.commit(), 0);
    EXPECT_EQ(readFile(dir_ / "stored.pref"), "new");
}

TEST_F(FilesTest, DeclaredFileTypeCodesSurviveRewriting)
{
    writeFile(dir_ / "probe", "");
    FolderItemPtr probe = folder().Child("probe");
    // A probe file shows whether type codes stick here at all. If not, the rest has nothing to
    // check.
    probe->setMacType("TEST");
    if (probe->MacType() != "TEST")
        GTEST_SKIP() << "this file system keeps no user extended attributes";

    DeclareFileType({"QuellarSaveTest", "", "QSav", "QWrd"});
    FolderItemPtr file = folder().Child("saved");
    {
        // Creating with a declared name stamps the file with that declaration's type code.
        auto out = file->CreateBinaryFile("QuellarSaveTest");
        ASSERT_TRUE(out);
        out->WriteByte(1);
    }
    EXPECT_EQ(file->MacType(), "QSav");
    {
        // Rewriting through a read-write stream keeps both codes. A file that was only rewritten
        // still reports "QSav" and "QWrd".
        auto rw = file->OpenAsBinaryFile(true);
        rw->WriteByte(2);
    }
    EXPECT_EQ(readFile(dir_ / "saved"), "\x02");
    EXPECT_EQ(file->MacType(), "QSav");
    EXPECT_EQ(file->MacCreator(), "QWrd");
    EXPECT_EQ(FindFileType("QuellarSaveTest")->MacCreator, "QWrd");
    // An undeclared name finds nothing rather than a default.
    EXPECT_EQ(FindFileType("NoSuchType"), nullptr);
}

// --------------------------------------------------------- folder items

TEST_F(FilesTest, ChildRejectsNamesThatLeaveTheFolder)
{
    // Empty, ".", "..", anything with a slash, and an embedded NUL are all refused. The last needs
    // an explicit length, because a plain literal would stop at the NUL.
    for (const std::string& bad : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                   std::string("/"), std::string("../x"), std::string("a\0b", 3)})
        EXPECT_EQ(folder().Child(bad), nullptr) << '"' << bad << '"';

    // Only whole names are refused. A name that merely starts with ".." or holds spaces is an
    // ordinary child of the folder.
    FolderItemPtr child = folder().Child("..a name.txt");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->NativePath(), (dir_ / "..a name.txt").string());
    EXPECT_EQ(child->Name(), "..a name.txt");
    EXPECT_EQ(child->Parent()->NativePath(), dir_.string());
}

TEST_F(FilesTest, CreateAsFolderMakesOnlyTheLastFolder)
{
    FolderItemPtr made = folder().Child("new");
    made->CreateAsFolder();
    EXPECT_EQ(made->LastErrorCode(), 0);
    EXPECT_TRUE(made->Directory());

    // Only the last folder is made. With "missing" absent, the call fails and creates no
    // intermediate folder.
    FolderItem deep((dir_ / "missing" / "new").string());
    deep.CreateAsFolder();
    EXPECT_NE(deep.LastErrorCode(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    writeFile(dir_ / "plain", "x");
    FolderItemPtr onFile = folder().Child("plain");
    // An existing plain file under that name also makes folder creation fail.
    onFile->CreateAsFolder();
    EXPECT_NE(onFile->LastErrorCode(), 0);
}

TEST_F(FilesTest, MoveFileToReplacesAnItemOfTheSameName)
{
    fs::create_directory(dir_ / "dest");
    writeFile(dir_ / "list", "new words");
    writeFile(dir_ / "dest" / "list", "old words");

    FolderItemPtr source = folder().Child("list");
    // Moving into a folder that already holds "list" replaces that file. The source path is then
    // gone.
    source->MoveFileTo(*folder().Child("dest"));
    EXPECT_EQ(source->LastErrorCode(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "list"));
    EXPECT_EQ(readFile(dir_ / "dest" / "list"), "new words");

    writeFile(dir_ / "other", "kept");
    FolderItemPtr stays = folder().Child("other");
    // Child of a name that does not exist still gives an item, but moving into it fails and leaves
    // the source as it was.
    stays->MoveFileTo(*folder().Child("no such folder"));
    EXPECT_NE(stays->LastErrorCode(), 0);
    EXPECT_EQ(readFile(dir_ / "other"), "kept");
}

TEST_F(FilesTest, CopyFileToLeavesTheSourceAndKeepsItsTime)
{
    fs::create_directories(dir_ / "dest" / "folder");
    writeFile(dir_ / "list", "new words");
    writeFile(dir_ / "dest" / "list", "old words");
    // Set back a day, so a copy stamped with the current time would show a different modification
    // time.
    fs::last_write_time(dir_ / "list", fs::last_write_time(dir_ / "list") - std::chrono::hours(24));

    FolderItemPtr source = folder().Child("list");
    source->CopyFileTo(*folder().Child("dest"));
    EXPECT_EQ(source->LastErrorCode(), 0);
    EXPECT_EQ(readFile(dir_ / "list"), "new words");
    EXPECT_EQ(readFile(dir_ / "dest" / "list"), "new words");
    EXPECT_EQ(folder().Child("dest")->Child("list")->ModificationTime(), source->ModificationTime());

    // Never onto a folder, never a folder or a pipe, never into a missing folder.
    writeFile(dir_ / "folder", "x");
    FolderItemPtr ontoFolder = folder().Child("folder");
    // The target dest/folder is a folder, so copying the file "folder" is refused and the folder
    // stays.
    ontoFolder->CopyFileTo(*folder().Child("dest"));
    EXPECT_NE(ontoFolder->LastErrorCode(), 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "dest" / "folder"));

    fs::create_directory(dir_ / "adir");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    // A folder and a pipe both report as not regular files, and copying either creates nothing at
    // the target.
    for (const char* name : {"adir", "pipe"}) {
        SCOPED_TRACE(name);
        FolderItemPtr odd = folder().Child(name);
        EXPECT_FALSE(odd->IsRegularFile());
        odd->CopyFileTo(*folder().Child("dest"));
        EXPECT_NE(odd->LastErrorCode(), 0);
        EXPECT_FALSE(fs::exists(dir_ / "dest" / name));
    }
    source->CopyFileTo(*folder().Child("no such folder"));
    EXPECT_NE(source->LastErrorCode(), 0);
}

TEST_F(FilesTest, DeleteRemovesFilesAndEmptyFolders)
{
    writeFile(dir_ / "f", "x");
    fs::create_directories(dir_ / "full" / "inner");
    FolderItemPtr file = folder().Child("f");
    file->Delete();
    EXPECT_EQ(file->LastErrorCode(), 0);
    EXPECT_FALSE(file->Exists());

    FolderItemPtr full = folder().Child("full");
    // A folder with something inside cannot be deleted, and its contents stay.
    full->Delete();
    EXPECT_NE(full->LastErrorCode(), 0);
    EXPECT_TRUE(fs::exists(dir_ / "full" / "inner"));
}

TEST_F(FilesTest, SpecialFoldersFollowTheEnvironment)
{
    // Two rounds with different base folders show that the special folders follow the environment
    // as it is now, not as first seen.
    for (int round = 0; round < 2; ++round) {
        const std::string base = plat::testing::useFreshFolders();
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* config = std::getenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(data && config);
        FolderItemPtr shared = SpecialFolder::SharedApplicationData();
        FolderItemPtr prefs = SpecialFolder::SharedPreferences();
        ASSERT_TRUE(shared && prefs);
        EXPECT_EQ(fs::path(shared->NativePath()), fs::path(data));
        EXPECT_EQ(fs::path(prefs->NativePath()), fs::path(config));
        // rfind from position 0 finding the base at 0 means the path starts with it.
        EXPECT_EQ(shared->NativePath().rfind(base, 0), 0u);
    }
}

// Puts the variables back as they were when it goes.
class EnvironmentKept {
public:
    // Records each variable's value, or nullopt when unset, so an unset variable and an empty one
    // stay distinct.
    explicit EnvironmentKept(std::vector<std::string> names)
    {
        for (std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            kept_.emplace_back(std::move(name), value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentKept()
    {
        // Sets back each recorded value, or unsets a variable that was unset before.
        for (const auto& [name, value] : kept_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    EnvironmentKept(const EnvironmentKept&) = delete;
    EnvironmentKept& operator=(const EnvironmentKept&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// The account's own folders that a test made as the desktop would are
// removed again when it goes, when still empty.
class MadeFoldersUndone {
public:
    // For each folder, records it and every missing ancestor, walking up until one exists or only
    // the root remains. If .local is missing, account/.local/share gives share, then .local.
    explicit MadeFoldersUndone(const std::vector<fs::path>& folders)
    {
        for (const fs::path& folder : folders)
            for (fs::path at = folder; !fs::exists(at) && at.has_relative_path(); at = at.parent_path())
                missing_.push_back(at);
    }
    ~MadeFoldersUndone()
    {
        std::error_code ignored;
        // Each folder's chain was recorded from the deepest level up, so removing a child can
        // leave its parent empty in time to be removed too. Failures are ignored.
        for (const fs::path& folder : missing_)   // deepest first
            if (fs::is_directory(folder, ignored) && fs::is_empty(folder, ignored))
                fs::remove(folder, ignored);
    }
    MadeFoldersUndone(const MadeFoldersUndone&) = delete;
    MadeFoldersUndone& operator=(const MadeFoldersUndone&) = delete;

private:
    std::vector<fs::path> missing_;
};

// Without XDG_DATA_HOME and XDG_CONFIG_HOME the folders are in the home
// folder: $HOME, or the one the password database names when HOME is unset
// or empty (never the root of the file system).
TEST_F(FilesTest, WithoutTheXdgFoldersTheHomeFolderHoldsThem)
{
    // The account's home folder from the password database, which the empty and unset cases must
    // fall back to.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir && *entry->pw_dir);
    const fs::path account = entry->pw_dir;
    // Declared before kept, so kept is destroyed first and restores the environment before empty
    // made folders are removed.
    MadeFoldersUndone undone({account / ".local" / "share", account / ".config"});
    EnvironmentKept kept({"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"});
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");

    const struct {
        const char* label;
        std::optional<std::string> home;
        fs::path expected;
    } cases[] = {
        {"HOME set", (dir_ / "home").string(), dir_ / "home"},
        {"HOME empty", "", account},
        {"HOME unset", std::nullopt, account},
    };
    // HOME set gives paths under that folder. HOME empty and HOME unset both give the account's
    // home from the password database.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.home ? ::setenv("HOME", c.home->c_str(), 1) : ::unsetenv("HOME");
        FolderItemPtr shared = SpecialFolder::SharedApplicationData();
        FolderItemPtr prefs = SpecialFolder::SharedPreferences();
        ASSERT_TRUE(shared && prefs);
        EXPECT_EQ(shared->NativePath(), (c.expected / ".local" / "share").string());
        EXPECT_EQ(prefs->NativePath(), (c.expected / ".config").string());
    }
    // Made as the desktop would make them.
    EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".local" / "share"));
    EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".config"));
}

TEST_F(FilesTest, ApplicationItemsFollowTheApplicationFolder)
{
    fs::create_directories(dir_ / "app" / "bin");
    plat::testing::setApplicationFolder((dir_ / "app" / "bin").string());

    // With no installed share folder, an item's path is taken in the application folder itself,
    // even when no such file exists there.
    FolderItemPtr list = GetFolderItem("Word List");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->NativePath(), (dir_ / "app" / "bin" / "Word List").string());
    EXPECT_EQ(GetFolderItem(".."), nullptr);

    // With neither a Resources folder nor an installed share folder, there is none.
    EXPECT_EQ(ResourcesFolder(), nullptr);

    // An installed program: the shipped files in share/quellar-word beside bin/.
    const fs::path share = dir_ / "app" / "share" / "quellar-word";
    fs::create_directories(share);
    writeFile(share / "Word List", "installed");
    EXPECT_EQ(GetFolderItem("Word List")->NativePath(), (share / "Word List").string());
    // Only files that exist in the share folder are taken from there. Others still resolve in bin.
    EXPECT_EQ(GetFolderItem("Other")->NativePath(), (dir_ / "app" / "bin" / "Other").string());
    ASSERT_TRUE(ResourcesFolder());
    EXPECT_EQ(ResourcesFolder()->NativePath(), share.string());

    // The build tree's own places come first.
    writeFile(dir_ / "app" / "bin" / "Word List", "built");
    fs::create_directory(dir_ / "app" / "Resources");
    // Once bin holds the file and app/Resources exists, both win over the installed share folder.
    EXPECT_EQ(GetFolderItem("Word List")->NativePath(), (dir_ / "app" / "bin" / "Word List").string());
    FolderItemPtr resources = ResourcesFolder();
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->NativePath(), (dir_ / "app" / "Resources").string());
}

// What program wrote on its standard output, run with no arguments in this
// process's environment, and whether it then ended well.
struct Ran {
    std::string output;
    bool succeeded = false;
};

// Quoting the path lets spaces and other bytes in it reach the shell as one word.
Ran run(const fs::path& program)
{
    Ran ran;
    FILE* child = popen(("'" + program.string() + "'").c_str(), "r");
    if (!child)
        return ran;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, child))
        ran.output += buffer;
    const int status = pclose(child);
    // Success means a normal exit with status 0. A signal or a non-zero status counts as failure.
    ran.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ran;
}

// A program installed in a folder whose name is not UTF-8 finds its own
// files there: the folder is taken as the system's bytes, and every file in
// it is opened by them.
TEST_F(FilesTest, AProgramInAFolderNamedWithBytesThatAreNotUtf8FindsItsFiles)
{
    const char* const buildDir = std::getenv("QUELLAR_BUILD_DIR");
    ASSERT_TRUE(buildDir) << "CTest names the build folder";
    const fs::path build = buildDir;
    // The folder name ends in bytes that are not valid UTF-8.
    const fs::path root = dir_ / "install\xff\xfe";
    // The toolkit's temporary folder cannot remove what it cannot name.
    const struct RemovedAtEnd {
        fs::path path;
        // Removal happens at scope end, including when an ASSERT returns early.
        ~RemovedAtEnd() { fs::remove_all(path); }
    } removed{root};
    fs::create_directories(root / "bin");
    fs::create_directories(root / "Resources");
    // Copies the probe program and two resources out of the build tree, so the probe must find
    // them relative to this new place.
    fs::copy_file(build / "bin" / "app_folder_probe", root / "bin" / "app_folder_probe");
    for (const char* file : {"A3.png", "round1.wav"})
        fs::copy_file(build / "Resources" / file, root / "Resources" / file);
    writeFile(root / "bin" / "Word Quellar List", "1able\n");

    const Ran probe = run(root / "bin" / "app_folder_probe");
    EXPECT_TRUE(probe.succeeded);
    // The probe prints its resources folder and word list path as raw bytes, so they must equal
    // the paths built here byte for byte.
    EXPECT_EQ(probe.output,
              "resources " + (root / "Resources").string() + "\n"
              "word list " + (root / "bin" / "Word Quellar List").string() + "\n"
              "picture loaded\n"
              "sound loaded\n");
}

// ------------------------------------------------------ pictures, sounds

TEST_F(FilesTest, PictureOpensImagesOnly)
{
    // A binary PPM of 3 by 2 pixels, 3 bytes each, needs exactly 18 pixel bytes.
    writeFile(dir_ / "tiny.ppm", std::string("P6\n3 2\n255\n") + std::string(18, '\x80'));
    writeFile(dir_ / "notes.png", "this is text, not a picture");

    PicturePtr picture = folder().Child("tiny.ppm")->OpenAsPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_FALSE(Picture::open((dir_ / "missing.png").string()));
    // The extension alone does not make a file a picture: text named .png fails to open, and so
    // does a folder.
    EXPECT_FALSE(Picture::open((dir_ / "notes.png").string()));
    EXPECT_FALSE(Picture::open(dir_.string()));
}

struct WaveCase {
    const char* label;
    std::string bytes;
    // nullopt means opening must give no sound. A value is the duration it must report.
    std::optional<double> seconds;
};

class WaveTest : public FilesTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTest, OpensOnlyWaveFilesAndMeasuresThem)
{
    const WaveCase& c = GetParam();
    writeFile(dir_ / "Blip.wav", c.bytes);
    SoundPtr sound = folder().Child("Blip.wav")->OpenAsSound();
    // A sound must exist exactly when the case expects a duration.
    ASSERT_EQ(static_cast<bool>(sound), c.seconds.has_value());
    if (sound) {
        EXPECT_DOUBLE_EQ(sound->durationSeconds(), *c.seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, WaveTest,
    ::testing::Values(
        WaveCase{"Plain", riff(fmtChunk(8000) + chunk("data", std::string(4000, '\x80'))), 0.5},
        // An odd-sized chunk is padded; the walk must step over the pad byte.
        WaveCase{"OddChunkFirst", riff(chunk("LIST", "abc") + fmtChunk(100) + chunk("data", std::string(50, '\x80'))), 0.5},
        // A streaming writer's oversized data length counts only what is there.
        WaveCase{"DataSizeTooLarge", riff(fmtChunk(100)) + "data" + le32(0xFFFFFFF0u) + std::string(25, '\x80'), 0.25},
        WaveCase{"NoDataChunk", riff(fmtChunk(8000)), std::nullopt},
        WaveCase{"NoFormatChunk", riff(chunk("data", std::string(10, '\x80'))), std::nullopt},
        WaveCase{"NotWave", "RIFF" + le32(4) + "AVI ", std::nullopt},
        WaveCase{"Text", "just some text that is long enough", std::nullopt},
        WaveCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FilesTest, SoundIsNilWhenMissing)
{
    // A missing path and a folder both give a null sound.
    EXPECT_FALSE(Sound::open((dir_ / "missing.wav").string()));
    EXPECT_FALSE(Sound::open(dir_.string()));
}

TEST_F(FilesTest, PlayRecordsTheSoundAndVolume)
{
    writeFile(dir_ / "Blip.wav", riff(fmtChunk(8000) + chunk("data", std::string(800, '\x80'))));
    SoundPtr sound = Sound::open((dir_ / "Blip.wav").string());
    ASSERT_TRUE(sound);
    // The name is the file name without its .wav extension.
    EXPECT_EQ(sound->name(), "Blip");
    EXPECT_FALSE(sound->IsPlaying());

    // Volume is held to the range 0 to 100: 150 becomes 100 and -3 becomes 0.
    sound->setVolume(150);
    EXPECT_EQ(sound->Volume(), 100);
    sound->setVolume(-3);
    EXPECT_EQ(sound->Volume(), 0);
    sound->setVolume(40);
    sound->Play();

    // The seam records each Play with the volume at that time, whether or not a device exists.
    const auto& played = plat::testing::playedSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "Blip");
    EXPECT_EQ(played[0].volume, 40);
    // With no sound device, nothing counts as playing even right after Play.
    if (!HasSoundDevice()) {
        EXPECT_FALSE(sound->IsPlaying());
    }
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
}

} // namespace
