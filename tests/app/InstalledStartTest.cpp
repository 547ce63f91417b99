/*
 * Checks where a first start reads and writes, by running the real window on a temporary tree and
 * listing the folders afterwards. init() builds the tree and points the environment at it, which
 * has to happen before chooseAppPaths() looks up the user's folders. The test starts, shows and
 * closes the window inside one scope, and only then compares the folders and reads the settings
 * back from disk.
 */
#include "Controls.h"
#include "FakeDialogs.h"
#include "Platform.h"
#include "app/AppLocations.h"
#include "session/Session.h"
#include "settings/SettingsFile.h"
#include "ui/DropDownCombo.h"
#include "ui/MainWindow.h"
#include "ui/WindowHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The program as a package installs it (bin/ without langues.ini, share/parlokeeper/langues.ini),
// started by a user whose home folder is empty: main's own steps, then a close.
class InstalledStartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstStartUsesTheHomeFoldersAndWritesNothingBesideTheExecutable();

private:
    static QStringList filesUnder(const QString& dir);

    // Replacing the pointer in init() deletes the previous tree, so each test function begins with
    // an empty home.
    std::unique_ptr<QTemporaryDir> tmp_;
    QString bin_, share_, home_;
};

QStringList InstalledStartTest::filesUnder(const QString& dir) {
    QStringList found;
    // Folders are listed as well as files, and QDir::Hidden is needed for `.config` and `.local`
    // to appear at all.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir).relativeFilePath(it.next());
    // The iterator promises no order, while the comparisons below expect a fixed one.
    found.sort();
    return found;
}

void InstalledStartTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    bin_ = tmp_->filePath("usr/bin");
    share_ = tmp_->filePath("usr/share/parlokeeper");
    home_ = tmp_->filePath("home");
    QVERIFY(QDir().mkpath(bin_) && QDir().mkpath(share_) && QDir().mkpath(home_));
    QVERIFY(QFile::copy(PARLOKEEPER_LANGUAGES_SOURCE, share_ + "/langues.ini"));

    qputenv("HOME", home_.toLocal8Bit());
    qunsetenv("USERPROFILE");
    // With these variables unset, the lookup falls back to .config and .local/share under HOME; a
    // value from the real session would lead the test out of its tree.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    // The preview page and anything else relative goes to a folder of its own.
    QVERIFY(QDir().mkpath(tmp_->filePath("cwd")));
    QVERIFY(QDir::setCurrent(tmp_->filePath("cwd")));
}

void InstalledStartTest::firstStartUsesTheHomeFoldersAndWritesNothingBesideTheExecutable() {
    PK_QSKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which HOME "
                        "cannot redirect; the test would write into the real profile");
    QCoreApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    const AppPaths paths = chooseAppPaths(bin_);
    const QString config = home_ + "/.config/Parlokeeper/configuration.ini";
    const QString store = home_ + "/.local/share/Parlokeeper/Canneds/";
    QCOMPARE(paths.configFile, config);
    QCOMPARE(paths.defaultStoreRoot, store);

    {
        // Declared before the window, so that it is destroyed after it.
        FakeDialogs dialogs;
        MainWindow window(paths, dialogs);
        QVERIFY(window.start());
        QCOMPARE(window.session().storeRoot(), store);
        // The catalogue was found: the interface carries its texts, and the one message of a first
        // start (choose a forum) is not empty.
        QCOMPARE(languageBox(window)->currentText(), QStringLiteral("Français"));
        QVERIFY(!window.host().textFor(settings::TextKey::PreviewButton).isEmpty());
        // start() itself must stay silent; the message may come only once the window is on screen,
        // and QTRY_COMPARE turns the event loop until it does.
        QVERIFY(dialogs.messages.isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(dialogs.messages,
                     QStringList{window.host().textFor(settings::TextKey::ChooseForumAtStart)});
        QVERIFY(window.close());
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    QVERIFY(filesUnder(bin_).isEmpty());
    QCOMPARE(filesUnder(share_), QStringList{"langues.ini"});
    QCOMPARE(filesUnder(tmp_->filePath("cwd")), QStringList{});
    // The store folder is made but stays empty, and the catalogue is not copied into the home.
    QCOMPARE(filesUnder(home_),
             (QStringList{".config", ".config/Parlokeeper", ".config/Parlokeeper/configuration.ini", ".local",
                          ".local/share", ".local/share/Parlokeeper", ".local/share/Parlokeeper/Canneds"}));

    settings::SettingsFile ini(config);
    QCOMPARE(ini.readString("Canneds"), store);
    QCOMPARE(ini.readString("Langue2"), QStringLiteral("Français"));
    QCOMPARE(ini.readString("Langue"), QString());
    // The default of -1 tells a missing key from a stored 0, as with Profile and Maximized.
    QCOMPARE(ini.readInteger("Scale", -1), 100);
    QCOMPARE(ini.readInteger("FontSize", -1), 8);
    QCOMPARE(ini.readInteger("Profile", -1), 0);
    QVERIFY(ini.hasKey("Splitter") && ini.hasKey("Width") && ini.hasKey("Height"));
    QCOMPARE(ini.readInteger("Maximized", -1), 0);
}

QTEST_MAIN(InstalledStartTest)
#include "InstalledStartTest.moc"
