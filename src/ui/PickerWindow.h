#pragma once

#include "picker/SearchIndex.h"
#include "settings/TextKeys.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTimer;
class QLineEdit;
class QListWidget;
class PickerFields;

namespace picker {
class BackgroundIndex;
}

// The quick picker: a search line over every text of every forum, the best results under it. Up and
// Down choose, Tab and Shift+Tab step the chosen row through its speech's sub-categories, Enter copies
// the chosen text and hides the picker (Shift+Enter: for a copy only, not to be pasted), Ctrl+Enter asks the
// main window to open it, Escape hides. The index it searches is the program's; it never blocks on it.
class PickerWindow : public QWidget {
    Q_OBJECT
public:
    using TextLookup = std::function<QString(settings::TextKey)>;
    // A result's text for a copy, or the sentence that says why it could not be read.
    struct Fetched {
        std::optional<QString> text;
        QString error;
    };
    using TextFetch = std::function<Fetched(const picker::Result&)>;

    PickerWindow(picker::BackgroundIndex& index, TextLookup texts, QWidget* parent = nullptr);

    // Where copied texts come from; by default the file, read through the store's codec.
    void setTextFetch(TextFetch fetch) { fetch_ = std::move(fetch); }
    // Runs just before Enter puts a text on the clipboard; `paste` is false for Shift+Enter.
    void setBeforeCopy(std::function<void(bool paste)> before) { beforeCopy_ = std::move(before); }
    // The forum whose results come first at equal rank.
    void setCurrentForum(const QString& forum);
    void applyLanguageTexts();

    // Shows the picker centred on the screen under the mouse pointer, with the keyboard focus in the
    // search line and the last query selected, so that typing replaces it. `activationToken`: the one
    // the desktop handed over with the request, if any (Wayland's xdg-activation).
    void popUp(const QByteArray& activationToken = QByteArray());
    // After a pick: how many characters of the pasted text stand after its {{cursor}} (0 when none).
    qsizetype caretBack() const { return caretBack_; }

signals:
    // Enter copied a text and hid the picker: its name as the list shows it, the number of characters
    // copied, and whether it is to be pasted where the user was typing (false for Shift+Enter).
    void copied(const QString& displayName, qsizetype characters, bool paste);
    // Ctrl+Enter on a result.
    void openRequested(const picker::Result& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void runQuery(bool keepChoice);
    void stopQuery();
    void finishQuery();
    void showResults();
    void fillList();
    void showStatus(const QString& error = QString());
    void moveSelection(int step);
    void stepVariant(int step);
    const picker::Result* chosen() const;
    void copyChosen(bool paste);
    void deliver();
    void closeFields();
    void openChosen();

    picker::BackgroundIndex& index_;
    TextLookup texts_;
    TextFetch fetch_;
    std::function<void(bool)> beforeCopy_;
    QString currentForum_;
    std::vector<picker::Result> results_;
    std::unique_ptr<picker::SearchIndex::Search> running_; // the query under way, a step at a time
    QTimer* steps_ = nullptr;
    QString keptPath_; // the result to choose again once the query is answered
    bool wasActive_ = false;

    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* help_ = nullptr;
    PickerFields* fields_ = nullptr;
    QString pendingName_; // the pick whose fields the form asks for
    bool pendingPaste_ = false;
    qsizetype caretBack_ = 0;
};
