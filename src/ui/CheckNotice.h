#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QListWidget;
class QToolButton;

// The problems the check found, over the bottom of the editor: not a dialog, it never takes the focus
// by itself and stays until closed, so that the user can go through the lines one by one. A click on
// a line asks for the caret at its place.
class CheckNotice : public QFrame {
    Q_OBJECT
public:
    CheckNotice(QWidget* parent, QWidget* over);

    struct Row {
        QString text;
        int position = 0;
    };
    void showProblems(const QString& title, const QList<Row>& rows);
    void setCloseTip(const QString& tip);

signals:
    // A line was clicked: the caret should go to `position` of the editor's text.
    void goTo(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QWidget> over_;
    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    QToolButton* close_ = nullptr;
};
