/*
 * Pins down how configuration.ini is parsed, given its defaults and rewritten, mostly by looking
 * at the disk after calls on SettingsFile. A test typically puts raw bytes at the fixture's path,
 * opens a SettingsFile on it, reads or writes, then checks the bytes directly or through a second
 * SettingsFile, so that a value kept in memory cannot pass for a stored one. Writes go to disk at
 * once unless holdWrites() was called, after which writeHeldValues() has to follow. Number parsing
 * and the choice of a language are checked with tables of inputs.
 */
#include "settings/SettingsFile.h"
#include "settings/SettingKeys.h"
#include "settings/Startup.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace settings;
using namespace Qt::Literals::StringLiterals;

namespace {

// Gives a test its own temporary folder, removed afterwards, and the path of an ini file in it.
// The file does not exist until the test or a SettingsFile writes it, which is how a first run is
// simulated.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString ini;

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ini = tmp.path() + "/configuration.ini";
    }
    // Replaces the whole content. A failed ASSERT_TRUE here leaves only this helper; the calling
    // test is marked as failed but goes on.
    void writeFile(const QByteArray& bytes) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened, or does not exist, reads as empty bytes.
    QByteArray fileBytes() const {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Blank lines and the blanks around a line are dropped, so this view hides the difference
    // between LF and CRLF. Tests that care about line ends compare fileBytes() instead.
    QStringList fileLines() const {
        QStringList lines = QString::fromUtf8(fileBytes()).split('\n', Qt::SkipEmptyParts);
        for (QString& l : lines)
            l = l.trimmed();
        return lines;
    }
};

// The start-up defaults as the window gives them: the store root, and the language of the profile
// folder's probe unless the desktop's is chosen.
QList<SettingKey> writeDefaults(SettingsFile& settings, const QString& storeRoot, const QString& profile,
                                const QString& desktopChoice = QString()) {
    // The callback answers any key other than StoreRoot with the language, so it suits only a
    // function that asks for these two. The returned list names the keys that were missing and
    // have been written.
    return writeStartUpDefaults(settings, [&](SettingKey key) {
        return key == SettingKey::StoreRoot ? storeRoot : firstRunLanguage(profile, desktopChoice);
    });
}

} // namespace

