#include "ui/TitleDialog.h"

#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TitleDialog::TitleDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Parlokeeper"));
    // A tool window: a small caption bar with a close button only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(177, 56);
    setFont(interfaceFont());

    titleEdit = new QLineEdit(this);
    titleEdit->setObjectName(QStringLiteral("Titre"));
    titleEdit->setGeometry(4, 4, 169, 21);
    titleEdit->setText(QStringLiteral("Titre du Canned Speech"));
    titleEdit->installEventFilter(this);

    okButton = new QPushButton(QStringLiteral("Valider"), this);
    okButton->setObjectName(QStringLiteral("Valider"));
    okButton->setGeometry(4, 28, 83, 25);

    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setObjectName(QStringLiteral("Annuler"));
    cancelButton->setGeometry(91, 28, 83, 25);

    // Enter and Escape act only from the field; neither button is a default or cancel button.
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(titleEdit, okButton);
    setTabOrder(okButton, cancelButton);

    connect(okButton, &QPushButton::clicked, this, &TitleDialog::validate);
    connect(cancelButton, &QPushButton::clicked, this, &TitleDialog::cancel);
}

void TitleDialog::prepareToShow() {
    okButton->setText(okCaption);
    cancelButton->setText(cancelCaption);
    titleEdit->setFocus(Qt::OtherFocusReason);
    titleEdit->deselect();
    titleEdit->setCursorPosition(titleEdit->text().size());
}

void TitleDialog::validate() {
    if (titleEdit->text().isEmpty())
        return;
    validated = true;
    done(Accepted);
}

void TitleDialog::cancel() {
    validated = false;
    done(Rejected);
}

void TitleDialog::centreOnParent() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

void TitleDialog::showEvent(QShowEvent* event) {
    centreOnParent();
    QDialog::showEvent(event);
}

void TitleDialog::setVisible(bool visible) {
    // QDialog gives the first field the focus as if by Tab, which selects its text; the activation
    // runs after that so the caret ends up behind the text with nothing selected.
    QDialog::setVisible(visible);
    if (visible)
        prepareToShow();
}

void TitleDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Escape and press a default button on Enter from anywhere; here only the
    // field handles those keys.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TitleDialog::closeEvent(QCloseEvent* event) {
    // Only the frame's close button (or the window manager) gets here: Valider and Annuler hide the
    // dialog without a close event.
    validated = false;
    QDialog::closeEvent(event);
}

bool TitleDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == titleEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
            titleEdit->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            validate();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
