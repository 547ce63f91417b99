#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMimeData;
class QTimer;

// Keeps what the clipboard held before a pick put its text there, and puts it back once the window the
// text was pasted into has had the time to read it. What the user copies meanwhile is left alone.
class ClipboardKeeper : public QObject {
    Q_OBJECT
public:
    explicit ClipboardKeeper(QObject* parent = nullptr);
    ~ClipboardKeeper() override;

    // Copies every format the clipboard holds now (text and what else Qt can read of it).
    void keep();
    // Remembers the text the pick put on the clipboard, so that restoring can tell whether it is still
    // there.
    void placed(const QString& text) { placed_ = text; }
    // After `delayMs`, puts the kept content back if the clipboard still holds the pick's text.
    void restoreAfter(int delayMs);
    // Forgets the kept content: the pick's text stays on the clipboard.
    void drop();
    bool restorePending() const;

signals:
    void restored();

private:
    void restore();

    std::unique_ptr<QMimeData> kept_;
    QString placed_;
    QTimer* timer_ = nullptr;
};