TEST(ParseInteger, ReadsDecimalAndHexadecimalWholeNumbers) {
    // Hexadecimal, marked by 0x or $, is taken as a 32-bit pattern, so 0xFFFFFFFF gives -1, while
    // a decimal number has to fit an int: 2147483647 passes and 2147483648 is refused. 0x1F is 1 *
    // 16 + 15 = 31. Blanks around the number are allowed, but trailing letters, a bare 0x, a
    // fraction or a digit outside ASCII are not.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12},         {" 7 ", true, 7},         {"-5", true, -5},
        {"+3", true, 3},          {"0x1F", true, 31},       {"0X10", true, 16},
        {"$a", true, 10},         {"0xFFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"abc", false, 0},        {"", false, 0},
        {"12abc", false, 0},      {"0x", false, 0},         {"1.5", false, 0},
        {"0x1G", false, 0},       {"٣", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(parseInteger(QString::fromUtf8(c.text), value), c.ok) << c.text;
        // The value is compared only after a success; what a refused text leaves in it is not part
        // of the check.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(SettingsTest, FirstRunWritesTheDefaults) {
    SettingsFile settings(ini);
    const QString storeRoot = tmp.path() + "/Canneds/";
    QTemporaryDir profile;
    // The order matters: it is also the order of the lines in the new file, checked below.
    EXPECT_EQ(writeDefaults(settings, storeRoot, profile.path()),
              (QList<SettingKey>{SettingKey::StoreRoot, SettingKey::Language, SettingKey::Scale,
                                 SettingKey::FontSize, SettingKey::Splitter, SettingKey::Profile}));
    // The stored root equals the default root passed here, which is why the folder gets made.
    EXPECT_EQ(setupStoreRoot(settings, {QString(), storeRoot}), storeRoot);
    EXPECT_TRUE(QFileInfo(storeRoot).isDir());
    EXPECT_EQ(readText(settings, SettingKey::LastForum), "");
    // The profile folder is empty and no desktop language was given, so the probe falls back to
    // French.
    EXPECT_EQ(readText(settings, SettingKey::Language), u"Français"_s);
    EXPECT_EQ(readFontSize(settings), 8);
    // Height is not among the start-up defaults, so the fallback passed in comes back.
    EXPECT_EQ(readWindowState(settings, 446, 735).height, 446);
    EXPECT_EQ(readNumber(settings, SettingKey::Profile), 0);
    EXPECT_EQ(readScale(settings), 100);

    EXPECT_EQ(fileLines(), (QStringList{"[Parlokeeper]", "Canneds=" + storeRoot, u"Langue2=Français"_s,
                                        "Scale=100", "Fontsize=8", "Splitter=150", "Profile=0"}));
    // Nothing is missing now: a second start writes nothing.
    EXPECT_TRUE(writeDefaults(settings, "unused/", profile.path()).isEmpty());

    // Stands for the window at closing: writeCloseValues() asks for the values one key at a time.
    // A null profile index means there is no profile to store, and Maximized is tied to it here so
    // that the two calls below differ in both. A key outside the five fails the test.
    const auto close = [&](std::optional<int> profileIndex) {
        writeCloseValues(settings, [&](SettingKey key) -> std::optional<int> {
            switch (key) {
            case SettingKey::Height:
                return 600;
            case SettingKey::Width:
                return 900;
            case SettingKey::Maximized:
                return profileIndex ? 1 : 0;
            case SettingKey::Splitter:
                return 210;
            case SettingKey::Profile:
                return profileIndex;
            default:
                ADD_FAILURE() << "not written at close: " << nameOf(key).toStdString();
                return std::nullopt;
            }
        });
    };
    // Splitter and Profile change on their existing lines, while Height, Width and Maximized are
    // new and go to the end.
    close(2);
    EXPECT_EQ(fileLines(), (QStringList{"[Parlokeeper]", "Canneds=" + storeRoot, u"Langue2=Français"_s,
                                        "Scale=100", "Fontsize=8", "Splitter=210", "Profile=2", "Height=600",
                                        "Width=900", "Maximized=1"}));
    // nullopt leaves the stored value alone: Profile is still 2 afterwards, while Maximized goes
    // from 1 to 0.
    close(std::nullopt);
    const SettingsFile reread(ini);
    EXPECT_EQ(reread.readInteger("Profile", 0), 2);
    EXPECT_EQ(reread.readInteger("Maximized", 1), 0);
}

TEST_F(SettingsTest, StoreRootGetsItsTrailingSeparatorAndOnlyTheDefaultIsMade) {
    // Stored without a separator while the default below has one. The two must still count as the
    // same root, or the folder would not be made.
    const QString bare = tmp.path() + "/Textes";
    writeFile(("[Parlokeeper]\nCanneds=" + bare + "\n").toUtf8());
    SettingsFile settings(ini);
    // The separator added is the platform's own, so the expected text is built with
    // QDir::separator() rather than a slash.
    EXPECT_EQ(setupStoreRoot(settings, {QString(), bare + '/'}), bare + QDir::separator());
    EXPECT_EQ(settings.readString("Canneds"), bare + QDir::separator());
    EXPECT_TRUE(QFileInfo(bare).isDir());

    // One level only.
    settings.writeString("Canneds", tmp.path() + "/missing/parent/");
    // This root is the default, yet its parent does not exist, so nothing is made. The root is
    // still returned as stored.
    EXPECT_EQ(setupStoreRoot(settings, {QString(), tmp.path() + "/missing/parent/"}),
              tmp.path() + "/missing/parent/");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/missing"));

    // A root that is not the default may be on a disk that is not plugged in: no empty store in its place.
    settings.writeString("Canneds", tmp.path() + "/Ailleurs/");
    // The default passed is the Textes folder, so the stored Ailleurs root is returned but not
    // created.
    EXPECT_EQ(setupStoreRoot(settings, {QString(), bare + '/'}), tmp.path() + "/Ailleurs/");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/Ailleurs"));
}

TEST_F(SettingsTest, KeysInOtherLetterCaseAreFoundAndKeepTheirSpelling) {
    // All six start-up keys are present, some in another letter case and one with an unusable
    // value, so no default may be added.
    writeFile("[PARLOKEEPER]\nfontsize=12\nSPLITTER=200\nscale=abc\nprofile=9\nCanneds=r/\nLangue2=x\n");
    SettingsFile settings(ini);
    EXPECT_TRUE(writeDefaults(settings, "unused/", QString()).isEmpty());
    EXPECT_EQ(readFontSize(settings), 12);
    EXPECT_EQ(readNumber(settings, SettingKey::Splitter, 150), 200);
    EXPECT_EQ(readScale(settings), 0); // not a number: rewritten as 100, no scaling on this run
    EXPECT_EQ(readNumber(settings, SettingKey::Profile), 9); // the window decides what it names
    // The key is written as "FontSize" by the program, but the line must keep the file's
    // "fontsize". A second line differing only in case would leave two values for one setting.
    write(settings, SettingKey::FontSize, 14);
    EXPECT_EQ(fileLines(), (QStringList{"[PARLOKEEPER]", "fontsize=14", "SPLITTER=200", "scale=100",
                                        "profile=9", "Canneds=r/", "Langue2=x"}));
}

TEST_F(SettingsTest, ZeroFontSizeIsRewrittenAsEight) {
    writeFile("[Parlokeeper]\nFontSize=0\nScale=150\nMaximized=1\nHeight=10\nWidth=20\n");
    SettingsFile settings(ini);
    // The call returns the 0 it found and stores 8 as a side effect, so the correction shows from
    // the next read on. The order of these two lines is therefore part of the test.
    EXPECT_EQ(readFontSize(settings), 0);
    EXPECT_EQ(settings.readInteger("FontSize", 0), 8);
    EXPECT_EQ(readScale(settings), 150);
    const WindowState state = readWindowState(settings, 446, 735);
    EXPECT_TRUE(state.maximized);
    // The file holds 10 and 20, but the sizes that come back are the fallbacks passed in.
    EXPECT_EQ(state.height, 446);
    EXPECT_EQ(state.width, 735);
}

TEST_F(SettingsTest, HandBrokenFileIsReadAndItsOtherContentKept) {
    // Mixes lines worth keeping with lines that cannot be parsed: text before a section, a line
    // without an equals sign, one without a key, a section header that is not closed, and stray
    // bytes.
    writeFile("; mes réglages\n"
              "garbage before any section\n"
              "[Parlokeeper]\n"
              "Langue=Aide\n"
              "this line has no equals sign\n"
              "=no key\n"
              "[Parlokeeper\n"
              "Inconnu=garde moi\n"
              "Height=abc\n"
              "[Autre]\n"
              "cle=valeur\n"
              "\x01\x02\xff binary\n");
    SettingsFile settings(ini);
    EXPECT_EQ(readText(settings, SettingKey::LastForum), "Aide");
    // "abc" is not a number, so the caller's fallback is returned.
    EXPECT_EQ(settings.readInteger("Height", 33), 33);
    // This write rebuilds the file. The comment, the unknown key and the other section have to
    // survive it, while the line without an equals sign is dropped.
    settings.writeString("Langue", "Jeux");

    const QStringList lines = fileLines();
    EXPECT_TRUE(lines.contains(u"; mes réglages"_s));
    EXPECT_TRUE(lines.contains("Langue=Jeux"));
    EXPECT_TRUE(lines.contains("Inconnu=garde moi"));
    EXPECT_TRUE(lines.contains("[Autre]"));
    EXPECT_TRUE(lines.contains("cle=valeur"));
    EXPECT_FALSE(lines.contains("this line has no equals sign"));
}

TEST_F(SettingsTest, WindowsCodePageFileIsReadAndWrittenBackInUtf8) {
    // One byte per accented letter, E7 for ç and E9 for é, which is not valid UTF-8 here. The
    // literal is cut after \xE7 because the escape would otherwise take in the "a" that follows.
    writeFile("[Parlokeeper]\r\nLangue2=Fran\xE7"
              "ais\r\nLangue=R\xE9"
              "glages\r\n");
    SettingsFile settings(ini);
    EXPECT_EQ(settings.readString("Langue2"), u"Français"_s);
    // Writing an unrelated key converts the whole file: the untouched Langue2 line must come out
    // with ç as C3 A7, or the file would mix two encodings.
    settings.writeString("Scale", "100");
    EXPECT_TRUE(fileBytes().contains("Langue2=Fran\xC3\xA7"
                                     "ais"));
    EXPECT_EQ(settings.readString("Langue"), u"Réglages"_s);
}

TEST_F(SettingsTest, Utf8MarkIsKept) {
    writeFile("\xEF\xBB\xBF[Parlokeeper]\nLangue2=Espagnol\n");
    SettingsFile settings(ini);
    EXPECT_EQ(settings.readString("Langue2"), "Espagnol");
    settings.writeString("Langue", u"Forum é"_s);
    // The mark stays first, directly before the section. Reading Langue2 above already showed that
    // it is not taken as part of the section name.
    EXPECT_TRUE(fileBytes().startsWith("\xEF\xBB\xBF[Parlokeeper]"));
    EXPECT_EQ(settings.readString("Langue"), u"Forum é"_s);
}

TEST_F(SettingsTest, EveryWriteReachesTheFileAtOnceAndOthersEditsSurvive) {
    SettingsFile settings(ini);
    settings.writeInteger("Splitter", 150);
    EXPECT_EQ(SettingsFile(ini).readInteger("Splitter", 0), 150);
    // Another program's edit, made behind the back of the open SettingsFile. The next write has to
    // start from the file as it now stands; one that started from older content would erase this
    // line.
    writeFile(fileBytes() + "Ajout=externe\n");
    settings.writeInteger("Profile", 3);
    EXPECT_EQ(settings.readString("Ajout"), "externe");
    // No temporary file or backup may be left beside the ini.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"configuration.ini"});
}

// Writing back a value as it stands must not rewrite the file (a rewrite flushes the disk and shows as a
// change to sync tools); any other value must. A rewrite renames a new file over the old one, so the
// file's identity tells them apart.
TEST_F(SettingsTest, AValueWrittenBackAsItStandsLeavesTheFileAlone) {
    // The inode number stands for the file's identity; a failed stat gives 0.
    const auto identity = [this] {
        struct stat status {};
        return ::stat(QFile::encodeName(ini).constData(), &status) == 0 ? status.st_ino : ino_t{};
    };
    SettingsFile settings(ini);
    settings.writeString("Langue2", u"Français"_s);
    settings.writeInteger("Splitter", 150);
    const QByteArray bytes = fileBytes();
    const auto before = identity();
    settings.writeString("Langue2", u"Français"_s);
    settings.writeInteger("Splitter", 150);
    EXPECT_EQ(fileBytes(), bytes);
    // The byte comparison comes before this skip so that it still runs on Windows, where only the
    // identity checks are left out.
    PK_GTEST_SKIP_ON_WINDOWS("Windows: stat gives no file identity");
    EXPECT_EQ(identity(), before);
    // A changed value shows that the identity check can fail: without it, a store that never
    // rewrote anything would pass.
    settings.writeInteger("Splitter", 151);
    EXPECT_NE(identity(), before);
    EXPECT_EQ(SettingsFile(ini).readInteger("Splitter", 0), 151);
}

// Held writes (start-up before the first paint): read back at once, on disk only with writeHeldValues(),
// in one write that gives the same file as writes one by one would, keeping another program's edits.
TEST_F(SettingsTest, HeldWritesReachTheFileInOneWriteAsWritesOneByOneWould) {
    SettingsFile direct(tmp.path() + "/direct.ini");
    writeFile("[Parlokeeper]\r\n; a comment\r\nFontSize=12\r\n");
    // QFile::copy does not replace an existing file, so this relies on the constructor above not
    // creating one. It also means that direct has to see content that arrived after it was
    // constructed.
    QFile::copy(ini, tmp.path() + "/direct.ini");
    // The same start-up steps run on both objects, so any difference between the two files comes
    // from holding the writes. FontSize is already 12 in the file and must not be replaced by the
    // default 8.
    const auto writeStartUp = [](SettingsFile& settings) {
        writeDefaults(settings, u"racine/"_s, QString(), u"English"_s);
        setupStoreRoot(settings, {});
        EXPECT_EQ(readFontSize(settings), 12);
        settings.writeString("Langue", u"Aide"_s);
        settings.writeString("langue", u"Jeux"_s); // a later write of the same key wins
    };
    SettingsFile held(ini);
    held.holdWrites();
    writeStartUp(held);
    writeStartUp(direct);
    // Checked after both runs: the held object has written nothing yet, although the reads below
    // already give its new values.
    EXPECT_EQ(fileBytes(), "[Parlokeeper]\r\n; a comment\r\nFontSize=12\r\n");
    EXPECT_EQ(held.readString("Langue"), u"Jeux"_s);
    EXPECT_EQ(held.readInteger("Splitter", 0), 150);
    // A refused value is still refused at once, and holds nothing.
    EXPECT_THROW(held.writeString("Langue", u"a\nb"_s), store::FileError);

    held.writeHeldValues();
    // Writing the held values also ends the holding, so it has to be started again further down.
    EXPECT_FALSE(held.holdsWrites());
    QFile directFile(tmp.path() + "/direct.ini");
    ASSERT_TRUE(directFile.open(QIODevice::ReadOnly));
    const QByteArray expected = directFile.readAll();
    // Guards the comparison that follows: two files that were equal because neither was written
    // would not contain this line.
    EXPECT_TRUE(expected.contains("Langue=Jeux")) << expected.constData();
    EXPECT_EQ(fileBytes(), expected);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), (QStringList{"configuration.ini", "direct.ini"}));

    // Another program's edit while writes are held is kept.
    held.holdWrites();
    // The order is the point: a value is held, the file changes on disk, then the held value is
    // written. Merging has to happen at that last step, because content remembered from
    // holdWrites() would lose the Ajout line.
    held.writeString("Langue", u"Aide"_s);
    QFile other(ini);
    ASSERT_TRUE(other.open(QIODevice::Append));
    other.write("Ajout=externe\r\n");
    other.close();
    held.writeHeldValues();
    EXPECT_EQ(SettingsFile(ini).readString("Ajout"), u"externe"_s);
    EXPECT_EQ(SettingsFile(ini).readString("Langue"), u"Aide"_s);
    // Stored by the first round of held writes; the second round must not disturb it.
    EXPECT_EQ(SettingsFile(ini).readString("Langue2"), u"English"_s);
    // From then on every write reaches the file at once.
    held.writeInteger("Profile", 4);
    EXPECT_EQ(SettingsFile(ini).readInteger("Profile", 0), 4);
}

