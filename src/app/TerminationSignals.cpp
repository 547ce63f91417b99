#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may only do async-signal-safe work: it writes one byte, and the event loop reads it.
int wakeFds[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[0], &byte, 1);
}

const int handledSignals[] = {SIGTERM, SIGHUP, SIGINT};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeFds) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeFds[1], &byte, 1);
        emit received();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : handledSignals)
        sigaction(sig, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_)
        return;
    for (int sig : handledSignals)
        std::signal(sig, SIG_DFL);
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
}

#elif defined(Q_OS_WIN)
#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// The console's requests arrive on a thread of their own; the event loop answers them.
TerminationSignals* consoleTarget = nullptr;
HANDLE consoleHandled = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
    TerminationSignals* target = consoleTarget;
    if (!target)
        return FALSE;
    ::ResetEvent(consoleHandled);
    QMetaObject::invokeMethod(
        target,
        [target] {
            emit target->received();
            ::SetEvent(consoleHandled);
        },
        Qt::QueuedConnection);
    // The system ends the process as soon as this returns from a close, logoff or shutdown event:
    // wait (within the few seconds it allows) until the window has saved and closed.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        ::WaitForSingleObject(consoleHandled, 4000);
    return TRUE;
}

} // namespace

// Windows ends a session with WM_QUERYENDSESSION, which Qt turns into commitDataRequest; a console
// (when the program was started from one) sends its own control events.
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TerminationSignals::received);
    consoleHandled = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    consoleTarget = this;
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    consoleTarget = nullptr;
    if (consoleHandled)
        ::CloseHandle(consoleHandled);
    consoleHandled = nullptr;
}

#else

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;

#endif
