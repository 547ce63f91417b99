/*
 * Turns a left-button drag into a series of wanted left edges, in the parent's coordinates, and
 * leaves the resizing to whoever receives the signals.
 */
#include "ui/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    grabOffset_ = event->position().toPoint().x();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    // Measured in the parent because the bar may move during the drag: at x 200, grabbed at 3,
    // pointer at 10 gives 210 - 3 = 207.
    const int barLeft = mapToParent(event->position().toPoint()).x() - grabOffset_;
    emit dragged(barLeft);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    emit moved();
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