TEST_F(SettingsTest, HeldWritesThatChangeNothingLeaveTheFileAlone) {
    writeFile("[Parlokeeper]\r\nScale=100\r\n");
    SettingsFile settings(ini);
    settings.holdWrites();
    settings.writeString("Scale", u"120"_s);
    // Whether a rewrite is needed depends on the final held value against the file. 120 followed
    // by 100 leaves Scale as it was, so counting the calls would give a needless rewrite.
    settings.writeString("Scale", u"100"_s); // back to what the file holds
    struct stat before {};
    // Taken before writeHeldValues(), since a rewrite would put a new file with another inode at
    // this path.
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &before), 0);
    settings.writeHeldValues();
    EXPECT_EQ(fileBytes(), "[Parlokeeper]\r\nScale=100\r\n");
    PK_GTEST_SKIP_ON_WINDOWS("Windows: stat gives no file identity");
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SettingsTest, RefusedHeldWriteThrowsWhenWrittenAndLeavesTheFile) {
    // The parent folders do not exist, which makes the write fail on any platform without touching
    // permissions.
    const QString bad = tmp.path() + "/no/such/folder/configuration.ini";
    SettingsFile settings(bad);
    settings.holdWrites();
    settings.writeString("Scale", "100");
    EXPECT_EQ(settings.readInteger("Scale", 0), 100);
    // The error comes from here and not from writeString(), because a held write does not touch
    // the disk. A caller that holds writes has to be ready to catch it at this point.
    EXPECT_THROW(settings.writeHeldValues(), store::FileError);
    EXPECT_FALSE(QFile::exists(bad));
    // The held 100 is given up after the failure, so reading falls back to the caller's 0 and no
    // longer reports a value that was never stored.
    EXPECT_EQ(settings.readInteger("Scale", 0), 0);
}

