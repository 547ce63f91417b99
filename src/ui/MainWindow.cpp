#include "ui/MainWindow.h"

#include "settings/LanguageFile.h"
#include "settings/SettingsFile.h"
#include "ui/Dialogs.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/TitleDialog.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The client area the controls' places and sizes were designed for.
constexpr int designWidth = 736;
constexpr int designHeight = 414;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, w, h);
    button->setAutoDefault(false);
    return button;
}

DropDownCombo* makeCombo(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* combo = new DropDownCombo(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setGeometry(x, y, w, h);
    return combo;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(x, y, w, h);
    return group;
}

} // namespace

QFont interfaceFont() {
    // The places and sizes were designed for an 8-point interface font; the desktop's own family at
    // that size keeps every caption inside its button.
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

namespace {

QFont editorFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

MainWindow::MainWindow(const AppPaths& paths, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), paths_(paths), dialogs_(dialogs), session_(*this), journal_(paths.recoveryDir) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Parlokeeper 1.39"));
    resize(designWidth, designHeight);
    // The designed minimum outer size is 735 x 446; without the classic Windows frame (4 pixels on each
    // side, a 24-pixel caption) that is a client area of 727 x 414.
    setMinimumSize(727, 414);
    setFont(interfaceFont());

    createControls();
    createMenus();
    setTabOrderChain();
    titleDialog = new TitleDialog(this);
    // The unsaved text goes to the journal a few seconds after the last keystroke, not at each one.
    journalTimer_ = new QTimer(this);
    journalTimer_->setSingleShot(true);
    journalTimer_->setInterval(3000);
    connectHandlers();
    connectToolbarAndTools();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    speechList = new SpeechList(this);
    speechList->setObjectName(QStringLiteral("Canned"));
    speechList->setGeometry(4, 4, 150, 310);
    speechList->setFont(editorFont());
    speechList->setItemHeight(13);

    splitter = new SplitterBar(this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->setGeometry(154, 4, 3, 310);

    editor = new QPlainTextEdit(this);
    editor->setObjectName(QStringLiteral("Canned2"));
    editor->setGeometry(160, 32, 569, 282);
    editor->setFont(editorFont());
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setTabChangesFocus(true);

    copyButton = makeButton(this, "Button1", QStringLiteral("Copier"), 208, 4, 41, 25);
    subcatBox = makeCombo(this, "SubcatList", 256, 5, 145, 21);
    subcatBox->setEnabled(false);
    nextSubcatButton = makeButton(this, "subcatinc", QStringLiteral(">>"), 408, 4, 25, 25);
    addSubcatButton = makeButton(this, "Button3", QStringLiteral("+"), 440, 4, 25, 25);
    renameSubcatButton = makeButton(this, "Button4", QStringLiteral("ab|"), 472, 4, 25, 25);
    deleteSubcatButton = makeButton(this, "Button2", QStringLiteral("-"), 504, 4, 25, 25);
    phpbbButton = makeButton(this, "Button6", QStringLiteral("PhpBB"), 539, 4, 49, 25);
    previewButton = makeButton(this, "P", QStringLiteral("Prévisualiser"), 591, 4, 82, 25);
    aboutButton = makeButton(this, "Button5", QStringLiteral("?"), 679, 4, 49, 25);

    markupToolbar = makeGroup(this, "BBCode", QStringLiteral(" BBCode "), 4, 315, 324, 70);
    boldButton = MakeToolbarButton(markupToolbar, "b");
    italicButton = MakeToolbarButton(markupToolbar, "i");
    underlineButton = MakeToolbarButton(markupToolbar, "u");
    colourButton = MakeToolbarButton(markupToolbar, "Couleur");
    listButton = MakeToolbarButton(markupToolbar, "List2");
    listItemButton = MakeToolbarButton(markupToolbar, "Crochet");
    imageButton = MakeToolbarButton(markupToolbar, "Img");
    dialectButton = MakeToolbarButton(markupToolbar, "Button7");
    quoteButton = MakeToolbarButton(markupToolbar, "Quote");
    strikeButton = MakeToolbarButton(markupToolbar, "Button8");
    linkButton = MakeToolbarButton(markupToolbar, "URL");
    codeButton = MakeToolbarButton(markupToolbar, "Code");
    sizeButton = MakeToolbarButton(markupToolbar, "Taille");
    moreTagsButton = MakeToolbarButton(markupToolbar, "List");

    previousButton = makeButton(this, "Precedent", QStringLiteral("<<"), 4, 388, 44, 21);
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("Recherche"));
    searchBox->setGeometry(51, 388, 230, 21);
    searchBox->setText(QStringLiteral("Recherche dans la liste"));
    nextButton = makeButton(this, "Suivant", QStringLiteral(">>"), 284, 388, 44, 21);

    forumGroup = makeGroup(this, "ForumsEtLangues", QStringLiteral(" Forums et langues "), 352, 315, 377, 93);
    forumBox = makeCombo(forumGroup, "Forum", 8, 15, 361, 21);
    addForumButton = makeButton(forumGroup, "Ajouter2", QStringLiteral("Ajouter un forum"), 8, 38, 113, 25);
    renameForumButton =
        makeButton(forumGroup, "Modifier2", QStringLiteral("Renommer le forum"), 127, 38, 122, 25);
    deleteForumButton =
        makeButton(forumGroup, "Supprimer2", QStringLiteral("Supprimer le forum"), 254, 38, 115, 25);
    languageBox = makeCombo(forumGroup, "Langue2", 8, 66, 361, 21);

    for (QWidget* w : {static_cast<QWidget*>(copyButton), static_cast<QWidget*>(subcatBox),
                       static_cast<QWidget*>(nextSubcatButton), static_cast<QWidget*>(addSubcatButton),
                       static_cast<QWidget*>(renameSubcatButton), static_cast<QWidget*>(deleteSubcatButton),
                       static_cast<QWidget*>(phpbbButton), static_cast<QWidget*>(previewButton),
                       static_cast<QWidget*>(aboutButton)})
        anchor(w, true, false);
    for (QWidget* w : {static_cast<QWidget*>(markupToolbar), static_cast<QWidget*>(previousButton),
                       static_cast<QWidget*>(searchBox), static_cast<QWidget*>(nextButton)})
        anchor(w, false, true);
    anchor(forumGroup, true, true);
    // Until the resize rules place it, the editor follows the top right corner.
    anchor(editor, true, false);
    splitter->lower();
}

void MainWindow::connectHandlers() {
    connect(splitter, &SplitterBar::dragged, this, &MainWindow::onSplitterDragged);
    connect(splitter, &SplitterBar::moved, this, &MainWindow::relayout);
    connect(aboutButton, &QPushButton::clicked, this, [this] { runHandler([this] { showAbout(); }); });

    connect(forumBox, &QComboBox::activated, this, [this] { runHandler([this] { forumChanged(); }); });
    connect(addForumButton, &QPushButton::clicked, this, [this] { runHandler([this] { addForum(); }); });
    connect(renameForumButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { renameForum(); }); });
    connect(deleteForumButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { deleteForum(); }); });
    connect(languageBox, &QComboBox::activated, this, [this] { runHandler([this] { languageChanged(); }); });

    connect(speechList, &SpeechList::mouseDown, this, [this](Qt::MouseButton button, QPoint position) {
        runHandler([&] { speechListPressed(button, position); });
    });
    connect(speechList, &SpeechList::selectionReported, this,
            [this](int row) { runHandler([&] { speechClicked(row); }); });
    connect(addSpeechAction, &QAction::triggered, this, [this] { runHandler([this] { addSpeech(); }); });
    connect(deleteSpeechAction, &QAction::triggered, this,
            [this] { runHandler([this] { deleteSpeech(); }); });
    connect(renameSpeechAction, &QAction::triggered, this,
            [this] { runHandler([this] { renameSpeech(); }); });
    editor->installEventFilter(this);
    // A close that could not save lets the next close go once the journal holds the text; a text
    // changed since then is protected again.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        closeSaveFailed_ = false;
        journalTimer_->start();
    });
    connect(journalTimer_, &QTimer::timeout, this, [this] { runHandler([this] { updateJournal(); }); });

    connect(subcatBox, &DropDownCombo::droppedDown, this,
            [this] { runHandler([this] { subcatBoxDroppedDown(); }); });
    connect(subcatBox, &QComboBox::activated, this,
            [this](int row) { runHandler([&] { subcatChosen(row); }); });
    connect(nextSubcatButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { showNextSubcat(); }); });
    connect(addSubcatButton, &QPushButton::clicked, this, [this] { runHandler([this] { addSubcat(); }); });
    connect(renameSubcatButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { renameSubcat(); }); });
    connect(deleteSubcatButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { deleteSubcat(); }); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_A) {
                editor->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_O) {
                runHandler([this] { reloadEditor(); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::createMenus() {
    tagMenu = new QMenu(this);
    tagMenu->setObjectName(QStringLiteral("PopupMenu1"));

    speechMenu = new QMenu(this);
    speechMenu->setObjectName(QStringLiteral("PopupMenu2"));
    auto addItem = [this](const char* name, const QString& text) {
        QAction* action = speechMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    addSpeechAction = addItem("AjouterunCannedSpeech1", QStringLiteral("Ajouter un Canned Speech"));
    deleteSpeechAction = addItem("SupprimerleCannedSpeech1", QStringLiteral("Supprimer le Canned Speech"));
    renameSpeechAction = addItem("RenommerleCannedSpeech1", QStringLiteral("Renommer le Canned Speech"));
    copySpeechAction = addItem("CopierleCanned1", QStringLiteral("(Presse-papier) Copier le Canned"));

    // The dialects, in the order whose index the "Profile" setting stores; the item of the current
    // dialect carries the check mark. No exclusive action group: it would draw radio dots, and the
    // dialect switch marks one item itself.
    dialectMenu = new QMenu(this);
    dialectMenu->setObjectName(QStringLiteral("PopupMenu3"));
    AddDialectItems(dialectMenu);
}

void MainWindow::setTabOrderChain() {
    // A group box takes no focus itself: its place in the order is the place of its buttons and boxes.
    const QList<QWidget*> order{speechList,         editor,
                                boldButton,         italicButton,
                                underlineButton,    colourButton,
                                listButton,         listItemButton,
                                imageButton,        dialectButton,
                                quoteButton,        strikeButton,
                                linkButton,         codeButton,
                                sizeButton,         moreTagsButton,
                                previousButton,     searchBox,
                                nextButton,         forumBox,
                                addForumButton,     renameForumButton,
                                deleteForumButton,  languageBox,
                                subcatBox,          copyButton,
                                nextSubcatButton,   addSubcatButton,
                                deleteSubcatButton, renameSubcatButton,
                                aboutButton,        previewButton,
                                phpbbButton};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void MainWindow::showMessage(const QString& text) {
    dialogs_.showMessage(this, text);
}

std::optional<QString> MainWindow::askTitle(const QString& start, const QString& caption) {
    titleDialog->titleEdit->setText(start);
    titleDialog->setWindowTitle(caption);
    dialogs_.runTitleDialog(*titleDialog);
    if (!titleDialog->validated)
        return std::nullopt;
    return titleDialog->titleEdit->text();
}

void MainWindow::showAbout() {
    showMessage(QStringLiteral("Parlokeeper v1.39\r\n"
                               "Copyright (C) the Parlokeeper maintainers. All rights reserved.\r\n"
                               "First written by its original developer, kept alive by its maintainers.\r\n"
                               "Freeware.\r\n"
                               "Contact : the Parlokeeper maintainers, through the project's page"));
}
