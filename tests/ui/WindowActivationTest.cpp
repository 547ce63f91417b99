/*
 * Checks when a window's activation request goes out, how often, and with which token. The tests
 * pass in a recording function instead of the real activation, so each request leaves an entry
 * with the window's state at that moment. Most show a window, make the request before events are
 * processed, then let the event loop deliver the first frame.
 */
#include "ui/WindowActivation.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// Counts its paints, so that a test can tell whether a frame was drawn before the activation.
class PaintedWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The state is copied at the moment of the request, since by the time a test looks, the window may
// have been exposed and painted anyway.
struct Call {
    QByteArray token;
    bool exposed = false;
    int paintsBefore = 0;
};

// The function it hands out keeps a pointer to this recorder, so the recorder must not move or go
// away while a request can still arrive. It casts the window to PaintedWidget, so no other kind
// may be passed.
struct Recorder {
    std::vector<Call> calls;
    activation::Activate activate() {
        return [this](QWidget& window, const QByteArray& token) {
            calls.push_back({token, window.windowHandle() && window.windowHandle()->isExposed(),
                             static_cast<PaintedWidget&>(window).paints});
        };
    }
};

} // namespace

// A window asks for the keyboard focus once it shows a frame: a Wayland compositor drops the request
// for a surface without one, and the desktop's activation token with it.
class WindowActivationTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowJustShownAsksOnceItsFirstFrameIsDrawn();
    void anExposedWindowAsksAtOnce();
    void aLaterRequestBeforeTheFrameReplacesTheToken();
    void aWindowHiddenBeforeItsFrameNeverAsks();
    void theTokenDoesNotStayInTheEnvironment();
};

void WindowActivationTest::aWindowJustShownAsksOnceItsFirstFrameIsDrawn() {
    PaintedWidget window;
    window.resize(200, 100);
    Recorder recorder;
    window.show();
    activation::activateWhenExposed(window, "token-1", recorder.activate());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(recorder.calls.size(), std::size_t(1));
    QCOMPARE(recorder.calls[0].token, QByteArray("token-1"));
    QVERIFY(recorder.calls[0].exposed);
    QVERIFY(recorder.calls[0].paintsBefore >= 1);
    // Later exposures (a resize, a repaint) ask for nothing more.
    window.resize(300, 150);
    window.update();
    // Leaves time for a second request to appear before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(recorder.calls.size(), std::size_t(1));
}

void WindowActivationTest::anExposedWindowAsksAtOnce() {
    PaintedWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Recorder recorder;
    activation::activateWhenExposed(window, "token-2", recorder.activate());
    // Compared without retrying: no events are processed since the call, so the request must have
    // been made inside it.
    QCOMPARE(recorder.calls.size(), std::size_t(1));
    QCOMPARE(recorder.calls[0].token, QByteArray("token-2"));
}

void WindowActivationTest::aLaterRequestBeforeTheFrameReplacesTheToken() {
    struct Case {
        const char* name;
        QByteArray first;
        QByteArray second;
        QByteArray used;
    };
    const Case cases[] = {
        {"the newer token", "older", "newer", "newer"},
        {"a request without a token keeps the one given", "given", "", "given"},
        {"no token at all", "", "", ""},
    };
    for (const Case& c : cases) {
        PaintedWidget window;
        window.resize(200, 100);
        Recorder recorder;
        window.show();
        activation::activateWhenExposed(window, c.first, recorder.activate());
        activation::activateWhenExposed(window, c.second, recorder.activate());
        QVERIFY2(QTest::qWaitForWindowExposed(&window), c.name);
        QTest::qWait(50);
        // Two requests before the frame must merge into one activation. The second token wins
        // unless it is empty: "given" then "" still uses "given".
        QVERIFY2(recorder.calls.size() == 1, c.name);
        QVERIFY2(recorder.calls[0].token == c.used, c.name);
    }
}

void WindowActivationTest::aWindowHiddenBeforeItsFrameNeverAsks() {
    PaintedWidget window;
    window.resize(200, 100);
    Recorder recorder;
    window.show();
    activation::activateWhenExposed(window, "token-3", recorder.activate());
    // Hidden before the event loop has run, so no frame could be drawn in between.
    window.hide();
    QTest::qWait(100);
    QVERIFY(recorder.calls.empty());
    // Shown again without a request: the dropped token is not spent on it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QVERIFY(recorder.calls.empty());
}

void WindowActivationTest::theTokenDoesNotStayInTheEnvironment() {
    PaintedWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Plants an old value, because a token left in the environment would be inherited by processes
    // started later.
    qputenv("XDG_ACTIVATION_TOKEN", "left-from-the-start");
    activation::activateNow(window, "token-4");
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
}

QTEST_MAIN(WindowActivationTest)
#include "WindowActivationTest.moc"
