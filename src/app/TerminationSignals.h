#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the polite requests to end (SIGTERM at logout or shutdown, SIGHUP from a closed terminal,
// SIGINT from Ctrl+C) into a Qt signal, so that the window closes as from its close button and saves
// the open text instead of dying with it. On Windows the same comes from the end of the session and
// from a console's close or Ctrl+C. Nothing happens on other systems.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};
