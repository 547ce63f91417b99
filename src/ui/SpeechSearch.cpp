// The search box under the canned list and its previous and next buttons.
#include "ui/SpeechPanel.h"

#include "ui/EventHook.h"
#include "ui/MessageTexts.h"
#include "ui/PanelHost.h"
#include "ui/PlainText.h"
#include "ui/SpeechList.h"
#include "ui/TextBridge.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <string_view>

namespace {

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// Only the letters a to z are folded: accented letters keep their case.
std::u16string upperAsciiOnly(const QString& text) {
    std::u16string folded = toU16(text);
    for (char16_t& c : folded) {
        c = upperAscii(c);
    }
    return folded;
}

// Whether name holds wanted (already upper-cased by upperAsciiOnly) with the letters a to z of the name
// upper-cased: the name is read in place, as the search runs over every row of a big list.
bool holdsUpperAscii(QStringView name, std::u16string_view wanted) {
    const auto size = static_cast<qsizetype>(wanted.size());
    for (qsizetype start = 0; start + size <= name.size(); ++start) {
        qsizetype k = 0;
        while (k < size && upperAscii(name[start + k].unicode()) == wanted[static_cast<std::size_t>(k)])
            ++k;
        if (k == size)
            return true;
    }
    return false;
}

} // namespace

QList<QWidget*> SpeechPanel::searchTabOrder() const {
    return {previousButton_, searchBox_, nextButton_};
}

void SpeechPanel::connectSearch() {
    // The box's text searches the list from the top, a click clears the prompt, Enter and ">>" find
    // the next match after the selection and "<<" the one before it.
    connect(searchBox_, &QLineEdit::textChanged, this, [this] {
        host_.runHandler([this] {
            const int row = find(searchBox_->text(), false, false);
            markNoMatch(row == -1);
            jumpTo(row);
        });
    });
    connect(nextButton_, &QPushButton::clicked, this,
            [this] { host_.runHandler([this] { jumpTo(find(searchBox_->text(), false, true)); }); });
    connect(previousButton_, &QPushButton::clicked, this,
            [this] { host_.runHandler([this] { jumpTo(find(searchBox_->text(), true, false)); }); });
    new EventHook(searchBox_, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            host_.runHandler([this] { searchClicked(); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
                searchBox_->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                host_.runHandler([this] { jumpTo(find(searchBox_->text(), false, true)); });
                return true;
            }
        }
        return false;
    });
}

int SpeechPanel::find(const QString& text, bool backward, bool forward) const {
    const std::u16string wanted = upperAsciiOnly(text);
    if (wanted.empty())
        return -1;
    auto matches = [&](int row) { return holdsUpperAscii(list_->itemView(row), wanted); };
    const int count = list_->count();
    const int selected = list_->itemIndex();
    if (backward) {
        for (int row = selected - 1; row >= 0; --row) {
            if (matches(row))
                return row;
        }
        return -1;
    }
    for (int row = forward ? selected + 1 : 0; row < count; ++row) {
        if (matches(row))
            return row;
    }
    return -1;
}

void SpeechPanel::markNoMatch(bool nothingFound) {
    const QString text = searchBox_->text();
    const bool prompt = searchPromptShown_ && text == host_.textFor(settings::TextKey::SearchPrompt);
    const bool marked = nothingFound && !text.isEmpty() && !prompt;
    // The tooltip names what was typed last, also while the box stays red.
    searchBox_->setToolTip(
        marked ? plaintext::toolTip(withArguments(host_.textFor(settings::TextKey::SearchNoMatch), {text}))
               : QString());
    if (searchBox_->property("noMatch").toBool() == marked)
        return;
    searchBox_->setProperty("noMatch", marked);
    if (!marked) {
        // Back to the window's colours, whichever palette it has then.
        searchBox_->setPalette(QPalette());
        return;
    }
    // The box's own background turned towards red: readable in a light and in a dark palette alike.
    const QColor base = searchBox_->parentWidget()->palette().color(QPalette::Base);
    const QColor red(220, 40, 40);
    const auto mix = [](int a, int b) { return (a * 2 + b) / 3; };
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(mix(base.red(), red.red()), mix(base.green(), red.green()),
                                            mix(base.blue(), red.blue())));
    searchBox_->setPalette(palette);
}

void SpeechPanel::jumpTo(int row) {
    if (row != -1)
        select(row);
}

void SpeechPanel::searchClicked() {
    if (searchPromptShown_ && searchBox_->text() == host_.textFor(settings::TextKey::SearchPrompt)) {
        searchPromptShown_ = false;
        searchBox_->clear();
    }
}
