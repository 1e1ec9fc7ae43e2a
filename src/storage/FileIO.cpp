#include "storage/FileIO.h"

#include "storage/BoardFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrolia {
namespace {

// Linux follows at most 40 links in one path.
constexpr int MaxLinkHops = 40;

IoResult failed() { return IoResult::systemError(errno); }

IoResult refused(FileProblem problem) { return {problem, 0, {}}; }

// Closes on every path out; a close that fails is reported by closeChecked.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    void adopt(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // A delayed write error (NFS, some full disks) shows only here.
    IoResult closeChecked()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? IoResult{} : failed();
    }

private:
    int fd_;
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isStream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

IoResult writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failed();
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Reads until the end or until `enough` says the rest is not needed.
template <typename Consume, typename Enough>
IoResult readAll(int fd, Consume consume, Enough enough)
{
    std::array<char, 64 * 1024> chunk;
    while (!enough()) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed();
        }
        if (got == 0)
            break;
        consume(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    return {};
}

// Opens for reading. Without specials the open cannot block (a FIFO would
// wait for a writer) and anything but a regular file is refused.
IoResult openForReading(const std::string &path, SpecialFiles specials, Descriptor &descriptor)
{
    const bool streams = specials == SpecialFiles::Allowed;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (streams ? 0 : O_NONBLOCK));
    if (fd < 0)
        return failed();
    descriptor.adopt(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed();
    if (S_ISDIR(info.st_mode))
        return IoResult::systemError(EISDIR);
    if (!S_ISREG(info.st_mode) && !(streams && isStream(info.st_mode)))
        return refused(FileProblem::NotRegularFile);
    if (!streams && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return failed();
    return {};
}

BoardRead readBoard(int fd, BoardSize size)
{
    BoardFileParser parser(size);
    BoardRead read;
    read.result = readAll(
        fd, [&parser](std::string_view bytes) { parser.feed(bytes); }, [&parser] { return parser.complete(); });
    if (read.result.ok() && parser.tooLarge())
        read.result = IoResult::tooLarge(BoardFileLimit);
    if (read.result.ok())
        read.board = parser.finish();
    return read;
}

// Where a write must land: the path with its chain of links followed, each
// link checked against the protected-symlinks rule. `exists` is false when
// the chain ends at a name not yet there (a new file, or a dangling link).
struct WriteTarget {
    std::string path;
    bool exists = false;
    IoResult result;
};

WriteTarget followLinks(const std::string &path)
{
    WriteTarget target;
    target.path = path;
    for (int hop = 0;; ++hop) {
        struct stat link {};
        if (::lstat(target.path.c_str(), &link) != 0) {
            if (errno != ENOENT)
                target.result = failed();
            return target;
        }
        if (!S_ISLNK(link.st_mode)) {
            target.exists = true;
            return target;
        }
        if (hop == MaxLinkHops) {
            target.result = IoResult::systemError(ELOOP);
            return target;
        }
        const std::string folder = folderOf(target.path);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0) {
            target.result = failed();
            return target;
        }
        const bool stickyAndOpenToAll = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        if (stickyAndOpenToAll && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid) {
            target.result = refused(FileProblem::UnsafeLink);
            return target;
        }
        std::string pointsTo(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.path.c_str(), pointsTo.data(), pointsTo.size());
        if (length < 0) {
            target.result = failed();
            return target;
        }
        pointsTo.resize(static_cast<std::size_t>(length));
        target.path = pointsTo.starts_with('/') ? pointsTo : folder + "/" + pointsTo;
    }
}

