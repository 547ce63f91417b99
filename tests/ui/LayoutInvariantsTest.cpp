#include "Controls.h"
#include "WindowFixture.h"
#include "ui/Rounding.h"
#include "ui/WindowControls.h"

#include <QList>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <map>

// What must hold of the window's layout whatever the sizes: at every scale and after resizes, no two
// sibling controls overlap, nothing lies outside the window or outside its group box, and the anchored
// controls keep their distance to the edges they follow.
class LayoutInvariantsTest : public QObject {
    Q_OBJECT

private slots:
    void invariantsHold_data();
    void invariantsHold();
};

namespace {

// The visible controls directly inside `parent`, not the windows it owns (dialogs, menus, the notice
// when hidden).
QList<QWidget*> visibleChildren(QWidget& parent) {
    QList<QWidget*> children;
    for (QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->isVisible() && !w->objectName().isEmpty())
            children << w;
    }
    return children;
}

QString describe(const QWidget* w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// How far a control may reach into a sibling: `rows` of its bottom into the other's top, or `columns`
// of its right edge into the other's left edge.
struct Allowance {
    int rows = 0;
    int columns = 0;
};
using Allowances = std::map<std::pair<QString, QString>, Allowance>;

// The overlaps that the designed numbers and rules make themselves, at the window's present size:
// - the list's maximum height is the client height less the forum group's height and the copy
//   button's top, while the group boxes stand that height plus a margin above the bottom: the list and
//   the splitter reach into the toolbar's group by the difference (2 rows at 100 %, 4 at 200 %);
// - the editor's top is the copy button's height plus 10 pixels that do not scale, and its height
//   leaves R (14 at 100 %) and the forum group's height: it reaches into both group boxes by the
//   difference (2 rows at 100 %, 5 at 75 %, none from 150 %);
// - the editor's left edge is 5 pixels right of the list whatever the scale, and the splitter beside
//   the list scales: at 200 % its 6 pixels reach one column under the editor.
Allowances designedOverlaps(QWidget& window, int scale) {
    const int clientHeight = window.height();
    const int forumHeight = controls::forumGroup(window)->height();
    const int copyTop = controls::copyButton(window)->y();
    const int groupsTop = controls::markupToolbar(window)->y();
    const int listRows = std::max(0, clientHeight - (forumHeight + copyTop) - groupsTop);
    const int reserve = roundHalfEven(static_cast<long long>(scale) * 14, 100);
    const int editorRows = std::max(0, clientHeight + 10 - reserve - forumHeight - groupsTop);
    const int splitterColumns = std::max(0, controls::splitter(window)->width() - 5);
    return {{{"Canned", "BBCode"}, {listRows, 0}},
            {{"Splitter", "BBCode"}, {listRows, 0}},
            {{"Canned2", "BBCode"}, {editorRows, 0}},
            {{"Canned2", "ForumsEtLangues"}, {editorRows, 0}},
            {{"Splitter", "Canned2"}, {0, splitterColumns}}};
}

// Every overlap of two siblings beyond what `allowed` grants, as "a / b".
QStringList overlaps(QWidget& parent, const Allowances& allowed, int sharedBorder = 0) {
    QStringList found;
    const QList<QWidget*> children = visibleChildren(parent);
    for (qsizetype i = 0; i < children.size(); ++i) {
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            QWidget* a = children[i];
            QWidget* b = children[j];
            const QRect shared = a->geometry().intersected(b->geometry());
            if (shared.isEmpty())
                continue;
            // Buttons of a row share their one-pixel border as designed; scaled, and with the place and
            // the size of each rounded on their own, neighbours share up to one more column, and rows
            // that touch as designed one row.
            if (sharedBorder > 0 && (shared.width() <= sharedBorder + 1 || shared.height() <= 1))
                continue;
            if (a->x() + a->y() > b->x() + b->y())
                std::swap(a, b);
            const auto rule = allowed.find({a->objectName(), b->objectName()});
            const Allowance granted = rule == allowed.end() ? Allowance{} : rule->second;
            const bool bottomBand = shared.height() <= granted.rows &&
                                    shared.bottom() == a->geometry().bottom() && shared.top() == b->y();
            const bool rightBand = shared.width() <= granted.columns &&
                                   shared.right() == a->geometry().right() && shared.left() == b->x();
            if (!bottomBand && !rightBand)
                found << describe(a) + QStringLiteral(" / ") + describe(b);
        }
    }
    return found;
}

// The distance of each anchored control to the edges it follows (its left or right, its top or
// bottom), as "name: gaps". The controls that the resize rules place are left out.
QStringList anchorGaps(QWidget& window) {
    const QStringList placedByRules{"Canned", "Splitter", "Canned2", "Button1", "SubcatList"};
    QStringList gaps;
    for (const WindowControl& c : designedWindowControls()) {
        if (c.anchor == Anchor::Fixed || placedByRules.contains(QLatin1String(c.objectName)))
            continue;
        const QRect g = control<QWidget>(window, c.objectName)->geometry();
        const bool right = c.anchor != Anchor::BottomLeft;
        const bool bottom = c.anchor != Anchor::TopRight;
        gaps << QStringLiteral("%1: %2 %3")
                    .arg(QLatin1String(c.objectName))
                    .arg(right ? window.width() - (g.x() + g.width()) : g.x())
                    .arg(bottom ? window.height() - (g.y() + g.height()) : g.y());
    }
    return gaps;
}

QStringList outside(QWidget& parent, const QRect& area) {
    QStringList found;
    for (QWidget* w : visibleChildren(parent)) {
        if (!area.contains(w->geometry()))
            found << describe(w);
    }
    return found;
}

} // namespace

void LayoutInvariantsTest::invariantsHold_data() {
    QTest::addColumn<int>("scale");
    for (const int scale : {75, 100, 150, 200})
        QTest::addRow("%d", scale) << scale;
}

void LayoutInvariantsTest::invariantsHold() {
    QFETCH(int, scale);
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Scale=%1").arg(scale)});
    QVERIFY(f.start(true));
    MainWindow& form = f.form();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QSize start = form.size();
    const int border = (scale + 99) / 100;
    const QStringList startGaps = anchorGaps(form);
    for (const QSize size : {start, QSize(start.width() * 3 / 2, start.height() * 4 / 3), start}) {
        form.resize(size);
        QTRY_COMPARE(form.size(), size);
        QStringList faults = overlaps(form, designedOverlaps(form, scale));
        faults += outside(form, form.rect());
        for (const char* group : {"BBCode", "ForumsEtLangues"}) {
            QWidget* box = control<QWidget>(form, group);
            faults += outside(*box, box->rect());
            faults += overlaps(*box, {}, border);
        }
        const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + at));
        QCOMPARE(anchorGaps(form), startGaps);
    }
}

QTEST_MAIN(LayoutInvariantsTest)
#include "LayoutInvariantsTest.moc"
