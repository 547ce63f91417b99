#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

// Hands the events of one object to a function; the function returns true to stop an event there.
// Lets a feature watch a control without touching the window's own event filter.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> onEvent)
        : QObject(watched), onEvent_(std::move(onEvent)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return onEvent_(event); }

private:
    std::function<bool(QEvent*)> onEvent_;
};
