/*
 * One long and one short name are put through the forum box, the subcategory box and the speech
 * list, and each must cut and explain the long one only. Tooltips are asked for by sending the
 * help event directly, which is handled before sendEvent() returns, so no test waits for the hover
 * delay. The division of a picker row between name and forum is checked apart, as plain arithmetic
 * without a window.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/PickerRows.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

// Names that do not fit are cut with "…" and shown whole in a tooltip; names that fit are left alone.
class ElisionTest : public QObject {
    Q_OBJECT

private slots:
    void boxesCutLongNamesAndShowThemWhole_data();
    void boxesCutLongNamesAndShowThemWhole();
    void pickerGivesTheForumTheRoomItsRowHas_data();
    void pickerGivesTheForumTheRoomItsRowHas();
};

namespace {

const QString kLong = QStringLiteral(
    "Jeux vid\u00e9o, consoles et r\u00e9tro-gaming, le forum des passionn\u00e9s de toujours");

// The tooltip the widget shows when the pointer rests at its middle; empty when none.
QString toolTipOf(QWidget* widget) {
    // A tooltip left from an earlier widget would otherwise be taken for this one's.
    QToolTip::hideText();
    const QPoint middle = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
    QCoreApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

void ElisionTest::boxesCutLongNamesAndShowThemWhole_data() {
    QTest::addColumn<QString>("forum");
    QTest::addColumn<bool>("cut");
    QTest::newRow("long") << kLong << true;
    QTest::newRow("short") << QStringLiteral("Aide") << false;
}

void ElisionTest::boxesCutLongNamesAndShowThemWhole() {
    QFETCH(QString, forum);
    QFETCH(bool, cut);
    WindowFixture f;
    f.writeFile(forum + QStringLiteral("/") + forum + QStringLiteral(".txt"), "Bonjour");
    // The same name serves as folder, file name and extension, so both boxes and the list entry
    // show it and one expected value fits all three.
    f.writeFile(forum + QStringLiteral("/") + forum + QStringLiteral(".") + forum, "Salut");
    f.writeConfig({QStringLiteral("Langue=") + forum, QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
    f.clickCanned(forum);
    for (DropDownCombo* box : {forumBox(f.form()), subcatBox(f.form())}) {
        QCOMPARE(box->currentText(), forum);
        const QString shown = box->shownText();
        QCOMPARE(shown != forum, cut);
        QCOMPARE(toolTipOf(box), cut ? forum : QString());
        if (cut) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // Without its final "…" the shown text must be an untouched beginning of the name.
            QVERIFY(forum.startsWith(shown.chopped(1)));
        }
    }
    // The list says it whole too when the entry is cut.
    SpeechList* list = speechList(f.form());
    QCOMPARE(list->textElideMode(), Qt::ElideRight);
    QWidget* rows = list->viewport();
    // The list's middle may lie below its single entry, so the event is aimed at row 0 instead of
    // going through toolTipOf().
    const QPoint onEntry = list->rowRect(0).center();
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, onEntry, rows->mapToGlobal(onEntry));
    QCoreApplication::sendEvent(rows, &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? forum : QString());
}

void ElisionTest::pickerGivesTheForumTheRoomItsRowHas_data() {
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("forum");
    // With 100 and 560, the forum gets 600 - 10 - 100 = 490. With 550 and 560 only 40 would be
    // left, so it gets a third of the row, 200.
    QTest::addColumn<int>("expected");
    // A row 600 wide, 10 kept between name and forum.
    QTest::newRow("both fit") << 100 << 150 << 150;
    QTest::newRow("short name, long forum: the forum takes what is left") << 100 << 560 << 490;
    QTest::newRow("both long: the forum keeps a third") << 550 << 560 << 200;
    QTest::newRow("no forum") << 550 << 0 << 0;
}

void ElisionTest::pickerGivesTheForumTheRoomItsRowHas() {
    QFETCH(int, name);
    QFETCH(int, forum);
    QFETCH(int, expected);
    QCOMPARE(pickerrows::forumWidth(600, name, forum, 10), expected);
}

QTEST_MAIN(ElisionTest)
#include "ElisionTest.moc"
