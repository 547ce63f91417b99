#pragma once

#include "session/RecoveryJournal.h"

#include <QObject>
#include <QString>

#include <functional>

namespace session {
class Session;
}

class PanelHost;
class QTimer;
class QWidget;

// The recovery journal of the window: the editor's unsaved text kept aside a pause after the last
// keystroke, and the offer, at the next start, of what earlier runs left there.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    // What the keeper reaches of the window.
    struct Link {
        QWidget* window; // the parent of the restore question
        std::function<QString()> editorText;
        // The sub-category box is in use (the entry then names the one shown).
        std::function<bool()> subcatShown;
        // A long text's save runs aside.
        std::function<bool()> saving;
        // A file of the store was written.
        std::function<void(const QString& path)> written;
        // Shows a text just restored, in a forum folder or speech that may be new.
        std::function<void(const QString& forum, const QString& speech, const QString& subcat)> showRestored;
    };

    JournalKeeper(PanelHost& host, session::Session& session, const QString& recoveryDir, Link link,
                  QObject* parent);

    RecoveryJournal& journal() { return journal_; }
    // How long after the last edit the unsaved text goes to the journal.
    void setDelay(int milliseconds);
    // The editor's text changed: the journal follows after the delay.
    void textEdited();
    // The journal's timer stops (the close is under way).
    void stop();
    // Writes this run's journal entry now while the text is unsaved, clears it otherwise. Returns false
    // when unsaved text could not be written to the journal (told once per run).
    bool update();
    // Writes the open text to this run's journal entry.
    store::Status writeEntry();
    // Leaves the open text in the journal for the next start, beside this run's entry, so that the
    // window can move on without saving it.
    store::Status keepAside();
    // What stopped the journal, as the message says it after its text.
    static QString failureDetail(const store::Status& failure);
    // Offers, one by one, the unsaved texts that earlier runs left in the journal.
    void offerRecovery();

private:
    RecoveryEntry openEntry() const;
    void offerEntry(const RecoveryEntry& entry);

    PanelHost& host_;
    session::Session& session_;
    RecoveryJournal journal_;
    Link link_;
    QTimer* timer_ = nullptr;
    bool failureReported_ = false;
};
