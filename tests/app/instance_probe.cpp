// A small program for the single-instance test: claims the instance for (dir, tag), or for the program's
// own folder and tag with "default default", and reports its role on stdout. The running instance shows a
// window (minimised with "minimised") and reports each activation request with the window's state afterwards,
// and each pick request, with the activation token that came with it. With "pick", a later start asks for the
// picker. It quits by itself after a while so no test leaves it behind.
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
    // "default" for both: the folder and tag the program itself uses.
    const bool asTheProgram = args.at(1) == QLatin1String("default");
    SingleInstance instance(asTheProgram ? defaultInstanceDir() : args.at(1),
                            asTheProgram ? defaultInstanceTag() : args.at(2));
    const QString mode = args.value(3);
    const auto request =
        mode == QLatin1String("pick") ? SingleInstance::Request::Pick : SingleInstance::Request::Activate;
    if (instance.claim(request) == SingleInstance::Role::Secondary) {
        std::printf("secondary\n");
        return 0;
    }
    QWidget window;
    window.resize(200, 100);
    if (mode == QLatin1String("minimised"))
        window.showMinimized();
    else
        window.show();
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window](const QString& token) {
                         bringToFront(&window, token.toUtf8());
                         std::printf("activated %s%s%s\n", window.isMinimized() ? "minimised" : "restored",
                                     token.isEmpty() ? "" : " ", qPrintable(token));
                         std::fflush(stdout);
                     });
    QObject::connect(&instance, &SingleInstance::pickRequested, &window, [](const QString& token) {
        std::printf("picked %s\n", qPrintable(token));
        std::fflush(stdout);
    });
    std::printf("primary\n");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
