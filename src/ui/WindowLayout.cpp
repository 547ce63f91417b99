/*
 * Works out where the list, the splitter, the editor and the controls around them stand whenever
 * the window's size, the splitter or the scale changes. Recorded gaps move the controls that
 * follow an edge, dockList() clamps the list between its limits, and applyResizeRules() derives
 * the remaining places. On a resize they run in that order, since the rules read positions the
 * anchors may have moved. The start layout and the rules finish by recording the gaps anew, or the
 * next applyAnchors() would pull the controls back to their old distances.
 */
#include "ui/WindowLayout.h"

#include "ui/BoundControl.h"
#include "ui/DropDownCombo.h"
#include "ui/Rounding.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/WindowControls.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

WindowLayout::WindowLayout(QWidget& window)
    : QObject(&window), window_(window), speechList_(bound<SpeechList>(window, "Canned")),
      splitter_(bound<SplitterBar>(window, "Splitter")), editor_(bound<QPlainTextEdit>(window, "Canned2")),
      copyButton_(bound<QPushButton>(window, "Button1")),
      subcatBox_(bound<DropDownCombo>(window, "SubcatList")),
      nextSubcatButton_(bound<QPushButton>(window, "subcatinc")),
      toolbarBox_(bound<QGroupBox>(window, "BBCode")),
      forumGroup_(bound<QGroupBox>(window, "ForumsEtLangues")) {
    anchorDesignedControls();
    connect(splitter_, &SplitterBar::dragged, this, &WindowLayout::splitterDragged);
    connect(splitter_, &SplitterBar::moved, this, &WindowLayout::relayout);
}

void WindowLayout::anchorDesignedControls() {
    for (const WindowControl& control : designedWindowControls()) {
        if (control.anchor == Anchor::Fixed)
            continue;
        // An anchor other than BottomLeft follows the right edge and one other than TopRight the
        // bottom edge, so any further kind follows both. The zero gaps only hold the place until
        // recordAnchorGaps() runs below.
        anchored_.push_back({bound<QWidget>(window_, control.objectName),
                             control.anchor != Anchor::BottomLeft, control.anchor != Anchor::TopRight, 0, 0});
    }
    recordAnchorGaps();
}

void WindowLayout::recordAnchorGaps() {
    for (Anchored& a : anchored_) {
        const QRect g = a.widget->geometry();
        // With a window 800 wide, a control at x 700 and 80 wide has a gap of 20; at a width of
        // 1000, applyAnchors() moves it to 1000 - 20 - 80 = 900.
        a.rightGap = window_.width() - (g.x() + g.width());
        a.bottomGap = window_.height() - (g.y() + g.height());
    }
}

void WindowLayout::applyAnchors() {
    for (const Anchored& a : anchored_) {
        QRect g = a.widget->geometry();
        if (a.right)
            g.moveLeft(window_.width() - a.rightGap - g.width());
        if (a.bottom)
            g.moveTop(window_.height() - a.bottomGap - g.height());
        a.widget->setGeometry(g);
    }
}

void WindowLayout::dockList() {
    // Docked at the left edge: the whole client height up to the list's maximum height.
    int w = speechList_->width();
    // The minimum is tested first and so wins where the limits cross in a narrow window. A limit
    // of zero or less counts as not set.
    if (listMinWidth_ > 0 && w < listMinWidth_)
        w = listMinWidth_;
    else if (listMaxWidth_ > 0 && w > listMaxWidth_)
        w = listMaxWidth_;
    w = std::max(w, 0);
    const int h = std::max(0, std::min(window_.height(), listMaxHeight_));
    speechList_->setGeometry(0, 0, w, h);
    splitter_->setGeometry(w, 0, splitter_->width(), h);
}

// The list may end up narrower or wider than `width`, as dockList() clamps it. The editor is not
// moved here, so splitterDragged() places it afterwards from the width the list really got.
void WindowLayout::setListWidth(int width) {
    speechList_->resize(width, speechList_->height());
    dockList();
}

void WindowLayout::layoutListAndEditor() {
    const int cw = window_.width();
    const int ch = window_.height();
    // Set before the first docking, which takes the list's height from it: a client height of 700
    // gives a list 600 high, whatever height resize() asks for.
    listMaxHeight_ = ch - 100;
    speechList_->resize(cw / 5, ch - 80);
    dockList();
    listMinWidth_ = cw / 5;
    dockList();
    editor_->setGeometry(speechList_->width() + 5, editor_->y(), cw - speechList_->width(), ch - 135);
    recordAnchorGaps();
}

