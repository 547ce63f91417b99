#include "Controls.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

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

QStringList LanguageTest::shownTexts(MainWindow& form) {
    return {control<QAction>(form, "AjouterunCannedSpeech1")->text(),
            control<QAction>(form, "SupprimerleCannedSpeech1")->text(),
            control<QAction>(form, "RenommerleCannedSpeech1")->text(),
            control<QAction>(form, "CopierleCanned1")->text(),
            control<QPushButton>(form, "Couleur")->text(),
            control<QPushButton>(form, "Taille")->text(),
            control<QPushButton>(form, "List2")->text(),
            control<QPushButton>(form, "Code")->text(),
            control<QPushButton>(form, "Quote")->text(),
            control<QGroupBox>(form, "ForumsEtLangues")->title(),
            control<QLineEdit>(form, "Recherche")->text(),
            control<QPushButton>(form, "Ajouter2")->text(),
            control<QPushButton>(form, "Modifier2")->text(),
            control<QPushButton>(form, "Supprimer2")->text(),
            control<QPushButton>(form, "Button1")->text(),
            control<QPushButton>(form, "P")->text(),
            control<TitleDialog>(form, "Form2")->okCaption,
            control<TitleDialog>(form, "Form2")->cancelCaption,
            control<QPushButton>(form, "subcatinc")->toolTip(),
            control<QPushButton>(form, "Button3")->toolTip(),
            control<QPushButton>(form, "Button4")->toolTip(),
            control<QPushButton>(form, "Button2")->toolTip()};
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
    texts[9] = QLatin1Char(' ') + texts[9] + QLatin1Char(' ');
    return texts;
}

} // namespace

void LanguageTest::everyInterfaceTextComesFromTheCatalogue() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=english")});
    QVERIFY(f.start());
    QCOMPARE(control<DropDownCombo>(f.form(), "Langue2")->currentText(), QStringLiteral("English"));
    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("en")));
    f.form().show();
    QTRY_COMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
}

void LanguageTest::changingTheLanguageChangesEveryTextAndIsStored() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.form().searchPromptShown = false;

    const int french =
        control<DropDownCombo>(f.form(), "Langue2")->indexOfIgnoreCase(QStringLiteral("Français"));
    control<DropDownCombo>(f.form(), "Langue2")->setCurrentIndex(french);
    emit control<DropDownCombo>(f.form(), "Langue2")->activated(french);

    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("fr")));
    QVERIFY(f.form().searchPromptShown);
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Français"));
    // The title dialog shows the new captions the next time it opens.
    f.dialogs.cancelTitle();
    QTest::mouseClick(control<QPushButton>(f.form(), "Ajouter2"), Qt::LeftButton);
    control<DropDownCombo>(f.form(), "Forum")->hidePopup();
    QCOMPARE(control<TitleDialog>(f.form(), "Form2")->okButton->text(), QStringLiteral("fr:Valider"));
    QCOMPARE(control<TitleDialog>(f.form(), "Form2")->cancelButton->text(), QStringLiteral("fr:Annuler"));
    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("fr:NouveauForumC"));
}

void LanguageTest::missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted() {
    WindowFixture f;
    f.writeFile(QStringLiteral("langues.ini"),
                "[Fran\xc3\xa7"
                "ais]\r\nCouleur=Couleur\r\nCopyBtn=Copier\r\n"
                "[English]\r\nCopyBtn=Copy\r\n[Espagnol]\r\nCouleur=Color\r\n");
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QStringList languages;
    for (int k = 0; k < control<DropDownCombo>(f.form(), "Langue2")->count(); ++k)
        languages << control<DropDownCombo>(f.form(), "Langue2")->itemText(k);
    QCOMPARE(languages, (QStringList{"English", "Espagnol", "Français"}));
    QCOMPARE(control<QPushButton>(f.form(), "Button1")->text(), QStringLiteral("Copy"));
    QCOMPARE(control<QPushButton>(f.form(), "Couleur")->text(), QString());
    QCOMPARE(control<QGroupBox>(f.form(), "ForumsEtLangues")->title(), QStringLiteral("  "));
}

