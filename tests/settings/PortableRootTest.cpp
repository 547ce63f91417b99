#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"

#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace settings;

struct TextCase {
    const char* root;
    const char* base;
    const char* stored;
};

TEST(PortableRoot, RootsInsideTheExecutablesFolderAreWrittenRelative) {
    const TextCase cases[] = {
        {"/media/stick/Parlokeeper/Canneds/", "/media/stick/Parlokeeper", "Canneds/"},
        {"/media/stick/Parlokeeper/Canneds", "/media/stick/Parlokeeper/", "Canneds/"},
        {"/media/stick/Parlokeeper/data/Textes/", "/media/stick/Parlokeeper", "data/Textes/"},
        {"/media/stick/Parlokeeper/", "/media/stick/Parlokeeper", "./"},
        // Outside the folder, or only sharing the start of its name: as written.
        {"/home/ana/Textes/", "/media/stick/Parlokeeper", "/home/ana/Textes/"},
        {"/media/stick/Parlokeeper2/Canneds/", "/media/stick/Parlokeeper",
         "/media/stick/Parlokeeper2/Canneds/"},
        // The installed layout has no such folder.
        {"/home/ana/.local/share/Parlokeeper/Canneds/", "", "/home/ana/.local/share/Parlokeeper/Canneds/"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(storedRootText(c.root, c.base), QString::fromUtf8(c.stored)) << c.root << " in " << c.base;
}

TEST(PortableRoot, RelativeRootsAreReadAgainstTheExecutablesFolder) {
    EXPECT_EQ(resolvedRoot("Canneds/", "/media/stick/Parlokeeper"), "/media/stick/Parlokeeper/Canneds/");
    EXPECT_EQ(resolvedRoot("./", "/media/stick/Parlokeeper/"), "/media/stick/Parlokeeper/");
    EXPECT_EQ(resolvedRoot("../Textes/", "/media/stick/Parlokeeper"), "/media/stick/Textes/");
    EXPECT_EQ(resolvedRoot("/home/ana/Textes/", "/media/stick/Parlokeeper"), "/home/ana/Textes/");
    // Without a base (the installed layout) a relative root stays as the user wrote it.
    EXPECT_EQ(resolvedRoot("Textes/", ""), "Textes/");
    if constexpr (testplatform::windows) {
        EXPECT_EQ(resolvedRoot("Canneds\\", "F:/Parlokeeper"), "F:/Parlokeeper/Canneds/");
    }
}

// Two USB sticks: on Windows the drives P: and Q: that scripts/windows/test.sh maps to scratch folders
// for Wine (a folder of its own on each), elsewhere two folders. `gone` is where a stick was seen
// before: a drive letter that names nothing now, a mount point that is gone.
class MovedPortableFolder : public testing::Test {
protected:
    void SetUp() override {
        if constexpr (testplatform::windows) {
            if (!QFileInfo(QStringLiteral("P:/")).isDir() || !QFileInfo(QStringLiteral("Q:/")).isDir())
                GTEST_SKIP() << "needs the drives P: and Q: (scripts/windows/test.sh maps them under Wine)";
            stickDir = std::make_unique<QTemporaryDir>(QStringLiteral("P:/pk-stick-XXXXXX"));
            otherDir = std::make_unique<QTemporaryDir>(QStringLiteral("Q:/pk-stick-XXXXXX"));
            gone = QStringLiteral("N:/");
        } else {
            stickDir = std::make_unique<QTemporaryDir>();
            otherDir = std::make_unique<QTemporaryDir>();
            gone = QStringLiteral("/nowhere/");
        }
        ASSERT_TRUE(stickDir->isValid() && otherDir->isValid() && tmp.isValid());
        stick = stickDir->path() + '/';
        other = otherDir->path() + '/';
        ASSERT_TRUE(QDir().mkpath(stick + "Parlokeeper/Canneds/Aide"));
        ASSERT_TRUE(QDir().mkpath(other + "Parlokeeper"));
    }
    // Starts the copy from `exeDir` with "Canneds" as given: the root it uses and what is stored after.
    std::pair<QString, QString> start(const QString& exeDir, const QString& stored) {
        SettingsFile ini(tmp.filePath("configuration.ini"));
        ini.writeString("Canneds", stored);
        const QString root = setupStoreRoot(ini, {exeDir, exeDir + "/Canneds/"});
        return {root, readText(ini, SettingKey::StoreRoot)};
    }
    QTemporaryDir tmp;
    std::unique_ptr<QTemporaryDir> stickDir, otherDir;
    QString stick, other, gone;
};

TEST_F(MovedPortableFolder, FindsItsStoreAfterTheFolderOrDriveChanged) {
    const QString exeDir = stick + "Parlokeeper";
    // An earlier version wrote the absolute root where the copy was then; that place is gone (another
    // drive letter, a folder moved away), or is another stick's folder without a store.
    for (const QString& earlier : {gone + "Parlokeeper/Canneds/", other + "Parlokeeper/Canneds/"}) {
        const auto [root, stored] = start(exeDir, earlier);
        EXPECT_EQ(root, exeDir + "/Canneds/") << earlier.toStdString();
        EXPECT_EQ(stored, "Canneds/");
        EXPECT_FALSE(QFileInfo::exists(other + "Parlokeeper/Canneds")) << "a store made elsewhere";
    }

    // Written relative, the root follows the folder wherever it goes next.
    ASSERT_TRUE(QDir().rename(exeDir, stick + "Moved"));
    const QString movedDir = stick + "Moved";
    EXPECT_EQ(start(movedDir, "Canneds/"),
              std::make_pair(movedDir + "/Canneds/", QStringLiteral("Canneds/")));
    EXPECT_TRUE(QFileInfo(movedDir + "/Canneds/Aide").isDir());
    // A root inside the folder that still exists is written relative too, once.
    EXPECT_EQ(start(movedDir, movedDir + "/Canneds/").second, "Canneds/");
}

TEST_F(MovedPortableFolder, RootGoneForAnotherReasonIsNeitherMadeNorReplaced) {
    const QString exeDir = stick + "Parlokeeper";
    const QString away = other + "Textes/";
    const auto [root, stored] = start(exeDir, away);
    // Left to the window, which names it; nothing stands in its place.
    EXPECT_EQ(root, away);
    EXPECT_EQ(stored, away);
    EXPECT_FALSE(QFileInfo::exists(other + "Textes"));
    // The default root beside the executable is made when missing, and stays relative.
    ASSERT_TRUE(QDir(exeDir + "/Canneds").removeRecursively());
    EXPECT_EQ(start(exeDir, "Canneds/"), std::make_pair(exeDir + "/Canneds/", QStringLiteral("Canneds/")));
    EXPECT_TRUE(QFileInfo(exeDir + "/Canneds").isDir());
}

} // namespace
