#include "ui/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Parlokeeper");
    TForm1 window;
    window.show();
    return QApplication::exec();
}
