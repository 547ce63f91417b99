#include "ui/Notice.h"
#include "Controls.h"
#include "OpenWindow.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

// The window's notice: a message inside the window that leaves the focus in the editor, stays over the
// editor's bottom, goes by itself or at a click, and can be read in a light and in a dark palette.
class NoticeTest : public QObject {
    Q_OBJECT

private slots:
    void showsWithoutTakingTheFocusAndGoesByItself();
    void clickDismisses();
    void savesAreToldAsCopiesAre();
    void readableInThePalette_data();
    void readableInThePalette();
};

namespace {

// Relative luminance from 0 for black to 1 for white: each sRGB channel is made linear first, then
// weighted, green counting most.
double luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The ratio does not depend on the argument order. It runs from 1 for equal colours to 21 for
// black on white, (1 + 0.05) / (0 + 0.05).
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text on window colour has a contrast of about 12 here, so a notice drawn with matching roles
// passes easily, while one mixing in a fixed dark text colour would not.
QPalette darkPalette() {
    QPalette p;
    const QColor dark(0x2b, 0x2b, 0x2b), darker(0x1e, 0x1e, 0x1e), light(0xee, 0xee, 0xee);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::ToolTipBase})
        p.setColor(role, dark);
    p.setColor(QPalette::Base, darker);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText})
        p.setColor(role, light);
    return p;
}

struct ShownWindow : OpenWindow {
    ShownWindow() : OpenWindow({{QStringLiteral("Accueil"), QStringLiteral("a")}}) {
        form().show();
        if (!QTest::qWaitForWindowActive(&form()))
            qFatal("the window did not become active");
        clickCanned(QStringLiteral("Accueil"));
        editor()->setFocus();
    }
    QPlainTextEdit* editor() { return controls::editor(form()); }
    Notice* notice() { return controls::notice(form()); }
};

} // namespace

void NoticeTest::showsWithoutTakingTheFocusAndGoesByItself() {
    ShownWindow w;
    QVERIFY(w.editor()->hasFocus());
    // Set before showing, so that the wait below, ten times as long, sees the notice go by itself.
    w.notice()->setDuration(300);
    w.form().showNotice(QStringLiteral("Texte rechargé"));

    QVERIFY(w.notice()->isVisible());
    QVERIFY(!w.notice()->isWindow());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(QApplication::activeWindow(), &w.form());
    QVERIFY(w.editor()->hasFocus());
    QCOMPARE(w.notice()->text(), QStringLiteral("Texte rechargé"));
    const QRect editorArea(w.editor()->mapTo(&w.form(), QPoint(0, 0)), w.editor()->size());
    QVERIFY(editorArea.contains(w.notice()->geometry()));

    // Typing goes on into the editor while the notice shows.
    QTest::keyClicks(w.editor(), QStringLiteral("xy"));
    QVERIFY(w.editor()->toPlainText().contains(QStringLiteral("xy")));

    QTRY_VERIFY_WITH_TIMEOUT(!w.notice()->isVisible(), 3000);
    QVERIFY(w.editor()->hasFocus());

    // A long text wraps inside the editor rather than running out of the window.
    w.form().showNotice(QString(400, QLatin1Char('w')).replace(QLatin1String("wwww"), QLatin1String("www ")));
    // The 400 letters became 100 groups of three and a blank, which gives the text places to wrap.
    QVERIFY(editorArea.contains(w.notice()->geometry()));
}

void NoticeTest::clickDismisses() {
    ShownWindow w;
    w.form().showNotice(QStringLiteral("Copié"));
    QVERIFY(w.notice()->isVisible());
    // The duration is left as the window set it: at two seconds or more, the disappearance right
    // after the click is not the timer's doing.
    QVERIFY(w.notice()->duration() >= 2000);
    QTest::mouseClick(w.notice(), Qt::LeftButton);
    QVERIFY(!w.notice()->isVisible());
    QVERIFY(w.editor()->hasFocus());
}

void NoticeTest::savesAreToldAsCopiesAre() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Salut");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Yo");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));
    Notice* notice = controls::notice(f.form());
    QPlainTextEdit* editor = controls::editor(f.form());
    f.clickCanned(QStringLiteral("Accueil"));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());

    // Ctrl+S after an edit, then again with nothing left to write: the same notice, never a box.
    QTest::keyClicks(editor, QStringLiteral("!"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("!Salut"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("en:EnregistreFait Accueil"));
    notice->hide();
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(notice->text(), QStringLiteral("en:EnregistreFait Accueil"));
    QVERIFY(notice->isVisible());
    QVERIFY(editor->hasFocus());

    // A click on another entry writes the edited one and says which.
    notice->hide();
    QTest::keyClicks(editor, QStringLiteral("?"));
    f.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("!?Salut"));
    QCOMPARE(notice->text(), QStringLiteral("en:EnregistreFait Accueil"));

    // A sub-category is named after its speech.
    notice->hide();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("+"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(notice->text(), QStringLiteral("en:EnregistreFait Bienvenue \u203A Court"));
    // Leaving it copies the shown text into the speech's own file, which is said too.
    notice->hide();
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("+Yo"));
    QCOMPARE(notice->text(), QStringLiteral("en:EnregistreFait Bienvenue"));
    notice->hide();
    f.clickCanned(QStringLiteral("Bienvenue"));
    QVERIFY(!notice->isVisible());
    // A click that wrote nothing says nothing; nothing was ever a dialog.
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.requests.isEmpty());

    // A message still shown (another program's version kept aside, say) is not covered by a save's.
    f.form().showNotice(QStringLiteral("Version gardée"));
    QTest::keyClicks(editor, QStringLiteral("="));
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(notice->text(), QStringLiteral("Version gardée"));
}

void NoticeTest::readableInThePalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
}

void NoticeTest::readableInThePalette() {
    QFETCH(QPalette, palette);
    ShownWindow w;
    w.form().setPalette(palette);
    w.form().showNotice(QStringLiteral("Le texte a changé sur le disque"));
    const QImage image = w.notice()->grab().toImage();
    const int inset = w.notice()->frameWidth() + 1;
    // One pixel inside the frame, the corner is taken as plain background.
    const QColor background = image.pixelColor(inset, inset);
    // Some pixel of the text stands out clearly from the background.
    double best = 1.0;
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x)
            best = std::max(best, contrast(image.pixelColor(x, y), background));
    // Smoothed letter edges have weaker contrast, so only the strongest pixel counts; 4.5 is the
    // usual WCAG minimum for normal text.
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("text contrast %1").arg(best)));
}

QTEST_MAIN(NoticeTest)
#include "NoticeTest.moc"
