// A bare Qt window, of the size the start-up benchmark gives the program's window: the floor that the
// program's whole-process start-up is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(900, 560);
    window.show();
    return QApplication::exec();
}
