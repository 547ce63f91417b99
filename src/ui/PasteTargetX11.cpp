#include "ui/PasteTarget.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// X11: the focus goes back through the window manager (_NET_ACTIVE_WINDOW, as a pager asks for it), and
// the paste key is sent through the XTEST extension, as if typed. A connection of its own, so that none
// of this waits on or disturbs Qt's.
namespace paste {
namespace {

// Xlib ends the process on an X error unless a handler takes it; a window that closed meanwhile is one.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// How long the window manager may take to give the focus back.
constexpr int kFocusWaitMs = 500;

class NoWayTarget final : public Target {
public:
    bool isOwnWindow() const override { return false; }
    Outcome paste(int) override { return Outcome::NoWay; }
};

class X11Target final : public Target {
public:
    explicit X11Target(DisplayPtr display) : display_(std::move(display)) {
        Display* d = display_.get();
        int revert = 0;
        XGetInputFocus(d, &focus_, &revert);
        if (focus_ == PointerRoot)
            focus_ = None;
        active_ = activeWindow();
        own_ = focus_ != None && (isOurs(focus_) || (active_ != None && isOurs(active_)));
    }

    bool isOwnWindow() const override { return own_; }

    Outcome paste(int caretBack) override {
        if (focus_ == None)
            return Outcome::TargetGone;
        Display* d = display_.get();
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, focus_, &attributes))
            return Outcome::TargetGone;
        giveFocusBack();
        if (!waitForFocus())
            return Outcome::TargetGone;
        pressWithControl(XK_v);
        for (int i = 0; i < caretBack; ++i)
            press(XK_Left);
        XSync(d, False);
        return Outcome::Pasted;
    }

private:
    Window activeWindow() const {
        Display* d = display_.get();
        const Atom property = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window found = None;
        if (XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data && type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return found;
    }

    // Whether `window` or one of its ancestors is a window of this program.
    bool isOurs(Window window) const {
        for (Window w = window; w != None; w = parentOf(w)) {
            for (const QWindow* mine : QGuiApplication::allWindows()) {
                if (mine->handle() && Window(mine->winId()) == w)
                    return true;
            }
        }
        return false;
    }

    Window parentOf(Window window) const {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_.get(), window, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        return parent == root ? None : parent;
    }

    void giveFocusBack() {
        Display* d = display_.get();
        if (active_ == None) {
            XSetInputFocus(d, focus_, RevertToParent, CurrentTime);
            XFlush(d);
            return;
        }
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = active_;
        event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked for by the user's tool, as a pager or task bar asks
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(d);
    }

    bool focusIsBack() const {
        Window now = None;
        int revert = 0;
        XGetInputFocus(display_.get(), &now, &revert);
        if (now == focus_)
            return true;
        if (active_ == None || now == None || now == PointerRoot)
            return false;
        for (Window w = now; w != None; w = parentOf(w)) {
            if (w == active_)
                return true;
        }
        return false;
    }

    bool waitForFocus() const {
        QElapsedTimer clock;
        clock.start();
        while (!focusIsBack()) {
            if (clock.elapsed() > kFocusWaitMs)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    void press(KeySym symbol) {
        Display* d = display_.get();
        const KeyCode code = XKeysymToKeycode(d, symbol);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    }

    void pressWithControl(KeySym symbol) {
        Display* d = display_.get();
        const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
        XTestFakeKeyEvent(d, control, True, CurrentTime);
        press(symbol);
        XTestFakeKeyEvent(d, control, False, CurrentTime);
    }

    DisplayPtr display_;
    Window focus_ = None;
    Window active_ = None;
    bool own_ = false;
};

} // namespace

std::unique_ptr<Target> rememberFocusedWindow() {
    // Wayland lets no program send keys to another through Qt's means; there the text stays on the
    // clipboard and the user is told to press Ctrl+V.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::make_unique<NoWayTarget>();
    static const bool handlerSet = (XSetErrorHandler(ignoreError), true);
    Q_UNUSED(handlerSet);
    DisplayPtr display(XOpenDisplay(nullptr));
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return std::make_unique<NoWayTarget>();
    return std::make_unique<X11Target>(std::move(display));
}

} // namespace paste