TEST_F(SettingsTest, RefusedWriteCarriesThePathAndTheReason) {
    const QString bad = tmp.path() + "/no/such/folder/configuration.ini";
    SettingsFile settings(bad);
    // Reading a file that is not there is not an error; the caller's fallback is returned.
    EXPECT_EQ(settings.readInteger("Scale", 7), 7);
    // A try block rather than EXPECT_THROW, since the status inside the exception is what is being
    // checked.
    try {
        settings.writeString("Scale", "100");
        FAIL() << "no error";
    } catch (const store::FileError& e) {
        EXPECT_EQ(e.status().code(), store::Status::Code::NotWritten);
        EXPECT_EQ(e.status().path(), bad);
        EXPECT_FALSE(e.status().reason().isEmpty());
    }
}

TEST(LanguageProbe, PicksTheLanguageFromTheDesktopFolder) {
    // Escritorio gives Spanish only when it stands alone: with Desktop beside it, or with no
    // folder at all, the answer is French.
    const struct {
        QStringList folders;
        QString language;
    } cases[] = {
        {{"Bureau"}, u"Français"_s},
        {{"Desktop"}, u"Français"_s},
        {{"Desktop", "Escritorio"}, u"Français"_s},
        {{"Escritorio"}, "Espagnol"},
        {{}, u"Français"_s},
        // Letter case counts where the file system's names do.
        {{"escritorio"}, testplatform::windows ? "Espagnol" : u"Français"_s},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that an Escritorio made by one row cannot influence the
        // next.
        QTemporaryDir profile;
        for (const QString& f : c.folders)
            QDir(profile.path()).mkdir(f);
        EXPECT_EQ(probeLanguage(profile.path()), c.language) << c.folders.join(',').toStdString();
    }
}

