// The termination signals, raised in this process: each arrives on the
// user-interface thread as its own number, the handler leaves errno alone
// and never blocks, a signal ignored at start stays ignored, and once the
// watcher is gone the signals no longer end the process. The program's own
// answer to them is tested on the real program (TerminationTest).
#include "app/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

using namespace vetrolia;

namespace {

constexpr int DeliveryTimeout = 5000; // ms; the bound of a wait that ends as soon as the signal is read

// Every test leaves the three signals as it found them.
class TerminationSignalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < TerminationSignals::Numbers.size(); ++i)
            sigaction(TerminationSignals::Numbers[i], nullptr, &saved[i]);
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < TerminationSignals::Numbers.size(); ++i)
            sigaction(TerminationSignals::Numbers[i], &saved[i], nullptr);
    }

    std::array<struct sigaction, TerminationSignals::Numbers.size()> saved{};
};

TEST_F(TerminationSignalsTest, EachSignalArrivesOnTheEventLoopAsItsNumber)
{
    TerminationSignals watcher;
    QSignalSpy received(&watcher, &TerminationSignals::received);
    for (const int number : TerminationSignals::Numbers) {
        SCOPED_TRACE(strsignal(number));
        received.clear();
        ASSERT_TRUE(watcher.watches(number));
        ASSERT_EQ(std::raise(number), 0);
        EXPECT_TRUE(received.isEmpty()) << "reported only once the event loop runs";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, DeliveryTimeout));
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toInt(), number);
    }
}

// Far more signals than the pipe holds: the handler's write fails with
// EAGAIN instead of blocking, the interrupted code still sees its own errno,
// and the requests that fit are all reported.
TEST_F(TerminationSignalsTest, AFloodNeitherBlocksNorTouchesErrno)
{
    TerminationSignals watcher;
    QSignalSpy received(&watcher, &TerminationSignals::received);
    constexpr int Flood = 100'000; // a pipe holds 64 KiB by default
    for (int i = 0; i < Flood; ++i) {
        errno = EDOM;
        std::raise(SIGTERM);
        ASSERT_EQ(errno, EDOM) << "after signal " << i;
    }
    // Each wake-up reads a handful: deliver until one more round reports nothing.
    qsizetype before;
    do {
        before = received.size();
        QCoreApplication::processEvents();
    } while (received.size() != before);
    EXPECT_GE(received.size(), 4096);
    EXPECT_LT(received.size(), Flood);
    for (const QList<QVariant> &arguments : received)
        ASSERT_EQ(arguments.at(0).toInt(), SIGTERM);
}

// As with `nohup`: a hangup the program was started to ignore stays ignored.
TEST_F(TerminationSignalsTest, ASignalIgnoredAtStartStaysIgnored)
{
    std::signal(SIGHUP, SIG_IGN);
    TerminationSignals watcher;
    QSignalSpy received(&watcher, &TerminationSignals::received);
    EXPECT_FALSE(watcher.watches(SIGHUP));
    EXPECT_TRUE(watcher.watches(SIGTERM));
    ASSERT_EQ(std::raise(SIGHUP), 0); // ignored: the test goes on
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, DeliveryTimeout));
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGTERM);
}

// Gone, it leaves the program to finish its exit: a late signal is ignored
// (with the default action it would end this test program).
TEST_F(TerminationSignalsTest, OnlyOneWatchesAndOnceGoneLateSignalsAreIgnored)
{
    {
        TerminationSignals watcher;
        EXPECT_THROW(TerminationSignals second, std::logic_error);
    }
    for (const int number : TerminationSignals::Numbers)
        ASSERT_EQ(std::raise(number), 0);
}

} // namespace
