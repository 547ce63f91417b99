#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The program's one input box: a line of text and two buttons. It lives as long as the main window and
// keeps its line and the validated flag from one question to the next. Closing it with the frame's close
// button counts as a cancellation; Enter validates and Escape cancels wherever the focus is (Enter on
// "Annuler" cancels).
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

    // Button captions, size, focus and caret for the question about to be shown.
    void prepareToShow();
    // The window's scale in percent: places, sizes and font grow with it.
    void setScalePercent(int percent);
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
    // Puts the captions on the buttons and makes the dialog wide enough for its caption, its buttons and
    // its text (never narrower than designed, never wider than most of the screen).
    void fitToTexts();

    int scalePercent_ = 100;
};
