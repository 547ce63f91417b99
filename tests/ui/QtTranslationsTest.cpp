/*
 * Checks the language of Qt's own texts through the caption of a standard Cancel button, first
 * with QtTranslations alone, then through the window's language box. The first test also checks
 * the default QLocale, which dates are formatted with.
 */
#include "ui/QtTranslations.h"
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>

// Qt's own texts (standard buttons and dialogs) follow the interface language.
class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsSpeakTheChosenLanguage_data();
    void standardButtonsSpeakTheChosenLanguage();
    void languageChangeInTheWindowAppliesAtOnce();
};

namespace {

// Builds a new box at each call, so the caption is looked up in the translation in force now. The
// '&' that marks the shortcut key is dropped.
QString cancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

} // namespace

void QtTranslationsTest::standardButtonsSpeakTheChosenLanguage_data() {
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<int>("language"); // of dates and times
    // The expected locale for an unknown language, where the button keeps Qt's built-in English.
    const int desktop = QLocale::system().language();
    QTest::newRow("French") << QStringList{"Français"} << "Annuler" << int(QLocale::French);
    QTest::newRow("Spanish") << QStringList{"Espagnol"} << "Cancelar" << int(QLocale::Spanish);
    QTest::newRow("English") << QStringList{"English"} << "Cancel" << int(QLocale::English);
    QTest::newRow("a language Qt does not know") << QStringList{"Klingon"} << "Cancel" << desktop;
    // Going back to English has to undo the French texts, not just add to them.
    QTest::newRow("French then English")
        << QStringList{"Français", "English"} << "Cancel" << int(QLocale::English);
    QTest::newRow("Spanish then French")
        << QStringList{"Espagnol", "Français"} << "Annuler" << int(QLocale::French);
}

void QtTranslationsTest::standardButtonsSpeakTheChosenLanguage() {
    QFETCH(QStringList, sections);
    QFETCH(QString, cancel);
    QFETCH(int, language);
    QtTranslations translations;
    // use() must return true for "Klingon" too.
    for (const QString& section : sections)
        QVERIFY2(translations.use(section), qPrintable(section));
    QCOMPARE(cancelText(), cancel);
    // A default-constructed QLocale is the application's default one, not the desktop's.
    QCOMPARE(int(QLocale().language()), language);
    // A date as a dialog shows it: "janv." in French whatever the desktop speaks.
    const QDateTime fourthOfJanuary(QDate(2027, 1, 4), QTime(19, 46));
    if (language == QLocale::French)
        QVERIFY2(QLocale()
                     .toString(fourthOfJanuary, QStringLiteral("d MMM yyyy"))
                     .contains(QStringLiteral("janv")),
                 qPrintable(QLocale().toString(fourthOfJanuary, QStringLiteral("d MMM yyyy"))));
}

void QtTranslationsTest::languageChangeInTheWindowAppliesAtOnce() {
    WindowFixture f;
    f.writeConfig({QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));

    auto* languages = languageBox(f.form());
    QVERIFY(languages);
    const int french = languages->findText(QStringLiteral("Français"));
    QVERIFY(french >= 0);
    languages->setCurrentIndex(french);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    emit languages->activated(french);
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
}

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
