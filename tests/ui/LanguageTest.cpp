/*
 * Checks that captions, tooltips and dialog titles come from the section of langues.ini that the
 * configuration names, and that they follow a language change while the window is open. A test
 * prepares forums, configuration and, where needed, its own catalogue through WindowFixture before
 * start(), then compares widget texts with expected ones. Expected texts such as "en:Ajouter" join
 * a language tag and a catalogue key, so a wrong language and a wrong key both show. Dialogs are
 * answered through f.dialogs, which records what was asked.
 */
#include "Controls.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"
#include "ui/WindowHost.h"

#include <QAction>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

// The interface texts from langues.ini, the language change and the localised confirmation.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void everyInterfaceTextComesFromTheCatalogue();
    void changingTheLanguageChangesEveryTextAndIsStored();
    void missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted();
    void confirmationCarriesTheCatalogueYesAndNo();
    void catalogueWithoutQuestionCaptionsFallsBackToGeneralOnes();
    void messageDialogsAreCaptionedInTheChosenLanguage_data();
    void messageDialogsAreCaptionedInTheChosenLanguage();
    void shortCaptionsHaveTooltipsInTheChosenLanguage();
    void entriesCutByTheWidthShowTheirWholeName();
    void markupInTooltipsShowsAsItsCharacters();

private:
    static QStringList shownTexts(MainWindow& form);
};

// Collects the captions in the same order as the keys in expectedTexts(). The two lists are
// compared position by position, so an entry added to one needs its partner at the same place in
// the other.
QStringList LanguageTest::shownTexts(MainWindow& form) {
    return {addSpeechAction(form)->text(),
            deleteSpeechAction(form)->text(),
            renameSpeechAction(form)->text(),
            copySpeechAction(form)->text(),
            colourButton(form)->text(),
            sizeButton(form)->text(),
            listButton(form)->text(),
            codeButton(form)->text(),
            quoteButton(form)->text(),
            forumGroup(form)->title(),
            searchBox(form)->text(),
            addForumButton(form)->text(),
            renameForumButton(form)->text(),
            deleteForumButton(form)->text(),
            copyButton(form)->text(),
            previewButton(form)->text(),
            titleDialog(form)->okCaption,
            titleDialog(form)->cancelCaption,
            nextSubcatButton(form)->toolTip(),
            addSubcatButton(form)->toolTip(),
            renameSubcatButton(form)->toolTip(),
            deleteSubcatButton(form)->toolTip()};
}

namespace {

QStringList expectedTexts(const QString& tag) {
    QStringList texts;
    for (const char* key :
         {"Ajouter",      "Supprimer",    "Modifier",      "CopierPressePapier", "Couleur",
          "Taille",       "Liste",        "Code",          "Citation",           "ForumsEtLangues",
          "Recherche",    "AjouterForum", "ModifierForum", "SupprimerForum",     "CopyBtn",
          "Previsu",      "Valider",      "Annuler",       "SubCatInc",          "AddSubCanned",
          "RenSubCanned", "DelSubCanned"})
        texts << tag + QLatin1Char(':') + QLatin1String(key);
    // Index 9 is ForumsEtLangues, the group box title, which the window pads with a space on both
    // sides. The number must follow if a key is inserted before it.
    texts[9] = QLatin1Char(' ') + texts[9] + QLatin1Char(' ');
    return texts;
}

} // namespace

void LanguageTest::everyInterfaceTextComesFromTheCatalogue() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    // The language is matched without regard to case: "english" finds the English section, and the
    // box shows the catalogue's spelling.
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=english")});
    QVERIFY(f.start());
    QCOMPARE(languageBox(f.form())->currentText(), QStringLiteral("English"));
    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("en")));
    f.form().show();
    // Showing the window writes the catalogue's spelling back over "english"; the value is polled
    // because it may arrive after show() returns.
    QTRY_COMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
}

void LanguageTest::changingTheLanguageChangesEveryTextAndIsStored() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Cleared so that the check below proves the language change puts the search prompt back, now
    // in French.
    f.form().searchPromptShown = false;

    const int french = languageBox(f.form())->indexOfIgnoreCase(QStringLiteral("Français"));
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is emitted by hand with the same index.
    languageBox(f.form())->setCurrentIndex(french);
    emit languageBox(f.form())->activated(french);

    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("fr")));
    QVERIFY(f.form().searchPromptShown);
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Français"));
    // The title dialog shows the new captions the next time it opens.
    f.dialogs.cancelTitle();
    QTest::mouseClick(addForumButton(f.form()), Qt::LeftButton);
    forumBox(f.form())->hidePopup();
    QCOMPARE(titleDialog(f.form())->okButton->text(), QStringLiteral("fr:Valider"));
    QCOMPARE(titleDialog(f.form())->cancelButton->text(), QStringLiteral("fr:Annuler"));
    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("fr:NouveauForumC"));
}

