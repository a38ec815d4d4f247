// Files and folders: items by path, the user's and the program's folders, streams and file types.
#include "platform/Files.h"
#include "platform/FileAccess.h"
#include "platform/Hooks.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace plat {

namespace {

// Paths stay the bytes the system gave (a folder name need not be UTF-8), so
// items are looked at with the system's calls, never through a decoded name.
bool statOf(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

const char* const kTypeAttribute = "user.quellar.type";
const char* const kCreatorAttribute = "user.quellar.creator";

// Extended attributes are a convenience: a file system without them (or a
// missing file) simply leaves the codes empty.
void writeAttribute(const std::string& path, const char* name, const std::string& value)
{
    ::setxattr(path.c_str(), name, value.data(), value.size(), 0);
}

std::string readAttribute(const std::string& path, const char* name)
{
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size <= 0)
        return {};
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got < 0)
        return {};
    value.resize(static_cast<std::size_t>(got));
    return value;
}

bool isValidChildName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// The system's own name of the executable, as bytes: the toolkit's name
// decodes them as UTF-8, and an install folder whose name is not UTF-8
// would be lost.
std::optional<std::string> executablePath()
{
    for (std::size_t size = 256; size <= 65536; size *= 2) {
        std::string path(size, '\0');
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < size) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
    }
    return std::nullopt;
}

std::string applicationFolder()
{
    if (hooks::files.applicationFolder)
        return hooks::files.applicationFolder();
    if (const std::optional<std::string> exe = executablePath())
        return files::folderOf(*exe);   // the system gives it whole, from the root
    return QCoreApplication::applicationDirPath().toStdString();
}

FolderItemPtr standardFolder(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // The user's standard folders may not exist yet on a new account; they
    // are the system's, so make them as the desktop would.
    folders::makePath(path);
    return std::make_shared<FolderItem>(path);
}

enum class Permissions { OfSource, OfNewFile };

enum class Time { OfSource, Now };

// Copies src to dest through a temporary file beside dest, so dest is either
// the old item or the complete new one, time and all.
int copyReplacing(const std::string& src, const std::string& dest, Permissions permissions, Time time)
{
    std::string target;
    if (const int error = files::replaceableTarget(dest, target))
        return error;
    files::FileReplacement out(target);
    struct stat source {};
    if (const int error = files::copyRegularFile(src, out, source))
        return error;
    if (permissions == Permissions::OfSource)
        out.setPermissions(source.st_mode & 07777);
    if (time == Time::OfSource)
        out.setModificationTime(source.st_mtim);
    for (const char* attribute : {kTypeAttribute, kCreatorAttribute}) {
        const std::string value = readAttribute(src, attribute);
        if (!value.empty())
            out.setAttribute(attribute, value);
    }
    return out.commit();
}

const char* const kInstalledDataFolder = "share/quellar-word";

// Where an installed program keeps its shipped files; nil in the build tree.
FolderItemPtr installedDataFolder()
{
    const FolderItemPtr parent = FolderItem(applicationFolder()).Parent();
    if (!parent)
        return nullptr;
    auto folder = std::make_shared<FolderItem>(parent->NativePath() + "/" + kInstalledDataFolder);
    return folder->Directory() ? folder : nullptr;
}

std::map<std::string, FileType>& fileTypes()
{
    // A map keeps the addresses FindFileType hands out stable.
    static std::map<std::string, FileType> types;
    return types;
}

} // namespace

// ---------------------------------------------------------------- FolderItem

FolderItem::FolderItem(std::string path)
    : path_(std::move(path))
{
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
}

std::string FolderItem::Name() const { return files::nameOf(path_); }

bool FolderItem::Exists() const
{
    struct stat info {};
    return statOf(path_, info);
}

bool FolderItem::Directory() const
{
    struct stat info {};
    return statOf(path_, info) && S_ISDIR(info.st_mode);
}

bool FolderItem::IsRegularFile() const
{
    struct stat info {};
    return statOf(path_, info) && S_ISREG(info.st_mode);
}

