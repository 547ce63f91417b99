#include "ui/PickerRows.h"

#include "ui/PlainText.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>

namespace pickerrows {

namespace {

constexpr int kPadding = 6;

QColor dimmed(QColor colour) {
    colour.setAlphaF(0.7f);
    return colour;
}

} // namespace

QListWidgetItem* itemFor(const picker::Result& result) {
    auto* item = new QListWidgetItem(result.displayName);
    item->setData(Forum, result.forum);
    item->setData(Excerpt, result.excerpt);
    item->setData(MatchStart, result.excerptMatchStart);
    item->setData(MatchLength, result.excerptMatchLength);
    item->setToolTip(plaintext::toolTip(result.forum + QStringLiteral(" \u203A ") + result.displayName));
    return item;
}

int forumWidth(int row, int name, int forum, int gap) {
    return std::min(forum, std::max(row / 3, row - name - gap));
}

QSize Delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics fm(option.font);
    // Three paddings surround two lines: with a font height of 16 this is 32 + 18 = 50, and
    // paint() puts its lines at 6 and 28, leaving 6 below.
    return {option.rect.width(), 2 * fm.height() + 3 * kPadding};
}

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect area = option.rect.adjusted(kPadding + 2, kPadding, -kPadding - 2, -kPadding);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(option.font);
    const QFontMetrics boldMetrics(bold);
    const int lineHeight = plainMetrics.height();

    painter->save();
    // First line: the forum at the right, the name in what is left.
    const QString forum = index.data(Forum).toString();
    const QString name = index.data(Qt::DisplayRole).toString();
    const int forumRoom = forumWidth(area.width(), boldMetrics.horizontalAdvance(name),
                                     plainMetrics.horizontalAdvance(forum), 2 * kPadding);
    QRect line(area.left(), area.top(), area.width(), lineHeight);
    painter->setFont(option.font);
    painter->setPen(dimmed(ink));
    painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                      plainMetrics.elidedText(forum, Qt::ElideRight, forumRoom));
    painter->setFont(bold);
    painter->setPen(ink);
    const int nameWidth = area.width() - forumRoom - 2 * kPadding;
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(name, Qt::ElideRight, nameWidth));

    // Second line: the excerpt, its match in bold, cut at the row's end.
    const QString excerpt = index.data(Excerpt).toString();
    const int start = index.data(MatchStart).toInt();
    const int length = index.data(MatchLength).toInt();
    line.translate(0, lineHeight + kPadding);
    const QString parts[3] = {start < 0 ? excerpt : excerpt.left(start),
                              start < 0 ? QString() : excerpt.mid(start, length),
                              start < 0 ? QString() : excerpt.mid(start + length)};
    int x = line.left();
    for (int part = 0; part < 3 && x < line.right(); ++part) {
        const bool match = part == 1;
        const QFontMetrics& fm = match ? boldMetrics : plainMetrics;
        painter->setFont(match ? bold : option.font);
        painter->setPen(match ? ink : dimmed(ink));
        const QString shown = fm.elidedText(parts[part], Qt::ElideRight, line.right() - x);
        painter->drawText(QRect(x, line.top(), line.right() - x, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += fm.horizontalAdvance(shown);
    }
    painter->restore();
}

} // namespace pickerrows
