#include "app/AppLocations.h"
#include "app/BuildFolderMove.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Platform.h"

namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// An installation tree in a temporary folder: prefix/bin for the executable, prefix/share/parlokeeper
// for langues.ini, home/ for the user's folders.
struct Tree {
    QTemporaryDir tmp;
    QString bin = tmp.filePath("prefix/bin");
    QString share = tmp.filePath("prefix/share/parlokeeper");
    QString config = tmp.filePath("home/.config/Parlokeeper");
    QString data = tmp.filePath("home/.local/share/Parlokeeper");
    QString state = tmp.filePath("home/.local/state/Parlokeeper");

    Tree() {
        QDir().mkpath(bin);
        QDir().mkpath(share);
    }
    AppPlaces places(bool writable) const { return {bin, writable, config, data, share, state}; }
};

struct LayoutCase {
    const char* name;
    bool configBeside;
    bool languagesBeside;
    bool writable;
    AppLayout expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutChoice : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutChoice, FollowsWhatStandsBesideTheExecutable) {
    const LayoutCase& c = GetParam();
    Tree tree;
    if (c.configBeside)
        touch(tree.bin + "/configuration.ini");
    if (c.languagesBeside)
        touch(tree.bin + "/langues.ini");
    EXPECT_EQ(chooseAppLayout(tree.places(c.writable)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChoice,
    testing::Values(
        // configuration.ini beside the executable keeps everything there, writable or not.
        LayoutCase{"configBesideReadOnly", true, false, false, AppLayout::Portable},
        LayoutCase{"configBesideWritable", true, true, true, AppLayout::Portable},
        // A writable build folder or unpacked copy, first run.
        LayoutCase{"writableCopy", false, true, true, AppLayout::Portable},
        // /usr/bin and the like.
        LayoutCase{"readOnlyInstall", false, false, false, AppLayout::Installed},
        // Installed by or for a user who can write the folder (root, a ~/.local prefix).
        LayoutCase{"writableInstall", false, false, true, AppLayout::Installed},
        // A read-only copy carrying its catalogue, first run: settings go to the user's folder.
        LayoutCase{"readOnlyCopy", false, true, false, AppLayout::Installed}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(AppPathsFor, PortableKeepsEverythingBesideTheExecutable) {
    Tree tree;
    touch(tree.bin + "/configuration.ini");
    AppPaths paths = appPathsFor(tree.places(false));
    EXPECT_EQ(paths.configFile, tree.bin + "/configuration.ini");
    EXPECT_EQ(paths.languagesFile, tree.bin + "/langues.ini");
    EXPECT_EQ(paths.defaultStoreRoot, tree.bin + "/Canneds/");
    EXPECT_EQ(paths.recoveryDir, tree.bin + "/recovery/");
    EXPECT_FALSE(QFileInfo::exists(tree.tmp.filePath("home")));
}

TEST(AppPathsFor, InstalledUsesTheUserFoldersAndCreatesThemOnly) {
    Tree tree;
    touch(tree.share + "/langues.ini");
    AppPaths paths = appPathsFor(tree.places(true));
    EXPECT_EQ(paths.configFile, tree.config + "/configuration.ini");
    EXPECT_EQ(paths.languagesFile, tree.share + "/langues.ini");
    EXPECT_EQ(paths.defaultStoreRoot, tree.data + "/Canneds/");
    // Unsaved texts stay out of the folder that holds the store; the journal makes its folder itself.
    EXPECT_EQ(paths.recoveryDir, tree.state + "/recovery/");
    EXPECT_FALSE(QFileInfo::exists(tree.state));
    // The folders exist so that the first settings write and the one-level store creation succeed;
    // the files themselves are left to the settings and the store.
    EXPECT_TRUE(QFileInfo(tree.config).isDir());
    EXPECT_TRUE(QFileInfo(tree.data).isDir());
    EXPECT_TRUE(entriesOf(tree.config).isEmpty());
    EXPECT_TRUE(entriesOf(tree.data).isEmpty());
    EXPECT_TRUE(entriesOf(tree.bin).isEmpty());
}

TEST(AppPathsFor, InstalledReadOnlyCopyReadsTheCatalogueBesideTheExecutable) {
    Tree tree;
    touch(tree.bin + "/langues.ini");
    EXPECT_EQ(appPathsFor(tree.places(false)).languagesFile, tree.bin + "/langues.ini");
    // The installed catalogue wins when both exist.
    touch(tree.share + "/langues.ini");
    EXPECT_EQ(appPathsFor(tree.places(false)).languagesFile, tree.share + "/langues.ini");
}

TEST(InstalledDataDir, IsTheDataFolderOfTheSamePrefix) {
    EXPECT_EQ(installedDataDirFor("/opt/pk/bin"), "/opt/pk/share/parlokeeper");
    EXPECT_EQ(installedDataDirFor("/usr/bin/"), "/usr/share/parlokeeper");
}

// chooseAppPaths on real folders, with the user's folders redirected into a temporary home.
class ChooseAppPaths : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree.tmp.isValid());
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName("Parlokeeper");
        qputenv("HOME", tree.tmp.filePath("home").toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_STATE_HOME");
    }
    Tree tree;
};

TEST_F(ChooseAppPaths, WritableCopyIsPortableAndTheProbeLeavesNothing) {
    touch(tree.bin + "/langues.ini");
    AppPaths paths = chooseAppPaths(tree.bin);
    EXPECT_EQ(paths.configFile, tree.bin + "/configuration.ini");
    EXPECT_EQ(paths.defaultStoreRoot, tree.bin + "/Canneds/");
    EXPECT_EQ(entriesOf(tree.bin), QStringList{"langues.ini"});
    EXPECT_FALSE(QFileInfo::exists(tree.tmp.filePath("home")));
}

TEST_F(ChooseAppPaths, InstalledTreeUsesTheHomeFolders) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which "
                             "HOME cannot redirect; the test would write into the real profile");
    touch(tree.share + "/langues.ini");
    AppPaths paths = chooseAppPaths(tree.bin);
    EXPECT_EQ(paths.configFile, tree.config + "/configuration.ini");
    EXPECT_EQ(paths.languagesFile, tree.share + "/langues.ini");
    EXPECT_EQ(paths.defaultStoreRoot, tree.data + "/Canneds/");
    EXPECT_EQ(paths.recoveryDir, tree.state + "/recovery/");
    EXPECT_TRUE(entriesOf(tree.bin).isEmpty());
}

