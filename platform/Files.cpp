#include "platform/Files.h"
#include "platform/FileAccess.h"
#include "platform/Hooks.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace plat {

namespace {

QString qpath(const std::string& path) { return QString::fromStdString(path); }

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

std::string applicationFolder()
{
    if (hooks::files.applicationFolder)
        return hooks::files.applicationFolder();
    return QCoreApplication::applicationDirPath().toStdString();
}

FolderItemPtr standardFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return nullptr;
    // The user's standard folders may not exist yet on a new account; they
    // are the system's, so make them as the desktop would.
    QDir().mkpath(path);
    return std::make_shared<FolderItem>(path.toStdString());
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

std::string FolderItem::Name() const
{
    return QFileInfo(qpath(path_)).fileName().toStdString();
}

bool FolderItem::Exists() const
{
    return QFileInfo::exists(qpath(path_));
}

bool FolderItem::Directory() const
{
    return QFileInfo(qpath(path_)).isDir();
}

bool FolderItem::IsRegularFile() const
{
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::int64_t FolderItem::ModificationTime() const
{
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

std::int64_t FolderItem::Length() const
{
    const QFileInfo info(qpath(path_));
    return info.isFile() ? info.size() : 0;
}

FolderItemPtr FolderItem::Parent() const
{
    const std::string parent = QFileInfo(qpath(path_)).absolutePath().toStdString();
    if (parent.empty() || parent == path_)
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
    if (lastError_ == 0 && !QFile::remove(qpath(path_)))
        lastError_ = EACCES;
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
FolderItemPtr SharedApplicationData() { return standardFolder(QStandardPaths::GenericDataLocation); }
FolderItemPtr SharedPreferences() { return standardFolder(QStandardPaths::GenericConfigLocation); }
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
