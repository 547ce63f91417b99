/*
 * Puts files in a forum folder, lets a window open and leave them, and compares each file's bytes,
 * modification time and inode with a snapshot taken beforehand. One test sends a table of awkward
 * byte sequences through a single text file; the other walks the sub-category files of one speech,
 * then makes one edit to show that a save point still writes when there is something to write. The
 * order matters in both: files are written, aged, recorded, and only then is the window started,
 * so that a rewrite at start-up would show as well.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// A save point writes only text that the user changed: a file merely viewed keeps its bytes, its inode
// and its time, whatever its line breaks or its encoding.
class SavePointsTest : public QObject {
    Q_OBJECT

private slots:
    void viewedFileIsLeftAlone_data();
    void viewedFileIsLeftAlone();
    void viewedSubcategoriesAreLeftAlone();

private:
    struct FileState {
        QByteArray bytes;
        QDateTime modified;
        quint64 inode = 0; // a rewrite through a temporary file gives a new one (not looked at on Windows)
        // Compares the three members together, so one == catches changed bytes, a new time and a
        // replaced file.
        bool operator==(const FileState&) const = default;
    };
    static FileState stateOf(const WindowFixture& f, const QString& relative);
    // An old time, so that any rewrite shows in the time even within the same second.
    static void ageFile(const WindowFixture& f, const QString& relative);
};

SavePointsTest::FileState SavePointsTest::stateOf(const WindowFixture& f, const QString& relative) {
    FileState state;
    state.bytes = f.readFile(relative);
    state.modified = QFileInfo(f.root() + relative).lastModified();
#ifndef Q_OS_WIN
    struct stat info {};
    // stat wants the path in the file system's own byte encoding, which encodeName produces. If it
    // fails, inode stays 0 and the comparison rests on bytes and time.
    if (::stat(QFile::encodeName(f.root() + relative).constData(), &info) == 0)
        state.inode = info.st_ino;
#endif
    return state;
}

void SavePointsTest::ageFile(const WindowFixture& f, const QString& relative) {
    QFile file(f.root() + relative);
    // The file has to be open for setFileTime, and opening it ReadOnly cannot alter the bytes
    // under test.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.setFileTime(QDateTime(QDate(2017, 7, 14), QTime(12, 0)), QFileDevice::FileModificationTime));
}

void SavePointsTest::viewedFileIsLeftAlone_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Each row holds bytes that could come back different if the file were decoded, shown in the
    // editor and encoded again.
    QTest::newRow("LF only") << QByteArray("un\ndeux\ntrois\n");
    QTest::newRow("CR only") << QByteArray("un\rdeux\rtrois");
    QTest::newRow("mixed breaks") << QByteArray("un\r\ndeux\ntrois\rquatre");
    QTest::newRow("CR LF") << QByteArray("un\r\ndeux");
    // The mark announces UTF-8, but a lone E9 at the end is not valid UTF-8. The literal is split
    // because c, a and f are hex digits: unsplit, the escape would run on as \xBFcaf.
    QTest::newRow("Windows-1252 after a UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                                   "caf\xE9");
    // The length is given because a plain C string would end at the NUL. The five bytes are FF FE,
    // then 61 00 for "a", then a single 62 that is only half a code unit.
    QTest::newRow("odd-length UTF-16") << QByteArray("\xFF\xFE"
                                                     "a\0b",
                                                     5);
    // Ten bytes: the mark FE FF, then a, CR, LF and b with two bytes each, high byte first.
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10);
    // QPlainTextEdit hands back U+2029 and U+2028 as an ordinary line feed, so saving the editor's
    // text would lose both this separator and the next row's.
    QTest::newRow("paragraph separator") << QByteArray("un\xE2\x80\xA9"
                                                       "deux");
    QTest::newRow("line separator") << QByteArray("un\xE2\x80\xA8"
                                                  "deux");
    QTest::newRow("NUL byte") << QByteArray("a\0b", 3);
    QTest::newRow("Windows-1252") << QByteArray("\x93"
                                                "guillemets\x94 \x80");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("final line break") << QByteArray("fin\r\n");
}

void SavePointsTest::viewedFileIsLeftAlone() {
    QFETCH(QByteArray, bytes);
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Vu.txt"), bytes);
    f.writeFile(QStringLiteral("Aide/Autre.txt"), "autre");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    ageFile(f, QStringLiteral("Aide/Vu.txt"));
    // Taken after the ageing, which changes the very time that is recorded here.
    const FileState before = stateOf(f, QStringLiteral("Aide/Vu.txt"));
    QVERIFY(f.start(true));

    // Every way of leaving the text: another speech, the same one again, a forum change, the close.
    f.clickCanned(QStringLiteral("Vu"));
    f.clickCanned(QStringLiteral("Autre"));
    f.clickCanned(QStringLiteral("Vu"));
    f.clickCanned(QStringLiteral("Vu"));
    f.makeForum(QStringLiteral("Autre forum"));
    // Put in the box by hand, so that the pick below need not wait until the window notices the
    // new folder.
    forumBox(f.form())->addSorted(QStringLiteral("Autre forum"));
    f.pickForum(QStringLiteral("Autre forum"));
    f.pickForum(QStringLiteral("Aide"));
    // Opened once more, so that the close has a text to leave.
    f.clickCanned(QStringLiteral("Vu"));
    QVERIFY(f.form().close());

    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(stateOf(f, QStringLiteral("Aide/Vu.txt")) == before);
}

void SavePointsTest::viewedSubcategoriesAreLeftAlone() {
    WindowFixture f;
    const QStringList files{QStringLiteral("Aide/Bienvenue.txt"), QStringLiteral("Aide/Bienvenue.Court"),
                            QStringLiteral("Aide/Bienvenue.Long")};
    f.writeFile(files[0], "texte\n");
    f.writeFile(files[1], "court\rCR");
    f.writeFile(files[2], "long\xE9");
    f.writeFile(QStringLiteral("Aide/Autre.txt"), "autre");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    QList<FileState> before;
    for (const QString& file : files) {
        ageFile(f, file);
        before << stateOf(f, file);
    }
    QVERIFY(f.start(true));

    f.clickCanned(QStringLiteral("Bienvenue"));
    nextSubcatButton(f.form())->click(); // ">>"
    // The two signals stand in for a user who opens the list and picks its first entry.
    emit subcatBox(f.form())->droppedDown();
    emit subcatBox(f.form())->activated(0); // back to the first from the list
    nextSubcatButton(f.form())->click();
    f.clickCanned(QStringLiteral("Autre"));
    for (qsizetype k = 0; k < files.size(); ++k)
        QVERIFY2(stateOf(f, files[k]) == before[k], qPrintable(files[k]));

    // An edit is still written where it belongs: the shown sub-category and the speech's text file.
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.setEditorText(QStringLiteral("court, revu"));
    f.clickCanned(QStringLiteral("Autre"));
    // The shown sub-category is Court, so its edit goes to both Bienvenue.Court and Bienvenue.txt,
    // while Long, viewed earlier but not edited, keeps its state.
    QCOMPARE(f.readFile(files[1]), QByteArray("court, revu"));
    QCOMPARE(f.readFile(files[0]), QByteArray("court, revu"));
    QVERIFY(stateOf(f, files[2]) == before[2]);
    QVERIFY(f.dialogs.messages.isEmpty());
}

QTEST_MAIN(SavePointsTest)
#include "SavePointsTest.moc"
