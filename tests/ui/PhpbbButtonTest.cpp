/*
 * Presses one button of the main window and compares the box it raises, the editor and the stored
 * speech with what is expected. check() runs once for each row of check_data(), while two further
 * slots cover an editor without text and the undoing of a conversion. The answer to the box has to
 * be queued before the click, because the box is raised and answered during the click.
 */
#include "Controls.h"
#include "OpenWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The "PhpBB" button: its report in a warning (OK, Cancel) or an information (OK), and the editor's text
// converted only after OK.
class PhpbbButtonTest : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void emptyEditorShowsNothing();
    void conversionCanBeUndone();
};

void PhpbbButtonTest::check_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    const QString colourOk = "BBcode Color : ok", colourToDo = "BBcode [COLOR=\"color\"] => [Color=color]";
    const QString urlOk = "BBcode Url : ok", urlToDo = "BBcode [URL=\"url\"][/url] => [URL=url][/url]";
    const QString quoteOk = "BBcode Quote : ok", quoteToDo = "BBcode [QUOTE=author] => [QUOTE=\"author\"]";
    // Builds the five lines of a report: colour, url, quote, a rule of dashes, then a catalogue
    // key behind "fr:", so no expected text depends on a real translation.
    auto report = [](const QString& colour, const QString& url, const QString& quote, const char* key) {
        return QStringList{colour, url, quote, "---", QStringLiteral("fr:") + key}.join("\r\n");
    };
    const QString nothingToDo = report(colourOk, urlOk, quoteOk, "NoNeedConv");
    // The answer travels as an int to match its column, since QFETCH needs the type that addColumn
    // declared.
    auto row = [](const char* name, const char* text, MessageButton answer, bool warning,
                  const QString& message, const char* after) {
        QTest::newRow(name) << QString(text) << int(answer) << warning << message << QString(after);
    };

    row("nothing to do", "hello", OkButton, false, nothingToDo, "hello");
    // An author already in quotes has the wanted form, so this counts as nothing to do.
    row("quoted authors only", "[quote=\"Anne\"]x[/quote]", OkButton, false, nothingToDo,
        "[quote=\"Anne\"]x[/quote]");
    row("colour, OK", "[color=\"red\"]x[/color]", OkButton, true,
        report(colourToDo, urlOk, quoteOk, "NeedConv"), "[color=red]x[/color]");
    row("colour, Cancel", "[color=\"red\"]x[/color]", CancelButton, true,
        report(colourToDo, urlOk, quoteOk, "NeedConv"), "[color=\"red\"]x[/color]");
    // Closing the box without choosing a button leaves the text alone, as Cancel does.
    row("box closed", "[url=\"a\"]x[/url]", NoButton, true, report(colourOk, urlToDo, quoteOk, "NeedConv"),
        "[url=\"a\"]x[/url]");
    // One warning covers all three kinds. The url and the colour lose their quotes, Bob gains
    // them, and Anne, already quoted, stays as she is.
    row("all three over lines, OK",
        "[url=\"page.html\"]x[/url]\n[quote=\"Anne\"]a[/quote]\n[quote=Bob]b[/quote]\n[color=\"red\"]y[/"
        "color]",
        OkButton, true, report(colourToDo, urlToDo, quoteToDo, "NeedConv"),
        "[url=page.html]x[/url]\n[quote=\"Anne\"]a[/quote]\n[quote=\"Bob\"]b[/quote]\n[color=red]y[/color]");
}

void PhpbbButtonTest::check() {
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(bool, warning);
    QFETCH(QString, message);
    QFETCH(QString, after);

    // The speech starts without text, so the last comparison shows that the click wrote nothing to
    // it.
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    w.edit(QStringLiteral("Bienvenue"), text, 0, 0);
    w.dialogs.answerMessage(static_cast<MessageButton>(answer));
    QTest::mouseClick(phpbbButton(w.form()), Qt::LeftButton);

    QCOMPARE(w.dialogs.requests.size(), 1);
    const MessageRequest& shown = w.dialogs.requests.first();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.kind, warning ? MessageKind::Warning : MessageKind::Information);
    // Both branches are ints, as joining two buttons with | gives an int.
    QCOMPARE(shown.buttons, warning ? (OkButton | CancelButton) : int(OkButton));
    QCOMPARE(editor(w.form())->toPlainText(), after);
    // The store is not touched here: the text reaches its file at the next save.
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QString());
}

void PhpbbButtonTest::emptyEditorShowsNothing() {
    OpenWindow w;
    QTest::mouseClick(phpbbButton(w.form()), Qt::LeftButton);
    QCOMPARE(w.dialogs.requests.size(), 0);
}

// A single undo must bring back the whole text, so the conversion has to reach the editor as one
// undoable edit; QPlainTextEdit::setPlainText would clear the undo history.
void PhpbbButtonTest::conversionCanBeUndone() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    const QString text = QStringLiteral("[quote=Bob]b[/quote]");
    w.edit(QStringLiteral("Bienvenue"), text, 0, 0);
    w.dialogs.answerMessage(OkButton);
    QTest::mouseClick(phpbbButton(w.form()), Qt::LeftButton);
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("[quote=\"Bob\"]b[/quote]"));
    editor(w.form())->undo();
    QCOMPARE(editor(w.form())->toPlainText(), text);
}

QTEST_MAIN(PhpbbButtonTest)
#include "PhpbbButtonTest.moc"
