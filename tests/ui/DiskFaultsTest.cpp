#include "Platform.h"
#include "WindowFixture.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <unistd.h>
#endif

// Faults as users meet them, through the real window: a full disk and a read-only store. The store
// root becomes a small tmpfs (root only; skipped otherwise), or for the read-only case without root a
// folder without write permission.
class DiskFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void fullDiskKeepsTheFileAndTheText_data();
    void fullDiskKeepsTheFileAndTheText();
    void readOnlyStoreKeepsTheTextInTheEditor();

private:
    // Mounts a tmpfs of `kib` KiB on the fixture's store root; false when this process may not.
    static bool mountStore(WindowFixture& f, int kib);
    static void unmountStore(WindowFixture& f);
    static void fillUp(WindowFixture& f);
};

bool DiskFaultsTest::mountStore([[maybe_unused]] WindowFixture& f, [[maybe_unused]] int kib) {
#ifdef Q_OS_WIN
    return false;
#else
    if (::geteuid() != 0)
        return false;
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    return ::mount("tmpfs", QFile::encodeName(f.root()).constData(), "tmpfs", 0, options.constData()) == 0;
#endif
}

void DiskFaultsTest::unmountStore([[maybe_unused]] WindowFixture& f) {
#ifndef Q_OS_WIN
    ::umount2(QFile::encodeName(f.root()).constData(), MNT_DETACH);
#endif
}

void DiskFaultsTest::fillUp(WindowFixture& f) {
    QFile filler(f.root() + QStringLiteral("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // Even a single byte no longer fits.
    QFile probe(f.root() + QStringLiteral("probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.write("x");
    QVERIFY(!probe.flush());
    probe.close();
    probe.remove();
}

void DiskFaultsTest::fullDiskKeepsTheFileAndTheText_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("edited");
    QTest::newRow("16 bytes, viewed") << 16 << false;
    QTest::newRow("16 bytes, edited") << 16 << true;
    QTest::newRow("16,000 bytes, edited") << 16000 << true;
    QTest::newRow("100,000 bytes, edited") << 100000 << true;
}

void DiskFaultsTest::fullDiskKeepsTheFileAndTheText() {
    QFETCH(int, size);
    QFETCH(bool, edited);
    WindowFixture f;
    if (!mountStore(f, 512))
        QSKIP("mounting a tmpfs needs root");
    auto cleanup = qScopeGuard([&] { unmountStore(f); });
    const QByteArray original(size, 'a');
    f.writeFile(QStringLiteral("Aide/A.txt"), original);
    f.writeFile(QStringLiteral("Aide/B.txt"), "B");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    fillUp(f);
    QVERIFY(f.start(true));

    f.clickCanned(QStringLiteral("A"));
    const QString text = f.editorText() + (edited ? QStringLiteral(" revu") : QString());
    f.setEditorText(text);
    f.clickCanned(QStringLiteral("B"));

    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), original);
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")),
             (QStringList{QStringLiteral("A.txt"), QStringLiteral("B.txt")}));
    if (!edited) {
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.form().session().speech(), QStringLiteral("B"));
        return;
    }
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleCreer ")),
             qPrintable(f.dialogs.messages.first()));
    QCOMPARE(f.form().session().speech(), QStringLiteral("A"));
    QCOMPARE(f.editorText(), text);
    // Once there is room again, the next save point writes the text.
    QVERIFY(QFile::remove(f.root() + QStringLiteral("filler")));
    f.clickCanned(QStringLiteral("B"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), text.toUtf8());
}

void DiskFaultsTest::readOnlyStoreKeepsTheTextInTheEditor() {
    WindowFixture f;
    const bool mounted = mountStore(f, 256);
    auto cleanup = qScopeGuard([&] {
        if (mounted)
            unmountStore(f);
        else
            QFile::setPermissions(f.root() + QStringLiteral("Aide"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    f.writeFile(QStringLiteral("Aide/A.txt"), "premier");
    f.writeFile(QStringLiteral("Aide/B.txt"), "second");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    PK_QSKIP_ON_WINDOWS("Windows: a folder's read-only attribute does not stop files being written in it");
    if (mounted) {
#ifndef Q_OS_WIN
        QVERIFY(::mount(nullptr, QFile::encodeName(f.root()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                        nullptr) == 0);
#endif
    } else {
        if (testplatform::runsAsRoot())
            QSKIP("root ignores permissions and may not mount here");
        QVERIFY(QFile::setPermissions(f.root() + QStringLiteral("Aide"), QFile::ReadOwner | QFile::ExeOwner));
    }
    QVERIFY(f.start(true));

    f.clickCanned(QStringLiteral("A"));
    f.setEditorText(QStringLiteral("premier, revu"));
    f.clickCanned(QStringLiteral("B"));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleCreer ")),
             qPrintable(f.dialogs.messages.first()));
    QCOMPARE(f.form().session().speech(), QStringLiteral("A"));
    QCOMPARE(f.editorText(), QStringLiteral("premier, revu"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), QByteArray("premier"));

    // The close cannot save either: the text goes to the journal before the window may go.
    QVERIFY(!f.form().close());
    QVERIFY(f.form().close());
    QVERIFY(!QDir(f.paths().recoveryDir).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(DiskFaultsTest)
#include "DiskFaultsTest.moc"
