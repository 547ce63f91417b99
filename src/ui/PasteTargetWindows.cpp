#include "ui/PasteTarget.h"

#include <QElapsedTimer>
#include <QThread>

#include <windows.h>

#include <vector>

// Windows: the foreground window is given back, then the paste key goes through SendInput, as if typed.
// A window of a program that runs with administrator rights takes no input from one that does not
// (the system drops it without a word), so that case is found beforehand and told.
namespace paste {
namespace {

// How long the system may take to bring the window back to the foreground.
constexpr int kFocusWaitMs = 500;

bool tokenElevated(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                          elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

// Unknown (the process cannot be asked) counts as not elevated: the paste is tried.
bool windowElevated(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return false;
    const bool elevated = tokenElevated(process);
    CloseHandle(process);
    return elevated;
}

INPUT key(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

class WindowsTarget final : public Target {
public:
    WindowsTarget() : window_(GetForegroundWindow()) {
        DWORD pid = 0;
        if (window_)
            GetWindowThreadProcessId(window_, &pid);
        own_ = pid == GetCurrentProcessId();
    }

    bool isOwnWindow() const override { return own_; }

    Outcome paste(int caretBack) override {
        if (!window_ || !IsWindow(window_))
            return Outcome::TargetGone;
        if (windowElevated(window_) && !tokenElevated(GetCurrentProcess()))
            return Outcome::TargetElevated;
        if (IsIconic(window_))
            ShowWindow(window_, SW_RESTORE);
        SetForegroundWindow(window_);
        if (!waitForForeground())
            return Outcome::TargetGone;
        std::vector<INPUT> inputs{key(VK_CONTROL, false), key('V', false), key('V', true),
                                  key(VK_CONTROL, true)};
        for (int i = 0; i < caretBack; ++i) {
            inputs.push_back(key(VK_LEFT, false));
            inputs.push_back(key(VK_LEFT, true));
        }
        const UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
        return sent == inputs.size() ? Outcome::Pasted : Outcome::NoWay;
    }

private:
    bool waitForForeground() const {
        QElapsedTimer clock;
        clock.start();
        while (GetForegroundWindow() != window_) {
            if (clock.elapsed() > kFocusWaitMs)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    HWND window_;
    bool own_ = false;
};

} // namespace

std::unique_ptr<Target> rememberFocusedWindow() {
    return std::make_unique<WindowsTarget>();
}

} // namespace paste
