#include "platform/FileAccess.h"
#include "platform/Hooks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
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

// Writes all of the bytes, or returns the error that stopped it. A test may
// stand in a nearly full disk for the real one.
int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        std::size_t chunk = size;
        std::int64_t* spaceLeft = hooks::files.spaceLeft;
        if (spaceLeft) {
            if (*spaceLeft <= 0)
                return ENOSPC;
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(*spaceLeft));
        }
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (spaceLeft)
            *spaceLeft -= n;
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

std::uint32_t nameSeed()
{
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy source: O_EXCL still keeps names apart, only with more tries.
        return static_cast<std::uint32_t>(::getpid()) ^ static_cast<std::uint32_t>(std::time(nullptr));
    }
}

// What a file created the usual way gets: 0666 less the umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself survive a power loss; the file is whole either way,
// so a folder that cannot be synced is no failure of the write.
void syncFolder(const std::string& folder)
{
    const Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

} // namespace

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
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return lastError();
    // Making (and dropping) a new file beside it is the test the real write takes.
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
    // has a name no other writer picks.
    const std::string prefix = folderOf(target_) + "/." + nameOf(target_) + ".";
    std::mt19937 pick(nameSeed());
    const char* const letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[pick() % 62];
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temp_ = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail(lastError());
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlink(temp_.c_str());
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

} // namespace plat::files
