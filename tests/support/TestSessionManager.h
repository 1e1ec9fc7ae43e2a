// A session manager of the X11 session-management protocol (XSMP, through
// libSM) for tests, playing the part a desktop's session manager plays at
// logout: it listens at address() (the value of SESSION_MANAGER for the
// program under test), registers the one client that connects, asks it to
// save itself and then to die. It runs on the test's event loop, so a test
// waits for its answers with a bounded QTest::qWaitFor.
//
// One at a time: libSM keeps the manager's callbacks process-wide.
#pragma once

#include <QString>

#include <memory>
#include <optional>

struct TestSessionManagerState;

class TestSessionManager {
public:
    TestSessionManager();
    ~TestSessionManager();
    TestSessionManager(const TestSessionManager &) = delete;
    TestSessionManager &operator=(const TestSessionManager &) = delete;

    // Where clients connect; empty when listening failed (see error()).
    QString address() const;
    QString error() const;

    bool clientRegistered() const;
    // The client's answer to the last saveYourself(), once it has given one.
    std::optional<bool> saveDone() const;
    // The client has closed its connection.
    bool clientGone() const;

    // A save of both the user's data and the client's state, with no
    // interaction allowed, as at a logout when shutdown is true.
    void saveYourself(bool shutdown);
    void die();

private:
    std::unique_ptr<TestSessionManagerState> state_;
};
