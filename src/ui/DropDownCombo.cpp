/*
 * Keeps a combo box's entries in nameLess order while preserving its selection, and announces its
 * list just before opening it.
 */
#include "ui/DropDownCombo.h"

#include "ui/SpeechList.h"

#include <QAbstractItemView>

#include <algorithm>

int DropDownCombo::addSorted(const QString& name) {
    int low = 0;
    int high = count();
    // Needs entries already in order. Adding "Bord" to "Aide", "Bord", "Zone" tests rows 1 and 2
    // and ends at 2, after its equal.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (nameLess(name, itemText(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    // Inserting into an empty box would select the new entry; an added entry is never selected.
    const bool noneSelected = currentIndex() < 0;
    insertItem(low, name);
    if (noneSelected)
        setCurrentIndex(-1);
    return low;
}

void DropDownCombo::addAllSorted(const QStringList& names) {
    QStringList all;
    all.reserve(count() + names.size());
    for (int k = 0; k < count(); ++k)
        all << itemText(k);
    all << names;
    std::stable_sort(all.begin(), all.end(), nameLess);
    // Sorting moves rows and clear() drops the selection, so the entry is found again by its exact
    // spelling.
    const QString current = currentText();
    const int currentRow = currentIndex();
    clear();
    addItems(all);
    setCurrentIndex(currentRow < 0 ? -1 : findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

int DropDownCombo::indexOfIgnoreCase(const QString& name) const {
    for (int k = 0; k < count(); ++k) {
        if (QString::compare(itemText(k), name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

bool DropDownCombo::isDroppedDown() const {
    return view() && view()->isVisible();
}

void DropDownCombo::dropDown() {
    if (!isDroppedDown())
        showPopup();
}

void DropDownCombo::showPopup() {
    // Emitted before the popup opens, so a directly connected slot can still change the entries.
    emit droppedDown();
    QComboBox::showPopup();
}
