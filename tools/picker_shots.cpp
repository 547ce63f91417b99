// The quick picker over a demo store of several forums, in front of the main window, in a light or a dark
// palette: scripts/picker-shots.sh runs it under Xvfb. Not a test: the pictures are for a person to look at.
#include "settings/AppPaths.h"
#include "ui/MainWindow.h"
#include "ui/PickerHost.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Set once in main(), before the first shoot() reads it.
QString outDir;

// A local event loop keeps painting and timers going during the pause; a plain sleep would hold
// them up.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sent straight to the widget, so it arrives whether or not the window has the focus. Only the
// press is sent, with no text.
void press(QWidget* widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void shoot(const QString& name) {
    // The pause lets the last change be painted. Window 0 is the whole screen, so the main window
    // and the picker come out in one picture, such as "dark-1-bien.png" in outDir.
    wait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(outDir + QLatin1Char('/') + name +
                                                         QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(name));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // QFile creates no folders, so the forum's own has to be made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The colours of a dark desktop theme, as a platform theme would hand them to Qt.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    // setColor() without a group sets all groups, so the greyed colours must come after the
    // general ones or be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    return p;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    const QStringList args = QCoreApplication::arguments();
    // The program name counts as one, so three arguments are needed.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: picker_shots <langues.ini> <output folder> light|dark\n");
        return 2;
    }
    outDir = args.at(2);
    const QString theme = args.at(3);
    QDir().mkpath(outDir);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Any word but "dark" keeps the default palette, but the word still starts each picture's
    // name.
    if (theme == QLatin1String("dark"))
        QApplication::setPalette(darkPalette());

    // Declared before the window, so the folder is removed only after the window is destroyed.
    QTemporaryDir dir;
    QFile::copy(args.at(1), dir.filePath(QStringLiteral("langues.ini")));
    const AppPaths paths = portablePaths(dir.path());
    const QString root = paths.defaultStoreRoot;
    // The store and the settings are written before the window starts on them. Bienvenue exists in
    // Aide, Jeux and Cuisine, which gives the search for "bien" candidates in several forums.
    writeFile(
        root + QStringLiteral("Aide/Bienvenue.txt"),
        "Bonjour et bienvenue sur le forum d'entraide !\r\nPrésente-toi dans la section Présentations.");
    writeFile(root + QStringLiteral("Aide/Bienvenue.court"), "Bienvenue !");
    writeFile(root + QStringLiteral("Aide/Bienvenue.formel"), "Madame, Monsieur, bienvenue parmi nous.");
    writeFile(root + QStringLiteral("Aide/Règles du forum.txt"),
              "Merci de relire les règles avant de poster : pas de publicité, un sujet par question.");
    writeFile(root + QStringLiteral("Aide/Doublon.txt"),
              "Ce sujet existe déjà ; je le verrouille. Suite de la discussion ici : [url]…[/url]");
    writeFile(root + QStringLiteral("Jeux/Bienvenue.txt"), "Bienvenue dans la section jeux vidéo !");
    writeFile(root + QStringLiteral("Jeux/Tournoi.txt"),
              "Inscriptions au tournoi de samedi : envoyez votre pseudo. Règlement en page deux.");
    writeFile(root + QStringLiteral("Cuisine/Recette refusée.txt"),
              "Votre recette ne respecte pas les règles de présentation : ajoutez la liste des ingrédients.");
    writeFile(root + QStringLiteral("Cuisine/Bienvenue.txt"), "Bienvenue aux gourmands !");
    writeFile(paths.configFile, "[Parlokeeper]\r\nLangue=Aide\r\nLangue2=Français\r\n");

    QtDialogs dialogs;
    MainWindow window(paths, dialogs);
    window.start();
    auto* host = new PickerHost(pickerLinkOf(window));
    host->start();
    window.show();
    wait(500);

    // Found by object name, which must stay the one the picker gives its search field.
    auto* search = host->picker().findChild<QLineEdit*>(QStringLiteral("PickerSearch"));
    host->showPicker();
    search->setText(QStringLiteral("bien"));
    shoot(theme + QStringLiteral("-1-bien"));
    search->setText(QStringLiteral("regles"));
    press(search, Qt::Key_Down);
    shoot(theme + QStringLiteral("-2-regles"));
    // No demo name or text contains "zzz".
    search->setText(QStringLiteral("zzz"));
    shoot(theme + QStringLiteral("-3-nothing"));
    // Only Jeux/Tournoi.txt holds this word, in its name and its text, so Return is not left
    // choosing between entries.
    search->setText(QStringLiteral("tournoi"));
    press(search, Qt::Key_Return);
    shoot(theme + QStringLiteral("-4-copied"));
    window.close();
    return 0;
}
