/*
 * Checks the main window's geometry as plain numbers, along two routes. Most tests build a
 * MainWindow directly on the shared paths_ and dialogs_, call layoutListAndEditor to get the start
 * layout, and then show and resize the window or emit splitter signals before reading the
 * controls' rectangles. The scale test instead writes a configuration and starts the program
 * through WindowFixture, so the scale and any stored size arrive as they do at a real start. The
 * window manager may apply a new size late, so after a resize the size is awaited before the rest
 * is compared.
 */
#include "Controls.h"
#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/MainWindow.h"
#include "ui/Rounding.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/ToolbarControls.h"
#include "ui/WindowControls.h"
#include "ui/WindowLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Places and sizes of the main window's controls, and the rules that move them when the window
// is resized or the splitter is dragged.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void designedCaptions_data();
    void designedCaptions();
    void toolbarButtonsFitTheBoxWithoutOverlap();
    void tabOrder();
    void startLayoutFromClientArea();
    void resizeRules_data();
    void resizeRules();
    void anchorsFollowTheEdges();
    void splitterStaysWithinLimits();
    void editorReserveFollowsScale_data();
    void editorReserveFollowsScale();
    void scaleGrowsWindowAndControlsOnce_data();
    void scaleGrowsWindowAndControlsOnce();

private:
    FakeDialogs dialogs_;
    // Paths that name nothing on disk, so a window built from them starts without a configuration,
    // a catalogue or speeches of the machine the test runs on.
    AppPaths paths_{QStringLiteral("/nonexistent/configuration.ini"),
                    QStringLiteral("/nonexistent/langues.ini"), QStringLiteral("/nonexistent/Canneds/"),
                    QStringLiteral("/nonexistent/recovery/"), QString()};
};

void LayoutTest::designedCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The designed captions, before any language is applied. Places and sizes are checked by the
    // layout's invariants and rules (LayoutInvariantsTest and below), not against the table again.
    const std::pair<const char*, const char*> captions[] = {{"Button1", "Copier"},
                                                            {"subcatinc", ">>"},
                                                            {"Button3", "+"},
                                                            {"Button4", "ab|"},
                                                            {"Button2", "-"},
                                                            {"Button6", "PhpBB"},
                                                            {"P", "Prévisualiser"},
                                                            {"Button5", "?"},
                                                            {"BBCode", " BBCode "},
                                                            {"Precedent", "<<"},
                                                            {"Recherche", "Recherche dans la liste"},
                                                            {"Suivant", ">>"},
                                                            {"ForumsEtLangues", " Forums et langues "},
                                                            {"Ajouter2", "Ajouter un forum"},
                                                            {"Modifier2", "Renommer le forum"},
                                                            {"Supprimer2", "Supprimer le forum"},
                                                            {"b", "b"},
                                                            {"i", "i"},
                                                            {"u", "u"},
                                                            {"Couleur", "Couleur"},
                                                            {"List2", "Liste"},
                                                            {"Crochet", "[*]"},
                                                            {"Img", "Img"},
                                                            {"Button7", "BBcode"},
                                                            {"Quote", "Citation"},
                                                            {"Button8", "s"},
                                                            {"URL", "URL"},
                                                            {"Code", "Code"},
                                                            {"Taille", "Taille"},
                                                            {"List", "..."}};
    // Names are plain ASCII, but the captions need UTF-8: read as Latin-1, the "é" of
    // "Prévisualiser" would become two characters.
    for (const auto& [name, text] : captions)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void LayoutTest::designedCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, text);

    MainWindow form(paths_, dialogs_);
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // Stays empty for a widget that is neither a button, a group box nor a line edit. No row
    // expects an empty caption, so a control that changes to another kind fails here instead of
    // passing unread.
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        shown = group->title();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        shown = edit->text();
    QCOMPARE(shown, text);
}

void LayoutTest::toolbarButtonsFitTheBoxWithoutOverlap() {
    // In the toolbar box's own coordinates: the box is 324 wide and 70 high, and 6 pixels are kept
    // free on the left and on the right, which leaves columns 6 to 317.
    const QRect inside(6, 0, 324 - 12, 70);
    const auto& buttons = ToolbarButtons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        QVERIFY2(inside.contains(buttons[k].geometry), buttons[k].objectName);
        // Starting at k + 1 compares each pair once and never a button with itself.
        for (std::size_t j = k + 1; j < buttons.size(); ++j) {
            // Neighbours share at most their one-pixel border.
            const QRect shared = buttons[k].geometry.intersected(buttons[j].geometry);
            // One small dimension is enough, since buttons side by side share a tall, narrow strip
            // and buttons one above the other a wide, flat one. A button covering columns 6 to 30
            // may have a neighbour starting at 30; starting at 29 would share two columns and fail
            // if they also share two rows or more.
            QVERIFY2(shared.width() <= 1 || shared.height() <= 1, buttons[j].objectName);
        }
    }
}

