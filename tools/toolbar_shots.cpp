// Shows the markup toolbar in each dialect, its two menus, the phpBB report and the preview page over a
// demo store, and saves a screenshot of the screen at each moment: scripts/toolbar-shots.sh runs it under
// Xvfb. Not a test: nothing is checked here, the pictures are for a person to look at.
#include "markup/Dialects.h"
#include "settings/AppPaths.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/SpeechList.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QString outDir;

void shoot(const QString& name) {
    QApplication::processEvents();
    // The window stands in the screen's top left corner; its menus open inside that part.
    QGuiApplication::primaryScreen()
        ->grabWindow(0, 0, 0, 780, 580)
        .save(outDir + QLatin1Char('/') + name + QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(name));
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void shootModalSoon(const QString& name) {
    QTimer::singleShot(400, [name] {
        shoot(name);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// The real dialogs, except that the preview page is not handed to a browser.
class NoBrowserDialogs : public QtDialogs {
public:
    bool openLocalFile(const QString&) override { return true; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's control of that object name.
template <class T> T* child(QWidget& window, const char* objectName) {
    return window.findChild<T*>(QLatin1String(objectName));
}

// Selects the speech as a click on the list does.
void select(QWidget& window, const QString& name) {
    auto* list = child<SpeechList>(window, "Canned");
    emit list->selectionReported(list->indexOfIgnoreCase(name));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: toolbar_shots <langues.ini> <sample text> <output folder>\n");
        return 2;
    }
    outDir = QDir(args.at(3)).absolutePath();
    QDir().mkpath(outDir);
    NoBrowserDialogs dialogs;

    QTemporaryDir dir;
    QFile::copy(args.at(1), dir.filePath(QStringLiteral("langues.ini")));
    const AppPaths paths = portablePaths(dir.path());
    writeFile(paths.defaultStoreRoot + QStringLiteral("Aide/Bienvenue.txt"), readFile(args.at(2)));
    writeFile(paths.defaultStoreRoot + QStringLiteral("Aide/R\u00e8gles.txt"),
              "[quote=Anne]Bonjour[/quote]\r\n[color=\"red\"]Lisez les r\xc3\xa8gles[/color]");
    writeFile(paths.configFile, "[Parlokeeper]\r\nLangue=Aide\r\nLangue2=Fran\xc3\xa7"
                                "ais\r\n");
    // The preview page goes to the current folder.
    QDir::setCurrent(dir.path());

    MainWindow window(paths, dialogs);
    window.start();
    window.show();
    wait(300);
    window.move(0, 0);
    wait(300);
    select(window, QStringLiteral("Bienvenue"));
    wait(200);

    for (std::size_t k = 0; k < markup::kDialectCount; ++k) {
        child<QMenu>(window, "PopupMenu3")->actions().at(static_cast<qsizetype>(k))->trigger();
        wait(150);
        const std::u16string_view identifier = markup::kDialectMenu[k].identifier;
        shoot(QStringLiteral("toolbar-%1-%2")
                  .arg(k)
                  .arg(QString::fromUtf16(identifier.data(), static_cast<qsizetype>(identifier.size()))));
    }
    child<QMenu>(window, "PopupMenu3")->actions().at(2)->trigger();

    auto* dialectButton = child<QPushButton>(window, "Button7");
    auto* dialectMenu = child<QMenu>(window, "PopupMenu3");
    dialectMenu->popup(dialectButton->mapToGlobal(QPoint(0, dialectButton->height())));
    wait(300);
    shoot(QStringLiteral("menu-dialects"));
    dialectMenu->close();

    auto* moreTagsButton = child<QPushButton>(window, "List");
    auto* tagMenu = child<QMenu>(window, "PopupMenu1");
    tagMenu->popup(moreTagsButton->mapToGlobal(QPoint(0, moreTagsButton->height())));
    wait(300);
    shoot(QStringLiteral("menu-further-tags"));
    tagMenu->close();

    select(window, QStringLiteral("R\u00e8gles"));
    wait(200);
    shootModalSoon(QStringLiteral("phpbb-report"));
    child<QPushButton>(window, "Button6")->click();

    select(window, QStringLiteral("Bienvenue"));
    child<QPushButton>(window, "P")->click();
    QFile::remove(outDir + QStringLiteral("/preview.html"));
    QFile::copy(dir.filePath(QStringLiteral("test.html")), outDir + QStringLiteral("/preview.html"));
    std::printf("preview.html\n");

    window.close();
    return 0;
}