std::int64_t FolderItem::ModificationTime() const
{
    struct stat info {};
    if (!statOf(path_, info))
        return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

std::int64_t FolderItem::Length() const
{
    struct stat info {};
    return statOf(path_, info) && S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
}

FolderItemPtr FolderItem::Parent() const
{
    std::string absolute = path_;
    if (absolute.empty() || absolute.front() != '/') {
        const std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
        if (!here)
            return nullptr;
        absolute = std::string(here.get()) + (absolute.empty() ? "" : "/" + absolute);
    }
    const std::string parent = files::folderOf(absolute);
    if (parent == path_)
        return nullptr;
    return std::make_shared<FolderItem>(parent);
}

FolderItemPtr FolderItem::Child(const std::string& name) const
{
    if (!isValidChildName(name))
        return nullptr;
    if (!path_.empty() && path_.back() == '/')
        return std::make_shared<FolderItem>(path_ + name);
    return std::make_shared<FolderItem>(path_ + "/" + name);
}

void FolderItem::CreateAsFolder()
{
    // Only this folder: a missing parent is an error, not something to invent.
    if (::mkdir(path_.c_str(), 0777) == 0) {
        lastError_ = 0;
        return;
    }
    const int error = errno;
    lastError_ = (error == EEXIST && Directory()) ? 0 : (error != 0 ? error : 1);
}

void FolderItem::MoveFileTo(const FolderItem& destFolder)
{
    const FolderItemPtr dest = destFolder.Child(Name());
    if (!dest || !destFolder.Directory()) {
        lastError_ = ENOENT;
        return;
    }
    if (!Exists()) {
        lastError_ = ENOENT;
        return;
    }
    // rename replaces a file of the same name in one step.
    if (::rename(path_.c_str(), dest->NativePath().c_str()) == 0) {
        lastError_ = 0;
        return;
    }
    const int error = errno;
    if (error != EXDEV || Directory()) {
        lastError_ = error != 0 ? error : 1;
        return;
    }
    lastError_ = copyReplacing(path_, dest->NativePath(), Permissions::OfSource, Time::OfSource);
    if (lastError_ == 0 && ::unlink(path_.c_str()) != 0)
        lastError_ = errno != 0 ? errno : EACCES;
}

void FolderItem::CopyFileTo(const FolderItem& destFolder)
{
    const FolderItemPtr dest = destFolder.Child(Name());
    if (!dest || !destFolder.Directory() || !IsRegularFile()) {
        lastError_ = ENOENT;
        return;
    }
    lastError_ = copyReplacing(path_, dest->NativePath(), Permissions::OfNewFile, Time::OfSource);
}

void FolderItem::Delete()
{
    const int result = Directory() ? ::rmdir(path_.c_str()) : ::unlink(path_.c_str());
    lastError_ = result == 0 ? 0 : (errno != 0 ? errno : 1);
}

void FolderItem::RemoveLeftoverTemporaryFiles() { files::removeLeftoverReplacements(path_); }

void FolderItem::setMacType(const std::string& code) { writeAttribute(path_, kTypeAttribute, code); }
void FolderItem::setMacCreator(const std::string& code) { writeAttribute(path_, kCreatorAttribute, code); }
std::string FolderItem::MacType() const { return readAttribute(path_, kTypeAttribute); }
std::string FolderItem::MacCreator() const { return readAttribute(path_, kCreatorAttribute); }

PicturePtr FolderItem::OpenAsPicture() const { return Picture::open(path_); }
SoundPtr FolderItem::OpenAsSound() const { return Sound::open(path_); }

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(std::int64_t maxBytes) const
{
    std::string content;
    lastError_ = files::readRegularFile(path_, maxBytes, content);
    if (lastError_ != 0)
        return nullptr;
    return std::make_unique<TextInputStream>(std::move(content));
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool readWrite, std::int64_t maxBytes) const
{
    try {
        return std::make_unique<BinaryStream>(path_, readWrite, false, maxBytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile(const std::string& fileTypeName)
{
    // Make sure the file can be replaced now; its content is written when
    // the stream is closed.
    std::string target;
    lastError_ = files::replaceableTarget(path_, target);
    if (lastError_ == 0)
        lastError_ = files::probeReplacement(target);
    if (lastError_ != 0)
        return nullptr;
    auto stream = std::make_unique<BinaryStream>(path_, true, true);
    if (const FileType* type = FindFileType(fileTypeName)) {
        stream->macType_ = type->MacType;
        stream->macCreator_ = type->MacCreator;
    }
    return stream;
}

// ------------------------------------------------------------- SpecialFolder

namespace SpecialFolder {
FolderItemPtr SharedApplicationData() { return standardFolder(folders::dataHome()); }
FolderItemPtr SharedPreferences() { return standardFolder(folders::configHome()); }
}

FolderItemPtr ResourcesFolder()
{
    const FolderItemPtr parent = FolderItem(applicationFolder()).Parent();
    if (!parent)
        return nullptr;
    FolderItemPtr resources = parent->Child("Resources");
    if (resources && resources->Directory())
        return resources;
    return installedDataFolder();
}

FolderItemPtr GetFolderItem(const std::string& name)
{
    FolderItemPtr item = FolderItem(applicationFolder()).Child(name);
    if (!item || item->Exists())
        return item;
    if (const FolderItemPtr installed = installedDataFolder()) {
        FolderItemPtr shipped = installed->Child(name);
        if (shipped->Exists())
            return shipped;
    }
    return item;
}

// ----------------------------------------------------------- TextInputStream

TextInputStream::TextInputStream(std::string content)
    : content_(std::move(content))
{
}

std::string TextInputStream::ReadLine()
{
    if (pos_ >= content_.size())
        return {};
    const std::size_t end = content_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) {
        std::string line = content_.substr(pos_);
        pos_ = content_.size();
        return line;
    }
    std::string line = content_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (content_[end] == '\r' && pos_ < content_.size() && content_[pos_] == '\n')
        ++pos_;
    return line;
}

bool TextInputStream::EOF() const { return pos_ >= content_.size(); }

// -------------------------------------------------------------- BinaryStream

BinaryStream::BinaryStream(std::string path, bool writable, bool truncate, std::int64_t maxBytes)
    : path_(std::move(path))
    , writable_(writable)
{
    if (truncate) {
        // A new file is written on close even when nothing was put in it.
        dirty_ = true;
        return;
    }
    std::string bytes;
    if (files::readRegularFile(path_, maxBytes, bytes) != 0)
        throw IOException("cannot read " + path_);
    data_.assign(bytes.begin(), bytes.end());
}

BinaryStream::~BinaryStream()
{
    try {
        Close();
    } catch (...) {
        // A destructor cannot report it; callers who care call Close().
    }
}

std::uint8_t BinaryStream::ReadByte()
{
    if (closed_)
        throw IOException("stream is closed");
    if (pos_ >= data_.size())
        throw IOException("read past the end of " + path_);
    return data_[pos_++];
}

void BinaryStream::WriteByte(std::uint8_t value)
{
    if (closed_ || !writable_)
        throw IOException("stream is not writable");
    if (pos_ < data_.size())
        data_[pos_] = value;
    else
        data_.push_back(value);
    ++pos_;
    dirty_ = true;
}

bool BinaryStream::ReadBoolean() { return ReadByte() != 0; }
void BinaryStream::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

std::string BinaryStream::ReadPString()
{
    if (closed_)
        throw IOException("stream is closed");
    if (pos_ >= data_.size())
        throw IOException("read past the end of " + path_);
    const std::size_t length = data_[pos_];
    if (data_.size() - pos_ - 1 < length)
        throw IOException("string runs past the end of " + path_);
    std::string text(data_.begin() + static_cast<std::ptrdiff_t>(pos_ + 1),
                     data_.begin() + static_cast<std::ptrdiff_t>(pos_ + 1 + length));
    pos_ += 1 + length;
    return text;
}

void BinaryStream::WritePString(const std::string& text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    WriteByte(static_cast<std::uint8_t>(length));
    for (std::size_t i = 0; i < length; ++i)
        WriteByte(static_cast<std::uint8_t>(text[i]));
}

bool BinaryStream::EOF() const { return pos_ >= data_.size(); }
std::int64_t BinaryStream::Length() const { return static_cast<std::int64_t>(data_.size()); }

void BinaryStream::Close()
{
    if (closed_)
        return;
    closed_ = true;
    if (writable_ && dirty_)
        flush();
}

void BinaryStream::flush()
{
    // The new content goes to a temporary file that replaces the old one in
    // one rename, so a failed write leaves the previous file whole. Unless
    // given, the type and creator of the old file are carried over.
    std::string target;
    if (files::replaceableTarget(path_, target) != 0)
        throw IOException("cannot write " + path_);
    files::FileReplacement out(target);
    out.write(reinterpret_cast<const char*>(data_.data()), data_.size());
    const std::pair<const char*, const std::string&> codes[] = {{kTypeAttribute, macType_},
                                                                {kCreatorAttribute, macCreator_}};
    for (const auto& [attribute, given] : codes) {
        const std::string value = given.empty() ? readAttribute(target, attribute) : given;
        if (!value.empty())
            out.setAttribute(attribute, value);
    }
    if (out.commit() != 0)
        throw IOException("cannot write " + path_);
    dirty_ = false;
}

// ----------------------------------------------------------------- FileTypes

void DeclareFileType(const FileType& type) { fileTypes()[type.Name] = type; }

const FileType* FindFileType(const std::string& name)
{
    const auto& types = fileTypes();
    const auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

} // namespace plat
