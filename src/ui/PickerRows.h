#pragma once

#include "picker/SearchIndex.h"

#include <QStyledItemDelegate>

class QListWidgetItem;

// How the picker's list shows a result: the name in bold with its forum at the right, and under them
// one line of the text with the match in bold. Colours come from the palette, so light and dark desktop
// themes both read well.
namespace pickerrows {

enum Role { Forum = Qt::UserRole + 1, Excerpt, MatchStart, MatchLength };

QListWidgetItem* itemFor(const picker::Result& result);

// How wide the forum is drawn on a row `row` wide whose name needs `name` and forum `forum` (all in
// pixels, `gap` kept between them): all it needs when the name leaves room, else what the name leaves,
// and at least a third of the row.
int forumWidth(int row, int name, int forum, int gap);

class Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace pickerrows
