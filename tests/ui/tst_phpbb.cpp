/*
 * Drives the button through a table of texts, answers and expected results. Each row puts a text
 * in the editor, queues the answer to the message box and clicks; the test then compares the
 * report, its kind and buttons, the editor and the stored file. The conversions go in opposite
 * directions: color and url lose the quotes around their value, while a quote's author gains them.
 * Two further tests cover the empty editor and undo.
 */
#include "OpenWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The "PhpBB" button: its report in a warning (OK, Cancel) or an information (OK), and the editor's text
// converted only after OK.
class PhpbbTest : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void emptyEditorShowsNothing();
    void conversionCanBeUndone();
};

// Qt Test runs this before check() because of the "_data" suffix, then calls check() once for each
// row.
void PhpbbTest::check_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    // The report when no tag needs converting: one line for each kind of tag, then a separator.
    // The closing sentence is added in each row.
    const QString ok = "BBcode Color : ok\r\nBBcode Url : ok\r\nBBcode Quote : ok\r\n---\r\n";
    QTest::newRow("nothing to do") << "hello" << int(OkButton) << false << ok + "Rien à convertir."
                                   << "hello";
    // A quoted author is already in the wanted form, so this text counts as nothing to do,
    // although a quoted colour would be converted.
    QTest::newRow("quoted authors only")
        << "[quote=\"Anne\"]x[/quote]" << int(OkButton) << false << ok + "Rien à convertir."
        << "[quote=\"Anne\"]x[/quote]";
    QTest::newRow("colour, OK") << "[color=\"red\"]x[/color]" << int(OkButton) << true
                                << "BBcode [COLOR=\"color\"] => [Color=color]\r\nBBcode Url : ok\r\n"
                                   "BBcode Quote : ok\r\n---\r\nConvertir ?"
                                << "[color=red]x[/color]";
    // Same text and same report as the row above; only the answer differs, so the editor must keep
    // its text.
    QTest::newRow("colour, Cancel") << "[color=\"red\"]x[/color]" << int(CancelButton) << true
                                    << "BBcode [COLOR=\"color\"] => [Color=color]\r\nBBcode Url : ok\r\n"
                                       "BBcode Quote : ok\r\n---\r\nConvertir ?"
                                    << "[color=\"red\"]x[/color]";
    // NoButton stands for a box closed without a choice, which must count as a refusal.
    QTest::newRow("box closed") << "[url=\"a\"]x[/url]" << int(NoButton) << true
                                << "BBcode Color : ok\r\nBBcode [URL=\"url\"][/url] => [URL=url][/url]\r\n"
                                   "BBcode Quote : ok\r\n---\r\nConvertir ?"
                                << "[url=\"a\"]x[/url]";
    // All three conversions happen after a single OK, across line breaks. Only Bob gains quotes,
    // as Anne already has them, and the report names each kind of tag once.
    QTest::newRow("all three over lines, OK")
        << "[url=\"page.html\"]x[/url]\n[quote=\"Anne\"]a[/quote]\n[quote=Bob]b[/quote]\n[color=\"red\"]y[/"
           "color]"
        << int(OkButton) << true
        << "BBcode [COLOR=\"color\"] => [Color=color]\r\nBBcode [URL=\"url\"][/url] => [URL=url][/url]\r\n"
           "BBcode [QUOTE=author] => [QUOTE=\"author\"]\r\n---\r\nConvertir ?"
        << "[url=page.html]x[/url]\n[quote=\"Anne\"]a[/quote]\n[quote=\"Bob\"]b[/quote]\n[color=red]y[/"
           "color]";
}

void PhpbbTest::check() {
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, warning);
    QFETCH(QString, message);
    QFETCH(QString, after);

    // The speech's file starts empty, so the last check can tell whether the button wrote anything
    // to it.
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    w.edit(QStringLiteral("Bienvenue"), text, 0, 0);
    // Queued before the click, because the box is answered while the click is being handled.
    w.dialogs.answerMessage(static_cast<MessageButton>(answer));
    QTest::mouseClick(w.form->Button6, Qt::LeftButton);

    // Exactly one box: no second message follows the conversion.
    QCOMPARE(w.dialogs.requests.size(), 1);
    const MessageRequest& shown = w.dialogs.requests.first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.kind, warning ? MessageKind::Warning : MessageKind::Information);
    QCOMPARE(shown.buttons, warning ? (OkButton | CancelButton) : int(OkButton));
    QCOMPARE(w.form->Canned2->toPlainText(), after);
    // The store is not touched here: the text reaches its file at the next save.
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QString());
}

void PhpbbTest::emptyEditorShowsNothing() {
    // No speech exists and nothing is selected, so the editor is empty; no answer is queued, as no
    // box may appear.
    OpenWindow w;
    QTest::mouseClick(w.form->Button6, Qt::LeftButton);
    QCOMPARE(w.dialogs.requests.size(), 0);
}

void PhpbbTest::conversionCanBeUndone() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    const QString text = QStringLiteral("[quote=Bob]b[/quote]");
    w.edit(QStringLiteral("Bienvenue"), text, 0, 0);
    w.dialogs.answerMessage(OkButton);
    QTest::mouseClick(w.form->Button6, Qt::LeftButton);
    QCOMPARE(w.form->Canned2->toPlainText(), QStringLiteral("[quote=\"Bob\"]b[/quote]"));
    // One undo() must bring back the whole text, so the conversion has to be a single undo step.
    // Replacing the text with setPlainText() would clear the history and fail here.
    w.form->Canned2->undo();
    QCOMPARE(w.form->Canned2->toPlainText(), text);
}

QTEST_MAIN(PhpbbTest)
#include "tst_phpbb.moc"
