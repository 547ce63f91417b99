#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"

#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// A folder seen under a drive letter of its own on Windows (as a USB stick is), under its own path
// elsewhere. The letter is dropped with the object.
class Drive {
public:
    explicit Drive(const QString& folder) : path_(folder + QLatin1Char('/')) {
#ifdef Q_OS_WIN
        const DWORD used = GetLogicalDrives();
        for (wchar_t letter = L'P'; letter <= L'Y' && letter_.isEmpty(); ++letter) {
            const std::wstring device{letter, L':'};
            if (!(used & (1u << (letter - L'A'))) &&
                DefineDosDeviceW(0, device.c_str(),
                                 reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16())))
                letter_ = QString::fromWCharArray(device.c_str());
        }
        path_ = letter_ + QLatin1Char('/');
#endif
    }
    ~Drive() {
#ifdef Q_OS_WIN
        if (!letter_.isEmpty())
            DefineDosDeviceW(DDD_REMOVE_DEFINITION, reinterpret_cast<const wchar_t*>(letter_.utf16()),
                             nullptr);
#endif
    }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;
    bool ok() const {
        return !testplatform::windows || !letter_.isEmpty();
    }
    // The folder as the program sees it, ending in "/": "Q:/" on Windows.
    QString path() const {
        return path_;
    }

private:
    QString path_;
    QString letter_;
};

// A portable copy on a stick, with its settings beside it.
class MovedPortableFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("stick/Parlokeeper/Canneds/Aide")));
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("other/Parlokeeper")));
    }
    // Starts the copy from `exeDir` with "Canneds" as given: the root it uses and what is stored after.
    std::pair<QString, QString> start(const QString& exeDir, const QString& stored) {
        SettingsFile ini(tmp.filePath("configuration.ini"));
        ini.writeString("Canneds", stored);
        const QString root = setupStoreRoot(ini, {exeDir, exeDir + "/Canneds/"});
        return {root, readText(ini, SettingKey::StoreRoot)};
    }
    QTemporaryDir tmp;
};

TEST_F(MovedPortableFolder, FindsItsStoreAfterTheFolderOrDriveChanged) {
    const Drive stick(tmp.filePath("stick"));
    const Drive other(tmp.filePath("other"));
    ASSERT_TRUE(stick.ok() && other.ok()) << "no free drive letter";
    const QString exeDir = stick.path() + "Parlokeeper";

    // An earlier version wrote the absolute root where the copy was then; that place is gone (another
    // drive letter, a folder moved away), or holds another copy's folder without a store.
    for (const QString& gone :
         {QStringLiteral("/nowhere/Parlokeeper/Canneds/"), other.path() + "Parlokeeper/Canneds/"}) {
        const auto [root, stored] = start(exeDir, gone);
        EXPECT_EQ(root, exeDir + "/Canneds/") << gone.toStdString();
        EXPECT_EQ(stored, "Canneds/");
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath("other/Parlokeeper/Canneds")))
            << "a store made elsewhere";
    }

    // Written relative, the root follows the folder wherever it goes next.
    ASSERT_TRUE(QDir().rename(tmp.filePath("stick/Parlokeeper"), tmp.filePath("other/Moved")));
    const QString movedDir = other.path() + "Moved";
    EXPECT_EQ(start(movedDir, "Canneds/"),
              std::make_pair(movedDir + "/Canneds/", QStringLiteral("Canneds/")));
    EXPECT_TRUE(QFileInfo(movedDir + "/Canneds/Aide").isDir());
    // A root inside the folder that still exists is written relative too, once.
    EXPECT_EQ(start(movedDir, movedDir + "/Canneds/").second, "Canneds/");
}

TEST_F(MovedPortableFolder, RootGoneForAnotherReasonIsNeitherMadeNorReplaced) {
    const QString exeDir = tmp.filePath("stick/Parlokeeper");
    const QString away = tmp.filePath("disque/Textes/");
    const auto [root, stored] = start(exeDir, away);
    // Left to the window, which names it; nothing stands in its place.
    EXPECT_EQ(root, away);
    EXPECT_EQ(stored, away);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("disque")));
    // The default root beside the executable is made when missing, and stays relative.
    ASSERT_TRUE(QDir(exeDir + "/Canneds").removeRecursively());
    EXPECT_EQ(start(exeDir, "Canneds/"), std::make_pair(exeDir + "/Canneds/", QStringLiteral("Canneds/")));
    EXPECT_TRUE(QFileInfo(exeDir + "/Canneds").isDir());
}

} // namespace
