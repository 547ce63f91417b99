#include "ui/MainWindow.h"

#include "settings/LanguageFile.h"
#include "settings/SettingsFile.h"
#include "ui/CannedList.h"
#include "ui/Dialogs.h"
#include "ui/DropDownCombo.h"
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

TForm1::TForm1(const AppPaths& paths, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), paths_(paths), dialogs_(dialogs), journal_(paths.recoveryDir) {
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
    Form2 = new TForm2(this);
    // The unsaved text goes to the journal a few seconds after the last keystroke, not at each one.
    journalTimer_ = new QTimer(this);
    journalTimer_->setSingleShot(true);
    journalTimer_->setInterval(3000);
    connectHandlers();
    connectToolbarAndTools();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    Canned = new CannedList(this);
    Canned->setObjectName(QStringLiteral("Canned"));
    Canned->setGeometry(4, 4, 150, 310);
    Canned->setFont(editorFont());
    Canned->setItemHeight(13);

    Splitter = new SplitterBar(this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setGeometry(154, 4, 3, 310);

    Canned2 = new QPlainTextEdit(this);
    Canned2->setObjectName(QStringLiteral("Canned2"));
    Canned2->setGeometry(160, 32, 569, 282);
    Canned2->setFont(editorFont());
    Canned2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Canned2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Canned2->setTabChangesFocus(false);

    Button1 = makeButton(this, "Button1", QStringLiteral("Copier"), 208, 4, 41, 25);
    SubcatList = makeCombo(this, "SubcatList", 256, 5, 145, 21);
    SubcatList->setEnabled(false);
    subcatinc = makeButton(this, "subcatinc", QStringLiteral(">>"), 408, 4, 25, 25);
    Button3 = makeButton(this, "Button3", QStringLiteral("+"), 440, 4, 25, 25);
    Button4 = makeButton(this, "Button4", QStringLiteral("ab|"), 472, 4, 25, 25);
    Button2 = makeButton(this, "Button2", QStringLiteral("-"), 504, 4, 25, 25);
    Button6 = makeButton(this, "Button6", QStringLiteral("PhpBB"), 539, 4, 49, 25);
    P = makeButton(this, "P", QStringLiteral("Prévisualiser"), 591, 4, 82, 25);
    Button5 = makeButton(this, "Button5", QStringLiteral("?"), 679, 4, 49, 25);

    BBCode = makeGroup(this, "BBCode", QStringLiteral(" BBCode "), 4, 315, 324, 70);
    b = MakeToolbarButton(BBCode, "b");
    i = MakeToolbarButton(BBCode, "i");
    u = MakeToolbarButton(BBCode, "u");
    Couleur = MakeToolbarButton(BBCode, "Couleur");
    List2 = MakeToolbarButton(BBCode, "List2");
    Crochet = MakeToolbarButton(BBCode, "Crochet");
    Img = MakeToolbarButton(BBCode, "Img");
    Button7 = MakeToolbarButton(BBCode, "Button7");
    Quote = MakeToolbarButton(BBCode, "Quote");
    Button8 = MakeToolbarButton(BBCode, "Button8");
    URL = MakeToolbarButton(BBCode, "URL");
    Code = MakeToolbarButton(BBCode, "Code");
    Taille = MakeToolbarButton(BBCode, "Taille");
    List = MakeToolbarButton(BBCode, "List");

    Precedent = makeButton(this, "Precedent", QStringLiteral("<<"), 4, 388, 44, 21);
    Recherche = new QLineEdit(this);
    Recherche->setObjectName(QStringLiteral("Recherche"));
    Recherche->setGeometry(51, 388, 230, 21);
    Recherche->setText(QStringLiteral("Recherche dans la liste"));
    Suivant = makeButton(this, "Suivant", QStringLiteral(">>"), 284, 388, 44, 21);

    ForumsEtLangues =
        makeGroup(this, "ForumsEtLangues", QStringLiteral(" Forums et langues "), 352, 315, 377, 93);
    Forum = makeCombo(ForumsEtLangues, "Forum", 8, 15, 361, 21);
    Ajouter2 = makeButton(ForumsEtLangues, "Ajouter2", QStringLiteral("Ajouter un forum"), 8, 38, 113, 25);
    Modifier2 =
        makeButton(ForumsEtLangues, "Modifier2", QStringLiteral("Renommer le forum"), 127, 38, 122, 25);
    Supprimer2 =
        makeButton(ForumsEtLangues, "Supprimer2", QStringLiteral("Supprimer le forum"), 254, 38, 115, 25);
    Langue2 = makeCombo(ForumsEtLangues, "Langue2", 8, 66, 361, 21);

    for (QWidget* w :
         {static_cast<QWidget*>(Button1), static_cast<QWidget*>(SubcatList), static_cast<QWidget*>(subcatinc),
          static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button2),
          static_cast<QWidget*>(Button6), static_cast<QWidget*>(P), static_cast<QWidget*>(Button5)})
        anchor(w, true, false);
    for (QWidget* w : {static_cast<QWidget*>(BBCode), static_cast<QWidget*>(Precedent),
                       static_cast<QWidget*>(Recherche), static_cast<QWidget*>(Suivant)})
        anchor(w, false, true);
    anchor(ForumsEtLangues, true, true);
    // Until the resize rules place it, the editor follows the top right corner.
    anchor(Canned2, true, false);
    Splitter->lower();
}