TEST(LanguageProbe, ProfileIsUserProfileElseHome) {
    // The environment belongs to the whole process, so the old values are saved before the changes
    // and put back for tests that run later. qgetenv() gives the same empty result for an unset
    // variable and an empty one, hence the separate hadProfile.
    const QByteArray oldProfile = qgetenv("USERPROFILE");
    const QByteArray oldHome = qgetenv("HOME");
    const bool hadProfile = qEnvironmentVariableIsSet("USERPROFILE");
    qputenv("HOME", "/home/moi");
    qputenv("USERPROFILE", "/profil");
    EXPECT_EQ(profileFolder(), "/profil");
    qunsetenv("USERPROFILE");
    EXPECT_EQ(profileFolder(), "/home/moi");
    qputenv("HOME", oldHome);
    if (hadProfile)
        qputenv("USERPROFILE", oldProfile);
}

TEST_F(SettingsTest, StoredLanguageIsKeptAndProbeRunsOnlyWhenEmpty) {
    writeFile("[Parlokeeper]\nLangue2=English\n");
    SettingsFile settings(ini);
    QTemporaryDir profile;
    QDir(profile.path()).mkdir("Escritorio");
    // Runs the start-up step again on the same file and returns the language it leaves there, so
    // each call depends on the value stored just before it.
    const auto language = [&](const QString& desktopChoice) {
        writeDefaults(settings, "unused/", profile.path(), desktopChoice);
        return readText(settings, SettingKey::Language);
    };
    EXPECT_EQ(language(QString()), "English");
    // A stored language wins over both the probe, which would give Espagnol for this profile, and
    // the desktop's choice.
    EXPECT_EQ(language(u"Fran\u00e7ais"_s), "English");
    // An empty value counts as missing, so the next start chooses again.
    settings.writeString("Langue2", "");
    EXPECT_EQ(language(QString()), "Espagnol");
    // The desktop's language, when the catalogue has it, comes before the probe.
    settings.writeString("Langue2", "");
    EXPECT_EQ(language("English"), "English");
    // The choice is stored and not just returned, so the next start will find it.
    EXPECT_EQ(settings.readString("Langue2"), "English");
}