// A build folder (bin/ beside CMakeCache.txt) is deleted by a rebuild: it is never a portable layout,
// and a store an earlier run left there is moved to the user's folders once.
class BuildFolder : public ChooseAppPaths {
protected:
    void SetUp() override {
        ChooseAppPaths::SetUp();
        touch(tree.tmp.filePath("prefix/CMakeCache.txt"));
        touch(tree.bin + "/langues.ini");
    }
    void leaveStore(const QByteArray& canneds) {
        QDir().mkpath(tree.bin + "/Canneds/Aide");
        writeTo(tree.bin + "/Canneds/Aide/Bienvenue.txt", "Bonjour");
        writeTo(tree.bin + "/configuration.ini",
                "[Parlokeeper]\r\nCanneds=" + canneds + "\r\nLangue=Aide\r\n");
        writeTo(tree.bin + "/recovery/run-1.json", "{}");
    }
    static void writeTo(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    static QByteArray readFrom(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::optional<StoreMove> move;
};

TEST_F(BuildFolder, IsNotPortableAndKeepsNothingInTheBuild) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which "
                             "HOME cannot redirect; the test would write into the real profile");
    EXPECT_EQ(chooseAppLayout({tree.bin, true, tree.config, tree.data, tree.share, tree.state, true}),
              AppLayout::Installed);
    const AppPaths paths = chooseAppPaths(tree.bin, &move);
    EXPECT_FALSE(move);
    EXPECT_EQ(paths.configFile, tree.config + "/configuration.ini");
    EXPECT_EQ(paths.languagesFile, tree.bin + "/langues.ini");
    EXPECT_EQ(paths.defaultStoreRoot, tree.data + "/Canneds/");
    EXPECT_EQ(entriesOf(tree.bin), QStringList{"langues.ini"});
}

