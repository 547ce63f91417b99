#include "ui/WindowActivation.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace activation {

namespace {

const char* const pendingName = "pendingActivation";

// Waits on the window's platform window for its first exposure, then asks once for the activation.
class Pending : public QObject {
public:
    Pending(QWidget& window, QByteArray token, Activate activate)
        : QObject(&window), window_(&window), token_(std::move(token)), activate_(std::move(activate)) {
        setObjectName(QLatin1String(pendingName));
    }

    void renew(const QByteArray& token, Activate activate) {
        if (!token.isEmpty())
            token_ = token;
        activate_ = std::move(activate);
    }

    void watch(QWindow& handle) { handle.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* handle = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            // Queued, so that it runs after this exposure has been drawn and the frame handed over.
            QMetaObject::invokeMethod(
                this, [this] { finish(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide) {
            handle->removeEventFilter(this);
            drop();
        }
        return false;
    }

private:
    void finish() {
        drop();
        if (window_ && window_->isVisible())
            activate_(*window_, token_);
    }

    // Out of reach of later requests at once, though deleted only when the event loop comes back.
    void drop() {
        setObjectName(QString());
        deleteLater();
    }

    QPointer<QWidget> window_;
    QByteArray token_;
    Activate activate_;
};

} // namespace

void activateNow(QWidget& window, const QByteArray& token) {
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
    window.activateWindow();
    if (!token.isEmpty())
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

void activateWhenExposed(QWidget& window, const QByteArray& token, Activate activate) {
    if (auto* pending = dynamic_cast<Pending*>(
            window.findChild<QObject*>(QLatin1String(pendingName), Qt::FindDirectChildrenOnly))) {
        pending->renew(token, std::move(activate));
        return;
    }
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        activate(window, token);
        return;
    }
    auto* pending = new Pending(window, token, std::move(activate));
    pending->watch(*handle);
}

} // namespace activation
