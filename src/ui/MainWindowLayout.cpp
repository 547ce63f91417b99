// Places, sizes and resize rules of the main window.
#include "ui/MainWindow.h"

#include "ui/CannedList.h"
#include "ui/DropDownCombo.h"
#include "ui/Rounding.h"
#include "ui/SplitterBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

void TForm1::anchor(QWidget* widget, bool right, bool bottom) {
    anchored_.push_back({widget, right, bottom, 0, 0});
    recordAnchorGaps();
}

void TForm1::recordAnchorGaps() {
    for (Anchored& a : anchored_) {
        const QRect g = a.widget->geometry();
        a.rightGap = width() - (g.x() + g.width());
        a.bottomGap = height() - (g.y() + g.height());
    }
}

void TForm1::applyAnchors() {
    for (const Anchored& a : anchored_) {
        QRect g = a.widget->geometry();
        if (a.right)
            g.moveLeft(width() - a.rightGap - g.width());
        if (a.bottom)
            g.moveTop(height() - a.bottomGap - g.height());
        a.widget->setGeometry(g);
    }
}

void TForm1::dockCanned() {
    // Docked at the left edge: the whole client height up to the list's maximum height.
    int w = Canned->width();
    if (cannedMinWidth_ > 0 && w < cannedMinWidth_)
        w = cannedMinWidth_;
    else if (cannedMaxWidth_ > 0 && w > cannedMaxWidth_)
        w = cannedMaxWidth_;
    w = std::max(w, 0);
    const int h = std::max(0, std::min(height(), cannedMaxHeight_));
    Canned->setGeometry(0, 0, w, h);
    Splitter->setGeometry(w, 0, Splitter->width(), h);
}

void TForm1::setCannedWidth(int width) {
    Canned->resize(width, Canned->height());
    dockCanned();
}

void TForm1::layoutListAndEditor() {
    const int cw = width();
    const int ch = height();
    cannedMaxHeight_ = ch - 100;
    Canned->resize(cw / 5, ch - 80);
    dockCanned();
    cannedMinWidth_ = cw / 5;
    dockCanned();
    Canned2->setGeometry(Canned->width() + 5, Canned2->y(), cw - Canned->width(), ch - 135);
    recordAnchorGaps();
}

void TForm1::applyResizeRules() {
    const int outerWidth = frameGeometry().width();
    const int cw = width();
    const int ch = height();

    SubcatList->resize(outerWidth / 5, SubcatList->height());
    SubcatList->move(subcatinc->x() - SubcatList->width() - 5, SubcatList->y());
    Button1->move(SubcatList->x() - Button1->width() - 5, Button1->y());
    cannedMaxWidth_ = Button1->x() - 5;
    cannedMaxHeight_ = ch - (ForumsEtLangues->height() + Button1->y());
    cannedMinWidth_ = cw / 10;
    dockCanned();

    const int reserve = roundHalfEven(static_cast<long long>(ScalePercent) * 14, 100);
    const int editorHeight = ch - (reserve + Button1->height() + ForumsEtLangues->height());
    Canned2->setGeometry(Canned->width() + 5, Button1->height() + 10, cw - Canned->width() - 7,
                         std::max(0, editorHeight));
    recordAnchorGaps();
}

void TForm1::FormResize() {
    applyResizeRules();
    if (created_)
        writeSplitterSetting();
}

void TForm1::onSplitterDragged(int wantedWidth) {
    setCannedWidth(wantedWidth);
    Canned2->setGeometry(Canned->width() + 5, Canned2->y(), width() - Canned->width() - 7, Canned2->height());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyAnchors();
    dockCanned();
    FormResize();
}

void TForm1::scaleBy(int percent) {
    auto scaleRect = [percent](const QRect& r) {
        return QRect(mulDiv(r.x(), percent, 100), mulDiv(r.y(), percent, 100),
                     mulDiv(r.width(), percent, 100), mulDiv(r.height(), percent, 100));
    };
    auto scaleFont = [percent](QWidget* w) {
        QFont font = w->font();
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
        if (w->parentWidget() == this || w->parentWidget() == BBCode || w->parentWidget() == ForumsEtLangues)
            w->setGeometry(scaleRect(w->geometry()));
        if (w->testAttribute(Qt::WA_SetFont))
            scaleFont(w);
    }
    setFont(windowFont);
    Canned->setItemHeight(mulDiv(Canned->itemHeight(), percent, 100));
    cannedMinWidth_ = mulDiv(cannedMinWidth_, percent, 100);
    if (cannedMaxWidth_ < 100000)
        cannedMaxWidth_ = mulDiv(cannedMaxWidth_, percent, 100);
    if (cannedMaxHeight_ < 100000)
        cannedMaxHeight_ = mulDiv(cannedMaxHeight_, percent, 100);
    setMinimumSize(mulDiv(minimumWidth(), percent, 100), mulDiv(minimumHeight(), percent, 100));
    const QSize oldClient = size();
    // Anchors measure from the scaled client area.
    const QSize scaled(mulDiv(oldClient.width(), percent, 100), mulDiv(oldClient.height(), percent, 100));
    for (Anchored& a : anchored_) {
        const QRect g = a.widget->geometry();
        a.rightGap = scaled.width() - (g.x() + g.width());
        a.bottomGap = scaled.height() - (g.y() + g.height());
    }
    resize(scaled);
    if (!isVisible()) {
        // A hidden window gets its resize event only when shown; lay out now so the state is complete.
        applyAnchors();
        dockCanned();
    }
}
