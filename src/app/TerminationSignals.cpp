#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace vetrolia {

namespace {

// The handlers' only way to the pipe; -1 while no object exists.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

// Async-signal-safe: one write(2), and errno as the interrupted code left it.
extern "C" void requestTermination(int number)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    // A full pipe already holds requests enough; this one may go.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

void setDisposition(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads and writes the signal interrupts carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(number, &action, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot handle a termination signal");
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (writeEnd.load() != -1)
        throw std::logic_error("the termination signals are already being watched");
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make the pipe for termination signals");
    readEnd_ = ends[0];
    writeEnd.store(ends[1]);
    try {
        for (std::size_t i = 0; i < Numbers.size(); ++i) {
            struct sigaction previous = {};
            ::sigaction(Numbers[i], nullptr, &previous);
            if (previous.sa_handler == SIG_IGN)
                continue;
            setDisposition(Numbers[i], requestTermination);
            installed_[i] = true;
        }
    } catch (...) {
        for (std::size_t i = 0; i < Numbers.size(); ++i)
            if (installed_[i])
                ::signal(Numbers[i], SIG_DFL);
        closePipe();
        throw;
    }
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readRequests);
}

TerminationSignals::~TerminationSignals()
{
    delete notifier_;
    for (std::size_t i = 0; i < Numbers.size(); ++i)
        if (installed_[i])
            ::signal(Numbers[i], SIG_IGN);
    closePipe();
}

bool TerminationSignals::watches(int signalNumber) const
{
    const auto at = std::find(Numbers.begin(), Numbers.end(), signalNumber);
    return at != Numbers.end() && installed_[static_cast<std::size_t>(at - Numbers.begin())];
}

// One read per wake-up: under a storm of signals the pipe refills as fast as
// it drains, and the event loop must still get on with closing.
void TerminationSignals::readRequests()
{
    unsigned char numbers[16];
    ssize_t count;
    do
        count = ::read(readEnd_, numbers, sizeof numbers);
    while (count < 0 && errno == EINTR);
    for (ssize_t i = 0; i < count; ++i)
        emit received(numbers[i]);
}

void TerminationSignals::closePipe()
{
    ::close(writeEnd.exchange(-1));
    ::close(readEnd_);
    readEnd_ = -1;
}

} // namespace vetrolia
