// Places, sizes and resize rules of the main window.
#include "ui/MainWindow.h"

#include "ui/DropDownCombo.h"
#include "ui/MarkupToolbar.h"
#include "ui/Rounding.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

// Positions the main window's controls by explicit geometry. A resize first moves the anchored
// controls by their recorded edge gaps, then derives the list's limits from the controls' new
// places and fits the list, splitter and editor to them. Those gaps and limits are the shared
// state; both full layout passes end by measuring the gaps again, so the next resize starts from
// the places just set. Scaling multiplies geometry, fonts and limits together before the window
// takes its new size.
void MainWindow::anchor(QWidget* widget, bool right, bool bottom) {
    anchored_.push_back({widget, right, bottom, 0, 0});
    recordAnchorGaps();
}

void MainWindow::recordAnchorGaps() {
    for (Anchored& a : anchored_) {
        const QRect g = a.widget->geometry();
        a.rightGap = width() - (g.x() + g.width());
        a.bottomGap = height() - (g.y() + g.height());
    }
}

void MainWindow::applyAnchors() {
    for (const Anchored& a : anchored_) {
        QRect g = a.widget->geometry();
        // Only the position changes, never the size: an 80 wide control with a right gap of 20
        // goes from x 400 to x 500 when the window widens from 500 to 600.
        if (a.right)
            g.moveLeft(width() - a.rightGap - g.width());
        if (a.bottom)
            g.moveTop(height() - a.bottomGap - g.height());
        a.widget->setGeometry(g);
    }
}

void MainWindow::dockList() {
    // Docked at the left edge: the whole client height up to the list's maximum height.
    int w = speechList->width();
    // A limit of zero or less counts as no limit.
    if (listMinWidth_ > 0 && w < listMinWidth_)
        w = listMinWidth_;
    else if (listMaxWidth_ > 0 && w > listMaxWidth_)
        w = listMaxWidth_;
    w = std::max(w, 0);
    const int h = std::max(0, std::min(height(), listMaxHeight_));
    speechList->setGeometry(0, 0, w, h);
    splitter->setGeometry(w, 0, splitter->width(), h);
}

// The width is a request: dockList clamps it, so callers must read the list's width back.
void MainWindow::setListWidth(int width) {
    speechList->resize(width, speechList->height());
    dockList();
}

void MainWindow::layoutListAndEditor() {
    const int cw = width();
    const int ch = height();
    listMaxHeight_ = ch - 100;
    speechList->resize(cw / 5, ch - 80);
    dockList();
    // The first docking still used the old minimum; docking again with the new one ensures at
    // least a fifth of the window's width.
    listMinWidth_ = cw / 5;
    dockList();
    editor->setGeometry(speechList->width() + 5, editor->y(), cw - speechList->width(), ch - 135);
    recordAnchorGaps();
}

void MainWindow::applyResizeRules() {
    const int outerWidth = frameGeometry().width();
    const int cw = width();
    const int ch = height();

    subcatBox->resize(outerWidth / 5, subcatBox->height());
    // Placement chains leftwards from nextSubcatButton, so that button must already stand in its
    // final place. With it at 900, a box 200 wide lands at 695, a copy button 80 wide at 610, and
    // the list may reach 605.
    subcatBox->move(nextSubcatButton->x() - subcatBox->width() - 5, subcatBox->y());
    copyButton->move(subcatBox->x() - copyButton->width() - 5, copyButton->y());
    listMaxWidth_ = copyButton->x() - 5;
    listMaxHeight_ = ch - (forumGroup->height() + copyButton->y());
    listMinWidth_ = cw / 10;
    dockList();

    // The reserve follows the scale: 14 pixels at 100 percent, 21 at 150.
    const int reserve = roundHalfEven(static_cast<long long>(scalePercent) * 14, 100);
    const int editorHeight = ch - (reserve + copyButton->height() + forumGroup->height());
    editor->setGeometry(speechList->width() + 5, copyButton->height() + 10, cw - speechList->width() - 7,
                        std::max(0, editorHeight));
    recordAnchorGaps();
}

void MainWindow::relayout() {
    applyResizeRules();
    if (created_)
        writeSplitterSetting();
}

void MainWindow::onSplitterDragged(int wantedWidth) {
    setListWidth(wantedWidth);
    editor->setGeometry(speechList->width() + 5, editor->y(), width() - speechList->width() - 7,
                        editor->height());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Anchors go first, while the gaps still describe the previous size; relayout measures them
    // again, after which they would move nothing.
    applyAnchors();
    dockList();
    relayout();
}

// The percentage applies to the current sizes, so calls compound: 150 twice gives 225 percent.
void MainWindow::scaleBy(int percent) {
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
    const QList<QWidget*> children = findChildren<QWidget*>();
    QFont windowFont = font();
    windowFont.setPointSizeF(windowFont.pointSizeF() * percent / 100.0);
    for (QWidget* w : children) {
        if (w->isWindow())
            continue;
        if (w->parentWidget() == this || w->parentWidget() == toolbar->box() ||
            w->parentWidget() == forumGroup)
            w->setGeometry(scaleRect(w->geometry()));
        // Widgets without a font of their own inherit the window's, set after the loop; scaling
        // them here too would detach them from it.
        if (w->testAttribute(Qt::WA_SetFont))
            scaleFont(w);
    }
    setFont(windowFont);
    speechList->setItemHeight(mulDiv(speechList->itemHeight(), percent, 100));
    listMinWidth_ = mulDiv(listMinWidth_, percent, 100);
    if (listMaxWidth_ < 100000)
        listMaxWidth_ = mulDiv(listMaxWidth_, percent, 100);
    if (listMaxHeight_ < 100000)
        listMaxHeight_ = mulDiv(listMaxHeight_, percent, 100);
    // The client size is taken before the minimum grows: a larger minimum already enlarges the window,
    // and scaling that enlarged size would grow the window twice.
    const QSize client = size();
    const QSize scaled(mulDiv(client.width(), percent, 100), mulDiv(client.height(), percent, 100));
    setMinimumSize(mulDiv(minimumWidth(), percent, 100), mulDiv(minimumHeight(), percent, 100));
    // Anchors measure from the scaled client area.
    for (Anchored& a : anchored_) {
        // Measured against the coming size, the gaps keep the scaled controls in place when the
        // resize applies the anchors.
        const QRect g = a.widget->geometry();
        a.rightGap = scaled.width() - (g.x() + g.width());
        a.bottomGap = scaled.height() - (g.y() + g.height());
    }
    resize(scaled);
    if (!isVisible()) {
        // A hidden window gets its resize event only when shown; lay out now so the state is complete.
        applyAnchors();
        dockList();
    }
}
