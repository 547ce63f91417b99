/*
 * Keeps a combo box's entries in nameLess order, tells listeners when its list is about to open,
 * and cuts the shown entry to the room the style leaves for it. A single insertion finds its row
 * by binary search and so relies on the entries being in order already, while a bulk insertion
 * sorts everything again. Painting and the tooltip measure with the same helper, so the tooltip
 * shows the whole name exactly when the drawn one is cut.
 */
#include "ui/DropDownCombo.h"

#include "ui/PlainText.h"
#include "ui/SpeechList.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

// The search ends after the last entry that does not sort behind name, so equal names keep their
// order of arrival. With "a", "c", "e" and a new "c", low goes from 0 to 2, then high drops to 2,
// and the row is 2.
int DropDownCombo::addSorted(const QString& name) {
    int low = 0;
    int high = count();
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

// Sorts once instead of searching a row for each name. Being stable, the sort leaves present
// entries ahead of new ones that compare equal. The box is rebuilt from texts alone, so icons or
// user data on the entries do not survive.
void DropDownCombo::addAllSorted(const QStringList& names) {
    QStringList all;
    all.reserve(count() + names.size());
    for (int k = 0; k < count(); ++k)
        all << itemText(k);
    all << names;
    std::stable_sort(all.begin(), all.end(), nameLess);
    const QString current = currentText();
    const int currentRow = currentIndex();
    clear();
    addItems(all);
    // Filling an empty box selects its first entry, so "nothing selected" has to be set again.
    // Otherwise the entry is looked up by its exact spelling, because its row may have moved.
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

// The signal goes out before the list opens, so a slot can still change the entries that will be
// shown. isDroppedDown() is still false at that point, so a slot must not call dropDown(), which
// would come back here.
void DropDownCombo::showPopup() {
    emit droppedDown();
    QComboBox::showPopup();
}

namespace {

// Room for the shown text: the box's edit field, less the small margin the style keeps around it.
int textRoom(const QComboBox& box, const QStyleOptionComboBox& option) {
    const QRect field =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // A field 100 pixels wide gives 98; one narrower than the margin gives 0, never a negative
    // width.
    return std::max(0, field.width() - 2);
}

} // namespace

QString DropDownCombo::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom(*this, option));
}

void DropDownCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only the style option's copy of the text is cut; currentText() stays whole for lookups and
    // the tooltip.
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom(*this, option));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DropDownCombo::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QComboBox::event(event);
    // The whole name only when it is cut; otherwise the box's own tooltip, if any.
    const QString whole = currentText();
    if (!whole.isEmpty() && shownText() != whole)
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plaintext::toolTip(whole), this);
    else if (!toolTip().isEmpty())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this);
    else
        QToolTip::hideText();
    // Handled in every branch, so QComboBox does not go on to show a tooltip of its own.
    return true;
}
