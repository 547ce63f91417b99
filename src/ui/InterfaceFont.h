#pragma once

#include <QFont>

// The font of the window and the title dialog.
QFont interfaceFont();
