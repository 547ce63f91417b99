// The main window's controls as designed, and their creation, binding, commands and captions.
#include "ui/WindowControls.h"

#include "ui/DropDownCombo.h"
#include "ui/EnterClicks.h"
#include "ui/PlainText.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/ToolbarControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace {

// The size is in points, so it follows the screen's resolution, and the style hint lets Qt choose
// another sans serif font where Tahoma is not installed. Only the rows with ControlStyle::Text,
// the list and the editor, get this font; the others keep the one they inherit.
QFont textFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// Builds the bare widget of one table row; name, place and font are set by createWindowControls,
// which uses the result without a null test. A new ControlKind therefore needs its own case here.
// The parent owns the widget, and the caption matters only to buttons, groups and the search line.
QWidget* makeWidget(const WindowControl& control, QWidget* parent) {
    // The length is passed because fromUtf16 would otherwise look for a terminating zero, which a
    // string view does not promise. A row without a caption gives an empty string.
    const QString caption = QString::fromUtf16(control.caption.data(), qsizetype(control.caption.size()));
    switch (control.kind) {
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, parent);
        pressOnEnter(button);
        return button;
    }
    case ControlKind::DropDown: {
        auto* combo = new DropDownCombo(parent);
        combo->setEditable(false);
        return combo;
    }
    case ControlKind::Group:
        return new QGroupBox(caption, parent);
    case ControlKind::SearchLine: {
        auto* line = new QLineEdit(parent);
        line->setText(caption);
        return line;
    }
    case ControlKind::SpeechList:
        return new SpeechList(parent);
    case ControlKind::Splitter:
        return new SplitterBar(parent);
    case ControlKind::Editor: {
        auto* editor = new QPlainTextEdit(parent);
        // A scroll bar that is always there keeps the wrapping width constant: lines do not break
        // anew when the text outgrows the editor's height.
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control instead of putting a tab character in the text.
        editor->setTabChangesFocus(true);
        return editor;
    }
    }
    return nullptr;
}

} // namespace

// The table is static, so the span and the references to its rows stay valid until the program
// ends. The object names are the keys by which the functions below find the widgets again, so they
// must be unique. The array size must follow the number of rows: with too few rows the rest would
// be filled with null names.
std::span<const WindowControl> designedWindowControls() {
    using enum ControlKind;
    using enum Anchor;
    using settings::TextKey;
    // The rows are filled by position, so a row that sets a command must also spell out its role
    // and style; these short names serve that.
    constexpr auto Tip = CaptionRole::ToolTip;
    constexpr auto Plain = ControlStyle::Interface;
    // In creation order: a group box comes before the controls it holds.
    static const std::array<WindowControl, 22> table{{
        {"Canned", SpeechList, "Form1", {4, 4, 150, 310}, Fixed, {}, {}, {}, ControlStyle::Text},
        {"Splitter", Splitter, "Form1", {154, 4, 3, 310}, Fixed, {}},
        // Until the resize rules place it, the editor follows the top right corner.
        {"Canned2", Editor, "Form1", {160, 32, 569, 282}, TopRight, {}, {}, {}, ControlStyle::Text},
        {"Button1",
         Button,
         "Form1",
         {208, 4, 41, 25},
         TopRight,
         u"Copier",
         TextKey::CopyButton,
         {},
         Plain,
         WindowCommand::Copy},
        {"SubcatList", DropDown, "Form1", {256, 5, 145, 21}, TopRight, {}},
        {"subcatinc", Button, "Form1", {408, 4, 25, 25}, TopRight, u">>", TextKey::NextSubcategory, Tip},
        {"Button3", Button, "Form1", {440, 4, 25, 25}, TopRight, u"+", TextKey::AddSubcategory, Tip},
        {"Button4", Button, "Form1", {472, 4, 25, 25}, TopRight, u"ab|", TextKey::RenameSubcategory, Tip},
        {"Button2", Button, "Form1", {504, 4, 25, 25}, TopRight, u"-", TextKey::DeleteSubcategory, Tip},
        {"Button6",
         Button,
         "Form1",
         {539, 4, 49, 25},
         TopRight,
         u"PhpBB",
         TextKey::PhpbbTip,
         Tip,
         Plain,
         WindowCommand::Phpbb},
        {"P",
         Button,
         "Form1",
         {591, 4, 82, 25},
         TopRight,
         u"Prévisualiser",
         TextKey::PreviewButton,
         {},
         Plain,
         WindowCommand::Preview},
        {"Button5",
         Button,
         "Form1",
         {679, 4, 49, 25},
         TopRight,
         u"?",
         TextKey::AboutTip,
         Tip,
         Plain,
         WindowCommand::About},
        {"BBCode", Group, "Form1", {4, 315, 324, 70}, BottomLeft, u" BBCode "},
        {"Precedent", Button, "Form1", {4, 388, 44, 21}, BottomLeft, u"<<", TextKey::PreviousMatchTip, Tip},
        {"Recherche",
         SearchLine,
         "Form1",
         {51, 388, 230, 21},
         BottomLeft,
         u"Recherche dans la liste",
         TextKey::SearchPrompt},
        {"Suivant", Button, "Form1", {284, 388, 44, 21}, BottomLeft, u">>", TextKey::NextMatchTip, Tip},
        {"ForumsEtLangues",
         Group,
         "Form1",
         {352, 315, 377, 93},
         BottomRight,
         u" Forums et langues ",
         TextKey::ForumsAndLanguages,
         CaptionRole::Title},
        {"Forum", DropDown, "ForumsEtLangues", {8, 15, 361, 21}, Fixed, {}},
        {"Ajouter2",
         Button,
         "ForumsEtLangues",
         {8, 38, 113, 25},
         Fixed,
         u"Ajouter un forum",
         TextKey::AddForum},
        {"Modifier2",
         Button,
         "ForumsEtLangues",
         {127, 38, 122, 25},
         Fixed,
         u"Renommer le forum",
         TextKey::RenameForum},
        {"Supprimer2",
         Button,
         "ForumsEtLangues",
         {254, 38, 115, 25},
         Fixed,
         u"Supprimer le forum",
         TextKey::DeleteForum},
        {"Langue2", DropDown, "ForumsEtLangues", {8, 66, 361, 21}, Fixed, {}},
    }};
    return table;
}

