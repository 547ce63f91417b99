/*
 * Checks failureSentence, which turns a store::Status and a catalogue lookup into the sentence
 * shown to the user. Two tables feed two test functions with the same body: one holds the French
 * wording, with and without a catalogue, the other the English and Spanish wording. A row carries
 * a language name, a status and the expected sentence; lookupIn turns the name into the lookup,
 * which reads one catalogue shared by the whole run.
 */
#include "ui/FailureText.h"
#include "settings/LanguageFile.h"

#include <QDir>
#include <QTest>

// The sentences the window words from a failed status, in the chosen language: the program's sentence
// with the path in the system's notation, then the system's reason. In French (and with a catalogue
// that lacks them) they are the messages users have always seen, byte for byte.
class FailureTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these by name: a slot ending in _data fills the table, then the slot without
    // the suffix runs once for each row. Renaming one without the other leaves the test without
    // its rows.
    void sentences_data();
    void sentences();
    void otherLanguages_data();
    void otherLanguages();
};

using Code = store::Status::Code;

namespace {

// The catalogue is built at the first call and kept until the program ends, so the lookups can
// hold on to it through this function and the rows don't load it again.
const settings::LanguageFile& shipped() {
    static const settings::LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    return catalogue;
}

// An empty language gives a default-made lookup, which stands for having no catalogue. Otherwise
// the lambda keeps its own copy of the name, since it outlives the reference passed in.
CatalogueLookup lookupIn(const QString& language) {
    if (language.isEmpty())
        return {};
    return
        [language](settings::TextKey key) { return shipped().text(language, settings::catalogueKey(key)); };
}

} // namespace

void FailureTextTest::sentences_data() {
    QTest::addColumn<QString>("language"); // empty: no catalogue
    QTest::addColumn<store::Status>("status");
    QTest::addColumn<QString>("sentence");
    const QString path = QStringLiteral("/store/Aide/Bienvenue.txt");
    const QString native = QDir::toNativeSeparators(path);
    const QString reason = QStringLiteral("No space left on device");
    const QString ini = QStringLiteral("/prog/configuration.ini");
    // The same rows run twice, in French and with no catalogue, because both must give identical
    // sentences. Note the endings without a reason: the CannotCreate sentence keeps the space
    // after its full stop, while the NotWritten one ends right after the path.
    for (const QString& language : {QStringLiteral("Fran\u00e7ais"), QString()}) {
        // Starts a row and fills its first column, so the caller adds only the status and the
        // sentence. It returns a pointer because a plain auto return type would try to copy the
        // row. Putting the language in the name keeps the two passes apart: "Français read" and "
        // read".
        const auto row = [&](const char* name) {
            return &(QTest::newRow(qPrintable(language + QLatin1Char(' ') + QLatin1String(name)))
                     << language);
        };
        *row("read") << store::Status(Code::CannotOpen, path, reason)
                     << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(native, reason);
        *row("not a file") << store::Status(Code::NotAFile, path, QStringLiteral("A pipe."))
                           << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". A pipe.").arg(native);
        *row("too large") << store::Status::tooLarge(path, 600 << 20, QStringLiteral("Too large."))
                          << QStringLiteral("Impossible d'ouvrir le fichier \"%1\". Too large.").arg(native);
        *row("write") << store::Status(Code::CannotCreate, path, reason)
                      << QStringLiteral("Impossible de cr\u00e9er le fichier \"%1\". %2").arg(native, reason);
        *row("write, no reason")
            << store::Status(Code::CannotCreate, path)
            << QStringLiteral("Impossible de cr\u00e9er le fichier \"%1\". ").arg(native);
        *row("settings") << store::Status(Code::NotWritten, ini, QStringLiteral("Disk quota exceeded"))
                         << QStringLiteral("Impossible d'\u00e9crire dans %1. Disk quota exceeded")
                                .arg(QDir::toNativeSeparators(ini));
        *row("settings, no reason")
            << store::Status(Code::NotWritten, ini)
            << QStringLiteral("Impossible d'\u00e9crire dans %1").arg(QDir::toNativeSeparators(ini));
        // The catalogue words these; the sentence is empty.
        for (const Code code : {Code::Ok, Code::ForbiddenChars, Code::NameTaken, Code::CannotAdd,
                                Code::CannotRename, Code::CannotDelete, Code::TrashUnavailable})
            *row(qPrintable(QStringLiteral("catalogue %1").arg(static_cast<int>(code))))
                << store::Status(code, path, reason) << QString();
    }
    // These two rows stand outside the loop because here the catalogue does change the result:
    // without one, error 13 gives just "Erreur13".
    QTest::newRow("forum folder, no catalogue")
        << QString() << store::Status::systemError(Code::FolderNotMade, path, 13)
        << QStringLiteral("Erreur13");
    // With the catalogue the same status names the folder and the error number. The spaces inside
    // the guillemets are no-break spaces, written as escapes so that they can be seen here.
    QTest::newRow("forum folder")
        << QStringLiteral("Fran\u00e7ais") << store::Status::systemError(Code::FolderNotMade, path, 13)
        << QStringLiteral("Le dossier \u00ab\u00a0%1\u00a0\u00bb n'a pas pu \u00eatre cr\u00e9\u00e9 "
                          "(erreur du syst\u00e8me 13).")
               .arg(native);
}

// The names and types fetched must match the columns declared in sentences_data.
void FailureTextTest::sentences() {
    QFETCH(QString, language);
    QFETCH(store::Status, status);
    QFETCH(QString, sentence);
    QCOMPARE(failureSentence(status, lookupIn(language)), sentence);
}

// The path is made native before it goes into the status, unlike in the French table, so the
// wording must leave a path already in that notation unchanged. The reason is passed through as it
// is: "Permission denied" stays English inside the Spanish sentence.
void FailureTextTest::otherLanguages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<store::Status>("status");
    QTest::addColumn<QString>("sentence");
    const QString path = QDir::toNativeSeparators(QStringLiteral("/store/Aide/Bienvenue.txt"));
    const QString reason = QStringLiteral("Permission denied");
    QTest::newRow("English read")
        << QStringLiteral("English") << store::Status(Code::CannotOpen, path, reason)
        << QStringLiteral("Cannot open the file \"%1\". Permission denied").arg(path);
    QTest::newRow("English settings")
        << QStringLiteral("English") << store::Status(Code::NotWritten, path, reason)
        << QStringLiteral("Cannot write to %1. Permission denied").arg(path);
    QTest::newRow("Spanish write")
        << QStringLiteral("Espagnol") << store::Status(Code::CannotCreate, path, reason)
        << QStringLiteral("No se puede crear el archivo \"%1\". Permission denied").arg(path);
    // A status made by systemError shows its number, 28 here, where the others show a reason text.
    QTest::newRow("Spanish folder")
        << QStringLiteral("Espagnol") << store::Status::systemError(Code::FolderNotMade, path, 28)
        << QStringLiteral("No se ha podido crear la carpeta \u00ab%1\u00bb (error del sistema 28).")
               .arg(path);
}

void FailureTextTest::otherLanguages() {
    QFETCH(QString, language);
    QFETCH(store::Status, status);
    QFETCH(QString, sentence);
    QCOMPARE(failureSentence(status, lookupIn(language)), sentence);
}

QTEST_MAIN(FailureTextTest)
#include "FailureTextTest.moc"
