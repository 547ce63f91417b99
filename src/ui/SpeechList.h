#pragma once

#include "store/NameList.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <cstdint>
#include <vector>

// The names shown by the canned list, kept in alphabetical order with letter case ignored: the names in
// one buffer, in the order they came, and which of them each row shows.
class SortedNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The view asks for every row's index when it lays the list out: no checks through virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;

    int count() const { return static_cast<int>(rows_.size()); }
    QStringView nameAt(int row) const { return names_.at(rows_[static_cast<std::size_t>(row)]); }
    QStringList namesInOrder() const;
    void clear();
    int insertSorted(const QString& name);      // returns the row it took
    void appendSorted(const QStringList& more); // bulk: one reset
    void replaceAll(store::NameList names);     // sorts them; one reset
    void removeAt(int row);

private:
    store::NameList names_;
    std::vector<std::uint32_t> rows_; // rows_[row]: the index in names_ of the name shown at row
};

// The order of the window's lists: alphabetical, letter case and accents ignored (Été files under E), then
// unaccented before accented, then the exact text, so that the order is total.
bool nameLess(QStringView a, QStringView b);

// What nameLess compares first: the name with Latin letters stripped of their accents and case folded.
QString sortKey(const QString& name);

// The order in which nameLess puts the names: entry k is the index of the name that comes k-th.
std::vector<std::uint32_t> nameOrder(const store::NameList& names);

// The canned list: a list box of fixed item height whose selection changes only through the window's
// handlers (a click selects on release, as a list box reports it).
class SpeechList : public QListView {
    Q_OBJECT
public:
    explicit SpeechList(QWidget* parent = nullptr);

    int count() const { return model_->count(); }
    // A null string for a row out of range.
    QString item(int row) const;
    QStringView itemView(int row) const { return model_->nameAt(row); }
    QStringList items() const { return model_->namesInOrder(); }
    // Whether the list holds exactly these names, in this order.
    bool holds(const QStringList& names) const;
    int indexOfIgnoreCase(const QString& name) const;
    // The entry spelled exactly like name, else one equal to it but for letter case; -1 when absent.
    // Names that differ only in letter case can both be listed (made on another system).
    int indexOfName(const QString& name) const;

    // -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int row);

    void clear();
    int add(const QString& name); // sorted place; returns the row
    void addAll(const QStringList& names);
    // The list holds these names, and only them.
    void setAll(store::NameList names);
    void removeAt(int row);

    // Where entry `row` is drawn, in the viewport.
    QRect rowRect(int row) const { return visualRect(model_->index(row)); }

    // A short text drawn on the list while it has no entry (not an entry itself); empty: none.
    void setEmptyHint(const QString& hint);
    const QString& emptyHint() const { return emptyHint_; }

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

signals:
    // Any mouse button went down on the list, before it reports anything.
    void mouseDown(Qt::MouseButton button, QPoint position);
    // The list reports a new selection: the left button released over an entry, or a keyboard move.
    // row is -1 when nothing is selected.
    void selectionReported(int row);
    void entryDoubleClicked(int row);
    // The Menu key or Shift+F10: the list's menu is asked for from the keyboard.
    void menuKeyPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    SortedNameModel* model_;
    int itemHeight_ = 13;
    QString emptyHint_;
    bool leftPressed_ = false;
};
