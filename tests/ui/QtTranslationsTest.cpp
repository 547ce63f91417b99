#include "ui/QtTranslations.h"
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"

#include <QDialogButtonBox>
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

QString cancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

} // namespace

void QtTranslationsTest::standardButtonsSpeakTheChosenLanguage_data() {
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("French") << QStringList{"Français"} << "Annuler";
    QTest::newRow("Spanish") << QStringList{"Espagnol"} << "Cancelar";
    QTest::newRow("English") << QStringList{"English"} << "Cancel";
    QTest::newRow("a language Qt does not know") << QStringList{"Klingon"} << "Cancel";
    QTest::newRow("French then English") << QStringList{"Français", "English"} << "Cancel";
    QTest::newRow("Spanish then French") << QStringList{"Espagnol", "Français"} << "Annuler";
}

void QtTranslationsTest::standardButtonsSpeakTheChosenLanguage() {
    QFETCH(QStringList, sections);
    QFETCH(QString, cancel);
    QtTranslations translations;
    for (const QString& section : sections)
        QVERIFY2(translations.use(section), qPrintable(section));
    QCOMPARE(cancelText(), cancel);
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
    emit languages->activated(french);
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
}

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
