/*
 * Checks how a language catalogue is read from raw bytes, then checks the shipped catalogue
 * against the keys and patterns the program uses. The first tests write small catalogues with
 * writeCatalogue() and query them through languages() and text(). The ShippedCatalogue tests load
 * the real one and walk its languages, and the last test checks the key table on which those
 * lookups depend.
 */
#include "settings/LanguageFile.h"

#include "CatalogueKeys.h"
#include "store/ConflictNames.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace settings;
using namespace Qt::Literals::StringLiterals;

namespace {

// The name is fixed, so a second call on the same folder replaces the first catalogue. The QFile
// closes on return, which flushes the bytes before a caller opens the path.
QString writeCatalogue(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.path() + "/langues.ini";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(LanguageFile, SectionsAreSortedAndTextsFoundInEveryEncoding) {
    // The literal is split after \xA7 because a hex escape takes in all the hex digits that
    // follow, and the "a" of "ais" is one.
    const QByteArray utf8 = "[Fran\xC3\xA7"
                            "ais]\nCaract\xC3\xA8resInterdits=Caract\xC3\xA8re interdit\n"
                            "[English]\nOui=Yes\n[Espagnol]\nOui=S\xC3\xAD\n";
    // Each two-byte UTF-8 letter becomes its single cp1252 byte, for example C3 A7 becomes E7 for
    // ç. The result is no longer valid UTF-8, so reading it needs the other encoding.
    QByteArray cp1252 = utf8;
    cp1252.replace("\xC3\xA7", "\xE7").replace("\xC3\xA8", "\xE8").replace("\xC3\xAD", "\xED");
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {{"utf8", utf8}, {"utf8 mark", "\xEF\xBB\xBF" + utf8}, {"cp1252", cp1252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const LanguageFile catalogue(writeCatalogue(dir, c.bytes));
        // The bytes hold Français, English, Espagnol in that order, so this passes only if the
        // names are sorted.
        EXPECT_EQ(catalogue.languages(), (QStringList{"English", "Espagnol", u"Français"_s}));
        EXPECT_EQ(catalogue.text(u"Français"_s, u"CaractèresInterdits"_s), u"Caractère interdit"_s);
        EXPECT_EQ(catalogue.text(u"Français"_s, u"caractèresinterdits"_s), u"Caractère interdit"_s);
        EXPECT_EQ(catalogue.text("espagnol", "OUI"), u"Sí"_s);
        // An absent key, an absent section and an empty section name all give an empty text rather
        // than an error.
        EXPECT_EQ(catalogue.text("English", "Couleur"), "");
        EXPECT_EQ(catalogue.text("Deutsch", "Oui"), "");
        EXPECT_EQ(catalogue.text("", "Oui"), "");
    }
}

TEST(LanguageFile, BrokenOrEmptyCatalogueGivesWhatItCan) {
    QTemporaryDir dir;
    // Lines before the first section, a line without an equals sign, stray bytes and a lone "["
    // add no language. The blanks around "Oui = Yes " are dropped from both key and value.
    const LanguageFile broken(
        writeCatalogue(dir, "stray=line\nno equals\n[English]\n\x01\xff junk\nOui = Yes \n[\n"));
    EXPECT_EQ(broken.languages(), QStringList{"English"});
    EXPECT_EQ(broken.text("English", "Oui"), "Yes");

    QTemporaryDir empty;
    EXPECT_TRUE(LanguageFile(writeCatalogue(empty, "")).languages().isEmpty());
}

TEST(LanguageFile, MissingFileCheck) {
    QTemporaryDir dir;
    EXPECT_TRUE(LanguageFile::isMissing(dir.path() + "/langues.ini"));
    // A folder at the path counts as missing too: only the last call, on a real file, gives false.
    EXPECT_TRUE(LanguageFile::isMissing(dir.path()));
    EXPECT_FALSE(LanguageFile::isMissing(writeCatalogue(dir, "[English]\n")));
    EXPECT_EQ(LanguageFile::missingCatalogueMessage(), "File \"langues.ini\" is missing in directory");
}

// The catalogue we ship: three languages, each with every key the program looks up, none empty.
TEST(ShippedCatalogue, HasEveryKeyInEveryLanguage) {
    const LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    ASSERT_EQ(catalogue.languages(), (QStringList{"English", "Espagnol", u"Français"_s}));
    const QStringList& keys = catalogueKeys();
    // The count is fixed on purpose: a key added or removed needs this number changed along with
    // the catalogue.
    ASSERT_EQ(keys.size(), 180);
    for (const QString& language : catalogue.languages()) {
        // text() gives an empty text for an absent key, so one check catches both a missing key
        // and a blank translation.
        for (const QString& key : keys)
            EXPECT_FALSE(catalogue.text(language, key).trimmed().isEmpty())
                << language.toStdString() << " " << key.toStdString();
    }
}

// The size check's message repeats the answer as typed, in the language of its section: the French one
// only in French.
TEST(ShippedCatalogue, SizeMessageRepeatsTheAnswerInEachLanguage) {
    const LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    const QString key = catalogueKey(TextKey::SizeNotWholeNumber);
    // The answer contains "%2" so that the test notices a further arg() call, which would take it
    // for a place marker.
    const QString french = u"'1,5 %2' n'est pas une valeur enti\u00e8re correcte"_s;
    for (const QString& language : catalogue.languages()) {
        const QString shown = catalogue.text(language, key).arg(u"1,5 %2"_s);
        EXPECT_TRUE(shown.contains(u"'1,5 %2'"_s)) << language.toStdString();
        // Comparing two booleans checks both directions: the French section must give exactly this
        // sentence, and the other sections must not.
        EXPECT_EQ(shown == french, language == u"Fran\u00e7ais"_s) << language.toStdString();
    }
}

// A version kept on a machine in another language is still known for what it is: the store knows the
// name of kept versions in every language of the catalogue.
TEST(ShippedCatalogue, EveryVersionNameIsRecognisedAsAConflictCopy) {
    const LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    QStringList shipped;
    for (const QString& language : catalogue.languages())
        shipped.append(catalogue.text(language, catalogueKey(TextKey::OutsideVersionName)));
    // Both lists are sorted because only their contents matter. Equality then also catches a
    // pattern that no language uses.
    shipped.sort();
    QStringList known = store::programVersionPatterns();
    known.sort();
    EXPECT_EQ(shipped, known);
}

// The catalogue matches keys with letter case ignored: two texts sharing a key would show the same words.
TEST(TextKeys, EachTextHasItsOwnKeyOnDisk) {
    QSet<QString> seen;
    for (const settings::TextKeyName& row : settings::textKeyTable()) {
        const QString key = settings::catalogueKey(row.key);
        EXPECT_EQ(key, QString::fromUtf8(row.name));
        EXPECT_FALSE(seen.contains(key.toLower())) << row.name;
        seen.insert(key.toLower());
    }
}
