#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The program's one input box: a line of text and two buttons. It lives as long as the main window and
// keeps its line and the validated flag from one question to the next. Closing it with the frame's close button counts
// as a cancellation.
class TitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit TitleDialog(QWidget* parent = nullptr);

    QLineEdit* titleEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Whether the last closing was a validation. Not reset when the dialog is shown.
    bool validated = false;

    // The button captions of the current language, put on the buttons each time the dialog is shown.
    QString okCaption = QStringLiteral("Valider");
    QString cancelCaption = QStringLiteral("Annuler");

    void prepareToShow();
    void validate();
    void cancel();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreOnParent();
};
