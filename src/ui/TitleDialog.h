#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The program's one input box: a line of text and two buttons. It lives as long as the main window and
// keeps Titre and ValiderB from one question to the next. Closing it with the frame's close button counts
// as a cancellation.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLineEdit* Titre = nullptr;
    QPushButton* Valider = nullptr;
    QPushButton* Annuler = nullptr;

    // Whether the last closing was a validation. Not reset when the dialog is shown.
    bool ValiderB = false;

    // The button captions of the current language, put on the buttons each time the dialog is shown.
    QString ValiderC = QStringLiteral("Valider");
    QString AnnulerC = QStringLiteral("Annuler");

    void FormActivate();
    void ValiderClick();
    void AnnulerClick();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreOnParent();
};
