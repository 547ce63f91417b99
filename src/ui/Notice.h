#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

// A short message shown inside the window, over the bottom of another widget (the editor): not a
// dialog, it never takes the keyboard focus, and it goes by itself after a few seconds or at a click.
// Its colours are the palette's tooltip pair, which every light or dark palette keeps readable.
class Notice : public QLabel {
    Q_OBJECT
public:
    // parent: the window that holds it; over: the widget whose bottom it covers while shown.
    Notice(QWidget* parent, QWidget* over);

    // What a notice is: a message the user should read, or a passing confirmation ("Saved: ...") that
    // never takes the place of a message still shown.
    enum class Weight { Message, Passing };

    // Shows `text`, replacing a notice still shown (a passing one only replaces another passing one),
    // for duration() milliseconds.
    void showText(const QString& text, Weight weight = Weight::Message);

    int duration() const { return timer_.interval(); }
    void setDuration(int milliseconds) { timer_.setInterval(milliseconds); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the notice at the bottom centre of `over`, as wide as its text needs and `over` allows.
    void place();

    QPointer<QWidget> over_;
    QTimer timer_;
    Weight shownWeight_ = Weight::Message;
};
