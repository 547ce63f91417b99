/*
 * Keeps two fixed tables, one of toolbar buttons and one of tag menu object names, and derives the
 * controls from them. A button is created from its row, then restyled or recaptioned later by
 * finding it again under its object name, so the names in the tables are the link between
 * creation, language changes and dialect changes. A row without a command takes no part in the
 * lookup by command or in the dialect looks.
 */
#include "ui/ToolbarControls.h"

#include "ui/EnterClicks.h"
#include "ui/PlainText.h"
#include "ui/TextBridge.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <cstring>

namespace {

using markup::Command;

struct MenuItemName {
    Command command;
    const char* objectName;
};

// Geometry is x, y, width, height, in two rows at y 15 and 40. Some neighbours share a pixel
// column: "b" covers x 6 to 30 and "i" starts at 30.
const std::array<ToolbarButton, 14> kToolbar = {{
    {"b", Command::Bold, {6, 15, 25, 25}, {}, {}, settings::TextKey::BoldTip},
    {"i", Command::Italic, {30, 15, 25, 25}, {}, {}, settings::TextKey::ItalicTip},
    {"u", Command::Underline, {54, 15, 25, 25}, {}, {}, settings::TextKey::UnderlineTip},
    {"Couleur", Command::Colour, {78, 15, 59, 25}, settings::TextKey::Colour},
    {"List2", Command::List, {139, 15, 51, 25}, settings::TextKey::List},
    {"Crochet", Command::ListItem, {192, 15, 25, 25}, {}, {}, settings::TextKey::ListItemTip},
    {"Img", Command::Image, {216, 15, 35, 25}, {}, {}, settings::TextKey::ImageTip},
    {"Button7",
     std::nullopt,
     {253, 15, 62, 25},
     {},
     markup::DialectIdentifier(markup::Dialect::BBcode),
     settings::TextKey::DialectTip},
    {"Quote", Command::Quote, {6, 40, 59, 25}, settings::TextKey::Quote},
    {"Button8", Command::Strike, {65, 40, 25, 25}, {}, {}, settings::TextKey::StrikeTip},
    {"URL", Command::Link, {90, 40, 50, 25}, {}, {}, settings::TextKey::LinkTip},
    {"Code", Command::Code, {140, 40, 62, 25}, settings::TextKey::Code},
    {"Taille", Command::Size, {203, 40, 55, 25}, settings::TextKey::Size},
    {"List", std::nullopt, {259, 40, 56, 25}, {}, u"...", settings::TextKey::MoreTagsTip},
}};

const std::array<MenuItemName, 12> kTagMenu = {{
    {Command::Left, "left1"},
    {Command::Centre, "center1"},
    {Command::Right, "right1"},
    {Command::CodeBox, "codebox1"},
    {Command::Email, "email1"},
    {Command::Indent, "Indent1"},
    {Command::LetteredList, "Lista1"},
    {Command::NumberedList, "N1"},
    {Command::Spoiler, "Spoiler1"},
    {Command::Subscript, "sub1"},
    {Command::Superscript, "sup1"},
    {Command::Php, "php1"},
}};

} // namespace

const std::array<ToolbarButton, 14>& ToolbarButtons() {
    return kToolbar;
}

// Searches the toolbar before the tag menu. Names can mislead here: Command::List gives "List2",
// while "List" is the "..." button, which has no command.
const char* ObjectNameOf(markup::Command command) {
    for (const ToolbarButton& button : kToolbar)
        if (button.command == command)
            return button.objectName;
    for (const MenuItemName& item : kTagMenu)
        if (item.command == command)
            return item.objectName;
    return "";
}

// MainWindow::chooseDialect takes an item's position in its menu as the dialect index, so an extra
// action ahead of these would shift the choice.
void AddDialectItems(QMenu* menu) {
    for (const markup::DialectMenuItem& item : markup::DialectMenu()) {
        QAction* action = menu->addAction(toQString(item.caption));
        action->setObjectName(QLatin1String(item.menuItemName));
        action->setCheckable(true);
    }
}

QPushButton* MakeToolbarButton(QWidget* group, const char* objectName) {
    for (const ToolbarButton& row : kToolbar) {
        // Compares the characters, since equal names may lie at different addresses.
        if (std::strcmp(row.objectName, objectName) != 0)
            continue;
        std::u16string_view caption = row.caption;
        unsigned style = markup::Plain;
        for (const markup::ButtonLook& look : markup::LookOf(markup::Dialect::BBcode).buttons) {
            // An empty command equals no look's command, so the dialect and "..." buttons keep the
            // caption of their row and the plain style.
            if (look.command == row.command) {
                caption = look.caption;
                style = look.style;
            }
        }
        auto* button = new QPushButton(toQString(caption), group);
        button->setObjectName(QLatin1String(row.objectName));
        button->setGeometry(row.geometry);
        pressOnEnter(button);
        if (style != markup::Plain)
            ApplyFontStyle(button, style);
        return button;
    }
    // An unknown name creates nothing.
    return nullptr;
}

void ApplyCatalogueCaptions(QWidget* group, const std::function<QString(settings::TextKey)>& textOf) {
    for (const ToolbarButton& row : kToolbar) {
        auto* button =
            group->findChild<QPushButton*>(QLatin1String(row.objectName), Qt::FindDirectChildrenOnly);
        if (!button)
            continue;
        // Overwrites the caption whatever the current dialect is, including one that chooseDialect
        // took from the dialect's look. Buttons without a key keep theirs.
        if (row.catalogueKey)
            button->setText(textOf(*row.catalogueKey));
        if (row.toolTipKey)
            button->setToolTip(plaintext::toolTip(textOf(*row.toolTipKey)));
    }
}

void ApplyFontStyle(QPushButton* button, unsigned style) {
    // Starts from the button's own font, so family and size survive the style change.
    QFont font = button->font();
    font.setBold(style & markup::Bold);
    font.setItalic(style & markup::Italic);
    font.setUnderline(style & markup::Underline);
    font.setStrikeOut(style & markup::StrikeOut);
    button->setFont(font);
}
