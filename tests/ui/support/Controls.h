#pragma once

#include "ui/DropDownCombo.h"
#include "ui/Notice.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/TitleDialog.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

// The window's control named `objectName` (its Qt object name), of type T. A missing control ends the
// test program with its name: every test that reaches a control needs it.
template <class T> T* control(QWidget& window, const char* objectName) {
    T* found = window.findChild<T*>(QLatin1String(objectName));
    if (!found)
        qFatal("no control named \"%s\" of the expected type", objectName);
    return found;
}

// The window's controls by what they are. Their object names face the outside (other programs and
// the design read them): this list is the one place the tests spell them. A test that names a local
// variable after a control reaches it as controls::editor(...).
namespace controls {
// clang-format off
inline TitleDialog* titleDialog(QWidget& window) { return control<TitleDialog>(window, "Form2"); }
inline Notice* notice(QWidget& window) { return control<Notice>(window, "Notice"); }
inline SpeechList* speechList(QWidget& window) { return control<SpeechList>(window, "Canned"); }
inline QPlainTextEdit* editor(QWidget& window) { return control<QPlainTextEdit>(window, "Canned2"); }
inline SplitterBar* splitter(QWidget& window) { return control<SplitterBar>(window, "Splitter"); }
inline QPushButton* copyButton(QWidget& window) { return control<QPushButton>(window, "Button1"); }
inline DropDownCombo* subcatBox(QWidget& window) { return control<DropDownCombo>(window, "SubcatList"); }
inline QPushButton* nextSubcatButton(QWidget& window) { return control<QPushButton>(window, "subcatinc"); }
inline QPushButton* addSubcatButton(QWidget& window) { return control<QPushButton>(window, "Button3"); }
inline QPushButton* renameSubcatButton(QWidget& window) { return control<QPushButton>(window, "Button4"); }
inline QPushButton* deleteSubcatButton(QWidget& window) { return control<QPushButton>(window, "Button2"); }
inline QPushButton* phpbbButton(QWidget& window) { return control<QPushButton>(window, "Button6"); }
inline QPushButton* previewButton(QWidget& window) { return control<QPushButton>(window, "P"); }
inline QPushButton* aboutButton(QWidget& window) { return control<QPushButton>(window, "Button5"); }
inline QGroupBox* markupToolbar(QWidget& window) { return control<QGroupBox>(window, "BBCode"); }
inline QPushButton* boldButton(QWidget& window) { return control<QPushButton>(window, "b"); }
inline QPushButton* italicButton(QWidget& window) { return control<QPushButton>(window, "i"); }
inline QPushButton* underlineButton(QWidget& window) { return control<QPushButton>(window, "u"); }
inline QPushButton* colourButton(QWidget& window) { return control<QPushButton>(window, "Couleur"); }
inline QPushButton* listButton(QWidget& window) { return control<QPushButton>(window, "List2"); }
inline QPushButton* listItemButton(QWidget& window) { return control<QPushButton>(window, "Crochet"); }
inline QPushButton* imageButton(QWidget& window) { return control<QPushButton>(window, "Img"); }
inline QPushButton* dialectButton(QWidget& window) { return control<QPushButton>(window, "Button7"); }
inline QPushButton* quoteButton(QWidget& window) { return control<QPushButton>(window, "Quote"); }
inline QPushButton* strikeButton(QWidget& window) { return control<QPushButton>(window, "Button8"); }
inline QPushButton* linkButton(QWidget& window) { return control<QPushButton>(window, "URL"); }
inline QPushButton* codeButton(QWidget& window) { return control<QPushButton>(window, "Code"); }
inline QPushButton* sizeButton(QWidget& window) { return control<QPushButton>(window, "Taille"); }
inline QPushButton* moreTagsButton(QWidget& window) { return control<QPushButton>(window, "List"); }
inline QPushButton* previousButton(QWidget& window) { return control<QPushButton>(window, "Precedent"); }
inline QLineEdit* searchBox(QWidget& window) { return control<QLineEdit>(window, "Recherche"); }
inline QPushButton* nextButton(QWidget& window) { return control<QPushButton>(window, "Suivant"); }
inline QGroupBox* forumGroup(QWidget& window) { return control<QGroupBox>(window, "ForumsEtLangues"); }
inline DropDownCombo* forumBox(QWidget& window) { return control<DropDownCombo>(window, "Forum"); }
inline QPushButton* addForumButton(QWidget& window) { return control<QPushButton>(window, "Ajouter2"); }
inline QPushButton* renameForumButton(QWidget& window) { return control<QPushButton>(window, "Modifier2"); }
inline QPushButton* deleteForumButton(QWidget& window) { return control<QPushButton>(window, "Supprimer2"); }
inline DropDownCombo* languageBox(QWidget& window) { return control<DropDownCombo>(window, "Langue2"); }
inline QMenu* tagMenu(QWidget& window) { return control<QMenu>(window, "PopupMenu1"); }
inline QMenu* speechMenu(QWidget& window) { return control<QMenu>(window, "PopupMenu2"); }
inline QMenu* dialectMenu(QWidget& window) { return control<QMenu>(window, "PopupMenu3"); }
inline QAction* addSpeechAction(QWidget& window) { return control<QAction>(window, "AjouterunCannedSpeech1"); }
inline QAction* deleteSpeechAction(QWidget& window) { return control<QAction>(window, "SupprimerleCannedSpeech1"); }
inline QAction* renameSpeechAction(QWidget& window) { return control<QAction>(window, "RenommerleCannedSpeech1"); }
inline QAction* copySpeechAction(QWidget& window) { return control<QAction>(window, "CopierleCanned1"); }
// clang-format on
} // namespace controls
using namespace controls;

// Triggers the menu item at `index` of `menu`, as a click on it does.
inline void triggerMenuItem(QMenu* menu, int index) {
    const QList<QAction*> items = menu->actions();
    if (index < 0 || index >= items.size())
        qFatal("menu \"%s\" has no item %d", qPrintable(menu->objectName()), index);
    items.at(index)->trigger();
}

// Picks the dialect at `index` (0 "BBcode" to 5 "Muxxu") in the dialect menu.
inline void chooseDialect(QWidget& window, int index) {
    triggerMenuItem(dialectMenu(window), index);
}

// Picks `text` in the drop-down list `box` as the user does; false when the list lacks it.
inline bool chooseInBox(QComboBox* box, const QString& text) {
    const int row = box->findText(text);
    if (row < 0)
        return false;
    box->setCurrentIndex(row);
    emit box->activated(row);
    return true;
}
