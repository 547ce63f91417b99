#include "app/AppLocations.h"
#include "app/BuildFolderMove.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "picker/BackgroundIndex.h"
#include "settings/SettingKeys.h"
#include "ui/MainWindow.h"
#include "ui/PasteTarget.h"
#include "ui/PickerHost.h"
#include "ui/QtDialogs.h"
#include "ui/WindowHost.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <string_view>

namespace {
// Long enough for the window's first paint, short enough that the picker rarely waits for its index.
constexpr int kIndexDelayMs = 1000;

// "--pick": the quick picker, from a desktop shortcut or the menu entry's action.
bool asksForPicker(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--pick")
            return true;
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    const bool pick = asksForPicker(argc, argv);
    const auto request = pick ? SingleInstance::Request::Pick : SingleInstance::Request::Activate;

    // A second start hands over to the running instance before it reads or writes any file, and before
    // Qt starts: once answered, it ends at once, with nothing to tear down.
    const QString instanceDir = defaultInstanceDir();
    const QString instanceTag = defaultInstanceTag();
    auto handOver = std::make_unique<HandOver>(instanceDir, instanceTag);
    bool handedOver = false;
    if (SingleInstance::claimEarly(*handOver, instanceDir, request, handedOver) == HandOver::Role::Secondary)
        std::_Exit(pick && !handedOver ? 1 : 0);

    QApplication app(argc, argv);
    SingleInstance instance(instanceDir, instanceTag, std::move(handOver));
    if (instance.claim(request) == SingleInstance::Role::Secondary)
        return pick && !instance.requestDone() ? 1 : 0;
    // The desktop's activation token for this start belongs to the picker it asked for. Taken out of
    // the environment, so that no other window spends it first.
    QString pickToken;
    if (pick) {
        pickToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    QApplication::setApplicationName(QStringLiteral("Parlokeeper"));
    // Ties the window to the menu entry on Wayland and in task switchers; the icon shows in its frame.
    QGuiApplication::setDesktopFileName(QStringLiteral("parlokeeper"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/parlokeeper.png")));
    std::optional<StoreMove> storeMove;
    const AppPaths paths = chooseAppPaths(QCoreApplication::applicationDirPath(), &storeMove);
    QtDialogs dialogs;
    // The window the user was typing in, remembered before this program shows one of its own.
    std::unique_ptr<paste::Target> pasteTarget = pick ? paste::rememberFocusedWindow() : nullptr;
    MainWindow window(paths, dialogs);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     [&window](const QString& token) { bringToFront(&window, token.toUtf8()); });
    // A request that comes while the window still starts (a start-up message is open) waits for it.
    PickerHost* picker = nullptr;
    bool pickAsked = pick;
    QObject::connect(&instance, &SingleInstance::pickRequested, &window, [&](const QString& token) {
        if (picker) {
            picker->showPicker(token);
        } else {
            pickAsked = true;
            pickToken = token;
            pasteTarget = paste::rememberFocusedWindow();
        }
    });
    if (!window.start())
        return 0;
    // Logout, shutdown or a kill from a terminal closes the window as its close button does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &window, &QWidget::close);
    // The index of every text is read in the background once the window has painted (sooner when the
    // picker is asked for); the window owns the host.
    picker = new PickerHost(pickerLinkOf(window));
    picker->start(kIndexDelayMs);
    picker->setPasteWanted([&window] {
        const settings::SettingsFile* ini = window.host().settingsFile();
        return !ini || settings::readNumber(*ini, settings::SettingKey::PasteIntoWindow) != 0;
    });
    // Asked for a reply, the user goes on in the window they were typing in: the main window waits in the
    // taskbar instead of coming in front of it once the picker closes.
    if (pick)
        window.showMinimized();
    else
        window.show();
    // Text that a crash, a power cut or a failed close left unsaved is offered back before anything else.
    window.offerRecovery();
    if (storeMove)
        dialogs.showMessage(&window, storeMoveText(*storeMove, [&window](settings::TextKey key) {
            return window.host().textFor(key);
        }));
    if (pickAsked)
        picker->showPicker(pickToken, std::move(pasteTarget));
    const int code = QApplication::exec();
    // The window has closed and saved: the index, the largest thing the process holds, is left to the
    // system rather than freed a document at a time.
    picker::BackgroundIndex::leaveToTheSystemAtExit();
    return code;
}
