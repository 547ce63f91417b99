#include "Controls.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/Notice.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Symbolic links in the store, as sync tools deliver them. A link that stays inside the store is
// followed as the system follows it; a speech or a forum folder that leads out of the store is shown
// read-only, and nothing is written, added, renamed or deleted through it.
class LinksTest : public QObject {
    Q_OBJECT

private slots:
    void speechLeadingOutsideIsShownReadOnlyAndNeverWritten();
    void forumLeadingOutsideTakesNoChanges();
    void linkInsideTheStoreIsFollowed();

private:
    // Aide/Accueil.txt, and outside the store a folder "ailleurs" holding Notes.txt.
    static void lay(WindowFixture& f);
    static QString outside(const WindowFixture& f) { return f.dir() + QStringLiteral("ailleurs/"); }
    static QByteArray outsideBytes(const WindowFixture& f, const QString& name);
};

void LinksTest::lay(WindowFixture& f) {
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
    QVERIFY(QDir().mkpath(outside(f)));
    QFile notes(outside(f) + QStringLiteral("Notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("secret");
}

QByteArray LinksTest::outsideBytes(const WindowFixture& f, const QString& name) {
    QFile file(outside(f) + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void LinksTest::speechLeadingOutsideIsShownReadOnlyAndNeverWritten() {
    if constexpr (testplatform::windows)
        QSKIP(testplatform::noSymlinks);
    WindowFixture f;
    lay(f);
    QVERIFY(
        QFile::link(outside(f) + QStringLiteral("Notes.txt"), f.root() + QStringLiteral("Aide/Lien.txt")));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));

    f.clickCanned(QStringLiteral("Lien"));
    auto* editor = controls::editor(f.form());
    QCOMPARE(f.editorText(), QStringLiteral("secret"));
    QVERIFY(editor->isReadOnly());
    auto* notice = controls::notice(f.form());
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().startsWith(QStringLiteral("en:TexteLectureSeule")), qPrintable(notice->text()));
    // Typed keys and the markup toolbar change nothing; the save points of a move and of the close
    // write nothing.
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("changed"));
    QTest::mouseClick(boldButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.editorText(), QStringLiteral("secret"));
    f.clickCanned(QStringLiteral("Accueil"));
    QVERIFY(!editor->isReadOnly());
    f.clickCanned(QStringLiteral("Lien"));
    f.end();
    QCOMPARE(outsideBytes(f, QStringLiteral("Notes.txt")), QByteArray("secret"));
    QVERIFY(QFileInfo(f.root() + QStringLiteral("Aide/Lien.txt")).isSymLink());
    QVERIFY(f.dialogs.messages.isEmpty());
}

void LinksTest::forumLeadingOutsideTakesNoChanges() {
    if constexpr (testplatform::windows)
        QSKIP(testplatform::noSymlinks);
    WindowFixture f;
    lay(f);
    QVERIFY(QFile::link(QDir::cleanPath(outside(f)), f.root() + QStringLiteral("Partage")));
    f.writeConfig({QStringLiteral("Langue=Partage"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("Notes"));
    QVERIFY(editor(f.form())->isReadOnly());

    // Add and delete are refused with the link's message; nothing appears or goes out there.
    f.dialogs.answerTitle(QStringLiteral("Nouveau"));
    addSpeechAction(f.form())->trigger();
    f.dialogs.answerMessage(YesButton);
    deleteSpeechAction(f.form())->trigger();
    QCOMPARE(QDir(outside(f)).entryList(QDir::Files), QStringList{QStringLiteral("Notes.txt")});
    QCOMPARE(outsideBytes(f, QStringLiteral("Notes.txt")), QByteArray("secret"));
    QVERIFY(!f.dialogs.messages.isEmpty());
    for (const QString& message : f.dialogs.messages)
        QVERIFY2(message.startsWith(QStringLiteral("en:LienHorsDossier")), qPrintable(message));
}

void LinksTest::linkInsideTheStoreIsFollowed() {
    if constexpr (testplatform::windows)
        QSKIP(testplatform::noSymlinks);
    WindowFixture f;
    lay(f);
    f.writeFile(QStringLiteral("Jeux/Original.txt"), "partagé");
    QVERIFY(QFile::link(f.root() + QStringLiteral("Jeux/Original.txt"),
                        f.root() + QStringLiteral("Aide/Copie.txt")));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("Copie"));
    QVERIFY(!editor(f.form())->isReadOnly());
    f.setEditorText(QStringLiteral("partagé, revu"));
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(f.readFile(QStringLiteral("Jeux/Original.txt")), QByteArray("partagé, revu"));
    QVERIFY(QFileInfo(f.root() + QStringLiteral("Aide/Copie.txt")).isSymLink());
    QVERIFY(f.dialogs.messages.isEmpty());
}

QTEST_MAIN(LinksTest)
#include "LinksTest.moc"
