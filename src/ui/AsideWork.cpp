/*
 * Keeps the window painting during long work by turning a nested event loop that holds back user
 * input. run() moves the work to another thread and waits for it, while capture() stays on the
 * calling thread and reads the document in short slices from a timer.
 */
#include "ui/AsideWork.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace aside {

namespace {

// Time given to the reading per turn of the event loop: half a frame at 60 Hz.
constexpr qint64 kTurnMilliseconds = 8;

} // namespace

void run(const std::function<void()>& work) {
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread's function would end the program. It is kept here
            // and read only after wait(), when the thread can no longer write it.
            failure = std::current_exception();
        }
    }));
    // Queued, so that the quit is delivered inside exec() even when the work ends before the loop
    // has started.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

QString capture(const QTextDocument& document) {
    QString text;
    text.reserve(document.characterCount());
    QTextBlock next = document.begin();
    bool changed = false;
    const auto restart = QObject::connect(&document, &QTextDocument::contentsChange, [&] { changed = true; });
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        // After a change `next` may point at a removed block and `text` may be out of date, so
        // both start afresh.
        if (changed) {
            changed = false;
            text.clear();
            next = document.begin();
        }
        QElapsedTimer clock;
        clock.start();
        while (next.isValid() && clock.elapsed() < kTurnMilliseconds) {
            // The break goes before every block but the first: blocks "a", "" and "b" give
            // "a\n\nb".
            if (next != document.begin())
                text += QLatin1Char('\n');
            text += next.text();
            next = next.next();
        }
        if (!next.isValid())
            loop.quit();
    });
    turn.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The handler refers to locals of this call, so it must not outlive it.
    QObject::disconnect(restart);
    return text;
}

} // namespace aside
