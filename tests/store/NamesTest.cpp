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
        ".hidden",
        "...x", // hidden by every listing
        " espace devant",
        QString("fin") + QChar(0x00A0),
        QString(QChar(0x3000)) + "x", // blanks at either end
        QString("abc") + QChar(0x202E) + "txt.exe",
        QString("a") + QChar(0x061C) + "b",
        QString("a") + QChar(0x200F),
        QString("a") + QChar(0x2066) + "b" + QChar(0x2069), // reorder what is shown
    };
    for (const QString& name : refused)
        EXPECT_TRUE(HasForbiddenChars(name)) << name.toStdString();

    const QString accepted[] = {
        "Forum A",
        "Tarifs.2018",
        "COM10",
        "CONSOLE",
        "Français",
        "a..b",
        "mi lieu",
        "عربي",
        QString("a") + QChar(0x200D) + "b", // a joiner reorders nothing
    };
    for (const QString& name : accepted)
        EXPECT_FALSE(HasForbiddenChars(name)) << name.toStdString();
}

TEST(SameName, IgnoresLetterCaseBeyondAscii) {
    EXPECT_TRUE(sameName("Règles", "RÈGLES"));
    EXPECT_TRUE(sameName("aide", "Aide"));
    EXPECT_FALSE(sameName("Aide", "Aide "));
}

// Names of files that exist already (a journal entry's speech, the last forum): the rules that keep new
// names clear do not take away what older files are called; what leaves the folder or hides is refused.
TEST(IsUsableExistingName, KeepsOlderNamesButNothingThatLeavesOrHides) {
    for (const QString& name :
         {QString(" espace devant"), QString("abc") + QChar(0x202E) + "txt", QString("Aide")})
        EXPECT_TRUE(IsUsableExistingName(name)) << name.toStdString();
    for (const QString& name : {QString(".hidden"), QString(".."), QString("a/b"), QString(), QString("CON")})
        EXPECT_FALSE(IsUsableExistingName(name)) << name.toStdString();
}
