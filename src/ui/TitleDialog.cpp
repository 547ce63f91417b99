#include "ui/TitleDialog.h"

#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Parlokeeper"));
    // A tool window: a small caption bar with a close button only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(177, 56);
    setFont(interfaceFont());

    Titre = new QLineEdit(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    Titre->setGeometry(4, 4, 169, 21);
    Titre->setText(QStringLiteral("Titre du Canned Speech"));
    Titre->installEventFilter(this);

    Valider = new QPushButton(QStringLiteral("Valider"), this);
    Valider->setObjectName(QStringLiteral("Valider"));
    Valider->setGeometry(4, 28, 83, 25);

    Annuler = new QPushButton(QStringLiteral("Annuler"), this);
    Annuler->setObjectName(QStringLiteral("Annuler"));
    Annuler->setGeometry(91, 28, 83, 25);

    // Enter and Escape act only from the field; neither button is a default or cancel button.
    for (QPushButton* button : {Valider, Annuler}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(Titre, Valider);
    setTabOrder(Valider, Annuler);

    connect(Valider, &QPushButton::clicked, this, &TForm2::ValiderClick);
    connect(Annuler, &QPushButton::clicked, this, &TForm2::AnnulerClick);
}

void TForm2::FormActivate() {
    Valider->setText(ValiderC);
    Annuler->setText(AnnulerC);
    Titre->setFocus(Qt::OtherFocusReason);
    Titre->deselect();
    Titre->setCursorPosition(Titre->text().size());
}

void TForm2::ValiderClick() {
    if (Titre->text().isEmpty())
        return;
    ValiderB = true;
    done(Accepted);
}

void TForm2::AnnulerClick() {
    ValiderB = false;
    done(Rejected);
}

void TForm2::centreOnParent() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

void TForm2::showEvent(QShowEvent* event) {
    centreOnParent();
    QDialog::showEvent(event);
}

void TForm2::setVisible(bool visible) {
    // QDialog gives the first field the focus as if by Tab, which selects its text; the activation
    // runs after that so the caret ends up behind the text with nothing selected.
    QDialog::setVisible(visible);
    if (visible)
        FormActivate();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Escape and press a default button on Enter from anywhere; here only the
    // field handles those keys.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Only the frame's close button (or the window manager) gets here: Valider and Annuler hide the
    // dialog without a close event.
    ValiderB = false;
    QDialog::closeEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Titre && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
            Titre->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ValiderClick();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            AnnulerClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
