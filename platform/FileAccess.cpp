// Reading and replacing stored files with the system's own calls, by the path's bytes.
#include "platform/FileAccess.h"
#include "platform/Hooks.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace plat::files {

namespace {

int lastError() { return errno != 0 ? errno : EIO; }

int notRegularError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Writes all of the bytes, or returns the error that stopped it.
int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = hooks::files.write ? hooks::files.write(fd, data, size) : ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Opens path for reading when it is a regular file, without waiting. Looking
// first keeps devices from being opened at all (opening some has effects);
// the descriptor's own type then settles it, whatever was swapped in
// between, and a pipe swapped in cannot hold a non-blocking open.
int openRegular(const std::string& path, Descriptor& file, struct stat& info)
{
    if (::stat(path.c_str(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return notRegularError(info.st_mode);
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0)
        return lastError();
    if (::fstat(file.fd, &info) != 0)
        return lastError();
    return S_ISREG(info.st_mode) ? 0 : notRegularError(info.st_mode);
}

// Reads to the end, handing each piece to take, which returns 0 to go on.
template <class Take>
int readPieces(const Descriptor& file, Take take)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (n == 0)
            return 0;
        if (const int error = take(buffer, static_cast<std::size_t>(n)))
            return error;
    }
}

// A temporary file beside the file called name is named "." + name + "."
// and six of these letters, so that leftovers can be told from anything else.
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kNameDrawn = 6;

std::string temporaryPrefix(const std::string& target) { return "." + nameOf(target) + "."; }

bool isTemporaryName(std::string_view name, const std::string& prefix)
{
    return name.size() == prefix.size() + kNameDrawn && name.starts_with(prefix)
        && name.find_first_not_of(kNameLetters, prefix.size()) == std::string_view::npos;
}

std::uint32_t nameSeed()
{
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy source: O_EXCL still keeps names apart, only with more tries.
        return static_cast<std::uint32_t>(::getpid()) ^ static_cast<std::uint32_t>(std::time(nullptr));
    }
}

// The file mask as the program was loaded, before any thread ran: only then
// may it be read by setting it, which changes it for every thread.
const mode_t maskAtLoad = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

// The file mask now, read without changing it: the kernel shows it in
// /proc. Without /proc, the mask at load stands in.
mode_t currentMask()
{
    std::string status;
    if (readRegularFile("/proc/self/status", 64 * 1024, status) != 0)
        return maskAtLoad;
    const std::string_view label = "\nUmask:";
    const std::size_t at = status.find(label);
    if (at == std::string::npos)
        return maskAtLoad;
    const char* digits = status.c_str() + at + label.size();
    while (*digits == '\t' || *digits == ' ')
        ++digits;
    unsigned mask = 0;
    const auto [end, error] = std::from_chars(digits, status.c_str() + status.size(), mask, 8);
    return error == std::errc{} && end != digits ? static_cast<mode_t>(mask & 0777) : maskAtLoad;
}

// What a file created the usual way gets: 0666 less the umask.
mode_t newFileMode() { return 0666 & ~currentMask(); }

// Makes the rename itself survive a power loss; the file is whole either way,
// so a folder that cannot be synced is no failure of the write.
void syncFolder(const std::string& folder)
{
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

} // namespace

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int readRegularFile(const std::string& path, std::int64_t maxBytes, std::string& content)
{
    Descriptor file;
    struct stat info {};
    if (const int error = openRegular(path, file, info))
        return error;
    if (info.st_size > maxBytes)
        return EFBIG;
    try {
        content.clear();
        content.reserve(static_cast<std::size_t>(info.st_size));
        return readPieces(file, [&](const char* piece, std::size_t size) {
            // A file that grows while it is read is held to the same bound.
            if (static_cast<std::int64_t>(content.size() + size) > maxBytes)
                return EFBIG;
            content.append(piece, size);
            return 0;
        });
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

int replaceableTarget(const std::string& path, std::string& target)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return lastError();
        target = path;   // nothing there yet: a new file
        return 0;
    }
    if (S_ISREG(info.st_mode)) {
        target = path;
        return 0;
    }
    if (!S_ISLNK(info.st_mode))
        return notRegularError(info.st_mode);
    // A link (kept by a dotfile manager, say) is written through to the
    // regular file it leads to; one that leads nowhere or to anything else
    // is left alone.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return lastError();
    if (::stat(resolved.get(), &info) != 0)
        return lastError();
    if (!S_ISREG(info.st_mode))
        return notRegularError(info.st_mode);
    target = resolved.get();
    return 0;
}

