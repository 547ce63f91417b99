#include "ui/FailureText.h"

#include <QDir>
#include <QTest>

// The sentences the window words from a failed status: the messages users have always seen, byte for
// byte, with the path in the system's notation and the system's reason.
class FailureTextTest : public QObject {
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
};

using Code = store::Status::Code;

void FailureTextTest::sentences_data() {
    QTest::addColumn<store::Status>("status");
    QTest::addColumn<QString>("sentence");
    const QString path = QStringLiteral("/store/Aide/Bienvenue.txt");
    const QString native = QDir::toNativeSeparators(path);
    const QString reason = QStringLiteral("No space left on device");
    QTest::newRow("read") << store::Status(Code::CannotOpen, path, reason)
                          << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(native, reason);
    QTest::newRow("not a file")
        << store::Status(Code::NotAFile, path, QStringLiteral("A pipe."))
        << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". A pipe.").arg(native);
    QTest::newRow("too large")
        << store::Status::tooLarge(path, 600 << 20, QStringLiteral("Too large."))
        << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". Too large.").arg(native);
    QTest::newRow("write")
        << store::Status(Code::CannotCreate, path, reason)
        << QStringLiteral("Impossible de cr\u00e9er le fichier \"%1\". %2").arg(native, reason);
    QTest::newRow("write, no reason")
        << store::Status(Code::CannotCreate, path)
        << QStringLiteral("Impossible de cr\u00e9er le fichier \"%1\". ").arg(native);
    const QString ini = QStringLiteral("/prog/configuration.ini");
    QTest::newRow("settings") << store::Status(Code::NotWritten, ini, QStringLiteral("Disk quota exceeded"))
                              << QStringLiteral("Impossible d'\u00e9crire dans %1. Disk quota exceeded")
                                     .arg(QDir::toNativeSeparators(ini));
    QTest::newRow("settings, no reason")
        << store::Status(Code::NotWritten, ini)
        << QStringLiteral("Impossible d'\u00e9crire dans %1").arg(QDir::toNativeSeparators(ini));
    QTest::newRow("forum folder") << store::Status::systemError(Code::FolderNotMade, path, 13)
                                  << QStringLiteral("Erreur13");
    // The catalogue words these; the sentence is empty.
    for (const Code code : {Code::Ok, Code::ForbiddenChars, Code::NameTaken, Code::CannotAdd,
                            Code::CannotRename, Code::CannotDelete, Code::TrashUnavailable})
        QTest::newRow(qPrintable(QStringLiteral("catalogue %1").arg(static_cast<int>(code))))
            << store::Status(code, path, reason) << QString();
}

void FailureTextTest::sentences() {
    QFETCH(store::Status, status);
    QFETCH(QString, sentence);
    QCOMPARE(failureSentence(status), sentence);
}

QTEST_MAIN(FailureTextTest)
#include "FailureTextTest.moc"
