#include "ui/ClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

ClipboardKeeper::ClipboardKeeper(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &ClipboardKeeper::restore);
}

ClipboardKeeper::~ClipboardKeeper() = default;

void ClipboardKeeper::keep() {
    // A restore still waiting belongs to an earlier pick: what it kept is what the user had, not the
    // earlier pick's text now on the clipboard.
    if (restorePending()) {
        timer_->stop();
        return;
    }
    kept_ = std::make_unique<QMimeData>();
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    if (!now)
        return;
    for (const QString& format : now->formats()) {
        const QByteArray data = now->data(format);
        if (!data.isNull())
            kept_->setData(format, data);
    }
}

void ClipboardKeeper::restoreAfter(int delayMs) {
    if (kept_)
        timer_->start(delayMs);
}

void ClipboardKeeper::drop() {
    timer_->stop();
    kept_.reset();
}

bool ClipboardKeeper::restorePending() const {
    return kept_ && timer_->isActive();
}

void ClipboardKeeper::restore() {
    std::unique_ptr<QMimeData> kept = std::move(kept_);
    if (!kept)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The user copied something else meanwhile: that stays.
    if (clipboard->text() != placed_)
        return;
    if (kept->formats().isEmpty())
        clipboard->clear();
    else
        clipboard->setMimeData(kept.release());
    emit restored();
}