void WindowLayout::applyResizeRules() {
    const int outerWidth = window_.frameGeometry().width();
    const int cw = window_.width();
    const int ch = window_.height();

    subcatBox_->resize(outerWidth / 5, subcatBox_->height());
    // The places are chained from right to left, so the order counts. With the button at 900 and
    // an outer width of 1000, the box is 200 wide at 695, a copy button 75 wide goes to 615, and
    // the list may grow to 610.
    subcatBox_->move(nextSubcatButton_->x() - subcatBox_->width() - 5, subcatBox_->y());
    copyButton_->move(subcatBox_->x() - copyButton_->width() - 5, copyButton_->y());
    listMaxWidth_ = copyButton_->x() - 5;
    listMaxHeight_ = ch - (forumGroup_->height() + copyButton_->y());
    listMinWidth_ = cw / 10;
    dockList();

    // The reserve is 14 pixels at a scale of 100 and 21 at 150.
    const int reserve = roundHalfEven(static_cast<long long>(scalePercent) * 14, 100);
    const int editorHeight = ch - (reserve + copyButton_->height() + forumGroup_->height());
    editor_->setGeometry(speechList_->width() + 5, copyButton_->height() + 10, cw - speechList_->width() - 7,
                         std::max(0, editorHeight));
    recordAnchorGaps();
}

// The signal is sent only from here, so relayoutWhileHidden() changes the layout without telling
// listeners.
void WindowLayout::relayout() {
    applyResizeRules();
    emit relaidOut();
}

void WindowLayout::resized() {
    applyAnchors();
    dockList();
    relayout();
}

void WindowLayout::relayoutWhileHidden() {
    // A hidden window hears of its new size only when it is shown; the list's limits and the controls'
    // places must be right before the stored list width is applied.
    if (window_.isVisible())
        return;
    applyAnchors();
    dockList();
    applyResizeRules();
}

void WindowLayout::splitterDragged(int wantedWidth) {
    setListWidth(wantedWidth);
    editor_->setGeometry(speechList_->width() + 5, editor_->y(), window_.width() - speechList_->width() - 7,
                         editor_->height());
}

void WindowLayout::scaleChildren(int percent) {
    auto scaleRect = [percent](const QRect& r) {
        return QRect(mulDiv(r.x(), percent, 100), mulDiv(r.y(), percent, 100),
                     mulDiv(r.width(), percent, 100), mulDiv(r.height(), percent, 100));
    };
    auto scaleFont = [percent](QWidget* w) {
        QFont font = w->font();
        // Qt reports a point size of -1 for a font set in pixels, hence the second branch.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * percent / 100.0);
        else if (font.pixelSize() > 0)
            font.setPixelSize(mulDiv(font.pixelSize(), percent, 100));
        w->setFont(font);
    };
    // Children first (their geometry is relative to their parent), then the window itself, so that the
    // resize rules run on scaled controls.
    for (QWidget* w : window_.findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        const QWidget* parent = w->parentWidget();
        // Only direct children of the window and of the two group boxes are placed; deeper
        // widgets, such as the inner parts of a list, are left to their parents.
        if (parent == &window_ || parent == toolbarBox_ || parent == forumGroup_)
            w->setGeometry(scaleRect(w->geometry()));
        // A widget without a font of its own inherits the window's, which scaleBy() scales
        // afterwards; scaling it here too would enlarge it twice.
        if (w->testAttribute(Qt::WA_SetFont))
            scaleFont(w);
    }
}

void WindowLayout::scaleBy(int percent) {
    QFont windowFont = window_.font();
    windowFont.setPointSizeF(windowFont.pointSizeF() * percent / 100.0);
    scaleChildren(percent);
    window_.setFont(windowFont);
    speechList_->setItemHeight(mulDiv(speechList_->itemHeight(), percent, 100));
    listMinWidth_ = mulDiv(listMinWidth_, percent, 100);
    // 100000 is the starting value and means no limit yet, so it is not scaled.
    if (listMaxWidth_ < 100000)
        listMaxWidth_ = mulDiv(listMaxWidth_, percent, 100);
    if (listMaxHeight_ < 100000)
        listMaxHeight_ = mulDiv(listMaxHeight_, percent, 100);
    // The client size is taken before the minimum grows: a larger minimum already enlarges the window,
    // and scaling that enlarged size would grow the window twice.
    const QSize client = window_.size();
    const QSize scaled(mulDiv(client.width(), percent, 100), mulDiv(client.height(), percent, 100));
    window_.setMinimumSize(mulDiv(window_.minimumWidth(), percent, 100),
                           mulDiv(window_.minimumHeight(), percent, 100));
    // Anchors measure from the scaled client area.
    for (Anchored& a : anchored_) {
        // recordAnchorGaps() would not do here: the children are already scaled, while the window
        // still has its old size.
        const QRect g = a.widget->geometry();
        a.rightGap = scaled.width() - (g.x() + g.width());
        a.bottomGap = scaled.height() - (g.y() + g.height());
    }
    window_.resize(scaled);
    if (!window_.isVisible()) {
        // A hidden window gets its resize event only when shown; lay out now so the state is complete.
        applyAnchors();
        dockList();
    }
}
