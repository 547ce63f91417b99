#pragma once

#include <QList>
#include <QObject>
#include <QString>

class DropDownCombo;
class PanelHost;
class QPushButton;
class QWidget;

namespace session {
class Session;
struct Outcome;
} // namespace session

// The sub-category box `SubcatList` and its buttons: next `subcatinc`, add `Button3`, rename `Button4`
// and delete `Button2`. The session does the file work; the box shows the session's list and shown
// sub-category afterwards.
class SubcatBar : public QObject {
    Q_OBJECT
public:
    // Takes the controls from `window`, where the control table made them.
    SubcatBar(QWidget& window, session::Session& session, PanelHost& host);

    DropDownCombo* box() const { return box_; }
    // The buttons in tab order (the box comes before the copy button, these after it).
    QList<QWidget*> buttonsInTabOrder() const;

    // The box shows the session's list and shown sub-category; its controls are enabled exactly while
    // one is shown.
    void show();
    // Shows `name` of the open speech, as choosing it in the box does; true when it is shown.
    bool choose(const QString& name);

private:
    void showShown();
    bool chosen(int row); // false when nothing changed
    void showNext();
    void add();
    void rename();
    void remove();
    // The first "+" says what it does; true when the user goes on.
    bool firstSubcatConfirmed();
    // After "+" or "ab|": the box shows the session's list, the outcome is told, and unless the flow
    // stopped the box takes the focus.
    void showAfter(const session::Outcome& outcome);

    session::Session& session_;
    PanelHost& host_;
    DropDownCombo* box_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