int probeReplacement(const std::string& target)
{
    // Making (and dropping) a new file beside it is the test the real write
    // takes; the old file's own permission bits take no part in a rename.
    return FileReplacement(target).error();
}

int copyRegularFile(const std::string& src, FileReplacement& out, struct stat& source)
{
    Descriptor file;
    if (const int error = openRegular(src, file, source))
        return error;
    return readPieces(file, [&](const char* piece, std::size_t size) {
        out.write(piece, size);
        return out.error();
    });
}

FileReplacement::FileReplacement(std::string target)
    : target_(std::move(target))
{
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0)
        mode_ = old.st_mode & 07777;
    // The new file is private until commit() gives it its permissions, and
    // has a name no other writer picks. Its lock tells a clean-up at start,
    // in this or another copy of the program, that the write is in progress.
    const std::string prefix = folderOf(target_) + "/" + temporaryPrefix(target_);
    std::mt19937 pick(nameSeed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (std::size_t i = 0; i < kNameDrawn; ++i)
            name += kNameLetters[pick() % kNameLetters.size()];
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && errno != EEXIST)
            break;
        if (fd_ < 0)
            continue;
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            // A clean-up took it for a leftover in the moment before the lock
            // and removes it: another name.
            ::close(fd_);
            fd_ = -1;
            continue;
        }
        temp_ = name;
        return;
    }
    fail(lastError());
}

FileReplacement::~FileReplacement()
{
    // Removed while its lock is still held, so no clean-up races for it.
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}

void FileReplacement::fail(int error)
{
    if (error_ == 0)
        error_ = error;
}

void FileReplacement::write(const char* data, std::size_t size)
{
    if (error_ == 0)
        fail(writeAll(fd_, data, size));
}

void FileReplacement::setAttribute(const char* name, const std::string& value)
{
    // A convenience: a file system without extended attributes keeps none.
    if (error_ == 0)
        ::fsetxattr(fd_, name, value.data(), value.size(), 0);
}

int FileReplacement::commit()
{
    const mode_t mode = mode_ ? static_cast<mode_t>(*mode_) : newFileMode();
    if (error_ == 0 && ::fchmod(fd_, mode) != 0)
        fail(lastError());
    if (error_ == 0 && ::fsync(fd_) != 0)
        fail(lastError());
    if (error_ == 0 && time_) {
        const timespec times[2] = {{0, UTIME_OMIT}, *time_};
        if (::futimens(fd_, times) != 0)
            fail(lastError());
    }
    // The lock goes with the last descriptor: this one holds it until the
    // file has its place.
    const Descriptor lockHolder{fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1};
    if (fd_ >= 0) {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            fail(lastError());
    }
    if (error_ == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0)
        fail(lastError());
    if (error_ == 0) {
        temp_.clear();   // it is the target now
        syncFolder(folderOf(target_));
    }
    return error_;
}

void removeLeftoverReplacements(const std::string& path)
{
    struct CloseFolder {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> folder(::opendir(folderOf(path).c_str()));
    if (!folder)
        return;
    const int at = ::dirfd(folder.get());
    const std::string prefix = temporaryPrefix(path);
    while (const dirent* entry = ::readdir(folder.get())) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        // Only a regular file, and not through a link; looking first keeps
        // devices from being opened at all.
        struct stat named {}, opened {};
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
            continue;
        const Descriptor file{::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        // A write in progress holds the lock until its file has replaced the
        // old one; a write cut short holds none.
        if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino)
            ::unlinkat(at, entry->d_name, 0);
    }
}

} // namespace plat::files
