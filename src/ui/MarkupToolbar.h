#pragma once

#include "markup/Dialects.h"

#include <QColor>
#include <QList>
#include <QObject>

#include <optional>

class PanelHost;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The markup toolbar: the buttons of the group box `BBCode`, the "..." menu of further tags and the
// dialect menu. It inserts the current dialect's tags around the editor's selection; the dialect is held
// here, the buttons' captions only show it.
class MarkupToolbar : public QObject {
    Q_OBJECT
public:
    // Takes the group box `BBCode` and its buttons from `window`, where the control table made them, and
    // makes the two menus (children of the window, so that they are found by name there).
    MarkupToolbar(QWidget& window, QPlainTextEdit& editor, PanelHost& host);

    QGroupBox* box() const { return box_; }
    void setEnabled(bool enabled);
    // The buttons and boxes in tab order.
    QList<QWidget*> tabOrder() const;

    // The dialect whose tags the commands insert: "BBcode" until one is chosen or a forum brings its own.
    markup::Dialect dialect() const { return dialect_; }
    // The menu index ("Profile") of the dialect last chosen in the menu or by chooseProfile; none before.
    // A forum's own dialect shown by showForumDialect does not change it.
    std::optional<int> chosenProfile() const;
    // Chooses the dialect at menu index `index` (the stored "Profile"), as a click on its item does; an
    // index outside the menu chooses the first.
    void chooseProfile(int index);

    // Shows the dialect of the forum just opened, or with none the one last chosen (the toolbar as
    // created when none was), without making it the chosen one.
    void showForumDialect(std::optional<markup::Dialect> dialect);

    // The caption the button of `command` shows now (the preview names code and quote boxes with it).
    QString caption(markup::Command command) const;
    // A button, an item of the "..." menu or the editor's Ctrl+B, Ctrl+I, Ctrl+U.
    void runCommand(markup::Command command);
    // The catalogue's captions and tooltips; a chosen dialect with captions of its own keeps them.
    void applyLanguage();

signals:
    // The focus entered one of the toolbar's controls.
    void entered();
    // The user chose a dialect in the dialect menu.
    void dialectChosen(markup::Dialect dialect);
    // The toolbar shows another dialect (chosen, restored or the open forum's).
    void dialectShown(markup::Dialect dialect);
    // The catalogue's texts of the chosen language were applied.
    void languageApplied();

private:
    void chooseDialect(int index);
    void showLook(int index);
    void showInitialLook();
    // The "..." menu's items that the dialect offers are enabled, with its captions.
    void showTagMenuOf(markup::Dialect dialect);
    // Markdown's line prefixes and code, as one undoable edit.
    void applyMarkdownEdit(const markup::CommandPlan& plan);
    QString captionInLanguage(const markup::ButtonLook& button) const;
    // Replaces the editor's selection by open + selection + close; the caret lands right after close.
    void wrapSelection(const QString& open, const QString& close);
    void askColour();
    void askLink();
    void askSize();
    void connectButtons();
    void buildTagMenu();

    QWidget& window_;
    QPlainTextEdit& editor_;
    PanelHost& host_;
    QGroupBox* box_ = nullptr;
    QPushButton* dialectButton_ = nullptr;
    QPushButton* moreTagsButton_ = nullptr;
    QMenu* tagMenu_ = nullptr;     // further tags, `PopupMenu1`
    QMenu* dialectMenu_ = nullptr; // `PopupMenu3`, in "Profile" order; the chosen item carries the mark
    markup::Dialect dialect_ = markup::Dialect::BBcode;
    std::optional<int> profile_;                  // the dialect last chosen, as its menu index
    std::optional<markup::Dialect> forumDialect_; // the open forum's own dialect, shown over profile_
    bool lookShown_ = false;                      // a dialect's look is shown (its menu item is marked)
    bool inLanguage_ = false;                     // the catalogue's captions were applied
    QColor lastColour_ = Qt::black;               // the colour chooser starts from the last colour picked
};