void LayoutTest::tabOrder() {
    MainWindow form(paths_, dialogs_);
    // The group boxes BBCode and ForumsEtLangues stand for their controls.
    const QStringList expected{"Canned",     "Canned2", "b",         "i",         "u",          "Couleur",
                               "List2",      "Crochet", "Img",       "Button7",   "Quote",      "Button8",
                               "URL",        "Code",    "Taille",    "List",      "Precedent",  "Recherche",
                               "Suivant",    "Forum",   "Ajouter2",  "Modifier2", "Supprimer2", "Langue2",
                               "SubcatList", "Button1", "subcatinc", "Button3",   "Button2",    "Button4",
                               "Button5",    "P",       "Button6"};
    // The chain also holds inner widgets (viewports, the group boxes' buttons); the named controls must
    // come in this order.
    QStringList seen;
    // The focus chain is a ring, so the walk ends when it comes back to the window itself. Only
    // the first meeting with a name counts, and a control that is missing from the chain shows up
    // as a shorter list.
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
    }
    QCOMPARE(seen, expected);
}

void LayoutTest::startLayoutFromClientArea() {
    MainWindow form(paths_, dialogs_);
    QCOMPARE(form.size(), QSize(736, 414));
    // Run before any show or resize, so the numbers below belong to the start layout and not to
    // the resize rules.
    form.windowLayout().layoutListAndEditor();
    // A fifth of the client width, rounded down: 736 / 5 = 147. The same value is the list's lower
    // limit until a resize replaces it with a tenth of the width.
    QCOMPARE(speechList(form)->width(), 147);
    QCOMPARE(speechList(form)->x(), 0);
    QCOMPARE(form.windowLayout().listMinWidth(), 147);
    // The left edge is 147 + 5 = 152 and the width 736 - 147 = 589. The resize rules give other
    // numbers for the same client size: top 35, width 582 and height 282.
    QCOMPARE(editor(form)->geometry(), QRect(152, 32, 589, 279));
}

void LayoutTest::resizeRules_data() {
    QTest::addColumn<QSize>("client");
    // The designed size is a row of its own because the rules also apply there, with results that
    // differ from the start layout.
    QTest::newRow("designed") << QSize(736, 414);
    QTest::newRow("1000 wide") << QSize(1000, 414);
    QTest::newRow("large") << QSize(1280, 760);
}

void LayoutTest::resizeRules() {
    QFETCH(QSize, client);
    MainWindow form(paths_, dialogs_);
    form.windowLayout().layoutListAndEditor();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(client);
    QTRY_COMPARE(form.size(), client);

    // The sub-category box takes its width from the outer frame, borders included, while the other
    // rules count from the client area. Using the client width here would fail wherever the window
    // manager adds side borders.
    const int outer = form.frameGeometry().width();
    QCOMPARE(subcatBox(form)->width(), outer / 5);
    // The top row is chained from right to left: the next button hangs on the right edge, the box
    // ends 5 pixels before it, "Copier" 5 pixels before the box, and the list may grow to 5 pixels
    // before "Copier". At 1000 wide the next button is at 672, so the box ends at 667.
    QCOMPARE(subcatBox(form)->x() + subcatBox(form)->width() + 5, nextSubcatButton(form)->x());
    QCOMPARE(copyButton(form)->x() + copyButton(form)->width() + 5, subcatBox(form)->x());
    QCOMPARE(nextSubcatButton(form)->x(), client.width() - 328);
    QCOMPARE(form.windowLayout().listMaxWidth(), copyButton(form)->x() - 5);
    // 93 is the height of the forum group at the bottom and 4 the gap. The list's actual height is
    // this same limit, for example 414 - 97 = 317.
    QCOMPARE(form.windowLayout().listMaxHeight(), client.height() - (93 + 4));
    QCOMPARE(form.windowLayout().listMinWidth(), client.width() / 10);
    QCOMPARE(speechList(form)->height(), client.height() - 97);
    const int listWidth = speechList(form)->width();
    // The width is read back and not computed, as this rule must hold for whatever width the list
    // has. The editor starts 5 pixels after the list and ends 2 before the right edge, hence the
    // 7. The 132 is 25 for the top buttons, 93 for the forum group and 14 in reserve.
    QCOMPARE(editor(form)->geometry(),
             QRect(listWidth + 5, 35, client.width() - listWidth - 7, client.height() - 132));
}

