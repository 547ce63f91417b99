#include "ui/MainWindow.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle("Parlokeeper 1.39");
    resize(736, 414);
}
