// The search box under the canned list and its previous and next buttons.
#include "ui/MainWindow.h"

#include "markup/TextHelpers.h"
#include "ui/CannedList.h"
#include "ui/TextBridge.h"

#include <QLineEdit>

namespace {

// Only the letters a to z are folded: accented letters keep their case.
std::u16string upperAsciiOnly(const QString& text) {
    std::u16string folded = toU16(text);
    for (char16_t& c : folded) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - (u'a' - u'A'));
    }
    return folded;
}

} // namespace

int TForm1::FindInList(const QString& text, bool backward, bool forward) const {
    const std::u16string wanted = upperAsciiOnly(text);
    if (wanted.empty())
        return -1;
    auto matches = [&](int row) {
        return markup::CountOccurrences(upperAsciiOnly(Canned->item(row)), wanted) > 0;
    };
    const int count = Canned->count();
    const int selected = Canned->itemIndex();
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

void TForm1::RechercheChange() {
    const int row = FindInList(Recherche->text(), false, false);
    if (row != -1)
        SelectCanned(row);
}

void TForm1::SuivantClick() {
    const int row = FindInList(Recherche->text(), false, true);
    if (row != -1)
        SelectCanned(row);
}

void TForm1::PrecedentClick() {
    const int row = FindInList(Recherche->text(), true, false);
    if (row != -1)
        SelectCanned(row);
}

void TForm1::RechercheClick() {
    if (SearchPromptShown && Recherche->text() == LanguageText(TextKey::SearchPrompt)) {
        SearchPromptShown = false;
        Recherche->clear();
    }
}