void LayoutTest::anchorsFollowTheEdges() {
    MainWindow form(paths_, dialogs_);
    form.windowLayout().layoutListAndEditor();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(900, 500);
    QTRY_COMPARE(form.size(), QSize(900, 500));
    // Right-anchored: same distance to the right edge as designed; bottom-anchored: same to the bottom.
    QCOMPARE(aboutButton(form)->geometry(), QRect(900 - 8 - 49, 4, 49, 25));
    // The designed left edge is 736 - 328 = 408, so at 900 wide the button moves to 572 and keeps
    // its size.
    QCOMPARE(nextSubcatButton(form)->geometry(), QRect(900 - 328, 4, 25, 25));
    // Anchored on both axes: 736 - 352 = 384 from the right edge and 414 - 315 = 99 from the
    // bottom, which gives 516, 401 here. The toolbar box below shares the 99 but keeps its left
    // edge at 4.
    QCOMPARE(forumGroup(form)->geometry(), QRect(900 - 384, 500 - 99, 377, 93));
    QCOMPARE(markupToolbar(form)->geometry(), QRect(4, 500 - 99, 324, 70));
    QCOMPARE(searchBox(form)->geometry(), QRect(51, 500 - 26, 230, 21));
    // Growing back to the designed size restores the designed places.
    form.resize(736, 414);
    QTRY_COMPARE(form.size(), QSize(736, 414));
    QCOMPARE(aboutButton(form)->geometry(), QRect(679, 4, 49, 25));
    QCOMPARE(forumGroup(form)->geometry(), QRect(352, 315, 377, 93));
}

void LayoutTest::splitterStaysWithinLimits() {
    MainWindow form(paths_, dialogs_);
    form.windowLayout().layoutListAndEditor();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(1000, 414);
    QTRY_COMPARE(form.width(), 1000);

    // The signals are emitted directly, so the test can ask for positions that no mouse could
    // reach inside the window. 5000 is far past the right limit and must end at listMaxWidth, 5
    // pixels before "Copier".
    emit splitter(form)->dragged(5000);
    emit splitter(form)->moved();
    QCOMPARE(speechList(form)->width(), copyButton(form)->x() - 5);
    QCOMPARE(editor(form)->x(), speechList(form)->width() + 5);
    // The editor gives up what the list gains, so its right edge stays 2 pixels from the window's.
    QCOMPARE(editor(form)->x() + editor(form)->width(), 1000 - 2);

    emit splitter(form)->dragged(3);
    emit splitter(form)->moved();
    // The lower limit is a tenth of the client width after the resize, 1000 / 10 = 100, and no
    // longer the 147 of the start layout.
    QCOMPARE(speechList(form)->width(), 100);

    emit splitter(form)->dragged(230);
    emit splitter(form)->moved();
    QCOMPARE(speechList(form)->width(), 230);
    // Between the limits the position is taken as asked, and the splitter stands exactly where the
    // list ends.
    QCOMPARE(splitter(form)->x(), 230);
}

void LayoutTest::editorReserveFollowsScale_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("reserve");
    QTest::newRow("100") << 100 << 14;
    QTest::newRow("150") << 150 << 21;
    // 14 * 75 / 100 is 10.5, which goes to the even 10. This row tells the rounding apart from
    // half up, which would give 11; the 17.5 of the 125 row becomes 18 under both.
    QTest::newRow("75") << 75 << 10;
    QTest::newRow("125 rounds half to even") << 125 << 18;
}

void LayoutTest::editorReserveFollowsScale() {
    QFETCH(int, scale);
    QFETCH(int, reserve);
    MainWindow form(paths_, dialogs_);
    form.windowLayout().scalePercent = scale;
    // Setting the scale is followed by an explicit relayout, since no resize takes place here that
    // would bring the new reserve into the editor's height.
    form.windowLayout().relayout();
    // The two heights are read from the controls, so that the reserve is the only part of the sum
    // the row has to supply. At 100 it is 14 + 25 + 93 = 132, the figure used in resizeRules.
    QCOMPARE(editor(form)->height(),
             form.height() - (reserve + copyButton(form)->height() + forumGroup(form)->height()));
}

