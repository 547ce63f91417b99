#pragma once

#include "markup/Dialects.h"

#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <set>

class QPlainTextEdit;

// The live preview beside the editor: the open text as its forum's board shows it, rendered again a
// moment after the last key. Markdown goes through Qt's reader (md4c, the library Debian's Qt uses);
// the BBCode family through markup::BoardToHtml. Nothing is loaded from the network or the disk (an
// image shows as a placeholder with its address), no script runs, and a link opens only on a click.
class PreviewPane : public QTextBrowser {
    Q_OBJECT
public:
    // Texts longer than this show a notice instead: rendering them at every pause would hold up typing.
    static constexpr qsizetype kMostCharacters = 200 * 1024;
    // The pause after the last key before the text is rendered again.
    static constexpr int kPauseMs = 30;

    struct Captions {
        QString quote, code, spoiler, tooLarge, image;
    };
    using DialectSource = std::function<markup::Dialect()>;
    using LinkOpener = std::function<void(const QUrl&)>;

    PreviewPane(QWidget* window, QPlainTextEdit& editor, DialectSource dialect, LinkOpener openLink);

    void setCaptions(const Captions& captions);
    // Shows or hides the pane; shown, it takes the right half of the editor's place.
    void setShown(bool shown);
    bool shown() const { return shown_; }
    // Renders the editor's text now (the pause also ends here).
    void renderNow();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void linkClicked(const QUrl& url);
    void place();

    QPlainTextEdit& editor_;
    DialectSource dialect_;
    LinkOpener openLink_;
    Captions captions_;
    QTimer pause_;
    std::set<int> openSpoilers_;
    bool shown_ = false;
    bool placing_ = false;
    int editorFullWidth_ = 0;
};
