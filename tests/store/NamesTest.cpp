/*
 * Pins down which names the store refuses, which it takes, and when two names count as the same.
 * The name tables run through one check each, and a failure prints the name concerned.
 */
#include "store/Names.h"

#include <gtest/gtest.h>

using namespace store;

TEST(HasForbiddenChars, RefusesNamesThatLeaveTheStoreOrThatWindowsRejects) {
    const QString refused[] = {
        "a/b",
        "a\\b",
        "a:b",
        "a*b",
        "a?b",
        "a\"b",
        "a<b",
        "a>b",
        "a|b", // the nine characters
        QString("a") + QChar(9) + "b",
        QString("a") + QChar(0) + "b",
        QString(QChar(31)),
        QString(QChar(0xD800)),
        "",
        ".",
        "..",
        "../x",
        "fin.",
        "fin ", // leave the folder, shortened
        "CON",
        "con",
        "Nul.txt",
        "COM1",
        "lpt9.note",
        "aux.a.b", // device names
    };
    for (const QString& name : refused)
        EXPECT_TRUE(HasForbiddenChars(name)) << name.toStdString();

    // Near misses of the refused forms: COM10 has two digits, CONSOLE only begins like CON, and
    // dots and spaces are refused at the end of a name, not at its start or middle.
    const QString accepted[] = {
        "Forum A", "Tarifs.2018", ".hidden", " espace devant", "COM10", "CONSOLE", "Français", "a..b", "...x",
    };
    for (const QString& name : accepted)
        EXPECT_FALSE(HasForbiddenChars(name)) << name.toStdString();
}

TEST(SameName, IgnoresLetterCaseBeyondAscii) {
    EXPECT_TRUE(sameName("Règles", "RÈGLES"));
    EXPECT_TRUE(sameName("aide", "Aide"));
    EXPECT_FALSE(sameName("Aide", "Aide "));
}
