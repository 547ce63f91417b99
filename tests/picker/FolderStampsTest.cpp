#include "picker/FolderStamps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <gtest/gtest.h>

namespace {

// A store of two forums whose folders were last changed an hour ago, as another program would find it.
class FolderStampsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    picker::FolderStamps stamps;

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath("Aide") && QDir(tmp.path()).mkpath("Jeux"));
        age("Aide");
        age("Jeux");
        age("");
        stamps.reset(root());
    }
    QString root() const { return tmp.path() + '/'; }
    void age(const QString& folder) {
#ifdef _WIN32
        // std::filesystem opens the folder without backup semantics, which Windows refuses for a folder.
        const QString native = QDir::toNativeSeparators(QDir::cleanPath(root() + folder));
        HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER time;
        time.LowPart = now.dwLowDateTime;
        time.HighPart = now.dwHighDateTime;
        time.QuadPart -= 36'000'000'000ULL; // one hour in 100 ns steps
        FILETIME earlier{time.LowPart, time.HighPart};
        EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &earlier));
        CloseHandle(handle);
#else
        const std::filesystem::path path = QFile::encodeName(root() + folder).toStdString();
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(1));
#endif
    }
    void write(const QString& name) {
        QFile file(root() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

TEST_F(FolderStampsTest, TellsTheForumsChangedSinceTheLastLook) {
    EXPECT_TRUE(stamps.changedForums().isEmpty());

    write("Jeux/Nouveau.txt");
    EXPECT_EQ(stamps.changedForums(), QStringList{"Jeux"});
    // Changed a moment ago: a second change within the same tick of the clock would leave the same
    // stamp, so the forum is looked at again.
    EXPECT_EQ(stamps.changedForums(), QStringList{"Jeux"});
    age("Jeux");
    (void)stamps.changedForums();
    EXPECT_TRUE(stamps.changedForums().isEmpty());

    ASSERT_TRUE(QFile::rename(root() + "Jeux/Nouveau.txt", root() + "Jeux/Renomme.txt"));
    ASSERT_TRUE(QFile::remove(root() + "Jeux/Renomme.txt"));
    EXPECT_EQ(stamps.changedForums(), QStringList{"Jeux"});
}

TEST_F(FolderStampsTest, ForumsThatComeAndGoAreChanged) {
    ASSERT_TRUE(QDir(root()).mkdir("Cuisine"));
    ASSERT_TRUE(QDir(root() + "Aide").removeRecursively());
    QStringList changed = stamps.changedForums();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"Aide", "Cuisine"}));
    age("Cuisine");
    age("");
    (void)stamps.changedForums();
    EXPECT_TRUE(stamps.changedForums().isEmpty());

    ASSERT_TRUE(QDir(root()).rename("Cuisine", "Recettes"));
    changed = stamps.changedForums();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"Cuisine", "Recettes"}));
}

} // namespace