TEST_F(BuildFolder, AStoreLeftThereIsMovedOutOnce) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which "
                             "HOME cannot redirect; the test would write into the real profile");
    // Earlier runs wrote the absolute root; newer ones write it relative to the executable's folder.
    for (const QByteArray& canneds : {(tree.bin + "/Canneds/").toUtf8(), QByteArray("Canneds/")}) {
        SCOPED_TRACE(canneds.toStdString());
        QDir(tree.tmp.filePath("home")).removeRecursively();
        leaveStore(canneds);
        const AppPaths paths = chooseAppPaths(tree.bin, &move);
        ASSERT_TRUE(move && move->moved) << move->reason.toStdString();
        EXPECT_EQ(move->from, tree.bin + "/Canneds");
        EXPECT_EQ(move->to, tree.data + "/Canneds");
        EXPECT_EQ(readFrom(tree.data + "/Canneds/Aide/Bienvenue.txt"), "Bonjour");
        EXPECT_EQ(paths.configFile, tree.config + "/configuration.ini");
        const settings::SettingsFile ini(paths.configFile);
        EXPECT_EQ(ini.readString("Canneds"), tree.data + "/Canneds/");
        EXPECT_EQ(ini.readString("Langue"), "Aide");
        EXPECT_EQ(readFrom(tree.state + "/recovery/run-1.json"), "{}");
        EXPECT_EQ(entriesOf(tree.bin), QStringList{"langues.ini"});
        // Once: the next start finds nothing to move.
        chooseAppPaths(tree.bin, &move);
        EXPECT_FALSE(move);
    }
}

TEST_F(BuildFolder, WhatTheUserFoldersHoldAlreadyIsKept) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which "
                             "HOME cannot redirect; the test would write into the real profile");
    writeTo(tree.data + "/Canneds/Jeux/Règles.txt", "Mes règles");
    writeTo(tree.config + "/configuration.ini", "[Parlokeeper]\r\nLangue=Jeux\r\n");
    leaveStore("Canneds/");
    chooseAppPaths(tree.bin, &move);
    ASSERT_TRUE(move && move->moved) << move->reason.toStdString();
    EXPECT_EQ(move->to, tree.data + "/Canneds (build folder)");
    EXPECT_EQ(readFrom(move->to + "/Aide/Bienvenue.txt"), "Bonjour");
    EXPECT_EQ(readFrom(tree.data + "/Canneds/Jeux/Règles.txt"), "Mes règles");
    EXPECT_EQ(readFrom(tree.config + "/configuration.ini"), "[Parlokeeper]\r\nLangue=Jeux\r\n");
    // Both texts are named in the message.
    const QString text = storeMoveText(*move, [](settings::TextKey) { return QStringLiteral("%1 -> %2"); });
    EXPECT_EQ(text,
              QDir::toNativeSeparators(tree.bin + "/Canneds") + " -> " + QDir::toNativeSeparators(move->to));
}

TEST_F(BuildFolder, AStoreThatCannotBeMovedStaysInUseWithTheReason) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: the user's folders come from the shell's known folders, which "
                             "HOME cannot redirect; the test would write into the real profile");
    // The user's data folder cannot be made: a file stands where its parent should be.
    writeTo(tree.tmp.filePath("home/.local/share"), "not a folder");
    leaveStore("Canneds/");
    const AppPaths paths = chooseAppPaths(tree.bin, &move);
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->moved);
    EXPECT_FALSE(move->reason.isEmpty());
    // This run keeps the portable layout, so that the texts are there; nothing else moved.
    EXPECT_EQ(paths.configFile, tree.bin + "/configuration.ini");
    EXPECT_EQ(paths.storeBaseDir, tree.bin);
    EXPECT_EQ(readFrom(tree.bin + "/Canneds/Aide/Bienvenue.txt"), "Bonjour");
    EXPECT_TRUE(QFileInfo(tree.bin + "/recovery/run-1.json").isFile());
    EXPECT_FALSE(QFileInfo::exists(tree.config + "/configuration.ini"));
}

} // namespace