// Walks the table once, in its order, so that a group already exists when its children look it up.
// A child's place is relative to its group: "Forum" at (8, 15) inside "ForumsEtLangues" at (352,
// 315) appears at (360, 330) in the window.
void createWindowControls(QWidget& window) {
    for (const WindowControl& control : designedWindowControls()) {
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses. A parent name that matches no widget gives a null parent, and the control
        // would become a window of its own.
        QWidget* parent = control.parentName == std::string_view("Form1")
                              ? &window
                              : window.findChild<QWidget*>(QLatin1String(control.parentName));
        QWidget* widget = makeWidget(control, parent);
        widget->setObjectName(QLatin1String(control.objectName));
        widget->setGeometry(control.geometry);
        if (control.style == ControlStyle::Text)
            widget->setFont(textFont());
        // The toolbar's buttons are not rows of this table; they are made as soon as their group
        // exists.
        if (control.objectName == std::string_view("BBCode")) {
            for (const ToolbarButton& button : ToolbarButtons())
                MakeToolbarButton(widget, button.objectName);
        }
    }
    auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    list->setItemHeight(13);
    // Puts the splitter at the bottom of the stacking order, so a sibling that overlaps it is
    // drawn above it and gets the mouse first.
    window.findChild<SplitterBar*>(QStringLiteral("Splitter"))->lower();
}

// Needs the widgets of createWindowControls, and should run once per window: a second call would
// connect the buttons again and each click would run its command twice.
void connectWindowCommands(QWidget& window, const std::function<void(WindowCommand)>& run) {
    for (const WindowControl& control : designedWindowControls()) {
        if (control.command == WindowCommand::None)
            continue;
        auto* button = window.findChild<QPushButton*>(QLatin1String(control.objectName));
        // The lambda holds its own copy of `run`, so the caller's function may go away. With the
        // window as context, the connection ends when the window is destroyed.
        QObject::connect(button, &QPushButton::clicked, &window,
                         [run, command = control.command] { run(command); });
    }
}

// Can be called again at each change of language. Rows without a key keep their designed caption,
// as "BBCode" does, and a text is applied even when it is empty. The search line's content is
// replaced too, whatever it holds at that moment.
void applyControlCaptions(QWidget& window, const std::function<QString(settings::TextKey)>& textFor) {
    for (const WindowControl& control : designedWindowControls()) {
        if (!control.catalogueKey)
            continue;
        const QString text = textFor(*control.catalogueKey);
        auto* widget = window.findChild<QWidget*>(QLatin1String(control.objectName));
        // The role is tested before the widget's type, so a button such as "+" keeps its sign and
        // only its tooltip changes. The static casts below rely on the table: Title is given only
        // to a group, and a keyed row with the Text role is either the search line or a push
        // button.
        if (control.role == CaptionRole::ToolTip)
            widget->setToolTip(plaintext::toolTip(text));
        else if (control.role == CaptionRole::Title)
            static_cast<QGroupBox*>(widget)->setTitle(QLatin1Char(' ') + text + QLatin1Char(' '));
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(text);
        else
            static_cast<QPushButton*>(widget)->setText(text);
    }
}
