#pragma once

#include "picker/Fields.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QFormLayout;
class QLineEdit;

// The value of each field of a pick that is known without asking: the built-ins, then the forum's own
// values (from its settings file, keys "Field.<name>").
struct FieldContext {
    QString storeRoot;
    QString forum;
    QString clipboard; // what the clipboard held before the pick
};
std::optional<QString> knownFieldValue(const FieldContext& context, const QString& name);

// The small form the picker shows in place of its list when a pick holds fields to fill: one line per
// field, in text order, each prefilled with the last value given to it in that forum, else its default.
// Enter fills (the picker then pastes), Escape cancels.
class PickerFields : public QWidget {
    Q_OBJECT
public:
    explicit PickerFields(QWidget* parent = nullptr);

    // Takes the text of a pick: true when some of its fields are to be asked for (the form is then
    // ready, its first line to take the focus), false when every value is known.
    bool begin(const QString& text, FieldContext context);
    // The text filled with the known values and those of the form (remembered for the next time), and
    // how many characters stand after the place of {{cursor}} (0 when it has none).
    QString filledText(qsizetype* afterCursor);
    void focusFirst();

signals:
    void accepted();
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ask(const QStringList& names, const QHash<QString, QString>& prefilled);

    QFormLayout* layout_ = nullptr;
    QList<QLineEdit*> lines_;
    QStringList names_;
    QString text_;
    FieldContext context_;
    QHash<QString, QString> last_; // forum + "\n" + field name -> the value last given
};
