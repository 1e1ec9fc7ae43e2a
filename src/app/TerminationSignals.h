// Ending the program from outside: SIGTERM (what a logout, a shutdown or a
// plain `kill` sends), SIGHUP (the terminal went away) and SIGINT (Ctrl+C in
// the terminal) become a request on the user-interface thread, which the
// program entry turns into the Exit command; so the program closes as it
// does on Alt+F4, draining its step threads and writing its settings.
//
// A signal handler may call almost nothing, and no Qt at all: it only writes
// the signal's number into a non-blocking self-pipe, and a QSocketNotifier on
// the pipe's other end reports it as received() once the event loop gets to
// it. A request that comes before the event loop runs waits in the pipe; the
// requests that come while the program is closing are reported too and must
// be harmless to their receiver. A signal the program was started with
// ignored (`nohup` ignores SIGHUP) stays ignored.
//
// The object lives as long as the program has anything to save. Once it is
// gone the program is on its way out: later requests are ignored, so a
// second Ctrl+C cannot cut the last steps of a clean exit short.
#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

namespace vetrolia {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // The signals that ask the program to end.
    static constexpr std::array<int, 3> Numbers{SIGTERM, SIGHUP, SIGINT};

    // Installs the handlers. Throws std::system_error when the pipe or a
    // handler cannot be set up, std::logic_error when another object exists
    // (a handler has nowhere to find its pipe but one process-wide place).
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether the signal's handler is installed (false: it was ignored at start).
    bool watches(int signalNumber) const;

signals:
    // One of the watched Numbers arrived; emitted on the thread that created the object.
    void received(int signalNumber);

private:
    void readRequests();
    void closePipe();

    int readEnd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    std::array<bool, Numbers.size()> installed_{};
};

} // namespace vetrolia
