/*
 * Runs a small French detector, frenchWords, over texts in English and Spanish. The texts come
 * from three sources: the shipped catalogue read row by row, failure sentences built from store
 * statuses, and a running window taken through its hints, questions and notices. Each test runs
 * once per language from addLanguages, and CHECK_NOT_FRENCH ends it at the first text with a
 * French word, naming the words and the text.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "settings/LanguageFile.h"
#include "ui/FailureText.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

// What the program says in English and in Spanish holds no French word: every text of the shipped
// catalogue, and the messages, questions, notices and hints the window builds from it along its paths.
class MessageLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void catalogueTexts_data();
    void catalogueTexts();
    void failureSentences_data();
    void failureSentences();
    void windowPaths_data();
    void windowPaths();
};

namespace {

// Loaded on first use and then shared by the tests, which only read it.
const settings::LanguageFile& shipped() {
    static const settings::LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    return catalogue;
}

// Words that only French uses among the three languages, and the elided "d'", "l'", "n'"... of French.
QStringList frenchWords(const QString& text, const QString& language) {
    // Compared as whole lower-case words, so entries must be in lower case. A word that English or
    // Spanish also uses would make correct texts fail.
    static const QStringList everywhere{QStringLiteral("et"),          QStringLiteral("est"),
                                        QStringLiteral("pas"),         QStringLiteral("une"),
                                        QStringLiteral("des"),         QStringLiteral("du"),
                                        QStringLiteral("au"),          QStringLiteral("aux"),
                                        QStringLiteral("dans"),        QStringLiteral("avec"),
                                        QStringLiteral("pour"),        QStringLiteral("vous"),
                                        QStringLiteral("votre"),       QStringLiteral("ce"),
                                        QStringLiteral("cette"),       QStringLiteral("fichier"),
                                        QStringLiteral("dossier"),     QStringLiteral("texte"),
                                        QStringLiteral("textes"),      QStringLiteral("navigateur"),
                                        QStringLiteral("aper\u00e7u"), QStringLiteral("enregistr\u00e9"),
                                        QStringLiteral("copi\u00e9"),  QStringLiteral("choisissez"),
                                        QStringLiteral("veuillez"),    QStringLiteral("impossible"),
                                        QStringLiteral("erreur")};
    // Spanish has these words too.
    static const QStringList notSpanish{QStringLiteral("le"), QStringLiteral("les"), QStringLiteral("la"),
                                        QStringLiteral("de"), QStringLiteral("sur")};
    // Any run of letters, accents included. An apostrophe ends a word, so "l'erreur" is seen as
    // "l" and "erreur", and the second is found.
    static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
    // The letter must start a word, so "d'accord" is caught but the n' in "don't" is not, as an
    // "o" stands before it. Both the straight and the curved apostrophe count.
    static const QRegularExpression elided(QStringLiteral("(?<![\\p{L}])[dlnjq]['\u2019]\\p{L}"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString w = match.next().captured().toLower();
        // "la" or "de" counts as French only in an English text; in Spanish it is ordinary.
        if (everywhere.contains(w) || (language == QLatin1String("English") && notSpanish.contains(w)))
            found << w;
    }
    for (auto match = elided.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}

void addLanguages() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    // The row is named in English, but the value is the catalogue's own name for the language,
    // which is French.
    QTest::newRow("Spanish") << QStringLiteral("Espagnol");
}

// A macro because QVERIFY2 must report the caller's line and return from the test function itself;
// inside a helper function it would leave only the helper. The text is evaluated once, and the
// do-while lets the macro stand as a single statement after an unbraced if or for.
#define CHECK_NOT_FRENCH(text, language)                                                                     \
    do {                                                                                                     \
        const QString shown_ = (text);                                                                       \
        const QStringList french_ = frenchWords(shown_, language);                                           \
        QVERIFY2(french_.isEmpty(),                                                                          \
                 qPrintable(french_.join(QLatin1Char(',')) + QStringLiteral(" in: ") + shown_));             \
    } while (false)

} // namespace

void MessageLanguageTest::catalogueTexts_data() {
    addLanguages();
}

void MessageLanguageTest::catalogueTexts() {
    QFETCH(QString, language);
    // The detector itself finds French where there is French.
    QVERIFY(!frenchWords(shipped().text(QStringLiteral("Fran\u00e7ais"), QStringLiteral("ImpossibleOuvrir")),
                         language)
                 .isEmpty());
    for (const settings::TextKeyName& row : settings::textKeyTable()) {
        const QString key = QString::fromUtf8(row.name);
        // The key in front tells which row failed. It cannot set off the detector by a part of
        // itself: "ImpossibleOuvrir" is one run of letters and does not equal "impossible". The
        // key is taken out of the text proper, so that only the wording is judged.
        CHECK_NOT_FRENCH(key + QStringLiteral(": ") + shipped().text(language, key).remove(key), language);
    }
}

void MessageLanguageTest::failureSentences_data() {
    addLanguages();
}

void MessageLanguageTest::failureSentences() {
    QFETCH(QString, language);
    using Code = store::Status::Code;
    // Stands in for the window's own lookup, so the sentences can be built without a window. It
    // holds the language by reference and must not outlive this function.
    const CatalogueLookup texts = [&](settings::TextKey key) {
        return shipped().text(language, settings::catalogueKey(key));
    };
    // The path appears in the sentences, so its parts must not be words of the French lists.
    const QString path = QStringLiteral("/store/Aide/Bienvenue.txt");
    for (const store::Status& status :
         {store::Status(Code::CannotOpen, path, QString()), store::Status(Code::NotAFile, path, QString()),
          store::Status(Code::CannotCreate, path, QString()),
          store::Status(Code::OutsideStore, path, QString()),
          store::Status(Code::NotWritten, path, QString()),
          store::Status::systemError(Code::FolderNotMade, path, 5)})
        CHECK_NOT_FRENCH(failureSentence(status, texts), language);
}

void MessageLanguageTest::windowPaths_data() {
    addLanguages();
}

void MessageLanguageTest::windowPaths() {
    QFETCH(QString, language);
    WindowFixture f;
    // QFile::copy does not overwrite, so the fixture's own catalogue has to go first.
    QFile::remove(f.paths().languagesFile);
    QVERIFY(QFile::copy(QStringLiteral(PK_SHIPPED_CATALOGUE), f.paths().languagesFile));
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=") + language});
    // The preview's test.html is expected in the current folder. That folder belongs to the whole
    // process, so it is kept here and put back once the last click is done.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.dir()));
    QVERIFY(f.start(true));
    MainWindow& form = f.form();

    // No text open: the editor's hint.
    CHECK_NOT_FRENCH(editor(form)->placeholderText(), language);
    // The search that finds nothing.
    searchBox(form)->setText(QStringLiteral("zzz"));
    CHECK_NOT_FRENCH(searchBox(form)->toolTip(), language);
    // The first "+", asked before it acts.
    f.clickCanned(QStringLiteral("Bienvenue"));
    // The answer is laid ready before the click, because the question is asked and answered while
    // the click is handled. Cancel leaves the speech as it was for the steps below.
    f.dialogs.answerMessage(CancelButton);
    QTest::mouseClick(addSubcatButton(form), Qt::LeftButton);
    // Must hold before first() is called, which needs a list that is not empty.
    QCOMPARE(f.dialogs.requests.size(), 1);
    CHECK_NOT_FRENCH(f.dialogs.requests.first().text, language);
    // A save, told in the window.
    f.setEditorText(QStringLiteral("Bonjour !"));
    // The shortcut goes to the editor, so the window is made active and the editor given the focus
    // first.
    form.activateWindow();
    editor(form)->setFocus();
    QTest::keyClick(editor(form), Qt::Key_S, Qt::ControlModifier);
    CHECK_NOT_FRENCH(notice(form)->text(), language);
    // The browser that does not start, then the preview's place taken by a folder.
    f.dialogs.openSucceeds = false;
    QTest::mouseClick(previewButton(form), Qt::LeftButton);
    // The first click has written the file even though the browser did not start. A folder of the
    // same name then makes the second click fail at writing, which gives a different message.
    QVERIFY(QFile::remove(f.dir() + QStringLiteral("test.html")));
    QVERIFY(QDir(f.dir()).mkdir(QStringLiteral("test.html")));
    QTest::mouseClick(previewButton(form), Qt::LeftButton);
    // The About box and the folder that does not open from it.
    QTest::mouseClick(aboutButton(form), Qt::LeftButton);
    auto* box = form.findChild<QDialog*>(QStringLiteral("AboutBox"));
    QVERIFY(box);
    CHECK_NOT_FRENCH(box->windowTitle(), language);
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        // Labels that begin with a slash show paths, whose words come from the machine and not
        // from the catalogue.
        if (!label->text().startsWith(QLatin1Char('/')))
            CHECK_NOT_FRENCH(label->text(), language);
    }
    // openSucceeds is still false, so this click gives the third message.
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("AboutOpen0")), Qt::LeftButton);
    QVERIFY(QDir::setCurrent(before));

    // One each for the browser, the preview file and the folder. The exact count keeps the loop
    // from passing because a message never came.
    QCOMPARE(f.dialogs.messages.size(), 3);
    // The fixture's folder is cut out of a copy of each message, since its name is not the
    // program's wording.
    for (const QString& message : f.dialogs.messages)
        CHECK_NOT_FRENCH(QString(message).remove(f.dir()), language);
}

QTEST_MAIN(MessageLanguageTest)
#include "MessageLanguageTest.moc"
