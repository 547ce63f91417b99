#pragma once

#include <QByteArray>

#include <functional>

class QWidget;

// Asking the window system to give a window the keyboard focus, with the activation token the desktop
// handed over (Wayland's xdg-activation), if any.
//
// A Wayland compositor considers an activation request only for a surface that shows a frame already;
// one sent for a window just shown is dropped, and the token is spent with it. So a window that has not
// been exposed yet is asked for once its first exposure has been drawn.
namespace activation {

// Does the asking: Qt's Wayland plugin reads the token from XDG_ACTIVATION_TOKEN when the window asks
// for activation. The variable is removed again afterwards, so that neither a later request nor a
// program started from here reuses a spent token.
void activateNow(QWidget& window, const QByteArray& token);

using Activate = std::function<void(QWidget&, const QByteArray&)>;

// Activates the shown top-level `window` now if it is exposed, else after its first exposure. A later
// call before then replaces the pending token (an empty one keeps it); hiding the window drops it.
void activateWhenExposed(QWidget& window, const QByteArray& token, Activate activate = activateNow);

} // namespace activation
