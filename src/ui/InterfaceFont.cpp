#include "ui/InterfaceFont.h"

#include <QApplication>

QFont interfaceFont() {
    // The places and sizes were designed for an 8-point interface font; the desktop's own family at
    // that size keeps every caption inside its button.
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}