void LanguageTest::missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted() {
    WindowFixture f;
    // The bytes c3 a7 are "ç" in UTF-8. The literal is split after them because a hex escape takes
    // in all the hex digits that follow, and the "a" of "ais" is one.
    f.writeFile(QStringLiteral("langues.ini"),
                "[Fran\xc3\xa7"
                "ais]\r\nCouleur=Couleur\r\nCopyBtn=Copier\r\n"
                "[English]\r\nCopyBtn=Copy\r\n[Espagnol]\r\nCouleur=Color\r\n");
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QStringList languages;
    for (int k = 0; k < languageBox(f.form())->count(); ++k)
        languages << languageBox(f.form())->itemText(k);
    // The box sorts the names; the file has Français first, then English and Espagnol.
    QCOMPARE(languages, (QStringList{"English", "Espagnol", "Français"}));
    QCOMPARE(copyButton(f.form())->text(), QStringLiteral("Copy"));
    // Couleur exists in the two other sections but not in English: the caption stays empty and
    // nothing is borrowed from another language.
    QCOMPARE(colourButton(f.form())->text(), QString());
    // ForumsEtLangues is missing as well, which leaves the two padding spaces around an empty
    // text.
    QCOMPARE(forumGroup(f.form())->title(), QStringLiteral("  "));
}

void LanguageTest::confirmationCarriesTheCatalogueYesAndNo() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Français")});
    QVERIFY(f.start());
    f.dialogs.answerMessage(YesButton);
    const MessageButton answer =
        f.form().host().askYesNo(QStringLiteral("Sûr ?"), QStringLiteral("Confirmation"),
                                 MessageKind::Confirmation, YesButton | NoButtonId);
    QCOMPARE(answer, YesButton);
    const MessageRequest& shown = f.dialogs.requests.first();
    QCOMPARE(shown.text, QStringLiteral("Sûr ?"));
    QCOMPARE(shown.title, QStringLiteral("Confirmation"));
    QCOMPARE(shown.kind, MessageKind::Confirmation);
    QCOMPARE(shown.yesText, QStringLiteral("fr:Oui"));
    QCOMPARE(shown.noText, QStringLiteral("fr:Non"));
}

void LanguageTest::catalogueWithoutQuestionCaptionsFallsBackToGeneralOnes() {
    // A catalogue written before each question had its own caption.
    WindowFixture f;
    f.writeFile(QStringLiteral("langues.ini"), "[English]\r\nNewC=New name\r\nRenC=Rename\r\nTaille=Size\r\n"
                                               "NouveauCannedC=New canned speech\r\n");
    f.writeConfig({QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    using Q = TitleQuestion;
    // NewSpeech has its own key here, NouveauCannedC. NewForum has none and falls back to NewC,
    // and RenameSubcat likewise to RenC.
    QCOMPARE(f.form().host().titleCaption(Q::NewSpeech), QStringLiteral("New canned speech"));
    QCOMPARE(f.form().host().titleCaption(Q::NewForum), QStringLiteral("New name"));
    QCOMPARE(f.form().host().titleCaption(Q::RenameSubcat), QStringLiteral("Rename"));
    // No key in this catalogue holds "URL", so this caption is supplied by the program itself.
    QCOMPARE(f.form().host().titleCaption(Q::Link), QStringLiteral("URL"));
    // Size uses Taille, the key that also captions the size button.
    QCOMPARE(f.form().host().titleCaption(Q::Size), QStringLiteral("Size"));
}

void LanguageTest::messageDialogsAreCaptionedInTheChosenLanguage_data() {
    QTest::addColumn<QString>("text");   // the open speech's text
    QTest::addColumn<QString>("action"); // a button, or the list menu's delete item
    QTest::addColumn<bool>("toFrench");  // the language is changed from English to French first
    QTest::addColumn<QString>("title");
    QTest::newRow("phpBB, nothing to convert") << "Bonjour"
                                               << "Button6" << false << "en:TitreInformation";
    QTest::newRow("phpBB, to convert") << "[color=\"red\"]x[/color]"
                                       << "Button6" << false << "en:TitreAvertissement";
    QTest::newRow("deleting a speech") << "Bonjour"
                                       << "delete" << false << "en:TitreConfirmation";
    QTest::newRow("after a change to French") << "Bonjour"
                                              << "Button6" << true << "fr:TitreInformation";
    QTest::newRow("deleting, after a change") << "Bonjour"
                                              << "delete" << true << "fr:TitreConfirmation";
}

void LanguageTest::messageDialogsAreCaptionedInTheChosenLanguage() {
    QFETCH(QString, text);
    QFETCH(QString, action);
    QFETCH(bool, toFrench);
    QFETCH(QString, title);
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), text.toUtf8());
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Changed before the dialog is asked for, so its title must come from the language in force at
    // that moment, not from the one at the start.
    if (toFrench)
        QVERIFY(chooseInBox(languageBox(f.form()), QStringLiteral("Français")));
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.dialogs.answerMessage(NoButton);
    if (action == QLatin1String("delete"))
        triggerMenuItem(speechMenu(f.form()), 1);
    else
        QTest::mouseClick(control<QPushButton>(f.form(), qPrintable(action)), Qt::LeftButton);
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.dialogs.requests.first().title, title);
}

