#include "OpenWindow.h"

#include "ui/CannedList.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

namespace {

void writeUtf8(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(text.toUtf8());
}

const char* const catalogue = "[Français]\n"
                              "Recherche=Recherche dans la liste\n"
                              "Taille=Taille\n"
                              "Couleur=Couleur\n"
                              "Liste=Liste\n"
                              "Code=Code\n"
                              "Citation=Citation\n"
                              "CopyBtn=Copier\n"
                              "Previsu=Prévisualiser\n"
                              "CopierPressePapier=(Presse-papier) Copier le Canned\n"
                              "ChoisirForum=Choisissez un forum\n"
                              "NeedConv=Convertir ?\n"
                              "NoNeedConv=Rien à convertir.\n"
                              "[English]\n"
                              "Recherche=Search the list\n"
                              "Taille=Size\n"
                              "Couleur=Colour\n"
                              "Liste=List\n"
                              "Code=Source\n"
                              "Citation=Quotation\n"
                              "CopyBtn=Copy\n"
                              "Previsu=Preview\n"
                              "CopierPressePapier=(Clipboard) Copy\n"
                              "ChoisirForum=Choose a forum\n"
                              "NeedConv=Convert?\n"
                              "NoNeedConv=Nothing to convert.\n";

} // namespace

OpenWindow::OpenWindow(const QMap<QString, QString>& speeches, const QStringList& moreSettings) {
    const QString root = dir.filePath(QStringLiteral("Canneds")) + QLatin1Char('/');
    QDir().mkpath(root + QStringLiteral("Aide"));
    for (auto it = speeches.begin(); it != speeches.end(); ++it)
        writeUtf8(speechPath(it.key()), it.value());
    writeUtf8(dir.filePath(QStringLiteral("langues.ini")), QString::fromUtf8(catalogue));
    QStringList settings{QStringLiteral("[Parlokeeper]"), QStringLiteral("Canneds=") + root,
                         QStringLiteral("Langue=Aide")};
    if (moreSettings.filter(QRegularExpression(QStringLiteral("^Langue2="))).isEmpty())
        settings << QStringLiteral("Langue2=Français");
    settings << moreSettings;
    writeUtf8(dir.filePath(QStringLiteral("configuration.ini")), settings.join(QLatin1Char('\n')) + '\n');

    const AppPaths paths{dir.filePath(QStringLiteral("configuration.ini")),
                         dir.filePath(QStringLiteral("langues.ini")), root};
    form = std::make_unique<TForm1>(paths, dialogs);
    const bool started = form->FormCreate();
    QVERIFY(started);
}

OpenWindow::~OpenWindow() = default;

QString OpenWindow::speechPath(const QString& name) const {
    return dir.filePath(QStringLiteral("Canneds/Aide/") + name + QStringLiteral(".txt"));
}

QString OpenWindow::readSpeech(const QString& name) const {
    QFile file(speechPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

void OpenWindow::select(const QString& name) {
    const int row = form->Canned->indexOfIgnoreCase(name);
    QVERIFY2(row >= 0, qPrintable(name));
    form->CannedClick(row);
}

void OpenWindow::edit(const QString& name, const QString& text, int start, int length) {
    select(name);
    form->Canned2->setPlainText(text);
    QTextCursor cursor = form->Canned2->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    form->Canned2->setTextCursor(cursor);
}
