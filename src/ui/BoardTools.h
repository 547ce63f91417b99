#pragma once

#include "markup/PostCheck.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CheckNotice;
class PreviewPane;
class MarkupToolbar;
class PanelHost;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The tools that know the open forum's board, beside the markup toolbar: the check before posting
// (the button `Verifier` and F7, and after every copy of the editor's text) with its notice of problems,
// and the live preview (the button `Apercu` and F8, remembered in configuration.ini).
class BoardTools : public QObject {
    Q_OBJECT
public:
    using NoticeSink = std::function<void(const QString&)>;
    // Makes its buttons in `window`, beside the toolbar's group box.
    BoardTools(QWidget& window, QPlainTextEdit& editor, MarkupToolbar& toolbar, PanelHost& host,
               NoticeSink notice);

    // Checks the editor's text for the toolbar's dialect and shows what was found, or that nothing was.
    void checkNow();
    // The editor's text was copied: shows the problems, if any, saying that the copy was made.
    void checkAfterCopy();

    QPushButton* checkButton() const { return checkButton_; }
    // Shows or hides the live preview; `remember` writes the choice to configuration.ini.
    void showLivePreview(bool shown, bool remember = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLanguage();
    void place();
    void makePreview();
    void updatePreviewCaptions();
    void showFindings(const std::vector<markup::Finding>& findings, bool afterCopy);
    QString describe(const markup::Finding& finding) const;

    QWidget& window_;
    QPlainTextEdit& editor_;
    MarkupToolbar& toolbar_;
    PanelHost& host_;
    NoticeSink notice_;
    QPushButton* checkButton_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    PreviewPane* pane_ = nullptr;
    CheckNotice* checkNotice_ = nullptr;
};