void LanguageTest::shortCaptionsHaveTooltipsInTheChosenLanguage() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    // Button object names with the catalogue key of their tooltip. The same table is checked in
    // English after the start and in French after the change, which shows that existing tooltips
    // are replaced.
    const std::pair<const char*, const char*> tips[] = {
        {"Button6", "InfoPhpBB"},    {"Button7", "InfoDialecte"},    {"List", "InfoAutresBalises"},
        {"Crochet", "InfoPuce"},     {"Precedent", "InfoPrecedent"}, {"Suivant", "InfoSuivant"},
        {"subcatinc", "SubCatInc"},  {"Button3", "AddSubCanned"},    {"Button4", "RenSubCanned"},
        {"Button2", "DelSubCanned"}, {"Button5", "InfoAPropos"},     {"b", "InfoGras"}};
    for (const auto& [name, key] : tips)
        QCOMPARE(control<QPushButton>(f.form(), name)->toolTip(), QStringLiteral("en:") + QLatin1String(key));
    QVERIFY(chooseInBox(languageBox(f.form()), QStringLiteral("Fran\u00e7ais")));
    for (const auto& [name, key] : tips)
        QCOMPARE(control<QPushButton>(f.form(), name)->toolTip(), QStringLiteral("fr:") + QLatin1String(key));
}

void LanguageTest::entriesCutByTheWidthShowTheirWholeName() {
    WindowFixture f;
    const QString longName = QStringLiteral("Bienvenue aux nouveaux membres, lisez les r\u00e8gles");
    f.writeFile(QStringLiteral("Aide/Court.txt"), "a");
    f.writeFile(QStringLiteral("Aide/") + longName + QStringLiteral(".txt"), "b");
    // Splitter=100 makes the list narrow enough to cut the long name while "Court" still fits.
    f.writeConfig(
        {QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English"), QStringLiteral("Splitter=100")});
    QVERIFY(f.start(true));
    auto* list = speechList(f.form());
    // Asks for a tooltip by sending the help event straight to the viewport instead of hovering
    // and waiting. The event carries the row's centre both in viewport and in screen coordinates.
    // The result is empty when no tip is showing.
    const auto tipAt = [&](const QString& name) {
        const QRect row = list->rowRect(list->indexOfName(name));
        QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The short name comes first: a tip still showing from the long one would make isVisible()
    // true here.
    QCOMPARE(tipAt(QStringLiteral("Court")), QString());
    QCOMPARE(tipAt(longName), longName);
}

namespace {

// The characters Qt draws for a tooltip: it shows one as rich text whenever it looks like markup.
QString drawnCharacters(const QString& tip) {
    // Plain text is returned as it is; what Qt would take for markup is laid out as HTML and read
    // back. Escaped markup so yields its original characters, while an unescaped "<b>Gras</b>"
    // would yield "Gras" and fail the comparison.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace

void LanguageTest::markupInTooltipsShowsAsItsCharacters() {
    // Tooltips from the catalogue (the toolbar's and the window's) and a name from the store.
    const QString bold = QStringLiteral("<b>Gras</b> & <i>pas</i>   espac\u00e9");
    // Nothing but a tag: unescaped, it would draw none of its characters.
    const QString phpbb = QStringLiteral("<img src=x>");
    WindowFixture f;
    f.writeFile(QStringLiteral("langues.ini"),
                "[English]\r\nInfoGras=" + bold.toUtf8() + "\r\nInfoPhpBB=" + phpbb.toUtf8() + "\r\n");
    // Starts with markup and is long enough to be cut at Splitter=100, since a name that fits
    // shows no tooltip.
    const QString longName = QStringLiteral(
        "<img src=x> Bienvenue aux nouveaux membres, lisez les r\u00e8gles du forum avant tout");
    f.writeFile(QStringLiteral("Aide/Court.txt"), "a");
    // The file is left out under the same condition that ends the test early below. The list check
    // needs this entry, so the two conditions must stay alike.
    if (!testplatform::windows)
        f.writeFile(QStringLiteral("Aide/") + longName + QStringLiteral(".txt"), "b");
    f.writeConfig(
        {QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English"), QStringLiteral("Splitter=100")});
    QVERIFY(f.start(true));
    // The three spaces in a row must survive too: HTML collapses them to one unless they are
    // preserved, and toPlainText() turns no-break spaces back into ordinary ones.
    QCOMPARE(drawnCharacters(boldButton(f.form())->toolTip()), bold);
    QCOMPARE(drawnCharacters(phpbbButton(f.form())->toolTip()), phpbb);
    if (testplatform::windows)
        return; // Windows file names cannot hold "<" or ">"
    auto* list = speechList(f.form());
    const QRect row = list->rowRect(list->indexOfName(longName));
    QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(drawnCharacters(QToolTip::text()), longName);
}

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
