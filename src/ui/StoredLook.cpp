/*
 * Carries the window's look between the settings and the live widgets: apply() sets it at start,
 * closeValue() reads it back from the widgets, and writeListWidth() stores the list's width in
 * between. In apply() the order matters: scaling comes first, then the window's size, then the
 * layout pass, and the list's width last, on a layout that already fits the window.
 */
#include "ui/StoredLook.h"

#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/FileError.h"
#include "ui/BoundControl.h"
#include "ui/Rounding.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"
#include "ui/WindowHost.h"
#include "ui/WindowLayout.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

using settings::SettingKey;

StoredLook::StoredLook(QWidget& window, WindowLayout& layout, TitleDialog& titleDialog)
    : window_(window), layout_(layout), titleDialog_(titleDialog),
      editor_(bound<QPlainTextEdit>(window, "Canned2")), speechList_(bound<SpeechList>(window, "Canned")) {}

void StoredLook::apply(settings::SettingsFile& ini, bool listWidthStored) {
    const int fontSize = settings::readFontSize(ini);
    // A size of 0 leaves the editor's font as it is.
    if (fontSize != 0) {
        QFont font = editor_->font();
        font.setPointSize(fontSize);
        editor_->setFont(font);
    }

    // The designed window and its controls are scaled first; the stored size is the size the window had
    // at the last close, already scaled, so it is applied as it is rather than scaled at every start.
    const int scalePercent = settings::readScale(ini);
    // The layout is told the percentage even when it is 100 or 0 and the scaling below is skipped.
    layout_.scalePercent = scalePercent;
    if (scalePercent != 100 && scalePercent != 0) {
        layout_.scaleBy(scalePercent);
        titleDialog_.setScalePercent(scalePercent);
        // The product is formed in long long so that it cannot overflow an int: a height of 20 at
        // 150 percent gives 3000, over 100 that is 30.
        speechList_->setItemHeight(
            roundHalfEven(static_cast<long long>(speechList_->itemHeight()) * scalePercent, 100));
    }
    const settings::WindowState state = settings::readWindowState(ini, window_.height(), window_.width());
    if (state.maximized) {
        // The flag is added to the present state so that other state flags survive; the stored
        // size is not applied in this case.
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    } else {
        // A stored size below the minimum is raised to it: width 300 with a minimum of 400 gives
        // 400.
        window_.resize(std::max(state.width, window_.minimumWidth()),
                       std::max(state.height, window_.minimumHeight()));
    }
    // Qt holds back the resize events of a hidden window until it is shown, so the layout is
    // brought up to date by hand.
    layout_.relayoutWhileHidden();

    if (listWidthStored)
        layout_.setListWidth(settings::readNumber(ini, SettingKey::Splitter, speechList_->width()));
}

// Answers from the widgets as they are now, not from what was read at start. The maximised state
// becomes 1 or 0.
std::optional<int> StoredLook::closeValue(SettingKey key) const {
    switch (key) {
    case SettingKey::Height:
        return window_.height();
    case SettingKey::Width:
        return window_.width();
    case SettingKey::Maximized:
        return window_.isMaximized() ? 1 : 0;
    case SettingKey::Splitter:
        return speechList_->width();
    default:
        return std::nullopt;
    }
}

void StoredLook::writeListWidth(WindowHost& host) {
    if (!host.settingsFile())
        return;
    // Only a FileError is handled here; other exceptions pass on to the caller.
    try {
        settings::write(*host.settingsFile(), SettingKey::Splitter, speechList_->width());
    } catch (const store::FileError& error) {
        // Resizing writes at every step; a refused write is told once, not at every pixel.
        host.tellSettingsFailure(error);
    }
}

void StoredLook::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // move() places the frame, so the frame's size is halved, title bar included. In an area
        // of 1920 by 1040 at the origin the centre is (959, 519), and a frame of 800 by 600 goes
        // to (559, 219).
        window_.move(area.center() -
                     QPoint(window_.frameGeometry().width() / 2, window_.frameGeometry().height() / 2));
    }
}
