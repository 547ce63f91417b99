#include "app/AppLocations.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // A second start hands over to the running instance before it reads or writes any file.
    SingleInstance instance(defaultInstanceDir(), defaultInstanceTag());
    if (instance.claim() == SingleInstance::Role::Secondary)
        return 0;

    QApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    // Ties the window to the menu entry on Wayland and in task switchers; the icon shows in its frame.
    QGuiApplication::setDesktopFileName(QStringLiteral("parlokeeper"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/parlokeeper.png")));
    const AppPaths paths = chooseAppPaths(QCoreApplication::applicationDirPath());
    QtDialogs dialogs;
    MainWindow window(paths, dialogs);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window] { bringToFront(&window); });
    if (!window.start())
        return 0;
    // Logout, shutdown or a kill from a terminal closes the window as its close button does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &QWidget::close);
    window.show();
    // Text that a crash, a power cut or a failed close left unsaved is offered back before anything else.
    window.offerRecovery();
    return QApplication::exec();
}
