#pragma once

#include <QWidget>

// The bar right of the canned list: dragging it changes the list's width within the list's limits.
class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);

signals:
    // The user dragged the bar; the list should become this wide (before its limits apply).
    void dragged(int wantedListWidth);
    // The drag ended.
    void moved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool dragging_ = false;
    int grabOffset_ = 0;
};