void LanguageTest::confirmationCarriesTheCatalogueYesAndNo() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Français")});
    QVERIFY(f.start());
    f.dialogs.answerMessage(YesButton);
    const MessageButton answer = f.form().askYesNo(QStringLiteral("Sûr ?"), QStringLiteral("Confirmation"),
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
    using Q = MainWindow::TitleQuestion;
    QCOMPARE(f.form().titleCaption(Q::NewSpeech), QStringLiteral("New canned speech"));
    QCOMPARE(f.form().titleCaption(Q::NewForum), QStringLiteral("New name"));
    QCOMPARE(f.form().titleCaption(Q::RenameSubcat), QStringLiteral("Rename"));
    QCOMPARE(f.form().titleCaption(Q::Link), QStringLiteral("URL"));
    QCOMPARE(f.form().titleCaption(Q::Size), QStringLiteral("Size"));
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
    if (toFrench)
        QVERIFY(chooseInBox(f.form(), "Langue2", QStringLiteral("Français")));
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.dialogs.answerMessage(NoButton);
    if (action == QLatin1String("delete"))
        triggerMenuItem(f.form(), "PopupMenu2", 1);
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
    const std::pair<const char*, const char*> tips[] = {
        {"Button6", "InfoPhpBB"},    {"Button7", "InfoDialecte"},    {"List", "InfoAutresBalises"},
        {"Crochet", "InfoPuce"},     {"Precedent", "InfoPrecedent"}, {"Suivant", "InfoSuivant"},
        {"subcatinc", "SubCatInc"},  {"Button3", "AddSubCanned"},    {"Button4", "RenSubCanned"},
        {"Button2", "DelSubCanned"}, {"Button5", "InfoAPropos"},     {"b", "InfoGras"}};
    for (const auto& [name, key] : tips)
        QCOMPARE(control<QPushButton>(f.form(), name)->toolTip(), QStringLiteral("en:") + QLatin1String(key));
    QVERIFY(chooseInBox(f.form(), "Langue2", QStringLiteral("Fran\u00e7ais")));
    for (const auto& [name, key] : tips)
        QCOMPARE(control<QPushButton>(f.form(), name)->toolTip(), QStringLiteral("fr:") + QLatin1String(key));
}

void LanguageTest::entriesCutByTheWidthShowTheirWholeName() {
    WindowFixture f;
    const QString longName = QStringLiteral("Bienvenue aux nouveaux membres, lisez les r\u00e8gles");
    f.writeFile(QStringLiteral("Aide/Court.txt"), "a");
    f.writeFile(QStringLiteral("Aide/") + longName + QStringLiteral(".txt"), "b");
    f.writeConfig(
        {QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English"), QStringLiteral("Splitter=100")});
    QVERIFY(f.start(true));
    auto* list = control<SpeechList>(f.form(), "Canned");
    const auto tipAt = [&](const QString& name) {
        const QRect row = list->rowRect(list->indexOfName(name));
        QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(QStringLiteral("Court")), QString());
    QCOMPARE(tipAt(longName), longName);
}

namespace {

// The characters Qt draws for a tooltip: it shows one as rich text whenever it looks like markup.
QString drawnCharacters(const QString& tip) {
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
    const QString phpbb = QStringLiteral("<img src=x>");
    WindowFixture f;
    f.writeFile(QStringLiteral("langues.ini"),
                "[English]\r\nInfoGras=" + bold.toUtf8() + "\r\nInfoPhpBB=" + phpbb.toUtf8() + "\r\n");
    const QString longName = QStringLiteral(
        "<img src=x> Bienvenue aux nouveaux membres, lisez les r\u00e8gles du forum avant tout");
    f.writeFile(QStringLiteral("Aide/Court.txt"), "a");
    if (!testplatform::windows)
        f.writeFile(QStringLiteral("Aide/") + longName + QStringLiteral(".txt"), "b");
    f.writeConfig(
        {QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English"), QStringLiteral("Splitter=100")});
    QVERIFY(f.start(true));
    QCOMPARE(drawnCharacters(control<QPushButton>(f.form(), "b")->toolTip()), bold);
    QCOMPARE(drawnCharacters(control<QPushButton>(f.form(), "Button6")->toolTip()), phpbb);
    if (testplatform::windows)
        return; // Windows file names cannot hold "<" or ">"
    auto* list = control<SpeechList>(f.form(), "Canned");
    const QRect row = list->rowRect(list->indexOfName(longName));
    QHelpEvent help(QEvent::ToolTip, row.center(), list->viewport()->mapToGlobal(row.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(drawnCharacters(QToolTip::text()), longName);
}

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
