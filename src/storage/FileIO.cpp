#include "storage/FileIO.h"

#include "storage/BoardFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <utility>
#include <sys/socket.h>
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
    void release() { fd_ = -1; }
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
    int descriptor = -1; // the chain reached this process's own descriptor
    IoResult result;
};

bool sameFile(const char *path, const struct stat &info)
{
    struct stat other {};
    return ::stat(path, &other) == 0 && other.st_dev == info.st_dev && other.st_ino == info.st_ino;
}

// The descriptor a path names when it is an entry of this process's
// descriptor folder, however reached: /proc/self/fd, /dev/fd, /proc/PID/fd.
int ownDescriptorNamed(const std::string &path)
{
    const std::string name = nameOf(path);
    int fd = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (name.empty() || error != std::errc() || end != name.data() + name.size() || fd < 0)
        return -1;
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0)
        return -1;
    return sameFile("/proc/self/fd", folder) || sameFile("/proc/thread-self/fd", folder) ? fd : -1;
}

WriteTarget followLinks(const std::string &path)
{
    WriteTarget target;
    target.path = path;
    for (int hop = 0;; ++hop) {
        // Before the kernel's link is followed: it would lead past the
        // descriptor to the file, which must not be replaced.
        if (const int fd = ownDescriptorNamed(target.path); fd >= 0) {
            target.descriptor = fd;
            return target;
        }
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

// Opens an existing character device or FIFO for writing, by the path as
// given so that links resolve as the kernel sees them. Without waiting, a
// FIFO nobody reads fails at once, and the descriptor stays non-blocking.
IoResult openStream(const std::string &path, bool waiting, Descriptor &descriptor)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (waiting ? 0 : O_NONBLOCK));
    if (fd < 0) {
        struct stat info {};
        if (errno == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
            return refused(FileProblem::NoReader);
        return failed();
    }
    descriptor.adopt(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed();
    // Swapped for another kind of file since it was looked at: writing
    // without truncating would leave a mix of old and new.
    if (!isStream(info.st_mode))
        return refused(FileProblem::NotRegularFile);
    return {};
}

IoResult writeThrough(const std::string &path, std::string_view content)
{
    Descriptor descriptor;
    if (IoResult opened = openStream(path, true, descriptor); !opened.ok())
        return opened;
    if (IoResult result = writeAll(descriptor.get(), content); !result.ok())
        return result;
    return descriptor.closeChecked();
}

// Writes through a descriptor this process holds, left open for its owner.
// A regular file behind it is written at the descriptor's offset.
IoResult writeToDescriptor(int fd, std::string_view content, SpecialFiles specials)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed();
    if (!S_ISREG(info.st_mode) && specials == SpecialFiles::Refused)
        return refused(FileProblem::NotRegularFile);
    return writeAll(fd, content);
}

// The permission bits a newly created file gets from this process.
mode_t creationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden name beside the target, short enough for any file system; the
// X's are the random part.
std::string temporaryPattern(const std::string &target)
{
    return folderOf(target) + "/." + nameOf(target).substr(0, 200) + ".XXXXXX";
}

// Gives an unnamed temporary file a name of its own: the pattern's X's
// replaced by random letters until the name is free.
IoResult linkTemporary(int fd, std::string &name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(std::random_device{}());
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = name.size() - 6; i < name.size(); ++i)
            name[i] = letters[random() % (sizeof letters - 1)];
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return {};
        if (errno != EEXIST)
            return failed();
    }
    return IoResult::systemError(EEXIST);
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

    // The content is written to a file without a name, which a killed writer
    // cannot leave behind; it is named only when complete, right before the
    // rename. File systems without unnamed files get a named one at once.
    std::string temporary = temporaryPattern(target.path);
    int fd = ::open(folderOf(target.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamed = fd >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed();
    Descriptor descriptor(fd);
    bool named = !unnamed;
    const auto discard = [&temporary, &named](IoResult result) {
        if (named)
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
    if (testHooks::atomicWriteComplete)
        testHooks::atomicWriteComplete();
    if (!named) {
        if (IoResult linked = linkTemporary(fd, temporary); !linked.ok())
            return linked;
        named = true;
    }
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
    if (target.descriptor >= 0)
        return writeToDescriptor(target.descriptor, content, specials);
    // Devices and FIFOs are recognised through every kind of link.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && isStream(info.st_mode)) {
        if (specials == SpecialFiles::Refused)
            return refused(FileProblem::NotRegularFile);
        return writeThrough(path, content);
    }
    return replaceAtomically(target, content);
}

StreamWrite::StreamWrite(int fd, std::string content, bool socket)
    : fd_(fd), content_(std::move(content)), socket_(socket)
{
}

StreamWrite::~StreamWrite()
{
    if (fd_ >= 0)
        ::close(fd_);
}

IoResult StreamWrite::proceed()
{
    while (fd_ >= 0 && written_ < content_.size()) {
        const char *rest = content_.data() + written_;
        const std::size_t size = content_.size() - written_;
        const ssize_t sent = socket_ ? ::send(fd_, rest, size, MSG_DONTWAIT | MSG_NOSIGNAL) : ::write(fd_, rest, size);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return {};
            return failed();
        }
        written_ += static_cast<std::size_t>(sent);
    }
    if (fd_ < 0)
        return {};
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? IoResult{} : failed();
}

WriteStart startFileWrite(const std::string &path, std::string content)
{
    WriteStart start;
    const WriteTarget target = followLinks(path);
    if (!target.result.ok()) {
        start.result = target.result;
        return start;
    }
    struct stat info {};
    if (target.descriptor >= 0) {
        if (::fstat(target.descriptor, &info) != 0) {
            start.result = failed();
            return start;
        }
        if (S_ISREG(info.st_mode)) {
            start.result = writeAll(target.descriptor, content);
            return start;
        }
        // A socket cannot be opened again; it is sent to without waiting
        // through a copy of the descriptor, whose flags stay as its owner set them.
        if (S_ISSOCK(info.st_mode)) {
            const int copy = ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
            if (copy < 0)
                start.result = failed();
            else
                start.stream = std::make_unique<StreamWrite>(copy, std::move(content), true);
            return start;
        }
    } else if (::stat(path.c_str(), &info) != 0 || !isStream(info.st_mode)) {
        start.result = replaceAtomically(target, content);
        return start;
    }
    // A FIFO, a device or a pipe behind a descriptor is opened anew, so that
    // it can be made non-blocking without touching a descriptor shared with
    // other processes.
    Descriptor descriptor;
    start.result = openStream(path, false, descriptor);
    if (start.result.ok()) {
        start.stream = std::make_unique<StreamWrite>(descriptor.get(), std::move(content), false);
        descriptor.release();
    }
    return start;
}

namespace testHooks {
void (*atomicWriteComplete)() = nullptr;
} // namespace testHooks

void reportFailedWritesAsErrors()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace vetrolia
