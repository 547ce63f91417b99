/*
 * Drives a real main window through its markup toolbar and compares the editor's text, caret,
 * captions and dialogs with fixed expectations. Every test builds its own window, so no state
 * passes from one test to the next. The usual path is to pick a dialect in its menu, load and
 * select text in the editor, queue the answers to coming questions, then press a button or trigger
 * a menu item. Answers have to be queued before the press, because the question is asked while the
 * press is being handled. Tables of rows feed the three data-driven tests, and the others walk
 * through one scenario each.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "ui/DropDownCombo.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "ui/QtDialogs.h"

// The markup toolbar on a real window: commands in each dialect, the colour, link and size questions,
// the dialect switch and its restore at start-up, the "..." menu and the enabling rule.
class ToolbarTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: commands_data() fills the rows first, then
    // commands() runs once per row. Renaming one of the two without the other breaks the pair. The
    // same holds for colour and linkAndSize.
    void commands_data();
    void commands();
    void colour_data();
    void colour();
    void linkAndSize_data();
    void linkAndSize();
    void sizeErrorShowsTheTypedTextAsTyped();
    void sizeErrorWithACatalogueThatLacksItsKey();
    void dialectMenuKeepsItsDesignedItems();
    void switchLeavesTheFullLookOfTheDialect();
    void profileIsRestoredAtStartUp();
    void languageCaptionsOutliveTheSwitch();
    void dialectIsNotReadFromACaption();
    void furtherTagsMenuHasTwoColumns();
    void markdownOffersOnlyWhatItHas();
    void focusEnteringTheToolbarAppliesTheRule();
};

namespace {

// The installation most tests open: a single speech. Its text does not matter here, because edit()
// puts the wanted text into the editor before a command runs.
const QMap<QString, QString> oneSpeech{{QStringLiteral("Bienvenue"), QString()}};

// Turns a dialect's button caption into its place in the dialect menu, for example "IDN" into 3.
// The list has to keep the menu's order. The spelling is the button's "Aceboard", not the menu's
// "AceBoard". An unknown name gives -1, on which triggerMenuItem() ends the program.
int dialectIndex(const QString& identifier) {
    const QStringList order{"BBcode", "CCM", "SLT", "IDN", "Aceboard", "Muxxu", "Markdown"};
    return static_cast<int>(order.indexOf(identifier));
}

// Runs a command by object name, so one table can mix toolbar buttons and entries of the "..."
// menu. The toolbar is searched first; a name such as "Spoiler1" is not a button there and falls
// through to the menu's actions. A failed check leaves this helper only, and the calling test
// carries on with its own comparisons.
void click(MainWindow& form, const QString& name) {
    if (auto* button = markupToolbar(form)->findChild<QPushButton*>(name)) {
        // isHidden() tells whether the button itself was hidden, even when the window is not on
        // screen; isVisible() would also depend on the parents being shown.
        QVERIFY2(!button->isHidden(), qPrintable(name + " is hidden"));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    auto* item = tagMenu(form)->findChild<QAction*>(name);
    QVERIFY2(item, qPrintable(name));
    item->trigger();
}

// What a dialect may change on a button. The defaulted comparison covers all the fields, so a
// field added here is compared without further code. Position and size are left out and checked on
// their own against the designed geometry.
struct Look {
    QString text;
    bool hidden;
    bool bold, italic, underline, strikeOut;
    bool operator==(const Look&) const = default;
};

// Takes a snapshot of the toolbar's buttons in the order of its child objects. Two snapshots are
// compared entry by entry, so they match only if the same buttons are there in the same order.
// Hidden buttons are included, since findChildren() does not look at visibility.
QList<Look> lookOfToolbar(MainWindow& form) {
    QList<Look> looks;
    for (QPushButton* button : markupToolbar(form)->findChildren<QPushButton*>()) {
        const QFont f = button->font();
        looks << Look{button->text(), button->isHidden(), f.bold(), f.italic(), f.underline(), f.strikeOut()};
    }
    return looks;
}

} // namespace

// Each row gives the text and selection before the command, and the text and caret after it. Tag
// pairs leave the caret behind the closing tag: with "Hello world" and the caret at 5, "[b]" adds
// 3 and "[/b]" adds 4, which gives 12.
void ToolbarTest::commands_data() {
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    // The values are streamed in the order of the addColumn() calls above, and their types must
    // match the columns exactly, hence the explicit QString conversions.
    auto row = [](const char* name, const char* dialect, const char* command, const char* text, int start,
                  int length, const char* after, int caret) {
        QTest::newRow(name) << QString(dialect) << QString(command) << QString(text) << start << length
                            << QString(after) << caret;
    };
    row("no selection: caret after the closing tag", "BBcode", "b", "Hello world", 5, 0, "Hello[b][/b] world",
        12);
    row("CCM bold", "CCM", "b", "Hello world", 6, 5, "Hello <gras>world</gras>", 24);
    // A list item has an opening mark only, so the caret ends behind the selected text: 3
    // characters of "[*]" plus 4 of "item" make 7.
    row("item with selection", "SLT", "Crochet", "item", 0, 4, "[*]item", 7);
    row("item alone", "BBcode", "Crochet", "", 0, 0, "[*]", 3);
    row("selection across a line break", "BBcode", "i", "one\ntwo", 2, 4, "on[i]e\ntw[/i]o", 13);
    row("IDN code", "IDN", "Code", "x", 0, 1, "[cpp]x[/cpp]", 12);
    row("IDN strike", "IDN", "Button8", "x", 0, 1, "[strike]x[/strike]", 18);
    // The same button writes other letters in other dialects: in Aceboard "[g]" is bold and "[s]"
    // is underline, while strike is "[no]". These rows catch a mix-up between them.
    row("Aceboard bold", "Aceboard", "b", "x", 0, 1, "[g]x[/g]", 8);
    row("Aceboard underline", "Aceboard", "u", "x", 0, 1, "[s]x[/s]", 8);
    row("Aceboard strike", "Aceboard", "Button8", "x", 0, 1, "[no]x[/no]", 10);
    row("Muxxu mod", "Muxxu", "List2", "x", 0, 1, "[mod]x[/mod]", 12);
    row("Muxxu colour is a spoiler", "Muxxu", "Couleur", "x", 0, 1, "[spoil]x[/spoil]", 16);
    row("Muxxu menu spoiler", "Muxxu", "Spoiler1", "x", 0, 1, "[spoil]x[/spoil]", 16);
    row("BBcode menu spoiler", "BBcode", "Spoiler1", "x", 0, 1, "[spoiler]x[/spoiler]", 20);
    row("CCM colour asks nothing", "CCM", "Couleur", "x", 0, 1, "<code>x</code>", 14);
    row("CCM menu left", "CCM", "left1", "a b", 2, 1, "a [left]b[/left]", 16);
    row("menu numbered list", "SLT", "N1", "", 0, 0, "[list=1][/list]", 15);

    // Markdown has no single tag shape, so the rows below cover three kinds: marks around the
    // selection, prefixes on whole lines, and code, whose fence depends on the selected text.
    row("Markdown bold", "Markdown", "b", "Hello world", 6, 5, "Hello **world**", 15);
    row("Markdown bold, no selection", "Markdown", "b", "ab", 1, 0, "a****b", 5);
    row("Markdown italic", "Markdown", "i", "x", 0, 1, "*x*", 3);
    row("Markdown strike", "Markdown", "Button8", "x", 0, 1, "~~x~~", 5);
    row("Markdown image", "Markdown", "Img", "http://a/b.png", 0, 14, "![](http://a/b.png)", 19);
    row("Markdown quote across lines", "Markdown", "Quote", "one\ntwo\nthree", 2, 5, "> one\n> two\nthree",
        11);
    // Without a selection the line holding the caret is prefixed, and the caret stays at the same
    // letter: position 5 in "one\ntwo" moves by the 2 characters of "> " to 7.
    row("Markdown quote, no selection", "Markdown", "Quote", "one\ntwo", 5, 0, "one\n> two", 7);
    // Quote and list treat an empty line differently. The quote marks it with a bare ">" and no
    // trailing space, so that the quote is not interrupted, while the list in the row after next
    // leaves it empty.
    row("Markdown quote keeps a blank line inside", "Markdown", "Quote", "a\n\nb", 0, 4, "> a\n>\n> b", 9);
    // The selection of 4 characters ends just behind the second line break, at the start of "c".
    // That line holds no selected character and so gets no mark, and the caret stops at 7, at the
    // end of "- b".
    row("Markdown list up to a line break", "Markdown", "List2", "a\nb\nc", 0, 4, "- a\n- b\nc", 7);
    row("Markdown list leaves a blank line", "Markdown", "List2", "a\n\nb", 0, 4, "- a\n\n- b", 8);
    row("Markdown list item numbers", "Markdown", "Crochet", "a\nb", 0, 3, "1. a\n1. b", 9);
    row("Markdown menu numbered list", "Markdown", "N1", "a", 0, 1, "1. a", 4);
    row("Markdown inline code", "Markdown", "Code", "use x here", 4, 1, "use `x` here", 7);
    // The fence must be longer than the run of backticks inside, or the code would end too early:
    // one backtick in "a`b" calls for two around it. When the text itself starts with a backtick,
    // as in the next row, spaces keep it apart from the fence.
    row("Markdown code holding a backtick", "Markdown", "Code", "a`b", 0, 3, "``a`b``", 7);
    row("Markdown code starting with a backtick", "Markdown", "Code", "`a", 0, 2, "`` `a ``", 8);
    row("Markdown code, no selection", "Markdown", "Code", "", 0, 0, "``", 2);
    row("Markdown code block across lines", "Markdown", "Code", "say\nline1\nline2\nend", 4, 11,
        "say\n```\nline1\nline2\n```\nend", 23);
    // Fences need lines of their own, so a selection that starts or ends inside a line is split
    // off: "a" and "d" stay outside, and the caret ends behind the closing fence at 13.
    row("Markdown code block from mid-line", "Markdown", "Code", "ab\ncd", 1, 3, "a\n```\nb\nc\n```\nd", 13);
    row("Markdown menu code block", "Markdown", "codebox1", "x\ny", 0, 3, "```\nx\ny\n```", 11);
}

void ToolbarTest::commands() {
    QFETCH(QString, dialect);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    QFETCH(int, caret);

    OpenWindow w(oneSpeech);
    // The dialect is chosen before the text is loaded, and the button's caption then confirms that
    // the switch took place, so a wrong index shows up here and not as a puzzling difference in
    // the text.
    chooseDialect(w.form(), dialectIndex(dialect));
    QCOMPARE(dialectButton(w.form())->text(), dialect);
    w.edit(QStringLiteral("Bienvenue"), text, start, length);
    click(w.form(), command);

    QCOMPARE(editor(w.form())->toPlainText(), after);
    QCOMPARE(editor(w.form())->textCursor().position(), caret);
    QVERIFY(!editor(w.form())->textCursor().hasSelection());
    QCOMPARE(w.dialogs.unexpected, QStringList());
}

// SLT has names for certain exact colours and falls back to hexadecimal for the rest: (255, 0, 0)
// is "rouge", but (255, 0, 1), one step away, is written "#FF0001". An invalid QColor stands for a
// cancelled question and must leave the text alone.
void ToolbarTest::colour_data() {
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("after");

    auto row = [](const char* name, const char* dialect, QColor colour, const char* after) {
        QTest::newRow(name) << QString(dialect) << colour << QString(after);
    };
    row("SLT red is named", "SLT", QColor(255, 0, 0), "[rouge]x[/rouge]");
    row("SLT blue is named", "SLT", QColor(0, 0, 255), "[bleu]x[/bleu]");
    row("SLT light green is named", "SLT", QColor(128, 255, 128), "[vert]x[/vert]");
    row("SLT other colour", "SLT", QColor(255, 0, 1), "[color=#FF0001]x[/color]");
    row("BBcode orange", "BBcode", QColor(255, 128, 0), "[color=#FF8000]x[/color]");
    row("IDN green", "IDN", QColor(0, 255, 0), "[#00FF00]x[/#00FF00]");
    // Small components show that each one keeps two digits: 10, 11 and 12 become 0A, 0B and 0C.
    row("Aceboard takes the BBCode colour", "Aceboard", QColor(10, 11, 12), "[color=#0A0B0C]x[/color]");
    row("cancelled", "BBcode", QColor(), "x");
}

void ToolbarTest::colour() {
    QFETCH(QString, dialect);
    QFETCH(QColor, colour);
    QFETCH(QString, after);

    OpenWindow w(oneSpeech);
    chooseDialect(w.form(), dialectIndex(dialect));
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("x"), 0, 1);
    // An empty optional plays the user cancelling the colour dialog.
    w.dialogs.colorAnswers.enqueue(colour.isValid() ? std::optional<QColor>(colour) : std::nullopt);
    QTest::mouseClick(colourButton(w.form()), Qt::LeftButton);

    QCOMPARE(editor(w.form())->toPlainText(), after);
    // The queued answer must have been used up. This matters most in the cancelled row, where the
    // unchanged text alone would not prove that the question was asked.
    QVERIFY(w.dialogs.colorAnswers.isEmpty());
    QCOMPARE(w.dialogs.unexpected, QStringList());
}

void ToolbarTest::linkAndSize_data() {
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // The editor holds "site", all selected.
    auto row = [](const char* name, const char* dialect, const char* command, bool validate,
                  const char* typed, const char* after, const char* message = "") {
        // Only two commands are in this table, so the expected caption follows from the command:
        // the link's for "URL" and the size's for "Taille". The "fr:" prefix shows which language
        // the text was taken from.
        const QString caption = QLatin1String(command) == QLatin1String("URL") ? "fr:LienC" : "fr:Taille";
        QTest::newRow(name) << QString(dialect) << QString(command) << validate << QString(typed) << caption
                            << QString::fromUtf8(after) << QString::fromUtf8(message);
    };
    row("link", "BBcode", "URL", true, "x", "[url=x]site[/url]");
    row("Muxxu link", "Muxxu", "URL", true, "x", "[lien=x]site[/lien]");
    row("Markdown link", "Markdown", "URL", true, "https://x", "[site](https://x)");
    row("link cancelled", "BBcode", "URL", false, "", "site");
    row("size 20 unquoted", "SLT", "Taille", true, "20", "[size=20]site[/size]");
    row("size 19 quoted", "BBcode", "Taille", true, "19", "[size=\"19\"]site[/size]");
    // A negative number passes as an integer and is inserted as typed. In the next row "abc" is
    // refused: the text stays "site" and one message names what was typed.
    row("negative size quoted as typed", "IDN", "Taille", true, "-3", "[size=\"-3\"]site[/size]");
    row("size that is no number", "BBcode", "Taille", true, "abc", "site", "fr:ValeurEntiereIncorrecte abc");
    row("size cancelled", "BBcode", "Taille", false, "", "site");
}

void ToolbarTest::linkAndSize() {
    QFETCH(QString, dialect);
    QFETCH(QString, command);
    QFETCH(bool, validate);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, after);
    QFETCH(QString, message);

    OpenWindow w(oneSpeech);
    chooseDialect(w.form(), dialectIndex(dialect));
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("site"), 0, 4);
    if (validate)
        w.dialogs.answerTitle(typed);
    else
        w.dialogs.cancelTitle();
    click(w.form(), command);

    // Exactly one question is expected in every row, the cancelled ones included, so first() below
    // is the question this click asked.
    QCOMPARE(w.dialogs.titleQuestions.size(), 1);
    QCOMPARE(w.dialogs.titleQuestions.first().caption, caption);
    // The field is emptied before the question, though it held the speech's name.
    QCOMPARE(w.dialogs.titleQuestions.first().startText, QString());
    QCOMPARE(editor(w.form())->toPlainText(), after);
    QCOMPARE(w.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
}

// What the user typed reaches the real message box as typed: "<b>1</b>" is not rendered as a bold 1.
void ToolbarTest::sizeErrorShowsTheTypedTextAsTyped() {
    const QString typed = QStringLiteral("<b>1</b>");
    OpenWindow w(oneSpeech);
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("site"), 0, 4);
    w.dialogs.answerTitle(typed);
    click(w.form(), QStringLiteral("Taille"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    const QString message = w.dialogs.messages.first();
    QVERIFY(message.contains(typed));

    QtDialogs real;
    QStringList shown;
    // Reads the open message box from within its own modal loop. QMessageBox names its text label
    // "qt_msgbox_label". A label set to AutoText decides by mightBeRichText(), so the same
    // function tells here whether the tags would be shown or rendered. Closing the box lets the
    // blocked call return.
    auto readAndClose = [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        shown << (plain ? label->text() : QStringLiteral("<rendered as rich text>"));
        box->done(0);
    };
    // Has to be scheduled before the call, which blocks until the box is closed. The zero timer
    // fires once the box's event loop runs. Each of the two calls needs a timer of its own, as a
    // single shot fires once.
    QTimer::singleShot(0, &w.form(), readAndClose);
    real.showMessage(&w.form(), message);
    MessageRequest request;
    request.text = message;
    request.buttons = OkButton;
    QTimer::singleShot(0, &w.form(), readAndClose);
    real.messageDialog(&w.form(), request);
    QCOMPARE(shown, (QStringList{message, message}));
}

// An older langues.ini without the size message's key: the message reads as it always did.
void ToolbarTest::sizeErrorWithACatalogueThatLacksItsKey() {
    WindowFixture f;
    // The bytes are the UTF-8 form of "Français". The literal is cut after \xA7 because a
    // hexadecimal escape takes in all the hex digits that follow, and the "a" of "ais" would be
    // read as one.
    f.writeFile(QStringLiteral("langues.ini"), QByteArray("[Fran\xC3\xA7"
                                                          "ais]\r\nTaille=Taille\r\n"));
    f.makeForum(QStringLiteral("Aide"));
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "site");
    // "Langue" names the forum folder created above and "Langue2" the language section of the
    // catalogue. Both files and folder have to be in place before start().
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Fran\u00e7ais")});
    QVERIFY(f.start());
    f.clickCanned(QStringLiteral("Bienvenue"));
    // "1,5" is a number but not an integer, so it is refused. The catalogue holds only "Taille",
    // and the full French sentence expected below must come from elsewhere than that file.
    f.dialogs.answerTitle(QStringLiteral("1,5"));
    click(f.form(), QStringLiteral("Taille"));
    QCOMPARE(f.dialogs.messages,
             QStringList{QStringLiteral("'1,5' n'est pas une valeur enti\u00e8re correcte")});
    QCOMPARE(f.editorText(), QStringLiteral("site"));
}

// Pins names, captions and order together. The order matters beyond looks: an item's index is what
// the tests choose a dialect by and what the "Profile" setting stores.
void ToolbarTest::dialectMenuKeepsItsDesignedItems() {
    OpenWindow w(oneSpeech);
    const auto* menu = dialectMenu(w.form());
    QVERIFY(menu);
    QStringList items;
    for (const QAction* item : menu->actions()) {
        QVERIFY(item->isCheckable());
        items << item->objectName() + QLatin1Char('=') + item->text();
    }
    QCOMPARE(items, (QStringList{"BBcode1=BBcode", "CCM1=CCM", "SLT1=SLT", "IDN1=IDN", "AceBoard1=AceBoard",
                                 "Muxxu1=Muxxu", "Markdown1=Markdown"}));
}

// Guards against leftovers: a switch has to set captions, fonts and visibility completely, or
// something from the previous dialect would remain. It also checks that the buttons keep their
// designed geometry while eight of them are hidden.
void ToolbarTest::switchLeavesTheFullLookOfTheDialect() {
    OpenWindow w(oneSpeech);
    // The "BBcode" look as the switch leaves it; every other dialect must come back to it exactly.
    chooseDialect(w.form(), 0);
    const QList<Look> bbcode = lookOfToolbar(w.form());

    chooseDialect(w.form(), 5);
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("Muxxu"));
    QCOMPARE(markupToolbar(w.form())->title(), QStringLiteral("Muxxu"));
    QCOMPARE(listButton(w.form())->text(), QStringLiteral("Mod"));
    QCOMPARE(quoteButton(w.form())->text(), QStringLiteral("Cite"));
    QCOMPARE(linkButton(w.form())->text(), QStringLiteral("Lien"));
    QVERIFY(underlineButton(w.form())->isHidden());
    QVERIFY(!italicButton(w.form())->font().italic());
    QVERIFY(!moreTagsButton(w.form())->isHidden());
    QVERIFY(dialectMenu(w.form())->actions().at(5)->isChecked());

    chooseDialect(w.form(), 1);
    QCOMPARE(underlineButton(w.form())->text(), QStringLiteral("S"));
    QVERIFY(!underlineButton(w.form())->isHidden());
    for (QPushButton* hidden :
         {listButton(w.form()), listItemButton(w.form()), imageButton(w.form()), strikeButton(w.form()),
          quoteButton(w.form()), linkButton(w.form()), codeButton(w.form()), sizeButton(w.form())})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    // Nothing moves when buttons hide.
    for (const ToolbarButton& button : ToolbarButtons())
        QCOMPARE(markupToolbar(w.form())->findChild<QWidget*>(button.objectName)->geometry(),
                 button.geometry);

    // Goes from each other dialect back to index 0, because a leftover may come from just one of
    // them. The loop starts at 1, since 0 is the state being compared with.
    for (int from = 1; from < static_cast<int>(markup::kDialectCount); ++from) {
        chooseDialect(w.form(), from);
        chooseDialect(w.form(), 0);
        QCOMPARE(lookOfToolbar(w.form()), bbcode);
    }
    // Counts the check marks after all those switches: one that was not taken off its former item
    // would make the sum larger than 1.
    int marked = 0;
    for (QAction* item : dialectMenu(w.form())->actions())
        marked += item->isChecked() ? 1 : 0;
    QCOMPARE(marked, 1);
    QVERIFY(dialectMenu(w.form())->actions().at(0)->isChecked());
}

void ToolbarTest::profileIsRestoredAtStartUp() {
    {
        // The inner block destroys this first window before the second one opens. Without a
        // "Profile" setting the start-up dialect is BBcode.
        OpenWindow w(oneSpeech);
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("BBcode"));
        QCOMPARE(markupToolbar(w.form())->title(), QStringLiteral("BBcode"));
    }
    OpenWindow w(oneSpeech, {QStringLiteral("Profile=4")});
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("Aceboard"));
    QCOMPARE(boldButton(w.form())->text(), QStringLiteral("G"));
    QVERIFY(dialectMenu(w.form())->actions().at(4)->isChecked());
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("x"), 0, 1);
    // Captions alone would not prove the restore. The underline button writing "[s]" shows that
    // the commands follow Aceboard as well.
    QTest::mouseClick(underlineButton(w.form()), Qt::LeftButton);
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("[s]x[/s]"));
}

// Follows button captions from two sources, the language catalogue and the dialect. Muxxu (5)
// brings its own for colour and quote, while IDN (3) shows the catalogue's texts for the buttons
// checked here.
void ToolbarTest::languageCaptionsOutliveTheSwitch() {
    // Restoring the dialect at start-up keeps the language's captions.
    OpenWindow w(oneSpeech, {QStringLiteral("Profile=2"), QStringLiteral("Langue2=English")});
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("SLT"));
    QCOMPARE(colourButton(w.form())->text(), QStringLiteral("en:Couleur"));
    QCOMPARE(quoteButton(w.form())->text(), QStringLiteral("en:Citation"));

    // A dialect's own captions replace them, and switching back brings the language's texts again.
    chooseDialect(w.form(), 5);
    QCOMPARE(colourButton(w.form())->text(), QStringLiteral("Spoil"));
    QCOMPARE(quoteButton(w.form())->text(), QStringLiteral("Cite"));
    chooseDialect(w.form(), 3);
    QCOMPARE(colourButton(w.form())->text(), QStringLiteral("en:Couleur"));
    QCOMPARE(sizeButton(w.form())->text(), QStringLiteral("en:Taille"));
    QCOMPARE(listButton(w.form())->text(), QStringLiteral("en:Liste"));
    QCOMPARE(codeButton(w.form())->text(), QStringLiteral("en:Code"));

    // A language change leaves a dialect's own captions in place.
    chooseDialect(w.form(), 5);
    const int french = languageBox(w.form())->findText(QStringLiteral("Français"));
    languageBox(w.form())->setCurrentIndex(french);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is emitted by hand.
    emit languageBox(w.form())->activated(french);
    QCOMPARE(colourButton(w.form())->text(), QStringLiteral("Spoil"));
    QCOMPARE(quoteButton(w.form())->text(), QStringLiteral("Cite"));
    chooseDialect(w.form(), 3);
    // The language was changed while Muxxu was active. The French caption must turn up now, so the
    // switch has to use the current language and not texts remembered from before.
    QCOMPARE(sizeButton(w.form())->text(), QStringLiteral("fr:Taille"));

    // The size question is captioned in the current language.
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("a"), 0, 1);
    w.dialogs.cancelTitle();
    QTest::mouseClick(sizeButton(w.form()), Qt::LeftButton);
    QCOMPARE(w.dialogs.titleQuestions.last().caption, QStringLiteral("fr:Taille"));
}

void ToolbarTest::dialectIsNotReadFromACaption() {
    // The chosen dialect outlives a language change and whatever the dialect button shows; the close
    // stores its menu index.
    OpenWindow w(oneSpeech);
    chooseDialect(w.form(), 4);
    QVERIFY(chooseInBox(languageBox(w.form()), QStringLiteral("English")));
    // Puts a misleading caption on the button on purpose. Bold must still write Aceboard's "[g]",
    // and the stored setting read after the close must still be 4.
    dialectButton(w.form())->setText(QStringLiteral("Muxxu"));
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("x"), 0, 1);
    click(w.form(), QStringLiteral("b"));
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("[g]x[/g]"));
    QVERIFY(w.form().close());
    QCOMPARE(w.setting(QStringLiteral("Profile")), QStringLiteral("4"));
}

void ToolbarTest::markdownOffersOnlyWhatItHas() {
    OpenWindow w(oneSpeech);
    chooseDialect(w.form(), dialectIndex("Markdown"));
    QCOMPARE(markupToolbar(w.form())->title(), QStringLiteral("Markdown"));
    for (QPushButton* hidden : {underlineButton(w.form()), colourButton(w.form()), sizeButton(w.form())})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QCOMPARE(listItemButton(w.form())->text(), QStringLiteral("1."));
    // A tag in the "..." menu exists twice: as an action under its plain name, and as a push
    // button with "Entry" added to that name. Both have to be disabled or captioned in step, so
    // the checks below look at each.
    auto item = [&](const char* name) { return tagMenu(w.form())->findChild<QAction*>(QLatin1String(name)); };
    auto entry = [&](const char* name) {
        return tagMenu(w.form())->findChild<QPushButton*>(QLatin1String(name) + QStringLiteral("Entry"));
    };
    QVERIFY(!item("left1")->isEnabled());
    QVERIFY(!entry("left1")->isEnabled());
    QVERIFY(item("N1")->isEnabled());
    QCOMPARE(entry("N1")->text(), QStringLiteral("1. "));
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("x"), 0, 1);
    // Qt ignores trigger() on an action that was explicitly disabled, so the selected "x" must
    // come through unchanged.
    item("left1")->trigger();
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("x"));

    // The other dialects get their menu back as designed.
    chooseDialect(w.form(), dialectIndex("BBcode"));
    QVERIFY(entry("left1")->isEnabled());
    QCOMPARE(entry("N1")->text(), QStringLiteral("[list=1]"));
}

void ToolbarTest::furtherTagsMenuHasTwoColumns() {
    OpenWindow w(oneSpeech);
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("x"), 0, 1);
    // The menu is really opened, and the test waits until it is exposed, because the positions
    // compared below are settled only once it has been laid out.
    tagMenu(w.form())->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(tagMenu(w.form())));

    auto entry = [&](const char* name) {
        return tagMenu(w.form())->findChild<QPushButton*>(QLatin1String(name) + QStringLiteral("Entry"));
    };
    const QStringList first{"left1", "center1", "right1", "codebox1", "email1", "Indent1"};
    const QStringList second{"Lista1", "N1", "Spoiler1", "sub1", "sup1", "php1"};
    // Entries with the same index share a row: equal y, and the second one begins beyond the right
    // edge of the first.
    for (qsizetype k = 0; k < first.size(); ++k) {
        QPushButton* a = entry(first[k].toLatin1().constData());
        QPushButton* z = entry(second[k].toLatin1().constData());
        QVERIFY(a && z);
        QCOMPARE(z->y(), a->y());
        QVERIFY(z->x() > a->x() + a->width());
    }
    QCOMPARE(entry("Lista1")->text(), QStringLiteral("[list=a]"));

    // Choosing an entry closes the menu and inserts its tags.
    QTest::mouseClick(entry("sup1"), Qt::LeftButton);
    QVERIFY(!tagMenu(w.form())->isVisible());
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("[sup]x[/sup]"));

    // From the keyboard: the first entry has the focus, the arrows move across both columns.
    tagMenu(w.form())->popup(QPoint(10, 10));
    // The focus may arrive a little after popup() returns, so this comparison is retried for a
    // while instead of being made once.
    QTRY_COMPARE(QApplication::focusWidget(), entry("left1"));
    // The arrows wrap within a column and keep the row when changing columns: Up from "left1"
    // reaches the last entry "Indent1", Right goes to "php1" beside it, and Down wraps to the top
    // of the second column, "Lista1".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), entry("Indent1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), entry("php1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), entry("Lista1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!tagMenu(w.form())->isVisible());
    // The first insertion left the caret behind "[/sup]" with nothing selected, so the new pair is
    // added there, empty.
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("[sup]x[/sup][list=a][/list]"));
}

// Puts the window into states that contradict the enabling rule, then moves the focus into the
// toolbar and expects the rule to be applied again, once without and once with a selected speech.
void ToolbarTest::focusEnteringTheToolbarAppliesTheRule() {
    OpenWindow w(oneSpeech);
    // After start-up nothing is selected: editor and toolbar are off.
    QVERIFY(!markupToolbar(w.form())->isEnabled());
    QVERIFY(!editor(w.form())->isEnabled());

    w.form().show();
    // Widgets receive the focus only in an active window, so without this wait setFocus() below
    // would have no effect yet.
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    // A disabled widget cannot take the focus, so the toolbar is switched on by force first. With
    // no speech selected, the arriving focus must switch it off again.
    markupToolbar(w.form())->setEnabled(true);
    boldButton(w.form())->setFocus();
    QVERIFY(!markupToolbar(w.form())->isEnabled());

    w.clickCanned(QStringLiteral("Bienvenue"));
    // The reverse case: a speech is selected but the editor was disabled by force, and focus on a
    // toolbar button has to bring it back.
    editor(w.form())->setEnabled(false);
    markupToolbar(w.form())->setEnabled(true);
    italicButton(w.form())->setFocus();
    QVERIFY(editor(w.form())->isEnabled());
    QVERIFY(markupToolbar(w.form())->isEnabled());
}

// Supplies main() with a QApplication and runs the slots. The class is declared in a .cpp file, so
// the moc output has to be included below it for Q_OBJECT to link.
QTEST_MAIN(ToolbarTest)
#include "ToolbarTest.moc"