void LayoutTest::scaleGrowsWindowAndControlsOnce_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QSize>("stored"); // Width and Height of the last close, if any
    for (const int scale : {75, 100, 150, 200}) {
        // A default QSize is invalid, which stands for a configuration without Width and Height.
        QTest::addRow("%d", scale) << scale << false << QSize();
        QTest::addRow("%d maximised", scale) << scale << true << QSize();
    }
    // The size stored at close is the scaled window's: applied as it is, not scaled at every start.
    QTest::newRow("150, size of the last close") << 150 << false << QSize(1200, 700);
}

void LayoutTest::scaleGrowsWindowAndControlsOnce() {
    QFETCH(int, scale);
    QFETCH(bool, maximised);
    QFETCH(QSize, stored);
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    QStringList config{QStringLiteral("Langue=Aide"), QStringLiteral("Scale=%1").arg(scale)};
    if (maximised)
        config << QStringLiteral("Maximized=1");
    if (stored.isValid())
        config << QStringLiteral("Width=%1").arg(stored.width())
               << QStringLiteral("Height=%1").arg(stored.height());
    // Written before the start, because the window takes its scale and size from the file while
    // starting.
    f.writeConfig(config);
    QVERIFY(f.start(true));
    MainWindow& form = f.form();

    // Uses the program's own mulDiv, so both sides round alike. Each of x, y, width and height is
    // scaled by itself; a right edge scaled as one number could differ by a pixel.
    const auto scaled = [scale](int v) { return mulDiv(v, scale, 100); };
    const auto scaledRect = [&](const QRect& r) {
        return QRect(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    };
    // At 200 percent this is 1472 by 828, with a minimum of 1454 by 828. Scaling twice would give
    // 2944 by 1656.
    const QSize designed(scaled(736), scaled(414));
    QCOMPARE(form.minimumSize(), QSize(scaled(727), scaled(414)));
    if (maximised)
        QTRY_VERIFY(form.isMaximized());
    else
        QCOMPARE(form.size(), stored.isValid() ? stored : designed);
    QCOMPARE(form.font().pointSizeF(), 8.0 * scale / 100);

    // Every control at its designed place scaled once; anchored ones keep their scaled distance to the
    // edges they follow. The list, the splitter, the editor, "Copier" and the sub-category box are placed
    // by the resize rules instead.
    const QStringList placedByRules{"Canned", "Splitter", "Canned2", "Button1", "SubcatList"};
    // The size the window really has, which in the maximised and stored rows differs from the
    // designed one. It is read only after the maximised state has been awaited.
    const QSize client = form.size();
    for (const WindowControl& c : designedWindowControls()) {
        if (placedByRules.contains(QLatin1String(c.objectName)))
            continue;
        // For a right-anchored control designed at 352, 150 percent gives 528, which is 1104 - 528
        // = 576 from the right edge. In a stored width of 1200 it must stand at 1200 - 576 = 624.
        // Moving an edge leaves the size as it is, and controls with neither anchor condition keep
        // the plain scaled place.
        QRect want = scaledRect(c.geometry);
        if (c.anchor == Anchor::TopRight || c.anchor == Anchor::BottomRight)
            want.moveLeft(client.width() - (designed.width() - want.x()));
        if (c.anchor == Anchor::BottomLeft || c.anchor == Anchor::BottomRight)
            want.moveTop(client.height() - (designed.height() - want.y()));
        QCOMPARE(control<QWidget>(form, c.objectName)->geometry(), want);
    }
    // These places are relative to the toolbar box, so they need scaling but no anchor shift,
    // whatever the window's size.
    for (const ToolbarButton& button : ToolbarButtons())
        QCOMPARE(control<QWidget>(form, button.objectName)->geometry(), scaledRect(button.geometry));

    // The controls placed by the rules sit between the anchored ones.
    const QRect subcats = subcatBox(form)->geometry();
    // The gaps of 5, 2 and 10 pixels are the same at every scale; only the controls around them
    // grow.
    QCOMPARE(subcats.x() + subcats.width() + 5, nextSubcatButton(form)->x());
    // The namespace is spelled out because the new variable already hides the function editor
    // within its own initialiser.
    const QRect editor = controls::editor(form)->geometry();
    QCOMPARE(editor.x() + editor.width(), client.width() - 2);
    QCOMPARE(editor.y(), copyButton(form)->height() + 10);
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
