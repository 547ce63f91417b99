/*
 * Lays out the forum's folder, its texts and the settings before starting the window, so that it
 * finds them in place.
 */
#include "OpenWindow.h"
#include "Controls.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

OpenWindow::OpenWindow(const QMap<QString, QString>& speeches, const QStringList& moreSettings) {
    makeForum(QStringLiteral("Aide"));
    for (auto it = speeches.begin(); it != speeches.end(); ++it)
        writeFile(QStringLiteral("Aide/") + it.key() + QStringLiteral(".txt"), it.value().toUtf8());
    QStringList settings{QStringLiteral("Langue=Aide")};
    // A second Langue2 line is avoided: with {"Langue2=English"} given, the filter finds one line
    // and the default stays out.
    if (moreSettings.filter(QStringLiteral("Langue2=")).isEmpty())
        settings << QStringLiteral("Langue2=Français");
    writeConfig(settings + moreSettings);
    QVERIFY(start());
}

QString OpenWindow::readSpeech(const QString& name) const {
    return QString::fromUtf8(readFile(QStringLiteral("Aide/") + name + QStringLiteral(".txt")));
}

void OpenWindow::edit(const QString& name, const QString& text, int start, int length) {
    clickCanned(name);
    editor(form())->setPlainText(text);
    // textCursor() returns a copy, so nothing shows until setTextCursor(); start 2 and length 3
    // select [2, 5).
    QTextCursor cursor = editor(form())->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    editor(form())->setTextCursor(cursor);
}
