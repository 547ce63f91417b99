// The markup toolbar: the tag commands, the dialect switch and the two menus' buttons.
#include "ui/MainWindow.h"

#include "markup/Dialects.h"
#include "ui/CannedList.h"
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

void TForm1::AddBBCode(const QString& A, const QString& B) {
    QTextCursor cursor = Canned2->textCursor();
    // A selection across lines comes back with paragraph separators; the editor's text has line feeds.
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    Canned2->setFocus();
    const std::u16string s = toU16(selected);
    const markup::Insertion wrapped = markup::AddBBCode(s, 0, s.size(), toU16(A), toU16(B));
    // Inserted through the cursor, so that one undo takes the tags away again.
    cursor.insertText(toQString(wrapped.text));
    Canned2->setTextCursor(cursor);
    if (!selected.isEmpty())
        Canned2->setFocus();
}

void TForm1::markupCommand(markup::Command command) {
    const markup::Dialect dialect = currentDialect(Button7);
    const markup::CommandPlan plan = markup::PlanCommand(dialect, command);
    switch (plan.kind) {
    case markup::CommandKind::Insert:
        AddBBCode(toQString(plan.open), toQString(plan.close));
        break;
    case markup::CommandKind::AskColour:
        if (const std::optional<QColor> colour = dialogs_.chooseColor(this, lastColour_)) {
            lastColour_ = *colour;
            const markup::Rgb rgb{static_cast<std::uint8_t>(colour->red()),
                                  static_cast<std::uint8_t>(colour->green()),
                                  static_cast<std::uint8_t>(colour->blue())};
            const markup::TagPair tags = markup::ColourTags(dialect, rgb);
            AddBBCode(toQString(tags.open), toQString(tags.close));
            Canned2->setFocus();
        }
        break;
    case markup::CommandKind::AskLink: {
        const std::optional<QString> link = askTitle(QString(), QStringLiteral("URL"));
        if (!link)
            break;
        const markup::TagPair tags = markup::LinkTags(dialect, toU16(*link));
        AddBBCode(toQString(tags.open), toQString(tags.close));
        break;
    }
    case markup::CommandKind::AskSize: {
        const std::optional<QString> answer = askTitle(QString(), LanguageText(TextKey::Size));
        if (!answer)
            break;
        if (const std::optional<markup::TagPair> tags = markup::SizeTags(toU16(*answer)))
            AddBBCode(toQString(tags->open), toQString(tags->close));
        else
            ShowMessage(sizeRefusal(LanguageText(TextKey::SizeNotWholeNumber)).arg(*answer));
        break;
    }
    case markup::CommandKind::NotOffered:
        break;
    }
    if (TrimsWorkingSetAfter(command))
        TrimWorkingSet();
}

QString TForm1::captionInLanguage(const markup::ButtonLook& button) const {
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
                    return LanguageText(*control.catalogueKey);
            }
        }
    }
    return toQString(button.caption);
}

void TForm1::PopupMenu3Click(int index) {
    const QList<QAction*> items = PopupMenu3->actions();
    const std::optional<markup::Dialect> dialect = markup::DialectFromIndex(index);
    if (!dialect || index >= items.size())
        return;
    const markup::DialectLook& look = markup::LookOf(*dialect);
    Button7->setText(toQString(look.identifier));
    BBCode->setTitle(toQString(look.identifier));
    for (const markup::ButtonLook& button : look.buttons) {
        auto* control = BBCode->findChild<QPushButton*>(QLatin1String(ObjectNameOf(button.command)),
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

void TForm1::Button7Click() {
    PopupMenu3->popup(QCursor::pos());
}

void TForm1::ListClick() {
    PopupMenu1->popup(QCursor::pos());
}

void TForm1::BBCodeEnter() {
    ApplyEnablingRule();
}
