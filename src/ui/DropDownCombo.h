#pragma once

#include <QComboBox>

// A drop-down list without an edit field that tells when its list drops down, and keeps its entries in
// alphabetical order (letter case ignored) when asked to.
class DropDownCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    int addSorted(const QString& name); // returns the row it took
    void addAllSorted(const QStringList& names);
    int indexOfIgnoreCase(const QString& name) const; // -1 when absent
    // The entry spelled exactly like name, else the first equal to it but for letter case; -1 when absent.
    int indexOfName(const QString& name) const {
        const int exact = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return exact >= 0 ? exact : indexOfIgnoreCase(name);
    }
    bool containsExact(const QString& name) const {
        return findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
    }
    bool isDroppedDown() const;
    void dropDown(); // opens the list unless it is open already

    void showPopup() override;

    // The shown entry's text as drawn: ends in "…" when the box is too narrow for it.
    QString shownText() const;

protected:
    // The shown entry is drawn cut with "…" when it does not fit; the tooltip then shows it whole.
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

signals:
    void droppedDown();
};
