/*
 * Turns clicks on the toolbar and its two menus into edits of the editor's text, and shows the
 * dialect in force on the buttons. A command reaches runCommand, which asks PlanCommand what
 * dialect_ makes of it, then wraps the selection, makes a Markdown edit or first asks for a
 * colour, link or size. The look on screen follows showLook, which sets dialect_ and redraws
 * captions and menu marks from it. A forum's dialect in forumDialect_ covers the menu choice in
 * profile_ without erasing it.
 */
#include "ui/MarkupToolbar.h"

#include "ui/Dialogs.h"
#include "ui/EventHook.h"
#include "ui/PanelHost.h"
#include "ui/TextBridge.h"
#include "ui/ToolbarControls.h"
#include "ui/TrimWorkingSet.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// A catalogue made before the size message had its key gives no text: the message is then the one the
// size check has always shown.
QString sizeRefusal(const QString& catalogueText) {
    // The %1 stays in the text here; askSize fills it with the answer as typed.
    return catalogueText.isEmpty() ? QStringLiteral("'%1' n'est pas une valeur enti\u00e8re correcte")
                                   : catalogueText;
}

} // namespace

MarkupToolbar::MarkupToolbar(QWidget& window, QPlainTextEdit& editor, PanelHost& host)
    : QObject(&window), window_(window), editor_(editor), host_(host) {
    box_ = window.findChild<QGroupBox*>(QStringLiteral("BBCode"));
    dialectButton_ = box_->findChild<QPushButton*>(QStringLiteral("Button7"), Qt::FindDirectChildrenOnly);
    moreTagsButton_ = box_->findChild<QPushButton*>(QStringLiteral("List"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(dialectButton_ && moreTagsButton_);

    tagMenu_ = new QMenu(&window);
    tagMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    // The dialects, in the order whose index the "Profile" setting stores; the item of the current
    // dialect carries the check mark. No exclusive action group: it would draw radio dots, and the
    // dialect switch marks one item itself.
    dialectMenu_ = new QMenu(&window);
    dialectMenu_->setObjectName(QStringLiteral("PopupMenu3"));
    AddDialectItems(dialectMenu_);
    // Comes after the dialect items are added: it connects the actions it finds in dialectMenu_,
    // so an item added later would get no handler.
    connectButtons();
}

// Qt disables the buttons inside along with the group box. runCommand does not look at this state,
// so a command that comes from elsewhere still runs.
void MarkupToolbar::setEnabled(bool enabled) {
    box_->setEnabled(enabled);
}

QList<QWidget*> MarkupToolbar::tabOrder() const {
    QList<QWidget*> order;
    for (const ToolbarButton& control : ToolbarButtons())
        order << box_->findChild<QPushButton*>(QLatin1String(control.objectName), Qt::FindDirectChildrenOnly);
    return order;
}

void MarkupToolbar::connectButtons() {
    buildTagMenu();
    for (const ToolbarButton& control : ToolbarButtons()) {
        // Without a command there is nothing to hand to runCommand, so such a control gets no
        // connection in this loop.
        if (!control.command)
            continue;
        auto* button =
            box_->findChild<QPushButton*>(QLatin1String(control.objectName), Qt::FindDirectChildrenOnly);
        // The command is copied into the handler, because the click comes long after the loop's
        // `control` is gone.
        connect(button, &QPushButton::clicked, this,
                [this, command = *control.command] { host_.runHandler([&] { runCommand(command); }); });
    }
    // popup returns at once instead of waiting for a choice; the chosen item reports later through
    // its own triggered signal.
    connect(dialectButton_, &QPushButton::clicked, this,
            [this] { host_.runHandler([this] { dialectMenu_->popup(QCursor::pos()); }); });
    connect(moreTagsButton_, &QPushButton::clicked, this,
            [this] { host_.runHandler([this] { tagMenu_->popup(QCursor::pos()); }); });
    const QList<QAction*> dialects = dialectMenu_->actions();
    for (qsizetype k = 0; k < dialects.size(); ++k) {
        const int index = static_cast<int>(k);
        connect(dialects.at(k), &QAction::triggered, this, [this, index] {
            host_.runHandler([&] {
                // The choice comes before the signal, so that dialect_ already holds the new
                // dialect when listeners are told.
                chooseDialect(index);
                emit dialectChosen(dialect_);
            });
        });
    }
    // The search goes through all depths of the box, so a control nested in another one reports
    // the focus too. It sees the controls that exist now.
    for (QWidget* control : box_->findChildren<QWidget*>()) {
        new EventHook(control, [this](QEvent* event) {
            if (event->type() == QEvent::FocusIn)
                host_.runHandler([this] { emit entered(); });
            return false;
        });
    }
}

QString MarkupToolbar::caption(markup::Command command) const {
    const auto* button =
        box_->findChild<QPushButton*>(QLatin1String(ObjectNameOf(command)), Qt::FindDirectChildrenOnly);
    // A command without a button in the box has an empty caption.
    return button ? button->text() : QString();
}

std::optional<int> MarkupToolbar::chosenProfile() const {
    return profile_;
}

// Unlike a click in the menu, this leaves forumDialect_ in place and does not emit dialectChosen.
// With index 2 while a forum shows dialect 1, profile_ becomes 2 and the look stays at 1; dialect
// 2 appears once showForumDialect is called with none.
void MarkupToolbar::chooseProfile(int index) {
    // A number that names no dialect (edited by hand, or left by a version with more) gives the first.
    if (index < 0 || index >= static_cast<int>(dialectMenu_->actions().size()))
        index = 0;
    profile_ = index;
    // The stored dialect is restored after the last forum opened: that forum's own dialect stays.
    showLook(forumDialect_ ? markup::DialectIndex(*forumDialect_) : index);
}

// A choice made in the menu wins over the open forum's dialect, which is dropped here so that a
// later chooseProfile does not bring it back. An index that names no dialect changes nothing.
void MarkupToolbar::chooseDialect(int index) {
    if (!markup::DialectFromIndex(index))
        return;
    profile_ = index;
    forumDialect_.reset();
    showLook(index);
}

// The forum's dialect comes first, then the one last chosen, then the initial look. profile_ is
// only read, so the user's choice returns when a forum without a dialect follows.
void MarkupToolbar::showForumDialect(std::optional<markup::Dialect> dialect) {
    forumDialect_ = dialect;
    if (dialect)
        showLook(markup::DialectIndex(*dialect));
    else if (profile_)
        showLook(*profile_);
    else
        showInitialLook();
}

void MarkupToolbar::showLook(int index) {
    const QList<QAction*> items = dialectMenu_->actions();
    const std::optional<markup::Dialect> dialect = markup::DialectFromIndex(index);
    // The index must name a dialect and also have a menu item. Otherwise the previous look stays
    // whole, since nothing has been changed yet.
    if (!dialect || index < 0 || index >= items.size())
        return;
    dialect_ = *dialect;
    lookShown_ = true;
    const markup::DialectLook& look = markup::LookOf(*dialect);
    dialectButton_->setText(toQString(look.identifier));
    box_->setTitle(toQString(look.identifier));
    for (const markup::ButtonLook& button : look.buttons) {
        auto* control = box_->findChild<QPushButton*>(QLatin1String(ObjectNameOf(button.command)),
                                                      Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        control->setText(captionInLanguage(button));
        ApplyFontStyle(control, button.style);
        control->setVisible(button.visible);
    }
    // Marks one item and clears the others. setChecked does not emit triggered, so this does not
    // run the menu's click handler again.
    for (qsizetype k = 0; k < items.size(); ++k)
        items.at(k)->setChecked(k == index);
    showTagMenuOf(*dialect);
    // Sent last, so that a listener that reads dialect() or caption() finds the new state.
    emit dialectShown(*dialect);
}

// Asks the same PlanCommand as runCommand, so an enabled item is one that the command will act on.
// Items the dialect lacks stay in the menu, greyed.
void MarkupToolbar::showTagMenuOf(markup::Dialect dialect) {
    for (const markup::PopupItem& item : markup::TagMenuItems()) {
        const QString name = QLatin1String(ObjectNameOf(item.command));
        const bool offered =
            markup::PlanCommand(dialect, item.command).kind != markup::CommandKind::NotOffered;
        const QString caption = toQString(markup::TagMenuCaption(dialect, item.command));
        if (auto* action = tagMenu_->findChild<QAction*>(name)) {
            action->setEnabled(offered);
            action->setText(caption);
        }
    }
}

// Borrows the BBcode look for the captions and for dialect_, then puts back the initial title and
// clears the marks. These steps must follow showLook, which sets lookShown_ to true and writes its
// own title and mark.
void MarkupToolbar::showInitialLook() {
    showLook(markup::DialectIndex(markup::Dialect::BBcode));
    lookShown_ = false;
    box_->setTitle(toQString(markup::kInitialGroupCaption));
    for (QAction* item : dialectMenu_->actions())
        item->setChecked(false);
}

QString MarkupToolbar::captionInLanguage(const markup::ButtonLook& button) const {
    // Five buttons take their captions from the catalogue. Where a dialect keeps the designed caption,
    // the language's text stays, so that choosing a dialect (also at start-up) does not bring French
    // captions back into another language.
    if (!inLanguage_)
        return toQString(button.caption);
    const markup::DialectLook& designed = markup::LookOf(markup::Dialect::BBcode);
    for (const ToolbarButton& control : ToolbarButtons()) {
        if (!control.catalogueKey || control.command != button.command)
            continue;
        // The same caption for the same command in BBcode means that the dialect kept the designed
        // one, so the catalogue's text is used. A different caption is the dialect's own and falls
        // through to the return below.
        for (const markup::ButtonLook& look : designed.buttons) {
            if (look.command == button.command && look.caption == button.caption)
                return host_.textFor(*control.catalogueKey);
        }
    }
    return toQString(button.caption);
}

void MarkupToolbar::applyLanguage() {
    // Set before showLook runs, because captionInLanguage gives the designed captions until this
    // is true.
    inLanguage_ = true;
    ApplyCatalogueCaptions(box_, [this](settings::TextKey key) { return host_.textFor(key); });
    // A dialect with captions of its own (Muxxu's "Spoil", CCM's "Code") takes them back.
    if (lookShown_)
        showLook(markup::DialectIndex(dialect_));
    emit languageApplied();
}

// With nothing selected, the two tags go in at the caret. With "mot" selected, "[b]" and "[/b]"
// give "[b]mot[/b]".
void MarkupToolbar::wrapSelection(const QString& open, const QString& close) {
    // A cursor edits even a read-only editor: a text that is never saved takes no tags.
    if (editor_.isReadOnly())
        return;
    QTextCursor cursor = editor_.textCursor();
    // A selection across lines comes back with paragraph separators; the editor's text has line feeds.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    editor_.setFocus();
    const std::u16string s = toU16(selected);
    const markup::Insertion wrapped = markup::WrapSelection(s, 0, s.size(), toU16(open), toU16(close));
    // Inserted through the cursor, so that one undo takes the tags away again.
    cursor.insertText(toQString(wrapped.text));
    // textCursor() gave a copy, so the editor's own caret moves only when the cursor is handed
    // back.
    editor_.setTextCursor(cursor);
    if (!selected.isEmpty())
        editor_.setFocus();
}

// Works on the whole text, unlike wrapSelection, since a line prefix belongs at a line start that
// may lie before the selection.
void MarkupToolbar::applyMarkdownEdit(const markup::CommandPlan& plan) {
    if (editor_.isReadOnly())
        return;
    QTextCursor cursor = editor_.textCursor();
    const std::u16string text = toU16(editor_.toPlainText());
    // Cursor positions and u16string indexes both count UTF-16 units, so they need no conversion.
    // A selection from 4 to 9 gives start 4 and length 5; a bare caret gives length 0.
    const auto start = static_cast<std::size_t>(cursor.selectionStart());
    const auto length = static_cast<std::size_t>(cursor.selectionEnd()) - start;
    const markup::Edit edit = markup::MarkdownEdit(plan.kind, text, start, length, plan.open);
    editor_.setFocus();
    // One cursor edit, so that one undo takes it back.
    cursor.setPosition(static_cast<int>(edit.from));
    // Keeping the anchor selects the range from `from` to `to`, which insertText then replaces.
    cursor.setPosition(static_cast<int>(edit.to), QTextCursor::KeepAnchor);
    cursor.insertText(toQString(edit.text));
    // The caret is set after the insertion, as its position counts in the changed text and could
    // lie past the end of the old one.
    cursor.setPosition(static_cast<int>(edit.caret));
    editor_.setTextCursor(cursor);
}

void MarkupToolbar::runCommand(markup::Command command) {
    const markup::CommandPlan plan = markup::PlanCommand(dialect_, command);
    switch (plan.kind) {
    case markup::CommandKind::Insert:
        wrapSelection(toQString(plan.open), toQString(plan.close));
        break;
    case markup::CommandKind::AskColour:
        askColour();
        break;
    case markup::CommandKind::AskLink:
        askLink();
        break;
    case markup::CommandKind::AskSize:
        askSize();
        break;
    case markup::CommandKind::PrefixLines:
    case markup::CommandKind::CodeSpan:
        applyMarkdownEdit(plan);
        break;
    // A shortcut can ask for a tag that the dialect lacks; the text then stays as it is.
    case markup::CommandKind::NotOffered:
        break;
    }
    if (TrimsWorkingSetAfter(command))
        TrimWorkingSet();
}

void MarkupToolbar::askColour() {
    const std::optional<QColor> colour = host_.dialogs().chooseColor(&window_, lastColour_);
    if (!colour)
        return;
    // Remembered before the tags go in, so the next chooser opens on this colour. A cancelled
    // chooser has already returned and keeps the former one.
    lastColour_ = *colour;
    // Each channel runs from 0 to 255 and fits a byte. Transparency is not passed on.
    const markup::Rgb rgb{static_cast<std::uint8_t>(colour->red()),
                          static_cast<std::uint8_t>(colour->green()),
                          static_cast<std::uint8_t>(colour->blue())};
    const markup::TagPair tags = markup::ColourTags(dialect_, rgb);
    wrapSelection(toQString(tags.open), toQString(tags.close));
    editor_.setFocus();
}

void MarkupToolbar::askLink() {
    const std::optional<QString> link = host_.askTitle(QString(), TitleQuestion::Link);
    // No answer means no edit: the text and the selection stay as they were.
    if (!link)
        return;
    const markup::TagPair tags = markup::LinkTags(dialect_, toU16(*link));
    wrapSelection(toQString(tags.open), toQString(tags.close));
}

void MarkupToolbar::askSize() {
    const std::optional<QString> answer = host_.askTitle(QString(), TitleQuestion::Size);
    if (!answer)
        return;
    // SizeTags decides whether the answer is a usable size. A refused one is quoted back in the
    // message, the text stays unchanged, and the question is not asked again.
    if (const std::optional<markup::TagPair> tags = markup::SizeTags(toU16(*answer)))
        wrapSelection(toQString(tags->open), toQString(tags->close));
    else
        host_.showMessage(sizeRefusal(host_.textFor(settings::TextKey::SizeNotWholeNumber)).arg(*answer));
}
