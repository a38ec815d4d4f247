// Files and folders as the program uses them: items by path, streams and declared file types.
#pragma once
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// <cstdio> (pulled in by <string>) defines EOF as a macro, which would turn
// the streams' and record sets' EOF() into "(-1)()". The C++ library uses its
// own name for the value, so dropping the macro is safe.
#undef EOF

namespace plat {

class BinaryStream;
class TextInputStream;
class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// Raised by streams on a failed read or write.
class IOException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// A file or folder by path; it need not exist.
class FolderItem {
public:
    explicit FolderItem(std::string path);

    std::string NativePath() const { return path_; }
    std::string Name() const;
    bool Exists() const;
    bool Directory() const;
    // True for a plain file (or a link to one); false for folders, devices and pipes.
    bool IsRegularFile() const;
    std::int64_t Length() const;
    // Nanoseconds since the epoch; 0 when the item does not exist.
    std::int64_t ModificationTime() const;
    FolderItemPtr Parent() const;
    // Nil when the name cannot name a child (empty, "." or "..", or holding a separator).
    FolderItemPtr Child(const std::string& name) const;

    int LastErrorCode() const { return lastError_; }   // 0: the last operation succeeded
    void CreateAsFolder();
    // Moves this item into the folder dest, replacing an item of the same name there.
    void MoveFileTo(const FolderItem& destFolder);
    // Copies this plain file into the folder dest, replacing a file (never a
    // folder) of the same name there. The copy keeps this file's modification
    // time, so copies can be compared with their source; it gets the
    // permissions of a new file, not this file's.
    void CopyFileTo(const FolderItem& destFolder);
    void Delete();
    // Removes what a write of this file cut short (a crash, a kill) left
    // beside it: only the temporary files its replacement makes, never one
    // of a write still in progress, here or in another copy of the program.
    void RemoveLeftoverTemporaryFiles();

    // Type and creator codes, kept where the platform keeps them: here in an
    // extended attribute when the file system allows it; failures are ignored.
    void setMacType(const std::string& code);
    void setMacCreator(const std::string& code);
    std::string MacType() const;
    std::string MacCreator() const;

    // Nil on failure. Text and binary files are read whole: only a regular
    // file (or a link to one) of at most maxBytes; pipes and devices are
    // never waited on and count as unreadable.
    PicturePtr OpenAsPicture() const;
    SoundPtr OpenAsSound() const;
    std::unique_ptr<TextInputStream> OpenAsTextFile(std::int64_t maxBytes = kReadLimit) const;
    std::unique_ptr<BinaryStream> OpenAsBinaryFile(bool readWrite = false, std::int64_t maxBytes = kReadLimit) const;
    // Opens the file for writing; fileTypeName names a declared file type.
    // Nil on failure, and for anything but a regular file or a link to one:
    // the file it names is replaced on close, and only when every write
    // succeeded.
    std::unique_ptr<BinaryStream> CreateBinaryFile(const std::string& fileTypeName);

    static constexpr std::int64_t kReadLimit = 4 * 1024 * 1024;

private:
    std::string path_;
    mutable int lastError_ = 0;
};

namespace SpecialFolder {
// The user's data folder and configuration folder; nil when unavailable.
FolderItemPtr SharedApplicationData();
FolderItemPtr SharedPreferences();
}

// The program's pictures and sounds: "Resources" in the parent of the
// executable's folder (the build tree), else "share/quellar-word" there (an
// installed program); nil when neither exists.
FolderItemPtr ResourcesFolder();
// An item named name beside the program: in the executable's folder, or, when
// it is not there, in "share/quellar-word" of an installed program.
FolderItemPtr GetFolderItem(const std::string& name);

// Reads a text file line by line. LF, CRLF and CR each end a line; the
// line-end characters are not part of the line.
class TextInputStream {
public:
    explicit TextInputStream(std::string content);
    std::string ReadLine();
    bool EOF() const;

private:
    std::string content_;
    std::size_t pos_ = 0;
};

// Byte stream. A Boolean is one byte (0 or 1); a "Pascal" string is a length
// byte followed by that many bytes. A short read throws IOException. A
// writable stream replaces its file on close (see CreateBinaryFile).
class BinaryStream {
public:
    BinaryStream(std::string path, bool writable, bool truncate, std::int64_t maxBytes = FolderItem::kReadLimit);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    bool ReadBoolean();
    void WriteBoolean(bool value);
    std::uint8_t ReadByte();
    void WriteByte(std::uint8_t value);
    std::string ReadPString();
    // Longer texts are cut to 255 bytes.
    void WritePString(const std::string& text);
    bool EOF() const;
    std::int64_t Length() const;
    std::int64_t Position() const { return static_cast<std::int64_t>(pos_); }
    void Close();

private:
    friend class FolderItem;   // gives a new file its type and creator
    void flush();
    std::string path_;
    std::string macType_, macCreator_;   // empty: those of the file replaced
    std::vector<std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool writable_;
    bool dirty_ = false;
    bool closed_ = false;
};

// A declared file type.
struct FileType {
    std::string Name;
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
};
void DeclareFileType(const FileType& type);
const FileType* FindFileType(const std::string& name);

} // namespace plat
