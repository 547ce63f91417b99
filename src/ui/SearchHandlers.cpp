// The search box under the canned list and its previous and next buttons.
#include "ui/MainWindow.h"

#include "ui/SpeechList.h"
#include "ui/TextBridge.h"

#include <QLineEdit>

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

int MainWindow::findInList(const QString& text, bool backward, bool forward) const {
    const std::u16string wanted = upperAsciiOnly(text);
    if (wanted.empty())
        return -1;
    auto matches = [&](int row) { return holdsUpperAscii(speechList->itemView(row), wanted); };
    const int count = speechList->count();
    const int selected = speechList->itemIndex();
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

void MainWindow::searchChanged() {
    const int row = findInList(searchBox->text(), false, false);
    if (row != -1)
        selectSpeech(row);
}

void MainWindow::findNext() {
    const int row = findInList(searchBox->text(), false, true);
    if (row != -1)
        selectSpeech(row);
}

void MainWindow::findPrevious() {
    const int row = findInList(searchBox->text(), true, false);
    if (row != -1)
        selectSpeech(row);
}

void MainWindow::searchClicked() {
    if (searchPromptShown && searchBox->text() == textFor(TextKey::SearchPrompt)) {
        searchPromptShown = false;
        searchBox->clear();
    }
}
