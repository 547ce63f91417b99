// Puts the main window through a few typical moments over a demo store and saves a screenshot of the
// whole screen at each: scripts/window-shots.sh runs it under Xvfb. Not a test: nothing is checked here,
// the pictures are for a person to look at.
#include "settings/AppPaths.h"
#include "ui/DropDownCombo.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/SpeechList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QString outDir;

void shoot(const QString& name) {
    // Handles events already queued, such as repaints, before the grab. Changes that need more
    // time are given a wait() by the caller.
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    screen.save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(name));
}

// Shoots whatever modal dialog is open in a moment, then closes it.
void shootModalSoon(const QString& name) {
    // Must be called before the action that opens the dialog: a modal dialog blocks its caller,
    // but its own event loop still fires this timer. The name is captured by copy because the
    // reference may be gone after 400 ms.
    QTimer::singleShot(400, [name] {
        shoot(name);
        // Closing the dialog lets the blocked call in main return and the sequence go on. With no
        // modal open, the picture is still taken and nothing is closed.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Keeps events flowing while time passes, so the window can be laid out and painted before a
// picture.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    const QStringList args = QCoreApplication::arguments();
    // Two arguments plus the program name make three entries.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: window_shots <langues.ini> <output folder>\n");
        return 2;
    }
    outDir = args.at(2);
    QDir().mkpath(outDir);
    QtDialogs dialogs;

    // A first start: no settings, an empty store.
    {
        // The block ends the first window and removes its folder before the demo store is built,
        // so nothing carries over to the second window through files.
        QTemporaryDir dir;
        QFile::copy(args.at(1), dir.filePath(QStringLiteral("langues.ini")));
        // Set before the paths and the window exist, so a lookup of this variable lands in the
        // temporary folder, not in the real user's. It applies to the whole process.
        qputenv("USERPROFILE", dir.path().toUtf8());
        const AppPaths paths = portablePaths(dir.path());
        MainWindow window(paths, dialogs);
        // Armed ahead of start(), which runs here without a settings file; a message shown modally
        // from there would hold up the lines below until the timer closes it.
        shootModalSoon(QStringLiteral("1-first-start-message"));
        window.start();
        window.show();
        wait(300);
        shoot(QStringLiteral("2-first-start"));
        window.close();
    }

    QTemporaryDir dir;
    QFile::copy(args.at(1), dir.filePath(QStringLiteral("langues.ini")));
    const AppPaths paths = portablePaths(dir.path());
    const QString root = paths.defaultStoreRoot;
    const char* speeches[] = {"Accueil",   "Bienvenue",   "Règles du forum", "Hors sujet",
                              "Doublon",   "Titre",       "Signature",       "Spam",
                              "Publicité", "Orthographe", "Recherche",       "Section fermée",
                              "Merci",     "Résolu",      "Images"};
    // The fifteen names share one body, as the pictures need a well-filled list more than varied
    // texts. fromUtf8 keeps the accents of names such as "Résolu".
    for (const char* name : speeches)
        writeFile(root + QStringLiteral("Aide/") + QString::fromUtf8(name) + QStringLiteral(".txt"),
                  QByteArray("Bonjour,\r\n\r\nMerci de lire les [b]règles[/b] du forum avant de poster.\r\n"
                             "Bonne journée !"));
    // Same base name as Bienvenue.txt with another extension: this file and Bienvenue.Court give
    // that speech the subcategories for picture 4.
    writeFile(
        root + QStringLiteral("Aide/Bienvenue.Bienvenue"),
        "Bienvenue sur le forum !\r\n\r\nPrésente-toi dans la section [url=/presentations]Présentations[/url]"
        " et n'hésite pas à poser tes questions.");
    writeFile(root + QStringLiteral("Aide/Bienvenue.Court"), "Bienvenue !");
    writeFile(root + QStringLiteral("Jeux/Partie.txt"), "On joue ce soir ?");
    // A folder without a file, next to Aide and Jeux, adds a forum with no speeches.
    QDir().mkpath(root + QStringLiteral("Entraide"));
    writeFile(paths.configFile, "[Parlokeeper]\r\nLangue=Aide\r\nLangue2=Français\r\n");

    MainWindow window(paths, dialogs);
    window.start();
    window.show();
    wait(300);
    shoot(QStringLiteral("3-forum-with-speeches"));

    auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    const int row = list->indexOfIgnoreCase(QStringLiteral("Bienvenue"));
    // Emits the list's own signals in place of a real click, so no pixel position of the row is
    // needed. The press comes before the selection, as with a mouse.
    emit list->mouseDown(Qt::LeftButton, QPoint());
    emit list->selectionReported(row);
    wait(200);
    shoot(QStringLiteral("4-speech-with-subcategory"));

    shootModalSoon(QStringLiteral("5-title-dialog"));
    // click() runs the button's handler directly, so it returns after the timer armed above has
    // shot and closed the title dialog. Pictures 6 and 7 rely on the same order.
    window.findChild<QPushButton*>(QStringLiteral("Button4"))->click();
    // Closes the drop-down list so that it cannot cover the confirmation in the next picture.
    window.findChild<DropDownCombo*>(QStringLiteral("SubcatList"))->hidePopup();

    shootModalSoon(QStringLiteral("6-confirmation"));
    window.findChild<QPushButton*>(QStringLiteral("Supprimer2"))->click();

    shootModalSoon(QStringLiteral("7-about-box"));
    window.findChild<QPushButton*>(QStringLiteral("Button5"))->click();

    // Moved to the corner first, so the 1100 by 640 window starts at the screen's origin; the wait
    // leaves time for the new layout to be painted.
    window.move(0, 0);
    window.resize(1100, 640);
    wait(300);
    shoot(QStringLiteral("8-larger-window"));
    window.close();
    return 0;
}
