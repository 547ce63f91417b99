#include "ui/TitleDialog.h"

#include "ui/InterfaceFont.h"
#include "ui/Rounding.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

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

    // Enter and Escape are the dialog's own keys (keyPressEvent); no button presses itself on Enter.
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(titleEdit, okButton);
    setTabOrder(okButton, cancelButton);

    connect(okButton, &QPushButton::clicked, this, &TitleDialog::validate);
    connect(cancelButton, &QPushButton::clicked, this, &TitleDialog::cancel);
}

void TitleDialog::setScalePercent(int percent) {
    scalePercent_ = percent > 0 ? percent : 100;
    QFont font = interfaceFont();
    font.setPointSizeF(font.pointSizeF() * scalePercent_ / 100.0);
    setFont(font);
}

void TitleDialog::fitToTexts() {
    okButton->setText(okCaption);
    cancelButton->setText(cancelCaption);
    const auto scaled = [this](int v) { return mulDiv(v, scalePercent_, 100); };
    // The window manager draws the caption in a bold face, often larger than ours, beside an icon and up
    // to three buttons (tool-window hints are not honoured everywhere); room is kept for them.
    QFont captionFont = font();
    captionFont.setBold(true);
    const int captionRoom = QFontMetrics(captionFont).horizontalAdvance(windowTitle()) * 5 / 4 + scaled(120);
    const int buttonRoom =
        2 * std::max(okButton->sizeHint().width(), cancelButton->sizeHint().width()) + scaled(11);
    const int textRoom = titleEdit->fontMetrics().horizontalAdvance(titleEdit->text()) + scaled(24);
    int width = std::max({scaled(177), captionRoom, buttonRoom, textRoom});
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, std::max(scaled(177), screen->availableGeometry().width() * 2 / 3));

    const int margin = scaled(4);
    const int buttonWidth = (width - 2 * margin - margin) / 2;
    titleEdit->setGeometry(margin, margin, width - 2 * margin, scaled(21));
    okButton->setGeometry(margin, scaled(28), buttonWidth, scaled(25));
    cancelButton->setGeometry(width - margin - buttonWidth, scaled(28), buttonWidth, scaled(25));
    setFixedSize(width, scaled(56));
}

void TitleDialog::prepareToShow() {
    fitToTexts();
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
    // Sized before it is placed, so that it stands centred on the window.
    if (visible)
        fitToTexts();
    // QDialog gives the first field the focus as if by Tab, which selects its text; the activation
    // runs after that so the caret ends up behind the text with nothing selected.
    QDialog::setVisible(visible);
    if (visible)
        prepareToShow();
}

void TitleDialog::keyPressEvent(QKeyEvent* event) {
    // Keys the focused button left alone: Escape cancels; Enter answers as the focused button would,
    // and validates from anywhere else.
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == cancelButton)
            cancel();
        else
            validate();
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