// Writes through an existing character device or FIFO, reached by the path
// as given so that links such as /dev/stdout resolve as the kernel sees them.
IoResult writeThrough(const std::string &path, std::string_view content, SpecialFiles specials)
{
    const bool noWaiting = specials == SpecialFiles::AllowedNoWaiting;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (noWaiting ? O_NONBLOCK : 0));
    if (fd < 0)
        return failed();
    Descriptor descriptor(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed();
    // Swapped for another kind of file since it was looked at: writing
    // without truncating would leave a mix of old and new.
    if (!isStream(info.st_mode))
        return refused(FileProblem::NotRegularFile);
    if (noWaiting && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return failed();
    if (IoResult result = writeAll(fd, content); !result.ok())
        return result;
    return descriptor.closeChecked();
}

// The permission bits a newly created file gets from this process.
mode_t creationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

IoResult replaceAtomically(const WriteTarget &target, std::string_view content)
{
    struct stat old {};
    if (target.exists) {
        if (::stat(target.path.c_str(), &old) != 0)
            return failed();
        if (S_ISDIR(old.st_mode))
            return IoResult::systemError(EISDIR);
        if (!S_ISREG(old.st_mode))
            return refused(FileProblem::NotRegularFile);
        // Renaming over a file needs only the folder's permission; the file's own must count too.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return failed();
    }

    // A hidden name beside the target, short enough for any file system.
    std::string temporary = folderOf(target.path) + "/." + nameOf(target.path).substr(0, 200) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed();
    Descriptor descriptor(fd);
    const auto discard = [&temporary](IoResult result) {
        ::unlink(temporary.c_str());
        return result;
    };

    if (target.exists) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return discard(failed());
        // Only root can give a file away; for others it already is theirs or stays the writer's.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::geteuid() == 0)
            return discard(failed());
    } else if (::fchmod(fd, creationMode()) != 0) {
        return discard(failed());
    }
    if (IoResult result = writeAll(fd, content); !result.ok())
        return discard(result);
    // Some file systems report a full disk only when the data reaches it.
    if (::fsync(fd) != 0)
        return discard(failed());
    if (IoResult result = descriptor.closeChecked(); !result.ok())
        return discard(result);
    if (::rename(temporary.c_str(), target.path.c_str()) != 0)
        return discard(failed());
    return {};
}

BoardRead readAny(int fd, BoardSize visible, TextOrigin origin)
{
    BoardLoader loader(visible, origin);
    const IoResult result = readAll(
        fd, [&loader](std::string_view bytes) { loader.feed(bytes); }, [&loader] { return loader.complete(); });
    if (!result.ok())
        return {FOMATRIX{}, result};
    return loader.finish();
}

TextRead readWhole(int fd, std::size_t maxBytes)
{
    TextRead read;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= maxBytes)
        read.text.reserve(static_cast<std::size_t>(info.st_size));
    // One byte past the limit is enough to know the file is too large.
    read.result = readAll(
        fd, [&read](std::string_view bytes) { read.text += bytes; },
        [&read, maxBytes] { return read.text.size() > maxBytes; });
    if (read.result.ok() && read.text.size() > maxBytes)
        read.result = IoResult::tooLarge(maxBytes);
    if (!read.result.ok())
        read.text.clear();
    return read;
}

PatternRead patternOf(const TextRead &read, TextOrigin origin)
{
    if (!read.result.ok()) {
        PatternRead failed;
        failed.result = read.result;
        return failed;
    }
    return readPatternText(read.text, origin);
}

} // namespace

BoardRead readBoardFile(const std::string &path, BoardSize size, SpecialFiles specials)
{
    Descriptor descriptor;
    if (IoResult opened = openForReading(path, specials, descriptor); !opened.ok())
        return {FOMATRIX{}, opened};
    return readBoard(descriptor.get(), size);
}

BoardRead readBoardFrom(int fd, BoardSize size) { return readBoard(fd, size); }

BoardRead readAnyBoardFile(const std::string &path, BoardSize visible, SpecialFiles specials)
{
    Descriptor descriptor;
    if (IoResult opened = openForReading(path, specials, descriptor); !opened.ok())
        return {FOMATRIX{}, opened};
    return readAny(descriptor.get(), visible, originOfFileName(path));
}

BoardRead readAnyBoardFrom(int fd, BoardSize visible) { return readAny(fd, visible, TextOrigin::File); }

TextRead readWholeFile(const std::string &path, std::size_t maxBytes, SpecialFiles specials)
{
    Descriptor descriptor;
    if (IoResult opened = openForReading(path, specials, descriptor); !opened.ok())
        return {{}, opened};
    return readWhole(descriptor.get(), maxBytes);
}

PatternRead readPatternFile(const std::string &path, SpecialFiles specials)
{
    return patternOf(readWholeFile(path, PatternFileLimit, specials), originOfFileName(path));
}

PatternRead readPatternFrom(int fd) { return patternOf(readWhole(fd, PatternFileLimit), TextOrigin::File); }

IoResult writeFileAtomically(const std::string &path, std::string_view content, SpecialFiles specials)
{
    const WriteTarget target = followLinks(path);
    if (!target.result.ok())
        return target.result;
    // Devices and FIFOs are recognised through every kind of link, including
    // the kernel's own (/dev/stdout leads to /proc/self/fd/1 and on to "pipe:[…]").
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && isStream(info.st_mode)) {
        if (specials == SpecialFiles::Refused)
            return refused(FileProblem::NotRegularFile);
        return writeThrough(path, content, specials);
    }
    return replaceAtomically(target, content);
}

void treatFileSizeLimitAsWriteError() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace vetrolia
