/*
 * Checks posts from the main window by the copy button, the Verifier button and F7, then reads the
 * notice, its list of problems and the caret. Each test opens its own window on the same single
 * speech and puts a text in the editor before asking for a check. Expected captions are catalogue
 * keys behind "fr:", not translated sentences.
 */
#include "Controls.h"
#include "OpenWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

// The check before posting in the window: after a copy (which still happens) and on demand, its notice
// lists the problems, and a click on one puts the caret there.
class PostCheckWindowTest : public QObject {
    Q_OBJECT

private slots:
    void copyStillHappensAndTheNoticeLeadsToTheProblem();
    void onDemandSaysWhenNothingIsWrong();
    void checksForTheForumsOwnBoard();
};

namespace {

const QMap<QString, QString> oneSpeech{{QStringLiteral("Bienvenue"), QString()}};

QWidget* checkNotice(MainWindow& form) {
    return control<QWidget>(form, "CheckNotice");
}
QListWidget* problems(MainWindow& form) {
    return control<QListWidget>(form, "CheckProblems");
}

} // namespace

void PostCheckWindowTest::copyStillHappensAndTheNoticeLeadsToTheProblem() {
    OpenWindow w(oneSpeech);
    w.edit("Bienvenue", "ok\n[b]gras\n[i]x[/i]", 0, 0);
    QTest::mouseClick(copyButton(w.form()), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ok\n[b]gras\n[i]x[/i]"));
    // isVisibleTo() asks whether the notice would show if the window did, so it works while the
    // window itself is not shown.
    QVERIFY(checkNotice(w.form())->isVisibleTo(&w.form()));
    QCOMPARE(control<QLabel>(w.form(), "CheckTitle")->text(), QStringLiteral("fr:VerifierCopieTitre"));
    // Only the [b] left open counts; the closed [i] pair is no problem.
    QCOMPARE(problems(w.form())->count(), 1);
    QListWidgetItem* row = problems(w.form())->item(0);
    // The signal is emitted directly, so the row needs no place on screen to be clicked.
    emit problems(w.form())->itemClicked(row);
    // "ok" and its line break take positions 0 to 2, so the unclosed [b] starts at 3.
    QCOMPARE(editor(w.form())->textCursor().position(), 3);
    QCOMPARE(w.dialogs.unexpected, QStringList());

    // A clean copy takes the notice away.
    w.setEditorText("[b]gras[/b]");
    QTest::mouseClick(copyButton(w.form()), Qt::LeftButton);
    QVERIFY(!checkNotice(w.form())->isVisibleTo(&w.form()));
}

void PostCheckWindowTest::onDemandSaysWhenNothingIsWrong() {
    OpenWindow w(oneSpeech);
    w.edit("Bienvenue", "[url=https://a.b]ici[/url]", 0, 0);
    auto* check = control<QPushButton>(w.form(), "Verifier");
    QVERIFY(check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!checkNotice(w.form())->isVisibleTo(&w.form()));
    QCOMPARE(notice(w.form())->text(), QStringLiteral("fr:VerifierRien"));
    w.setEditorText("[url=]ici[/url]");
    // The key press needs an active window, unlike the button clicks above.
    w.form().show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    QTest::keyClick(editor(w.form()), Qt::Key_F7);
    QVERIFY(checkNotice(w.form())->isVisibleTo(&w.form()));
    QCOMPARE(control<QLabel>(w.form(), "CheckTitle")->text(), QStringLiteral("fr:VerifierTitre"));
    QCOMPARE(problems(w.form())->item(0)->text(), QStringLiteral("fr:VerifierLigne"));
}

void PostCheckWindowTest::checksForTheForumsOwnBoard() {
    OpenWindow w(oneSpeech);
    chooseDialect(w.form(), 6); // Markdown
    // Under this dialect the [b] pair is ordinary text, and the one problem is the code fence left
    // open.
    w.edit("Bienvenue", "[b]x[/b] is plain text here\n```\ncode", 0, 0);
    QTest::mouseClick(control<QPushButton>(w.form(), "Verifier"), Qt::LeftButton);
    QCOMPARE(problems(w.form())->count(), 1);
    emit problems(w.form())->itemClicked(problems(w.form())->item(0));
    // The first line has 27 characters and a line break, so the fence starts at 28.
    QCOMPARE(editor(w.form())->textCursor().position(), 28);
}

QTEST_MAIN(PostCheckWindowTest)
#include "PostCheckWindowTest.moc"