TEST(DesktopLanguage, IsTheCatalogueSectionOfTheDesktopsLanguage) {
    const QStringList shipped{"English", "Espagnol", u"Fran\u00e7ais"_s};
    // The territory does not matter: fr_FR and fr_CA give the same section. A section may carry
    // the language's own name (Deutsch), its English name (Italian) or, for Spanish, the French
    // name Espagnol. Letter case is ignored, but the section comes back as the catalogue spells
    // it. With no match, or for the C locale, the result is empty.
    const struct {
        const char* locale;
        QStringList sections;
        QString section;
    } cases[] = {
        {"fr_FR", shipped, u"Fran\u00e7ais"_s},
        {"fr_CA", shipped, u"Fran\u00e7ais"_s},
        {"es_ES", shipped, "Espagnol"},
        {"en_US", shipped, "English"},
        {"en_GB", {"english"}, "english"},
        {"de_DE", shipped, ""},
        {"de_DE", {"English", "Deutsch"}, "Deutsch"},
        {"it_IT", {"Italian"}, "Italian"},
        {"C", shipped, ""},
        {"en_US", {u"Fran\u00e7ais"_s}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopLanguage(QLocale(QString::fromLatin1(c.locale)), c.sections), c.section) << c.locale;
}

TEST_F(SettingsTest, ValuesThatCannotStayOnOneLineAreRefusedAndChangeNothing) {
    const QByteArray old = "[Parlokeeper]\r\nCanneds=/store/\r\nLangue=Aide\r\n";
    // Each of these would not survive as one plain line. The first would add a second Canneds line
    // and so change another setting; outer blanks are refused because parsing trims them, so the
    // value would not read back as written.
    const QString refused[] = {u"x\nCanneds=/elsewhere/"_s,
                               u"x\r\n[Autre]"_s,
                               u"a\rb"_s,
                               QString(u"a\0b"_s),
                               u"tab\there"_s,
                               u"\x1f"_s,
                               u" Aide"_s,
                               u"Aide "_s};
    for (const QString& value : refused) {
        SCOPED_TRACE(value.toStdString());
        // Written afresh on each pass, so that a value wrongly accepted by one pass cannot affect
        // the checks of the next.
        writeFile(old);
        SettingsFile settings(ini);
        try {
            settings.writeString("Langue", value);
            ADD_FAILURE() << "accepted";
        } catch (const store::FileError& e) {
            // The two accepted wordings cover the two kinds of refusal, control characters and
            // outer blanks.
            const QString reason = e.status().reason();
            EXPECT_TRUE(reason.contains("line break") || reason.contains("blank")) << reason.toStdString();
        }
        // The refusal must come before anything is written: the bytes stay identical, line ends
        // included.
        EXPECT_EQ(fileBytes(), old);
        EXPECT_EQ(settings.readString("Canneds"), "/store/");
    }
    SettingsFile settings(ini);
    // Characters that have a meaning elsewhere in an ini file are allowed inside a value and come
    // back unchanged.
    settings.writeString("Langue", u"Forum « spécial » = ; # [x]"_s);
    EXPECT_EQ(settings.readString("Langue"), u"Forum « spécial » = ; # [x]"_s);
    EXPECT_EQ(settings.readString("Canneds"), "/store/");
}

namespace {

// Encodes text as UTF-16 behind its byte order mark. For ç, U+00E7, the high byte is 00 and the
// low byte E7, giving 00 E7 in big-endian order and E7 00 in little-endian order.
QByteArray utf16WithMark(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return bytes;
}

} // namespace

TEST_F(SettingsTest, FileThatCannotBeParsedWholeIsCopiedBesideItBeforeTheFirstWrite) {
    const QString utf16Text = u"[Parlokeeper]\r\nCanneds=/store/\r\nLangue2=Français\r\n"_s;
    struct Case {
        const char* label;
        QByteArray bytes;
        // Whether the first write must save the original bytes in a .bak file, because a rewrite
        // would lose or change part of them.
        bool copied;
        const char* canneds; // what "Canneds" reads after the write
    };
    // UTF-16 is understood when it has its mark, so Canneds survives although a copy is kept; with
    // the mark sliced off, the content cannot be read and Canneds is empty. Line breaks made of a
    // lone CR count as well formed and need no copy.
    const Case cases[] = {
        {"well formed", "; note\r\n[Parlokeeper]\r\nCanneds = /store/\r\n\r\n[Autre]\r\nk=v\r\n", false,
         "/store/"},
        {"NUL inside", QByteArray("[Parlokeeper]\r\nLangue=a\0b\r\nCanneds=/store/\r\n", 41), true, ""},
        {"UTF-16 LE", utf16WithMark(utf16Text, false), true, "/store/"},
        {"UTF-16 BE", utf16WithMark(utf16Text, true), true, "/store/"},
        {"UTF-16 without mark", utf16WithMark(utf16Text, false).sliced(2), true, ""},
        {"binary", QByteArray::fromHex("7f454c46020101000000000000000000ff00a1b2c3d4e5f60a0d00"), true, ""},
        {"stray line", "[Parlokeeper]\r\nCanneds=/store/\r\nmy own note\r\n", true, "/store/"},
        {"lone CR line breaks", "[Parlokeeper]\rCanneds=/store/\rLangue=Aide\r", false, "/store/"},
        {"line starting with U+FEFF", "[Parlokeeper]\nCanneds=/store/\n\xEF\xBB\xBF=\n", true, "/store/"},
        {"blanks and U+FEFF before a line", "\t\xEF\xBB\xBF=\n[Parlokeeper]\nCanneds=/store/\n", true,
         "/store/"},
        {"section name cut by a lone CR", "[Parlokeeper]\r\nCanneds=/store/\r\n[A\rB=C\r\n", false,
         "/store/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same path serves all cases, so the folder is emptied first; a copy left by an
        // earlier case would be counted in this one.
        QDir(tmp.path()).removeRecursively();
        QDir().mkpath(tmp.path());
        writeFile(c.bytes);
        SettingsFile settings(ini);
        settings.writeString("Langue", "Jeux");

        const QStringList copies = QDir(tmp.path()).entryList({"configuration.ini.*.bak"}, QDir::Files);
        // An ASSERT and not an EXPECT, because first() below must not be called on an empty list.
        ASSERT_EQ(copies.size(), c.copied ? 1 : 0) << copies.join(' ').toStdString();
        if (c.copied) {
            QFile copy(tmp.path() + '/' + copies.first());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            // The copy holds the original bytes, not a decoded and rewritten text, so nothing of
            // the user's file is lost even when it could not be understood.
            EXPECT_EQ(copy.readAll(), c.bytes);
        }
        EXPECT_EQ(settings.readString("Langue"), "Jeux");
        EXPECT_EQ(settings.readString("Canneds"), c.canneds);

        // Once rewritten, the file is whole: the next write keeps no further copy.
        settings.writeString("Langue", "Autre");
        // The total stays at one where a copy was made: the second write finds a file that parses
        // whole and adds no other.
        EXPECT_EQ(QDir(tmp.path()).entryList({"configuration.ini.*.bak"}, QDir::Files).size(),
                  c.copied ? 1 : 0);
    }
}

TEST_F(SettingsTest, Utf16FileIsReadWithItsAccents) {
    writeFile(utf16WithMark(u"[Parlokeeper]\r\nLangue2=Français\r\nLangue=Été\r\n"_s, false));
    SettingsFile settings(ini);
    EXPECT_EQ(settings.readString("Langue2"), u"Français"_s);
    settings.writeString("Scale", "100");
    // The write converts the file from UTF-16 to UTF-8 and keeps a mark, now in its UTF-8 form.
    // The read that follows shows that the accents came through the conversion.
    EXPECT_TRUE(fileBytes().startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(settings.readString("Langue"), u"Été"_s);
}
