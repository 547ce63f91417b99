#include "Controls.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

// A configured store root that is no store: the system's root, a system folder, a file, a link that
// loops, a folder that is gone. It is refused at start-up with a message saying why; the folder the user
// picks instead becomes the store, and a cancel runs on the default store, leaving the setting to be asked
// about again.
class StoreRootTest : public QObject {
    Q_OBJECT

private slots:
    void refusedRootAsksForAnother_data();
    void refusedRootAsksForAnother();
};

void StoreRootTest::refusedRootAsksForAnother_data() {
    QTest::addColumn<QString>("configured"); // "<dir>" stands for the test's temporary folder
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("picked"); // a folder is picked, or the chooser is cancelled

    QTest::newRow("the system's root") << QDir::rootPath() << "en:DossierSysteme" << true;
    if constexpr (!testplatform::windows) {
        QTest::newRow("/proc/self/") << "/proc/self/"
                                     << "en:DossierSysteme" << true;
        QTest::newRow("under /etc, cancelled") << "/etc/textes/"
                                               << "en:DossierSysteme" << false;
        QTest::newRow("a link to itself") << "<dir>boucle/"
                                          << "en:DossierBoucle" << true;
    }
    QTest::newRow("a file") << "<dir>fichier.txt/"
                            << "en:DossierEstFichier" << true;
    // A disk that is not plugged in, a folder renamed: no empty store is made in its place.
    QTest::newRow("gone") << "<dir>Debranche/Textes/"
                          << "en:DossierIntrouvable" << true;
    QTest::newRow("gone, cancelled") << "<dir>Debranche/Textes/"
                                     << "en:DossierIntrouvable" << false;
}

void StoreRootTest::refusedRootAsksForAnother() {
    QFETCH(QString, configured);
    QFETCH(QString, reason);
    QFETCH(bool, picked);
    WindowFixture f;
    configured.replace(QStringLiteral("<dir>"), f.dir());
    QFile file(f.dir() + QStringLiteral("fichier.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("pas un dossier") > 0);
    file.close();
    if constexpr (!testplatform::windows)
        QVERIFY(QFile::link(f.dir() + QStringLiteral("boucle"), f.dir() + QStringLiteral("boucle")));
    f.makeForum(QStringLiteral("Aide"));
    const QString chosen = f.dir() + QStringLiteral("Choisi");
    QVERIFY(QDir().mkpath(chosen + QStringLiteral("/Jeux")));
    f.writeFile(QStringLiteral("configuration.ini"),
                "[Parlokeeper]\r\nCanneds=" + configured.toUtf8() + "\r\nLangue2=English\r\n");
    f.dialogs.folderAnswers.enqueue(picked ? std::optional<QString>(chosen) : std::nullopt);

    QVERIFY(f.start(true));
    // The last forum is none of that store's: its first forum opens without a further question.
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().startsWith(QStringLiteral("en:DossierTextesRefuse")),
             qPrintable(f.dialogs.messages.first()));
    QVERIFY2(f.dialogs.messages.first().contains(reason), qPrintable(f.dialogs.messages.first()));
    QCOMPARE(f.dialogs.folderTitles, QStringList{QStringLiteral("en:ChoisirDossierTextes")});
    auto* forums = forumBox(f.form());
    QCOMPARE(forums->count(), 1);
    QCOMPARE(forums->itemText(0), picked ? QStringLiteral("Jeux") : QStringLiteral("Aide"));
    QCOMPARE(f.setting(QStringLiteral("Canneds")),
             picked ? QDir::toNativeSeparators(chosen) + QDir::separator() : configured);
    QVERIFY(!QFileInfo::exists(f.dir() + QStringLiteral("Debranche")));
    QVERIFY(f.dialogs.unexpected.isEmpty());
}

QTEST_MAIN(StoreRootTest)
#include "StoreRootTest.moc"
