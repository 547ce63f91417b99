#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

// The alphabetical order of the canned list and the forum list, and the lookups that ignore letter case.
class NameOrderTest : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void lookupIgnoresLetterCaseOnly();
    void bulkFillAgreesWithTheComparison();
    void orderMatchesKeyStringsOnRandomNames();
    void bulkSortAgreesOnLongSharedPrefixesAndRareUnits();
    void removalsAndInsertionsAfterABulkFillKeepTheOrder();
};

void NameOrderTest::order_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("letter case ignored") << QStringList{"bienvenue", "Accueil", "Règles", "aide"}
                                         << QStringList{"Accueil", "aide", "bienvenue", "Règles"};
    QTest::newRow("accents file under their letter")
        << QStringList{"Zoo", "Été", "école", "etre", "Ecrire", "œuvre", "Ordre"}
        << QStringList{"école", "Ecrire", "Été", "etre", "Ordre", "œuvre", "Zoo"};
    QTest::newRow("unaccented first, then the exact text")
        << QStringList{"été", "ete", "Été", "Ete"} << QStringList{"Ete", "ete", "Été", "été"};
    QTest::newRow("digits and blanks") << QStringList{"Tarifs 2019", "Tarifs", "Tarifs.2018", "10 ans"}
                                       << QStringList{"10 ans", "Tarifs", "Tarifs 2019", "Tarifs.2018"};
}

void NameOrderTest::order() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);

    // The bulk fill, one insertion after another, and the forum box agree.
    SpeechList bulk;
    bulk.addAll(names);
    QCOMPARE(bulk.items(), sorted);
    SpeechList oneByOne;
    for (const QString& name : names)
        oneByOne.add(name);
    QCOMPARE(oneByOne.items(), sorted);
    DropDownCombo box;
    for (const QString& name : names)
        box.addSorted(name);
    QStringList inBox;
    for (int k = 0; k < box.count(); ++k)
        inBox << box.itemText(k);
    QCOMPARE(inBox, sorted);
    QCOMPARE(box.currentIndex(), -1);
}

void NameOrderTest::lookupIgnoresLetterCaseOnly() {
    SpeechList list;
    list.addAll({"Ete", "été", "Accueil", "Règles", "Zoo"});
    QCOMPARE(list.item(list.indexOfIgnoreCase(QStringLiteral("RÈGLES"))), QStringLiteral("Règles"));
    QCOMPARE(list.item(list.indexOfIgnoreCase(QStringLiteral("ete"))), QStringLiteral("Ete"));
    QCOMPARE(list.item(list.indexOfIgnoreCase(QStringLiteral("Été"))), QStringLiteral("été"));
    QCOMPARE(list.indexOfIgnoreCase(QStringLiteral("Regles")), -1);
    QCOMPARE(list.indexOfIgnoreCase(QStringLiteral("Zo")), -1);
    QCOMPARE(list.indexOfIgnoreCase(QStringLiteral("zoo")), 4);
}

void NameOrderTest::bulkFillAgreesWithTheComparison() {
    // Many names sharing prefixes, differing in accents, letter case and length: the bulk fill (which
    // sorts by code units, not by comparisons) must give nameLess's order.
    const QStringList stems{"Réponse", "reponse", "RÉPONSE", "Répons", "Bienvenue", "bienvenüe",
                            "Œuvre",   "oeuvre",  "",        " ",      "Zoo",       "zOO",
                            "Ärger",   "arger",   "éte",     "Ete"};
    QStringList names;
    for (int number = 0; number < 60; ++number) {
        for (const QString& stem : stems) {
            names << stem + QString::number(number * 7919 % 61)
                  << stem + QString::number(number) + QStringLiteral("é")
                  << stem + QString::number(number) + QStringLiteral("E");
        }
    }
    names.removeDuplicates();
    // A fixed shuffle, so that the input order says nothing about the result.
    for (qsizetype k = names.size() - 1; k > 0; --k)
        names.swapItemsAt(k, (k * 7919) % (k + 1));
    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), nameLess);
    SpeechList list;
    list.addAll(names.mid(0, 100));
    list.addAll(names.mid(100));
    QCOMPARE(list.items(), expected);
}

