// Pipes, sockets, links to devices and a small full file system, for the tests of stored files.
#pragma once
// Items that are not regular files, put where the program keeps a stored
// file: pipes, sockets, links to devices or folders, huge sparse files; a
// small real file system that fills up. Writes are only ever pointed at
// items made here, never at a device.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace special_files {

namespace fs = std::filesystem;

inline void makePipe(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

inline void makeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << path;
}

// A file of that size holding bytes at its start and a hole after them.
inline void makeSparse(const fs::path& path, const std::string& bytes, std::uintmax_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::resize_file(path, size);
}

// One kind of item made at a place; scratch is a folder for what a link leads to.
struct Special {
    const char* label;
    std::function<void(const fs::path& place, const fs::path& scratch)> make;
};

// Items the program must neither wait on nor replace; safe to write at.
inline std::vector<Special> ownSpecials()
{
    return {
        {"pipe", [](const fs::path& p, const fs::path&) { makePipe(p); }},
        {"link to a pipe",
         [](const fs::path& p, const fs::path& s) {
             makePipe(s / "pipe");
             fs::create_symlink(s / "pipe", p);
         }},
        {"socket", [](const fs::path& p, const fs::path&) { makeSocket(p); }},
        {"link to a folder",
         [](const fs::path& p, const fs::path& s) {
             fs::create_directory(s / "folder");
             fs::create_symlink(s / "folder", p);
         }},
    };
}

// A regular file far too large to be a stored file, starting with those bytes.
inline Special hugeSparse(const std::string& start)
{
    return {"3 GB sparse file",
            [start](const fs::path& p, const fs::path&) { makeSparse(p, start, std::uintmax_t{3} << 30); }};
}

// Also devices behind links: only for code that reads and never writes or
// copies there, even when it is faulty.
inline std::vector<Special> readOnlySpecials(const std::string& sparseStart)
{
    std::vector<Special> specials = ownSpecials();
    specials.push_back({"link to /dev/zero", [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/zero", p); }});
    specials.push_back(
        {"link to /dev/urandom", [](const fs::path& p, const fs::path&) { fs::create_symlink("/dev/urandom", p); }});
    specials.push_back(hugeSparse(sparseStart));
    return specials;
}

// What an item is now, to see that nothing replaced it.
inline std::string describe(const fs::path& place)
{
    const fs::file_status status = fs::symlink_status(place);
    if (fs::is_symlink(status))
        return "link to " + fs::read_symlink(place).string() + " (" + describe(fs::canonical(place)) + ")";
    switch (status.type()) {
    case fs::file_type::fifo: return "pipe";
    case fs::file_type::socket: return "socket";
    case fs::file_type::directory: return "folder";
    case fs::file_type::character: return "device";
    case fs::file_type::regular: return "file of " + std::to_string(fs::file_size(place)) + " bytes";
    default: return "nothing";
    }
}

// Code that waits on a pipe (as it must not) would hang its test: now and
// then the pipes are opened for reading and writing at once and closed
// again, which releases such a wait, so the test fails instead.
class PipeRelease {
public:
    explicit PipeRelease(fs::path folder)
        : thread_([this, folder] {
              while (!stop_) {
                  std::error_code ec;
                  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                      if (it->is_fifo(ec))
                          if (const int fd = ::open(it->path().c_str(), O_RDWR | O_NONBLOCK); fd >= 0) {
                              std::this_thread::sleep_for(std::chrono::milliseconds(50));
                              ::close(fd);
                          }
                  for (int i = 0; i < 20 && !stop_; ++i)
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~PipeRelease()
    {
        stop_ = true;
        thread_.join();
    }
    PipeRelease(const PipeRelease&) = delete;
    PipeRelease& operator=(const PipeRelease&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A small file system of its own at a folder, which can be filled to the
// last byte. Mounting needs the right to (root in CI); without it,
// mounted() is false and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(fs::path at)
        : at_(std::move(at))
    {
        fs::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    void fill()
    {
        const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last pages may take a few bytes more.
        while (::write(fd, "x", 1) > 0) {
        }
        const int error = errno;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
    }
    void makeRoom() { fs::remove(at_ / "filler"); }

private:
    fs::path at_;
    bool mounted_ = false;
};

} // namespace special_files
