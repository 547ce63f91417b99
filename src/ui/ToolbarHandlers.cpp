// The markup toolbar: the tag commands, the dialect switch and the two menus' buttons.
#include "ui/MainWindow.h"

#include "markup/Dialects.h"
#include "ui/SpeechList.h"
#include "ui/TextBridge.h"
#include "ui/TitleDialog.h"
#include "ui/ToolbarControls.h"
#include "ui/TrimWorkingSet.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

markup::Dialect currentDialect(const QPushButton* button7) {
    // Button7's caption is the dialect; a caption that names none (never set by the program) counts as
    // plain BBCode.
    return markup::DialectFromIdentifier(toU16(button7->text())).value_or(markup::Dialect::BBcode);
}

// A catalogue made before the size message had its key gives no text: the message is then the one the
// size check has always shown.
QString sizeRefusal(const QString& catalogueText) {
    return catalogueText.isEmpty() ? QStringLiteral("'%1' n'est pas une valeur enti\u00e8re correcte")
                                   : catalogueText;
}

} // namespace

void MainWindow::wrapSelection(const QString& A, const QString& B) {
    QTextCursor cursor = editor->textCursor();
    // A selection across lines comes back with paragraph separators; the editor's text has line feeds.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    editor->setFocus();
    const std::u16string s = toU16(selected);
    const markup::Insertion wrapped = markup::WrapSelection(s, 0, s.size(), toU16(A), toU16(B));
    // Inserted through the cursor, so that one undo takes the tags away again.
    cursor.insertText(toQString(wrapped.text));
    editor->setTextCursor(cursor);
    if (!selected.isEmpty())
        editor->setFocus();
}

void MainWindow::markupCommand(markup::Command command) {
    const markup::Dialect dialect = currentDialect(dialectButton);
    const markup::CommandPlan plan = markup::PlanCommand(dialect, command);
    switch (plan.kind) {
    case markup::CommandKind::Insert:
        wrapSelection(toQString(plan.open), toQString(plan.close));
        break;
    case markup::CommandKind::AskColour:
        if (const std::optional<QColor> colour = dialogs_.chooseColor(this, lastColour_)) {
            lastColour_ = *colour;
            const markup::Rgb rgb{static_cast<std::uint8_t>(colour->red()),
                                  static_cast<std::uint8_t>(colour->green()),
                                  static_cast<std::uint8_t>(colour->blue())};
            const markup::TagPair tags = markup::ColourTags(dialect, rgb);
            wrapSelection(toQString(tags.open), toQString(tags.close));
            editor->setFocus();
        }
        break;
    case markup::CommandKind::AskLink: {
        const std::optional<QString> link = askTitle(QString(), TitleQuestion::Link);
        if (!link)
            break;
        const markup::TagPair tags = markup::LinkTags(dialect, toU16(*link));
        wrapSelection(toQString(tags.open), toQString(tags.close));
        break;
    }
    case markup::CommandKind::AskSize: {
        const std::optional<QString> answer = askTitle(QString(), TitleQuestion::Size);
        if (!answer)
            break;
        if (const std::optional<markup::TagPair> tags = markup::SizeTags(toU16(*answer)))
            wrapSelection(toQString(tags->open), toQString(tags->close));
        else
            showMessage(sizeRefusal(textFor(TextKey::SizeNotWholeNumber)).arg(*answer));
        break;
    }
    case markup::CommandKind::NotOffered:
        break;
    }
    if (TrimsWorkingSetAfter(command))
        TrimWorkingSet();
}

QString MainWindow::captionInLanguage(const markup::ButtonLook& button) const {
    // Five buttons take their captions from the catalogue. Where a dialect keeps the designed caption,
    // the language's text stays, so that choosing a dialect (also at start-up) does not bring French
    // captions back into another language.
    if (languageFile_) {
        const markup::DialectLook& designed = markup::LookOf(markup::Dialect::BBcode);
        for (const ToolbarButton& control : ToolbarButtons()) {
            if (!control.catalogueKey || control.command != button.command)
                continue;
            for (const markup::ButtonLook& look : designed.buttons) {
                if (look.command == button.command && look.caption == button.caption)
                    return textFor(*control.catalogueKey);
            }
        }
    }
    return toQString(button.caption);
}

void MainWindow::chooseDialect(int index) {
    const QList<QAction*> items = dialectMenu->actions();
    const std::optional<markup::Dialect> dialect = markup::DialectFromIndex(index);
    if (!dialect || index >= items.size())
        return;
    const markup::DialectLook& look = markup::LookOf(*dialect);
    dialectButton->setText(toQString(look.identifier));
    markupToolbar->setTitle(toQString(look.identifier));
    for (const markup::ButtonLook& button : look.buttons) {
        auto* control = markupToolbar->findChild<QPushButton*>(QLatin1String(ObjectNameOf(button.command)),
                                                               Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        control->setText(captionInLanguage(button));
        ApplyFontStyle(control, button.style);
        control->setVisible(button.visible);
    }
    for (qsizetype k = 0; k < items.size(); ++k)
        items.at(k)->setChecked(k == index);
}

void MainWindow::openDialectMenu() {
    dialectMenu->popup(QCursor::pos());
}

void MainWindow::openTagMenu() {
    tagMenu->popup(QCursor::pos());
}

void MainWindow::toolbarEntered() {
    applyEnablingRule();
}
