#include "StoreFixture.h"

#include "store/ForumTexts.h"
#include "store/Operations.h"
#include "store/Scan.h"
#include "store/Subcats.h"

#include "Platform.h"

using namespace store;

namespace {

// One entry of a store and whether the window lists it.
struct Entry {
    const char* path; // relative to the store root; a trailing "/" makes a folder
    bool listed;
};

// What sync engines, desktops and editors leave in a store, beside what the user made.
const Entry rootEntries[] = {
    {"Aide/", true},
    {".stfolder/", false},        // Syncthing's marker folder
    {".stversions/", false},      // Syncthing's old versions
    {".Trash-1000/", false},      // the desktop's trash at the top of a volume
    {".sync/", false},            // Resilio
    {"...points/", false},        // a name starting with "." is hidden whatever follows
    {"Forum.avec.points/", true}, // dots inside a name are fine
};

const Entry forumEntries[] = {
    {"Aide/Bienvenue.txt", true},
    {"Aide/Bienvenue.Court", true},                                     // its sub-category
    {"Aide/.txt", false},                                               // no name but the dot
    {"Aide/.parlokeeper", false},                                       // the forum's own settings
    {"Aide/.Bienvenue.txt", false},                                     // an editor's hidden copy
    {"Aide/.syncthing.Bienvenue.txt.tmp", false},                       // a transfer in progress
    {"Aide/.~lock.Bienvenue.txt#", false},                              // an office suite's lock
    {"Aide/Bienvenue.sync-conflict-20261216-101010-ABCDEFG.txt", true}, // conflict copies are speeches
    {"Aide/Bienvenue (conflicted copy 2026-12-16 101010).txt", true},
    {"Aide/.stversions/Bienvenue~20261216-101010.txt", false}, // inside a hidden folder
};

QString nameOf(const char* entry) {
    QString name = QString::fromUtf8(entry);
    if (name.endsWith('/'))
        name.chop(1);
    return name.mid(name.lastIndexOf('/') + 1);
}

} // namespace

using HiddenEntries = StoreFixture;

TEST_F(HiddenEntries, AreNeverListedAsForumsSpeechesOrSubcategories) {
    for (const auto& e : rootEntries)
        mkdir(e.path);
    for (const auto& e : forumEntries)
        write(e.path, "x");

    QStringList forums, speeches, subcats;
    for (const auto& e : rootEntries)
        if (e.listed)
            forums.append(nameOf(e.path));
    for (const auto& e : forumEntries) {
        if (!e.listed)
            continue;
        const QString name = nameOf(e.path);
        if (name.endsWith(".txt"))
            speeches.append(name.chopped(4));
        else
            subcats.append(name.mid(QString("Bienvenue.").size()));
    }
    EXPECT_EQ(sorted(ListForumFolders(root)), sorted(forums));
    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide")), sorted(speeches));
    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide", true)), sorted(speeches));
    EXPECT_EQ(ListSubcats(root, "Aide", "Bienvenue"), subcats);

    // The picker's index reads the same listing, but for the own text of a speech with sub-categories,
    // which the window never shows.
    QStringList indexed;
    for (const auto& file : ListForumTexts(root, "Aide"))
        indexed.append(file.fileName);
    for (const auto& e : forumEntries) {
        const bool shown = e.listed && nameOf(e.path) != QStringLiteral("Bienvenue.txt");
        EXPECT_EQ(indexed.contains(nameOf(e.path)), shown) << e.path;
    }
}

TEST_F(HiddenEntries, HiddenSpeechKeepsItsSubcategoriesHiddenToo) {
    write("Aide/.brouillon.txt", "x");
    write("Aide/.brouillon.Court", "y");
    EXPECT_TRUE(ListSpeechNames(root + "Aide").isEmpty());
    EXPECT_TRUE(ListSubcats(root, "Aide", ".brouillon").isEmpty());
}

// A hidden entry still takes its name: nothing the program creates or renames may land on it.
TEST_F(HiddenEntries, StillBlockANameAndGoWithADeletedForum) {
    write("Aide/Bienvenue.txt", "a");
    mkdir(".stfolder");
    write("Aide/.stfolder/marker", "");
    write("Aide/.syncthing.Bienvenue.txt.tmp", "half");

    EXPECT_EQ(AddForum(root, ".STFOLDER").code(), Status::Code::CannotAdd);
    EXPECT_TRUE(DeleteForum(root, "Aide").ok());
    EXPECT_EQ(entries(""), QStringList{".stfolder"});
}

#ifdef Q_OS_WIN
TEST_F(HiddenEntries, WindowsHiddenAndSystemAttributesHideAnEntry) {
    mkdir("Cache");
    mkdir("Aide");
    write("Aide/Bienvenue.txt", "a");
    write("Aide/Secret.txt", "s");
    write("Aide/desktop.txt", "d");
    auto setAttribute = [&](const QString& relative, DWORD attribute) {
        const std::wstring p = QDir::toNativeSeparators(path(relative)).toStdWString();
        ASSERT_TRUE(::SetFileAttributesW(p.c_str(), attribute));
    };
    setAttribute("Cache", FILE_ATTRIBUTE_HIDDEN);
    setAttribute("Aide/Secret.txt", FILE_ATTRIBUTE_HIDDEN);
    setAttribute("Aide/desktop.txt", FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(ListForumFolders(root), QStringList{"Aide"});
    EXPECT_EQ(ListSpeechNames(root + "Aide"), QStringList{"Bienvenue"});
}
#endif
