/*
 * Asks the user for the values a picked text leaves open, then produces the text with every value
 * put in. A call to begin() keeps the text and its context, sorts out which fields have no known
 * value and builds a line for each. Enter or Escape in a line becomes a signal, and filledText()
 * then merges the typed values with the known ones. It works on what the last begin() stored, so
 * begin() has to come first.
 */
#include "ui/PickerFields.h"

#include "store/ForumSettings.h"
#include "store/Paths.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTime>

PickerFields::PickerFields(QWidget* parent) : QWidget(parent), layout_(new QFormLayout(this)) {
    setObjectName(QStringLiteral("PickerFields"));
    layout_->setContentsMargins(0, 0, 0, 0);
}

void PickerFields::ask(const QStringList& names, const QHash<QString, QString>& prefilled) {
    while (layout_->rowCount() > 0)
        layout_->removeRow(0);
    // removeRow() has deleted the line edits, so the pointers still held here must go too.
    lines_.clear();
    names_ = names;
    for (const QString& name : names) {
        auto* line = new QLineEdit(prefilled.value(name), this);
        line->setObjectName(QStringLiteral("PickerField_") + name);
        line->installEventFilter(this);
        auto* label = new QLabel(name, this);
        label->setTextFormat(Qt::PlainText); // a name from a text, shown as written
        layout_->addRow(label, line);
        lines_.append(line);
    }
}

bool PickerFields::begin(const QString& text, FieldContext context) {
    text_ = text;
    context_ = std::move(context);
    QStringList names;
    QHash<QString, QString> prefilled;
    for (const fields::Field& field : fields::fieldsOf(text)) {
        // Built-ins are tested first, which spares them the settings lookup.
        if (fields::isBuiltIn(field.name) || knownFieldValue(context_, field.name))
            continue;
        names.append(field.name);
        // A remembered value wins even when empty: a line the user blanked comes back blank, not
        // with its default.
        prefilled.insert(field.name, last_.value(context_.forum + QLatin1Char('\n') + field.name,
                                                 field.defaultValue.value_or(QString())));
    }
    ask(names, prefilled);
    return !names.isEmpty();
}

void PickerFields::focusFirst() {
    if (lines_.isEmpty())
        return;
    lines_.front()->setFocus(Qt::OtherFocusReason);
    lines_.front()->selectAll();
}

QString PickerFields::filledText(qsizetype* afterCursor) {
    QHash<QString, QString> given;
    // lines_ and names_ run in parallel, both filled by ask(). Values are remembered only here, so
    // a cancelled form changes nothing in last_.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        given.insert(names_.at(i), lines_.at(i)->text());
        last_.insert(context_.forum + QLatin1Char('\n') + names_.at(i), lines_.at(i)->text());
    }
    // Negative means no caret place. With "ab\ncd" and a cursor of 2, "\ncd" remains and
    // afterCursor becomes 3.
    qsizetype cursor = -1;
    const QString filled = fields::fill(
        text_,
        [&](const QString& name) -> std::optional<QString> {
            const auto it = given.constFind(name);
            // Known values are looked up again now, so a time is that of filling, not of the
            // form's opening.
            return it != given.constEnd() ? std::optional<QString>(*it) : knownFieldValue(context_, name);
        },
        &cursor);
    // The caret moves by characters, a line break one of them, a character beyond U+FFFF one too.
    *afterCursor = cursor < 0 ? 0 : qsizetype(QStringView(filled).mid(cursor).toUcs4().size());
    return filled;
}

bool PickerFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit accepted();
        // Returning true keeps the key from the line edit and its parents.
        return true;
    }
    if (key == Qt::Key_Escape) {
        emit cancelled();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> knownFieldValue(const FieldContext& context, const QString& name) {
    if (name == QLatin1String(fields::kDate))
        return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (name == QLatin1String(fields::kTime))
        return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    if (name == QLatin1String(fields::kClipboard))
        return context.clipboard;
    if (name == QLatin1String(fields::kForum))
        return context.forum;
    // Reached only by names that matched no case above, so a forum cannot override those; the
    // settings are loaded on each such call.
    const auto settings = store::ForumSettings::load(store::forumPath(context.storeRoot, context.forum));
    return settings.value(QStringLiteral("Field.") + name);
}
