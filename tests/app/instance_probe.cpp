// A small program for the single-instance test: claims the instance for (dir, tag) and reports its role on
// stdout. The running instance shows a window (minimised with "minimised") and reports each activation
// request with the window's state afterwards. It quits by itself after a while so no test leaves it behind.
#include "app/SingleInstance.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    SingleInstance instance(args.at(1), args.at(2));
    if (instance.claim() == SingleInstance::Role::Secondary) {
        std::printf("secondary\n");
        return 0;
    }
    QWidget window;
    window.resize(200, 100);
    if (args.value(3) == QLatin1String("minimised"))
        window.showMinimized();
    else
        window.show();
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        bringToFront(&window);
        std::printf("activated %s\n", window.isMinimized() ? "minimised" : "restored");
        std::fflush(stdout);
    });
    std::printf("primary\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
