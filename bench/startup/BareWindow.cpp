// A bare Qt window, of the size the start-up benchmark gives the program's window: the floor that the
// program's whole-process start-up is measured against.
//
// With --text, the window also holds what any Qt window that shows text pays for on its first paint:
// an editor with a few lines, a list of twenty names and a row of labelled buttons. It loads the font
// database and lays out and draws text as the program does, without any of the program's own work, so
// the gap between the two floors is Qt's text stack and the gap above the second is the program's.
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool withText = QApplication::arguments().contains(QStringLiteral("--text"));
    QWidget window;
    window.setWindowTitle(withText ? QStringLiteral("Text window") : QStringLiteral("Bare window"));
    window.resize(900, 560);
    if (withText) {
        auto* column = new QVBoxLayout(&window);
        auto* buttons = new QHBoxLayout;
        for (const char* label : {"Gras", "Italique", "Souligné", "Couleur", "Lien", "Citation", "Copier"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(label)));
        column->addLayout(buttons);
        auto* row = new QHBoxLayout;
        auto* list = new QListWidget;
        for (int i = 0; i < 20; ++i)
            list->addItem(QStringLiteral("Réponse %1").arg(i, 6, 10, QLatin1Char('0')));
        row->addWidget(list, 1);
        auto* editor = new QPlainTextEdit;
        editor->setPlainText(
            QStringLiteral("Bonjour,\n\nMerci de lire les règles du forum avant de poster.\n"));
        row->addWidget(editor, 3);
        column->addLayout(row, 1);
    }
    window.show();
    return QApplication::exec();
}
