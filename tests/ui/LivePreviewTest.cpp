/*
 * Drives the preview pane through OpenWindow, which opens a window on one empty speech and can
 * start it again on the same settings. The tests switch the pane on by its button or by the
 * setting ApercuDirect=1, put text into the editor and read back what the pane renders. Rendering
 * waits for a pause in typing, so checks after an edit retry until the text arrives.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "ui/PreviewPane.h"

#include <QTest>
#include <QTextBrowser>

// The live preview beside the editor: shown and hidden by its button and F8, remembered, rendered again
// after a pause in typing, in the open forum's dialect, and a notice for a text too large for it.
class LivePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void buttonShowsItBesideTheEditorAndIsRemembered();
    void followsTypingAndTheDialect();
    void spoilerOpensOnAClick();
    void tooLargeTextShowsANotice();
};

namespace {

const QMap<QString, QString> oneSpeech{{QStringLiteral("Bienvenue"), QString()}};

// The pane's object name is also the name of the setting that remembers it.
PreviewPane* pane(MainWindow& form) {
    return control<PreviewPane>(form, "ApercuDirect");
}

} // namespace

void LivePreviewTest::buttonShowsItBesideTheEditorAndIsRemembered() {
    OpenWindow w(oneSpeech);
    // Taken while the pane is hidden; hiding it again after the restart must give back exactly
    // this width.
    const int fullWidth = editor(w.form())->width();
    // isVisibleTo asks whether the pane would show inside the form, whatever the state of the
    // window itself.
    QVERIFY(!pane(w.form())->isVisibleTo(&w.form()));
    QTest::mouseClick(control<QPushButton>(w.form(), "Apercu"), Qt::LeftButton);
    QVERIFY(pane(w.form())->isVisibleTo(&w.form()));
    QVERIFY(editor(w.form())->width() < fullWidth);
    QVERIFY(pane(w.form())->x() >= editor(w.form())->geometry().right());
    QVERIFY(w.form().close());
    // The first window must be closed and ended before the setting is read and a second one is
    // started from it.
    w.end();
    QCOMPARE(w.setting("ApercuDirect"), QStringLiteral("1"));

    QVERIFY(w.start());
    QVERIFY(pane(w.form())->isVisibleTo(&w.form()));
    QVERIFY(control<QPushButton>(w.form(), "Apercu")->isChecked());
    QTest::mouseClick(control<QPushButton>(w.form(), "Apercu"), Qt::LeftButton);
    QVERIFY(!pane(w.form())->isVisibleTo(&w.form()));
    QCOMPARE(editor(w.form())->width(), fullWidth);
    QVERIFY(w.form().close());
    QCOMPARE(w.setting("ApercuDirect"), QStringLiteral("0"));
}

void LivePreviewTest::followsTypingAndTheDialect() {
    OpenWindow w(oneSpeech, {"ApercuDirect=1"});
    w.edit("Bienvenue", "[b]gras[/b] **md**", 0, 0);
    QTRY_VERIFY(pane(w.form())->toHtml().contains("font-weight:700"));
    // The default dialect turns [b] into bold and leaves the asterisks as typed; Markdown does the
    // reverse.
    QVERIFY(pane(w.form())->toPlainText().startsWith("gras **md**"));
    chooseDialect(w.form(), 6); // Markdown: the same text as its board shows it
    QTRY_COMPARE(pane(w.form())->toPlainText().trimmed(), QStringLiteral("[b]gras[/b] md"));
}

void LivePreviewTest::spoilerOpensOnAClick() {
    OpenWindow w(oneSpeech, {"ApercuDirect=1"});
    w.edit("Bienvenue", "[spoiler]secret[/spoiler]", 0, 0);
    QTRY_VERIFY(pane(w.form())->toPlainText().contains("Spoiler"));
    QVERIFY(!pane(w.form())->toPlainText().contains("secret"));
    // Emits the link's signal in place of a real click. The plain check after it requires the pane
    // to open the spoiler at once, without the typing pause.
    emit pane(w.form())->anchorClicked(QUrl("spoiler:0"));
    QVERIFY(pane(w.form())->toPlainText().contains("secret"));
}

void LivePreviewTest::tooLargeTextShowsANotice() {
    OpenWindow w(oneSpeech, {"ApercuDirect=1"});
    // One character over the limit, the smallest text that must be refused.
    w.edit("Bienvenue", QString(PreviewPane::kMostCharacters + 1, 'x'), 0, 0);
    QTRY_VERIFY(pane(w.form())->toPlainText().startsWith("fr:ApercuTropGrand"));
}

QTEST_MAIN(LivePreviewTest)
#include "LivePreviewTest.moc"
