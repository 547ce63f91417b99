/*
 * Keeps a rendered copy of the editor's text in the right half of the editor's place. A change in
 * the document starts a short timer, and its timeout turns the whole text into HTML or Markdown
 * again; showing the pane, new captions and a click on a spoiler render at once. The pane also
 * filters the editor's events, so that a resize or move from outside splits the place anew. The
 * flags shown_ and placing_ decide whether such events and changes count.
 */
#include "ui/PreviewPane.h"

#include "markup/BoardHtml.h"
#include "ui/MessageTexts.h"
#include "ui/TextBridge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace {

constexpr int paneGap = 4;

// A grey box with the image's address: the pane never fetches it.
QImage placeholder(const QString& text, const QFont& font) {
    // The image is sized from the shortened text: at most about 360 pixels, plus 8 at each side
    // and 6 above and below. Eliding in the middle keeps both the start of the address and its
    // end.
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, 360);
    QImage image(metrics.horizontalAdvance(shown) + 16, metrics.height() + 12, QImage::Format_ARGB32);
    image.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&image);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, shown);
    return image;
}

} // namespace

PreviewPane::PreviewPane(QWidget* window, QPlainTextEdit& editor, DialectSource dialect, LinkOpener openLink)
    : QTextBrowser(window), editor_(editor), dialect_(std::move(dialect)), openLink_(std::move(openLink)) {
    setObjectName(QStringLiteral("ApercuDirect"));
    // With both off, a click only emits anchorClicked, and linkClicked decides; otherwise the
    // browser would try to load the target into the pane itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFocusPolicy(Qt::ClickFocus);
    // Each start() begins the wait again, so a run of quick changes ends in one rendering.
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &PreviewPane::renderNow);
    connect(editor_.document(), &QTextDocument::contentsChanged, this, [this] {
        if (shown_)
            pause_.start();
    });
    connect(this, &QTextBrowser::anchorClicked, this, &PreviewPane::linkClicked);
    editor_.installEventFilter(this);
    hide();
}

void PreviewPane::setCaptions(const Captions& captions) {
    captions_ = captions;
    if (shown_)
        renderNow();
}

void PreviewPane::setShown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown) {
        // Taken before place() shrinks the editor: this is the width given back when the pane is
        // hidden.
        editorFullWidth_ = editor_.width();
        place();
        show();
        renderNow();
    } else {
        pause_.stop();
        hide();
        placing_ = true;
        editor_.resize(editorFullWidth_, editor_.height());
        placing_ = false;
    }
}

void PreviewPane::renderNow() {
    pause_.stop();
    const QString text = editor_.toPlainText();
    // Setting new content moves the view to the top, so the position is kept here and put back at
    // the end; the scroll bar limits it if the new page is shorter.
    const int scrolled = verticalScrollBar()->value();
    if (text.size() > kMostCharacters) {
        // The size is told in KB at two bytes per UTF-16 unit: 300000 characters give 585.
        setPlainText(withArguments(captions_.tooLarge, {QString::number(text.size() * 2 / 1024)}));
        return;
    }
    const markup::Dialect dialect = dialect_();
    if (dialect == markup::Dialect::Markdown) {
        document()->setMarkdown(text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                      QTextDocument::MarkdownNoHTML));
    } else {
        markup::BoardHtmlOptions options;
        options.quoteCaption = toU16(captions_.quote);
        options.codeCaption = toU16(captions_.code);
        options.spoilerCaption = toU16(captions_.spoiler);
        options.openSpoilers = openSpoilers_;
        setHtml(toQString(markup::BoardToHtml(dialect, toU16(text), options)));
    }
    verticalScrollBar()->setValue(scrolled);
}

QVariant PreviewPane::loadResource(int type, const QUrl& name) {
    // Nothing is read from the network or the disk: images are placeholders, style sheets nothing.
    if (type == QTextDocument::ImageResource)
        return placeholder(withArguments(captions_.image, {name.toString()}), font());
    return {};
}

void PreviewPane::linkClicked(const QUrl& url) {
    if (url.scheme() == QLatin1String("spoiler")) {
        const int n = url.path().toInt();
        // A click toggles: erase() returns 0 when the spoiler was closed, and its number is then
        // added for the next rendering.
        if (!openSpoilers_.erase(n))
            openSpoilers_.insert(n);
        renderNow();
        return;
    }
    const QString scheme = url.scheme().toLower();
    // Only what a browser should open from a forum reply: web pages and mail addresses.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        openLink_(url);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_ && shown_ && !placing_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QTextBrowser::eventFilter(watched, event);
}

// The window's layout gives the editor its whole place; the pane takes the right half of it.
void PreviewPane::place() {
    const QRect whole = editor_.geometry();
    // A width equal to half the known one is the pane's own doing, as when the editor only moved;
    // any other is a new full width. From 1001, the editor gets 500 and the pane 497, after a gap
    // of 4.
    if (whole.width() != editorFullWidth_ / 2)
        editorFullWidth_ = whole.width();
    const int left = editorFullWidth_ / 2;
    // resize() sends a Resize event back through eventFilter; the flag keeps it from calling
    // place() again.
    placing_ = true;
    editor_.resize(left, whole.height());
    placing_ = false;
    setGeometry(whole.x() + left + paneGap, whole.y(), editorFullWidth_ - left - paneGap, whole.height());
}
