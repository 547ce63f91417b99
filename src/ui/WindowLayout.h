#pragma once

#include <QObject>

#include <vector>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class DropDownCombo;
class SpeechList;
class SplitterBar;

// Places, sizes and resize rules of the main window: the anchored controls keep their distance to the
// edges they follow, the list is docked at the left edge between its limits with the splitter beside
// it, the editor fills the rest, and a scale multiplies every place, size and font once.
class WindowLayout : public QObject {
    Q_OBJECT
public:
    // Takes the controls from `window`, where the control table made them at their designed places.
    explicit WindowLayout(QWidget& window);

    // The scale of the interface in percent (the setting Scale); the editor's reserve follows it.
    int scalePercent = 100;

    // Places the list, the splitter and the editor from the client size (start-up step).
    void layoutListAndEditor();
    // Scales every control, the fonts and the list's item height by percent / 100.
    void scaleBy(int percent);
    // The resize rules: the sub-category box, "Copier", the list's limits, the editor.
    void relayout();
    // The window was resized.
    void resized();
    // A hidden window hears of its new size only when shown: lays out now so that the state is right.
    void relayoutWhileHidden();
    void setListWidth(int width);
    int listMinWidth() const { return listMinWidth_; }
    int listMaxWidth() const { return listMaxWidth_; }
    int listMaxHeight() const { return listMaxHeight_; }

signals:
    // The resize rules ran (the list may have another width).
    void relaidOut();

private:
    struct Anchored {
        QWidget* widget;
        bool right;  // keeps its distance to the right edge (else to the left)
        bool bottom; // keeps its distance to the bottom edge (else to the top)
        int rightGap;
        int bottomGap;
    };

    void anchorDesignedControls();
    void recordAnchorGaps();
    void applyAnchors();
    void dockList();
    void applyResizeRules();
    void splitterDragged(int wantedWidth);
    void scaleChildren(int percent);

    QWidget& window_;
    SpeechList* speechList_;
    SplitterBar* splitter_;
    QPlainTextEdit* editor_;
    QPushButton* copyButton_;
    DropDownCombo* subcatBox_;
    QPushButton* nextSubcatButton_;
    QGroupBox* toolbarBox_;
    QGroupBox* forumGroup_;
    std::vector<Anchored> anchored_;
    int listMinWidth_ = 0;
    int listMaxWidth_ = 100000;
    int listMaxHeight_ = 100000;
};