// The order as it was defined with a key string made per name: the keys compared as strings, then
// letter case ignored, then the exact text.
static bool lessByKeyStrings(const QString& a, const QString& b) {
    const int byKey = QString::compare(sortKey(a), sortKey(b), Qt::CaseSensitive);
    if (byKey != 0)
        return byKey < 0;
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void NameOrderTest::orderMatchesKeyStringsOnRandomNames() {
    // Short names over an alphabet of near neighbours: Latin letters in both cases with and without
    // accents, ligatures, Greek and Cyrillic (folded outside the table), units above the surrogates,
    // halves of non-BMP letters, digits and blanks.
    const QString alphabet = QStringLiteral("aAeEéÉèÈëoOœŒøsSßzZ01 .-σΣςДдﬀｚＺ") +
                             QString::fromUcs4(U"\U0001D400\U00010428\U00010400");
    QRandomGenerator random(15);
    QStringList names;
    for (int k = 0; k < 40000; ++k) {
        QString name;
        const int length = random.bounded(9);
        for (int c = 0; c < length; ++c)
            name += alphabet.at(random.bounded(alphabet.size()));
        names << name;
    }
    QStringList expected = names;
    std::stable_sort(expected.begin(), expected.end(), lessByKeyStrings);
    SpeechList list;
    list.addAll(names);
    QCOMPARE(list.items(), expected);
    QStringList byNameLess = names;
    std::stable_sort(byNameLess.begin(), byNameLess.end(), nameLess);
    QCOMPARE(byNameLess, expected);
}

void NameOrderTest::bulkSortAgreesOnLongSharedPrefixesAndRareUnits() {
    // The bulk sort reads the keys four units at a time: names sharing long prefixes (whole groups of
    // four alike, then a difference at every place within the next four), names ending inside a group,
    // the highest unit, and the unit 0 (which the sort cannot tell from a key's end, so it sorts such
    // names by comparisons).
    const QStringList stems{"Réponse 0000", "REPONSE 0000",      "Réponse 000",      "Réponse 00001",
                            "Reponse",      "Œuvre complète n°", "oeuvre complete n"};
    for (const bool withZero : {false, true}) {
        const QString tails =
            QStringLiteral("0123aAéÉ ") + QChar(0xFFFF) + (withZero ? QString(QChar(0)) : "");
        QRandomGenerator random(withZero ? 7 : 8);
        QStringList names;
        for (int k = 0; k < 30000; ++k) {
            QString name = stems.at(random.bounded(stems.size()));
            const int length = random.bounded(7);
            for (int c = 0; c < length; ++c)
                name += tails.at(random.bounded(tails.size()));
            names << name;
        }
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(), nameLess);
        SpeechList list;
        list.setAll(store::NameList(names));
        QCOMPARE(list.items(), expected);
    }
}

void NameOrderTest::removalsAndInsertionsAfterABulkFillKeepTheOrder() {
    // The list shows its names through the order of a bulk fill: a removal or an insertion afterwards
    // must move every later row, whatever place its name had in the fill.
    SpeechList list;
    list.setAll(store::NameList(QStringList{"Zoo", "été", "Accueil", "Règles", "Ete", "Bienvenue"}));
    QCOMPARE(list.items(), (QStringList{"Accueil", "Bienvenue", "Ete", "été", "Règles", "Zoo"}));
    list.removeAt(2);
    list.removeAt(0);
    QCOMPARE(list.add(QStringLiteral("Aide")), 0);
    QCOMPARE(list.add(QStringLiteral("Tarifs")), 4);
    list.removeAt(5);
    QCOMPARE(list.items(), (QStringList{"Aide", "Bienvenue", "été", "Règles", "Tarifs"}));
    QCOMPARE(list.indexOfName(QStringLiteral("Règles")), 3);
    list.addAll({"Été", "abc"});
    QCOMPARE(list.items(), (QStringList{"abc", "Aide", "Bienvenue", "Été", "été", "Règles", "Tarifs"}));
}

QTEST_MAIN(NameOrderTest)
#include "NameOrderTest.moc"
