/*
 * Shows a short text at the bottom of the covered widget and takes it away after a timeout, at a
 * click or when that widget hides. showText places the label and starts the one-shot timer; the
 * event filter on the covered widget places it again after a move or resize.
 */
#include "ui/Notice.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int defaultMilliseconds = 5000;
constexpr int edgeGap = 8; // from the edges of the covered widget
constexpr int padding = 6; // around the text

} // namespace

Notice::Notice(QWidget* parent, QWidget* over) : QLabel(parent), over_(over) {
    setObjectName(QStringLiteral("Notice"));
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    // Plain text, so that a name holding "<b>" is shown as written.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setMargin(padding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    // An explicit hide keeps Qt from showing this child together with its parent window.
    hide();
    timer_.setSingleShot(true);
    timer_.setInterval(defaultMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    if (over_)
        over_->installEventFilter(this);
}

void Notice::showText(const QString& text, Weight weight) {
    // The running timer stands for a message still being read; a passing notice is dropped then,
    // not queued.
    if (weight == Weight::Passing && timer_.isActive() && shownWeight_ == Weight::Message)
        return;
    shownWeight_ = weight;
    setText(text);
    setAccessibleName(text);
    place();
    raise();
    show();
    // Starting a running timer begins the full time again for the new text.
    timer_.start();
}

void Notice::mousePressEvent(QMouseEvent* event) {
    // Without the stop, showText would still count the dismissed message as shown and drop passing
    // notices.
    timer_.stop();
    hide();
    event->accept();
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == over_ && isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    // The event goes on to the covered widget; the filter only watches.
    return QLabel::eventFilter(watched, event);
}

void Notice::place() {
    const QWidget* base = over_ ? over_.data() : parentWidget();
    if (!base)
        return;
    // The geometry is set in the parent's coordinates, so another widget's area is mapped into
    // them first.
    const QRect area = base == parentWidget()
                           ? base->rect()
                           : QRect(base->mapTo(parentWidget(), QPoint(0, 0)), base->size());
    // An area 400 wide allows 384; the floor of 40 keeps the width positive in a very narrow one.
    const int widest = std::max(area.width() - 2 * edgeGap, 40);
    // One line when it fits, else wrapped to the widest the covered widget allows.
    const int oneLine = fontMetrics().horizontalAdvance(text()) + 2 * (padding + frameWidth()) + 2;
    const int w = std::min(oneLine, widest);
    const int h = heightForWidth(w);
    // bottom() is the last row inside the area, hence the + 1. With rows 0 to 299 and a height of
    // 30, the top is 262 and 8 rows stay free below.
    setGeometry(area.x() + (area.width() - w) / 2, area.bottom() - edgeGap - h + 1, w, h);
}