void TForm1::connectHandlers() {
    connect(Splitter, &SplitterBar::dragged, this, &TForm1::onSplitterDragged);
    connect(Splitter, &SplitterBar::moved, this, &TForm1::FormResize);
    connect(Button5, &QPushButton::clicked, this, [this] { runHandler([this] { Button5Click(); }); });

    connect(Forum, &QComboBox::activated, this, [this] { runHandler([this] { ForumChange(); }); });
    connect(Ajouter2, &QPushButton::clicked, this, [this] { runHandler([this] { Ajouter2Click(); }); });
    connect(Modifier2, &QPushButton::clicked, this, [this] { runHandler([this] { Modifier2Click(); }); });
    connect(Supprimer2, &QPushButton::clicked, this, [this] { runHandler([this] { Supprimer2Click(); }); });
    connect(Langue2, &QComboBox::activated, this, [this] { runHandler([this] { Langue2Change(); }); });

    connect(Canned, &CannedList::mouseDown, this, [this](Qt::MouseButton button, QPoint position) {
        runHandler([&] { CannedMouseDown(button, position); });
    });
    connect(Canned, &CannedList::selectionReported, this,
            [this](int row) { runHandler([&] { CannedClick(row); }); });
    connect(AjouterunCannedSpeech1, &QAction::triggered, this,
            [this] { runHandler([this] { AjouterunCannedSpeech1Click(); }); });
    connect(SupprimerleCannedSpeech1, &QAction::triggered, this,
            [this] { runHandler([this] { SupprimerleCannedSpeech1Click(); }); });
    connect(RenommerleCannedSpeech1, &QAction::triggered, this,
            [this] { runHandler([this] { RenommerleCannedSpeech1Click(); }); });
    Canned2->installEventFilter(this);
    // A close that could not save lets the next close go once the journal holds the text; a text
    // changed since then is protected again.
    connect(Canned2, &QPlainTextEdit::textChanged, this, [this] {
        closeSaveFailed_ = false;
        journalTimer_->start();
    });
    connect(journalTimer_, &QTimer::timeout, this, [this] { runHandler([this] { updateJournal(); }); });

    connect(SubcatList, &DropDownCombo::droppedDown, this,
            [this] { runHandler([this] { SubcatListDropDown(); }); });
    connect(SubcatList, &QComboBox::activated, this,
            [this](int row) { runHandler([&] { SubcatListChange(row); }); });
    connect(subcatinc, &QPushButton::clicked, this, [this] { runHandler([this] { subcatincClick(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { runHandler([this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { runHandler([this] { Button4Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { runHandler([this] { Button2Click(); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Canned2 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_A) {
                Canned2->selectAll();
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

void TForm1::createMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto addItem = [this](const char* name, const QString& text) {
        QAction* action = PopupMenu2->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    AjouterunCannedSpeech1 = addItem("AjouterunCannedSpeech1", QStringLiteral("Ajouter un Canned Speech"));
    SupprimerleCannedSpeech1 =
        addItem("SupprimerleCannedSpeech1", QStringLiteral("Supprimer le Canned Speech"));
    RenommerleCannedSpeech1 = addItem("RenommerleCannedSpeech1", QStringLiteral("Renommer le Canned Speech"));
    CopierleCanned1 = addItem("CopierleCanned1", QStringLiteral("(Presse-papier) Copier le Canned"));

    // The dialects, in the order whose index the "Profile" setting stores; the item of the current
    // dialect carries the check mark. No exclusive action group: it would draw radio dots, and the
    // dialect switch marks one item itself.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    AddDialectItems(PopupMenu3);
}

void TForm1::setTabOrderChain() {
    // A group box takes no focus itself: its place in the order is the place of its buttons and boxes.
    const QList<QWidget*> order{Canned,    Canned2,    b,         i,          u,       Couleur,   List2,
                                Crochet,   Img,        Button7,   Quote,      Button8, URL,       Code,
                                Taille,    List,       Precedent, Recherche,  Suivant, Forum,     Ajouter2,
                                Modifier2, Supprimer2, Langue2,   SubcatList, Button1, subcatinc, Button3,
                                Button2,   Button4,    Button5,   P,          Button6};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void TForm1::ShowMessage(const QString& text) {
    dialogs_.showMessage(this, text);
}

std::optional<QString> TForm1::askTitle(const QString& start, const QString& caption) {
    Form2->Titre->setText(start);
    Form2->setWindowTitle(caption);
    dialogs_.runTitleDialog(*Form2);
    if (!Form2->ValiderB)
        return std::nullopt;
    return Form2->Titre->text();
}

void TForm1::Button5Click() {
    ShowMessage(QStringLiteral("Parlokeeper v1.39\r\n"
                               "Copyright (C) the Parlokeeper maintainers. All rights reserved.\r\n"
                               "First written by its original developer, kept alive by its maintainers.\r\n"
                               "Freeware.\r\n"
                               "Contact : the Parlokeeper maintainers, through the project's page"));
}
