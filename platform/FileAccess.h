// Safe reads and all-or-nothing replacement of the files the program keeps.
#pragma once
// Low-level reading and replacing of stored files, used by platform/Files.
// Readers take only regular files (after following links) of a bounded size
// and never block; replacing writes a new file beside the old one and renames
// it into place only once every write and the flush succeeded.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

struct stat;

namespace plat::files {

// A path's folder ("." for a bare name, "/" at the root) and its last part, as bytes.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// The whole content of the regular file at path, at most maxBytes long.
// Returns 0, or an error number: EISDIR for a folder, EINVAL for any other
// item that is not a regular file (a pipe, a device, a socket), EFBIG for a
// larger file.
int readRegularFile(const std::string& path, std::int64_t maxBytes, std::string& content);

// The file that writing to path replaces: path itself when nothing is there
// or it is a regular file, else the regular file its links lead to. Returns
// 0, or an error number when path holds anything else (a folder, a pipe, a
// device, a dangling link): such items are never replaced.
int replaceableTarget(const std::string& path, std::string& target);

// 0 when target (as given by replaceableTarget) can be replaced now: its
// folder takes a new file. A stored file is replaced by a rename in its
// folder, so that is the one rule for every write and copy; a read-only
// file is replaced like any other, and the new one keeps its permissions.
int probeReplacement(const std::string& target);

// A new file beside target whose content replaces target in one rename on
// commit. Until then (and when anything failed) target stays as it was; the
// temporary file is removed unless committed.
class FileReplacement {
public:
    explicit FileReplacement(std::string target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // 0 while every step so far succeeded, else the first error number.
    int error() const { return error_; }
    void write(const char* data, std::size_t size);
    // Permission bits for the new file; a new file otherwise gets those of
    // the old one, or the default ones when there was none.
    void setPermissions(unsigned mode) { mode_ = mode; }
    void setModificationTime(const timespec& time) { time_ = time; }
    void setAttribute(const char* name, const std::string& value);
    // Flushes, closes and renames the new file over target; returns error().
    int commit();

private:
    void fail(int error);
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
    std::optional<unsigned> mode_;
    std::optional<timespec> time_;
};

// Removes the temporary files that replacing path makes and that a write
// cut short (a crash, a kill) left beside it: only regular files with the
// names a replacement of path makes, none through a link, and none that a
// write still in progress (in this or another process) holds.
void removeLeftoverReplacements(const std::string& path);

// Writes the content of the regular file src into out and gives src's
// status (its permissions and time); returns 0 or an error number.
int copyRegularFile(const std::string& src, FileReplacement& out, struct stat& source);

} // namespace plat::files
