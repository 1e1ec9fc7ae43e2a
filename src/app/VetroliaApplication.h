// The application object: the boundary where exceptions stop.
//
// Qt is not exception-safe across its event loop, so every event delivery is
// guarded here. An exception that escapes a handler is printed on standard
// error and handed to the installed handler (the main window's
// GlobalExceptionHandler), which stops the simulation and closes the program
// through its normal close path.
#pragma once

#include <QApplication>

#include <functional>

namespace vetrolia {

class VetroliaApplication : public QApplication {
    Q_OBJECT

public:
    VetroliaApplication(int &argc, char **argv);

    // The running instance, or nullptr when the application is another class.
    static VetroliaApplication *instance();

    void setExceptionHandler(std::function<void()> handler) { exceptionHandler_ = std::move(handler); }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void reportException(const char *what);

    std::function<void()> exceptionHandler_;
};

} // namespace vetrolia
