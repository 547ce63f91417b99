/*
 * Drives the whole main window through Qt Test, from start-up to close, over files that a fixture
 * lays down for each test. The usual path is to write forum folders and a configuration.ini, call
 * start(), act on the controls, then compare the widgets, the recorded dialogs and the bytes on
 * disk. Two rules run through the tests: settings are held back until the first paint or the
 * close, and a close may only lose the window once the edited text is kept somewhere. Since
 * start() reads what is on disk, files have to be in place before it is called. Messages and
 * folder openings are read back from the fixture's dialogs member, which some tests clear between
 * steps so that counts start again from zero.
 */
#include "Controls.h"
#include "Version.h"
#include "WindowFixture.h"
#include "markup/Dialects.h"
#include "settings/SettingsFile.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"
#include "ui/WindowHost.h"
#include "ui/WindowLayout.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <utility>

// Start-up over a temporary installation, and the close sequence.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunWritesTheDefaults();
    void settingsChangedBeforeTheFirstPaintAreKept();
    void windowClosedBeforeItsFirstPaintWritesTheDefaults();
    void missingCatalogueEndsAndWritesNothing();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one runs first and
    // fills a table, then the test runs once for each row.
    void missingLastForumOpensTheFirstOne_data();
    void missingLastForumOpensTheFirstOne();
    void lastForumIsListedWithNothingOpen();
    void storedSettingsAreApplied_data();
    void storedSettingsAreApplied();
    void storedListWidthSurvivesTheFirstShow();
    void closeSavesTheShownSubcategoryAndTheSettings();
    void closeWithNothingOpenWritesNoText();
    void everyDialectSurvivesAStartAndAClose_data();
    void everyDialectSurvivesAStartAndAClose();
    void closeKeepsTheWindowWhenTheTextCannotBeSaved();
    void refusedSettingsWriteStopsTheStartUpButOpensTheWindow();
    void aboutBox();
    void forumGroupMenuOpensTheTextsFolder();
};

namespace {

// Whether configuration.ini existed when the window received its first paint.
class FirstPaintProbe : public QObject {
public:
    // Has to be created before the window is shown, or the first paint goes by unseen. Qt drops
    // the filter when the probe is destroyed, so a probe declared after the fixture needs no
    // removal.
    FirstPaintProbe(QWidget& window, QString configFile) : configFile_(std::move(configFile)) {
        window.installEventFilter(this);
    }
    // Empty until a paint arrives, so a window that was never painted is told apart from one
    // painted with no file on disk.
    std::optional<bool> configExisted;

protected:
    // Qt calls a filter before the window handles the event, so the file is looked for ahead of
    // the window's own reaction to the paint.
    bool eventFilter(QObject*, QEvent* event) override {
        // The negation asks whether the optional is empty, not whether it holds false. After a
        // first paint without the file it holds false, and later paints leave that answer alone.
        if (event->type() == QEvent::Paint && !configExisted)
            configExisted = QFile::exists(configFile_);
        // Returning false lets the event go on to the window; true would swallow the paint under
        // test.
        return false;
    }

private:
    QString configFile_;
};

} // namespace

void StartupTest::firstRunWritesTheDefaults() {
    WindowFixture f;
    QVERIFY(f.start());
    // Nothing reaches the disk before the window is painted; then the defaults go in one write.
    QVERIFY(!QFile::exists(f.paths().configFile));
    FirstPaintProbe probe(f.form(), f.paths().configFile);
    f.form().show();
    // The write comes from the event loop some time after show(), so the check is polled, not made
    // once.
    QTRY_VERIFY(QFile::exists(f.paths().configFile));
    // An empty optional would fail here too, so this also proves that a paint took place.
    QCOMPARE(probe.configExisted, std::optional<bool>(false));
    QCOMPARE(f.setting(QStringLiteral("Canneds")), f.root());
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Français"));
    QCOMPARE(f.setting(QStringLiteral("Scale")), QStringLiteral("100"));
    // Searched in the raw text because contains() heeds case: the key must be spelt Fontsize in
    // the file, though other tests ask setting() for FontSize.
    QVERIFY(f.configText().contains(QStringLiteral("Fontsize=8")));
    // 150 at first, then the list's width once the window is laid out: both within the one write.
    QCOMPARE(f.setting(QStringLiteral("Splitter")), QString::number(speechList(f.form())->width()));
    QCOMPARE(f.setting(QStringLiteral("Profile")), QStringLiteral("0"));
    // A null string means the key is absent. The window's size is no part of the defaults; the
    // close adds it.
    QVERIFY(f.setting(QStringLiteral("Height")).isNull());
    QCOMPARE(forumBox(f.form())->count(), 0);
    QVERIFY(!editor(f.form())->isEnabled());
    QVERIFY(!markupToolbar(f.form())->isEnabled());
    // The expected texts are a language prefix and a key, so one button is enough to tell which
    // language is in force.
    QCOMPARE(copyButton(f.form())->text(), QStringLiteral("fr:CopyBtn"));
    // No profile folder matches and the desktop's language is none: the probe picks "Français", whose
    // text asks for a forum once the window shows.
    QTRY_COMPARE(f.dialogs.messages, QStringList{QStringLiteral("fr:ChoisirForumDemarrage")});
}

void StartupTest::settingsChangedBeforeTheFirstPaintAreKept() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Scale=100")}); // a first start but for the store root
    // Kept as raw bytes, so that even a rewrite that only reorders or reformats the file would
    // show.
    const QByteArray before = f.readFile(QStringLiteral("configuration.ini"));
    QVERIFY(f.start());
    // Chosen by the user before the window was painted: the held defaults must not undo it.
    auto* languages = languageBox(f.form());
    const int english = languages->indexOfIgnoreCase(QStringLiteral("English"));
    // On a Qt combo box, setCurrentIndex() does not emit activated(), which stands for a choice by
    // the user. The signal is therefore emitted by hand.
    languages->setCurrentIndex(english);
    emit languages->activated(english);
    f.pickForum(QStringLiteral("Aide"));
    // Both choices are made, yet the file is byte for byte the same: they are held along with the
    // defaults.
    QCOMPARE(f.readFile(QStringLiteral("configuration.ini")), before);
    f.form().show();
    // Only the first value is waited for. The next two are read at once, which works because the
    // held settings go out together.
    QTRY_COMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
    QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Aide"));
    // The stored file had no Profile, so the default is still filled in beside the user's choices.
    QCOMPARE(f.setting(QStringLiteral("Profile")), QStringLiteral("0"));
    // Writes reach the file at once from then on.
    languages->setCurrentIndex(languages->indexOfIgnoreCase(QStringLiteral("Français")));
    emit languages->activated(languages->currentIndex());
    // Compared without waiting, unlike above: after the first paint a change is no longer held.
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Fran\u00e7ais"));
}

void StartupTest::windowClosedBeforeItsFirstPaintWritesTheDefaults() {
    WindowFixture f;
    QVERIFY(f.start());
    QVERIFY(!QFile::exists(f.paths().configFile));
    // Qt sends the close event to a window that was never shown too, so this path must write the
    // held defaults without any paint.
    QVERIFY(f.form().close());
    QCOMPARE(f.setting(QStringLiteral("Canneds")), f.root());
    QCOMPARE(f.setting(QStringLiteral("Splitter")), QString::number(speechList(f.form())->width()));
    // The height comes from the close itself, so the file holds both the defaults and the closing
    // state.
    QVERIFY(!f.setting(QStringLiteral("Height")).isNull());
}

void StartupTest::missingCatalogueEndsAndWritesNothing() {
    WindowFixture f;
    // remove() succeeds only on a file that exists, so this also proves that the fixture had
    // supplied the catalogue.
    QVERIFY(QFile::remove(f.paths().languagesFile));
    QVERIFY(!f.start());
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("File \"langues.ini\" is missing in directory")});
    QVERIFY(!QFile::exists(f.paths().configFile));
}

void StartupTest::missingLastForumOpensTheFirstOne_data() {
    QTest::addColumn<QString>("lastForum");
    QTest::newRow("folder deleted") << QStringLiteral("Disparu");
    // Hand-edited names that point out of the store, where texts lie that must not be listed.
    QTest::newRow("parent folder") << QStringLiteral("..");
    // This resolves to the store root through a forum that does exist, so testing only that the
    // folder is there would accept it. The row above leads one level higher, to where the test
    // puts Dehors.txt.
    QTest::newRow("a path") << QStringLiteral("Aide/..");
}

void StartupTest::missingLastForumOpensTheFirstOne() {
    QFETCH(QString, lastForum);
    WindowFixture f;
    // Made before Aide although Aide is expected to open: first means first in the sorted list,
    // not first created.
    f.makeForum(QStringLiteral("Jeux"));
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
    // root() ends in a slash, so the path climbs one level and the file lies beside the store, not
    // in it.
    QFile outside(f.root() + QStringLiteral("../Dehors.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    f.writeConfig({QStringLiteral("Langue=") + lastForum, QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Other forums are there: the first of the list opens, with no question over the window.
    QTest::qWait(150);
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Aide"));
    QCOMPARE(speechList(f.form())->items(), QStringList{QStringLiteral("Accueil")});
    QCOMPARE(f.form().session().forum(), QStringLiteral("Aide"));
    // The forum is open but no text is, which is why the controls checked below must be disabled.
    QVERIFY(f.form().session().speech().isEmpty());
    // Only a forum the user picks is remembered.
    QCOMPARE(f.setting(QStringLiteral("Langue")), lastForum);
    // Nothing is open: none of the sub-category controls but "+" may look usable.
    for (QWidget* control :
         {static_cast<QWidget*>(subcatBox(f.form())), static_cast<QWidget*>(nextSubcatButton(f.form())),
          static_cast<QWidget*>(renameSubcatButton(f.form())),
          static_cast<QWidget*>(deleteSubcatButton(f.form()))})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
}

void StartupTest::lastForumIsListedWithNothingOpen() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Règles.txt"), "r");
    f.writeFile(QStringLiteral("Aide/accueil.txt"), "a");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "b");
    // Shares its base name with Bienvenue.txt and must not give a second entry: the list expected
    // below has three names for four files.
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "c");
    f.makeForum(QStringLiteral("Zeta"));
    f.makeForum(QStringLiteral("beta"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QVERIFY(f.dialogs.messages.isEmpty());
    // Sorted without regard to case. By character code, Bienvenue would come before accueil.
    QCOMPARE(speechList(f.form())->items(), (QStringList{"accueil", "Bienvenue", "Règles"}));
    QCOMPARE(speechList(f.form())->itemIndex(), -1);
    QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Aide"));
    // The order is Aide, beta, Zeta. A sort that heeds case would put Zeta at index 1.
    QCOMPARE(forumBox(f.form())->itemText(1), QStringLiteral("beta"));
    QCOMPARE(languageBox(f.form())->currentText(), QStringLiteral("English"));
    QVERIFY(f.form().session().speech().isEmpty());
    QVERIFY(!editor(f.form())->isEnabled());
    QVERIFY(!markupToolbar(f.form())->isEnabled());
    QVERIFY(!subcatBox(f.form())->isEnabled());
    QVERIFY(!renameSubcatButton(f.form())->isEnabled());
    QVERIFY(addSubcatButton(f.form())->isEnabled());
    // The box's text alone would not tell a prompt from a word typed by the user, so the flag is
    // checked with it.
    QVERIFY(f.form().searchPromptShown);
    QCOMPARE(searchBox(f.form())->text(), QStringLiteral("en:Recherche"));
}

void StartupTest::storedSettingsAreApplied_data() {
    // The lines are the stored file; scale, itemHeight and fontSize are what the window uses after
    // the start; the last two columns are what the file holds once the held writes are out.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("scaleAfter");
    QTest::addColumn<QString>("fontSizeAfter");

    QTest::newRow("defaults") << QStringList{} << 100 << 13 << 8 << "100"
                              << "8";
    QTest::newRow("font size 12") << QStringList{"FontSize=12"} << 100 << 13 << 12 << "100"
                                  << "12";
    // A size of 0 is not usable: the editor falls back to 8, and the file is corrected to match.
    QTest::newRow("font size 0 rewritten") << QStringList{"fontsize=0"} << 100 << 13 << 8 << "100"
                                           << "8";
    // The editor font follows the scale, 8 * 150 / 100 = 12, while the file keeps the unscaled 8.
    // Storing 12 would make the next start scale it again, to 18. The row height is not
    // proportional: 13 becomes 30, not 19.5.
    QTest::newRow("scale 150") << QStringList{"Scale=150"} << 150 << 30 << 12 << "150"
                               << "8";
    // Text that is no number leaves scalePercent at 0, yet row height and font are those of 100
    // percent, and 100 is what gets written back.
    QTest::newRow("scale abc rewritten") << QStringList{"Scale=abc"} << 0 << 13 << 8 << "100"
                                         << "8";
}

void StartupTest::storedSettingsAreApplied() {
    QFETCH(QStringList, lines);
    QFETCH(int, scale);
    QFETCH(int, itemHeight);
    QFETCH(int, fontSize);
    QFETCH(QString, scaleAfter);
    QFETCH(QString, fontSizeAfter);

    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    // The forum is added to every row so that the start has one to open.
    f.writeConfig(lines << QStringLiteral("Langue=Aide"));
    QVERIFY(f.start());
    // Checked before show(): the stored values are applied by the start, not by the first paint.
    QCOMPARE(f.form().windowLayout().scalePercent, scale);
    QCOMPARE(speechList(f.form())->itemHeight(), itemHeight);
    QCOMPARE(qRound(editor(f.form())->font().pointSizeF()), fontSize);
    if (scale == 150)
        QCOMPARE(aboutButton(f.form())->size(), QSize(74, 38));
    f.form().show();
    // Corrections to the file are held like any other write, so the file is read only after the
    // hold has ended.
    QTRY_VERIFY(!f.form().host().settingsFile()->holdsWrites());
    QCOMPARE(f.setting(QStringLiteral("Scale")), scaleAfter);
    QCOMPARE(f.setting(QStringLiteral("FontSize")), fontSizeAfter);
}

void StartupTest::storedListWidthSurvivesTheFirstShow() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    // The key is in capitals on purpose: it must still be found, or the list would take its
    // default width of 150.
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Width=1000"), QStringLiteral("Height=500"),
                   QStringLiteral("SPLITTER=120")});
    QVERIFY(f.start(true));
    QCOMPARE(f.form().size(), QSize(1000, 500));
    QCOMPARE(speechList(f.form())->width(), 120);
    QCOMPARE(subcatBox(f.form())->width(), 200);
    QCOMPARE(f.setting(QStringLiteral("Splitter")), QStringLiteral("120"));
}

void StartupTest::closeSavesTheShownSubcategoryAndTheSettings() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "texte");
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "court");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    // The preview page is written to the current folder, so the test moves to a temporary one to
    // keep its files apart.
    QTemporaryDir cwd;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    // Created up front, so that its absence at the end can only come from a removal. The unnamed
    // QFile closes at the end of this statement.
    QFile(QStringLiteral("test.html")).open(QIODevice::WriteOnly);

    QVERIFY(f.start(true));
    // The preview writes its page, which the close removes.
    QTest::mouseClick(previewButton(f.form()), Qt::LeftButton);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Bienvenue has a main text and a sub-category, and picking it shows the sub-category. The
    // edit below must therefore reach Bienvenue.Court and leave Bienvenue.txt alone.
    QCOMPARE(f.editorText(), QStringLiteral("court"));
    f.setEditorText(QStringLiteral("court, revu"));
    f.form().resize(900, 450);
    QVERIFY(f.form().close());

    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("court, revu"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("texte"));
    QCOMPARE(f.setting(QStringLiteral("Width")), QStringLiteral("900"));
    QCOMPARE(f.setting(QStringLiteral("Height")), QStringLiteral("450"));
    QCOMPARE(f.setting(QStringLiteral("Maximized")), QStringLiteral("0"));
    QCOMPARE(f.setting(QStringLiteral("Splitter")), QString::number(speechList(f.form())->width()));
    // The keys the close adds come in its order.
    const QString text = f.configText();
    QVERIFY(text.indexOf(QLatin1String("Height=")) < text.indexOf(QLatin1String("Width=")));
    QVERIFY(text.indexOf(QLatin1String("Width=")) < text.indexOf(QLatin1String("Maximized=")));
    QVERIFY(!QFile::exists(QStringLiteral("test.html")));
    // Done before cwd goes out of scope and deletes its folder, which must not remain the current
    // one for later tests.
    QDir::setCurrent(previous);
}

void StartupTest::closeWithNothingOpenWritesNoText() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "texte");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Profile=2")});
    QVERIFY(f.start(true));
    // Writing the same text back would leave the contents equal, so only the time stamp can show
    // it. A new QFileInfo is made for each reading because the class caches what it reads.
    const QDateTime before = QFileInfo(f.root() + QStringLiteral("Aide/Bienvenue.txt")).lastModified();
    QVERIFY(f.form().close());
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("texte"));
    QCOMPARE(QFileInfo(f.root() + QStringLiteral("Aide/Bienvenue.txt")).lastModified(), before);
    QCOMPARE(f.setting(QStringLiteral("Profile")), QStringLiteral("2"));
    // Proves that the close did write its settings, so the untouched text is not due to a close
    // that did nothing.
    QVERIFY(!f.setting(QStringLiteral("Maximized")).isNull());
}

void StartupTest::everyDialectSurvivesAStartAndAClose_data() {
    // stored is the Profile value before the start, marked the menu index expected to be checked,
    // and written the Profile value after the close.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("written");
    // Every row of the dialect table, the last one included: a dialect added to the table is restored
    // and saved again without any other change.
    for (std::size_t k = 0; k < markup::kDialectCount; ++k) {
        const QString index = QString::number(k);
        QTest::newRow(qPrintable(index)) << index << static_cast<int>(k) << index;
    }
    // Numbers that name no dialect give the first one, which the close then saves.
    const QString past = QString::number(markup::kDialectCount);
    // Valid indexes end at kDialectCount - 1, so the count itself is the smallest number that is
    // too large.
    QTest::newRow("past the last") << past << 0 << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-1") << 0 << QStringLiteral("0");
}

void StartupTest::everyDialectSurvivesAStartAndAClose() {
    QFETCH(QString, stored);
    QFETCH(int, marked);
    QFETCH(QString, written);
    WindowFixture f;
    f.writeConfig({QStringLiteral("Profile=") + stored});
    QVERIFY(f.start(true));
    // A string view need not end in a zero character, so its length is handed to fromUtf16()
    // below.
    const std::u16string_view identifier = markup::kDialectMenu[static_cast<std::size_t>(marked)].identifier;
    QCOMPARE(dialectButton(f.form())->text(),
             QString::fromUtf16(identifier.data(), static_cast<qsizetype>(identifier.size())));
    const QList<QAction*> items = dialectMenu(f.form())->actions();
    QCOMPARE(items.size(), static_cast<qsizetype>(markup::kDialectCount));
    // Goes through the whole menu, so a second checked entry fails as surely as a missing one.
    for (qsizetype k = 0; k < items.size(); ++k)
        QCOMPARE(items.at(k)->isChecked(), k == marked);
    QVERIFY(f.form().close());
    QCOMPARE(f.setting(QStringLiteral("Profile")), written);
}

void StartupTest::closeKeepsTheWindowWhenTheTextCannotBeSaved() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "texte");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.setEditorText(QStringLiteral("précieux"));
    // Comes after the text is opened and edited, so only the save made by the close can fail.
    f.blockSaves(QStringLiteral("Aide"), QStringLiteral("Bienvenue"));

    // close() returns false when the window refuses the close event.
    QVERIFY(!f.form().close());
    QVERIFY(f.form().isVisible());
    QCOMPARE(f.editorText(), QStringLiteral("précieux"));
    // One message for the failed save, then one saying that the text was kept for recovery.
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleCreer ")));
    QCOMPARE(f.dialogs.messages.last(), QStringLiteral("fr:RecupGardee"));
    // Text changed after that warning is kept again: the next close warns once more.
    f.setEditorText(QStringLiteral("précieux, revu"));
    QVERIFY(!f.form().close());
    // Two more messages, 2 + 2 = 4: the changed text goes through the same failure and warning as
    // the first one did.
    QCOMPARE(f.dialogs.messages.size(), 4);
    // Asked again at once, the window closes: the recovery journal holds the text.
    QVERIFY(f.form().close());
    const QDir journal(f.paths().recoveryDir);
    // The text was kept twice but there is one file: the later version takes the place of the
    // earlier one, as the check on its contents confirms.
    QCOMPARE(journal.entryList(QDir::Files).size(), 1);
    QFile entry(journal.filePath(journal.entryList(QDir::Files).first()));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("précieux, revu")));
}

void StartupTest::refusedSettingsWriteStopsTheStartUpButOpensTheWindow() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    // A folder where configuration.ini should be: every write is refused.
    QVERIFY(QDir().mkpath(f.paths().configFile));
    QVERIFY(f.start(true));
    // One message only, although a start has several settings to write: the first refusal ends the
    // sequence.
    QCOMPARE(f.dialogs.messages.size(), 1);
    // Refused before any language is chosen: the sentence users have always seen.
    QVERIFY2(f.dialogs.messages.first().startsWith(QStringLiteral("Impossible d'écrire dans ")),
             qPrintable(f.dialogs.messages.first()));
    QVERIFY(f.form().isVisible());
    // Without a store root a new forum has nowhere to go: it is refused, not made in the current folder.
    f.dialogs.messages.clear();
    // The answer has to be ready before the click, because the title is asked for while the click
    // is being handled.
    f.dialogs.answerTitle(QStringLiteral("Nouveau"));
    QTest::mouseClick(addForumButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(!QDir(QDir::currentPath()).exists(QStringLiteral("Nouveau")));
    // Aide does exist on disk. An empty box shows both that the start stopped before listing
    // forums and that the refused one was not added.
    QCOMPARE(forumBox(f.form())->count(), 0);
    f.dialogs.messages.clear();
    QVERIFY(f.form().close());
    // The close tries to write again and reports the refusal, but unlike a text that cannot be
    // saved, this does not keep the window open.
    QVERIFY(!f.dialogs.messages.isEmpty());
}

void StartupTest::aboutBox() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Created so that its button is enabled. The history folder is left out, to give the disabled
    // case further down.
    QVERIFY(QDir().mkpath(f.paths().recoveryDir));
    f.dialogs.messages.clear();
    // mouseClick() returns only when the click is handled, so a box run as a modal dialog would
    // block the test here.
    QTest::mouseClick(aboutButton(f.form()), Qt::LeftButton);
    // A window of its own, not a message box; the program goes on beside it.
    QVERIFY(f.dialogs.messages.isEmpty());
    auto* box = f.form().findChild<QDialog*>(QStringLiteral("AboutBox"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowTitle(), QStringLiteral("en:InfoAPropos"));
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Parlokeeper v") + QLatin1String(kParlokeeperVersion)));
    for (const char* key :
         {"en:AProposQuoi", "en:AProposFichiers", "en:AProposReglages", "en:AProposTextes",
          "en:AProposHistorique", "en:AProposRecuperation", "en:AProposLicence", "en:AProposContact"})
        QVERIFY2(texts.contains(QLatin1String(key)), key);
    // The label shows the path cleaned and with the platform's separators, so the expected text is
    // built the same way; cleanPath() also drops the final slash of root().
    const QString root = QDir::toNativeSeparators(QDir::cleanPath(f.root()));
    const int storeRow = int(texts.indexOf(root));
    QVERIFY2(storeRow >= 0, qPrintable(texts.join(QLatin1Char('|'))));

    // Each folder opens in the file manager; one not made yet (no history so far) cannot be opened.
    const QList<QPushButton*> opens =
        box->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^AboutOpen")));
    QCOMPARE(opens.size(), 4);
    for (QPushButton* open : opens) {
        if (open->isEnabled())
            QTest::mouseClick(open, Qt::LeftButton);
    }
    // Four buttons less the disabled one. The paths compared below are in the form the fixture
    // gives them, not the form shown in the labels.
    QCOMPARE(f.dialogs.openedFiles.size(), 3);
    QVERIFY(f.dialogs.openedFiles.contains(f.root()));
    QVERIFY(f.dialogs.openedFiles.contains(QFileInfo(f.paths().configFile).absolutePath()));
    QVERIFY(f.dialogs.openedFiles.contains(f.paths().recoveryDir));
    // Makes the next opening fail. The button used must be an enabled one, or no message would
    // come.
    f.dialogs.openSucceeds = false;
    QTest::mouseClick(opens.at(0), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().startsWith(QStringLiteral("en:DossierNonOuvert ")),
             qPrintable(f.dialogs.messages.first()));

    // "?" again brings the same box back rather than a second one.
    QTest::mouseClick(aboutButton(f.form()), Qt::LeftButton);
    // Counted by object name among the window's children, so a box left hidden by an earlier click
    // would be counted too.
    QCOMPARE(f.form().findChildren<QDialog*>(QStringLiteral("AboutBox")).size(), 1);
}

void StartupTest::forumGroupMenuOpensTheTextsFolder() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    QGroupBox* group = forumGroup(f.form());
    // With this policy Qt builds the context menu from the widget's own actions, so the list
    // checked below is the whole menu.
    QCOMPARE(group->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(group->actions().size(), 1);
    QAction* open = group->actions().first();
    QCOMPARE(open->text(), QStringLiteral("en:OuvrirDossierTextes"));
    // Runs the action without opening the menu, whose popup would wait for input.
    open->trigger();
    QCOMPARE(f.dialogs.openedFiles, QStringList{f.root()});
    QVERIFY(chooseInBox(languageBox(f.form()), QStringLiteral("Fran\u00e7ais")));
    // The pointer was taken before the language change, so the existing action must be given a new
    // text, not replaced by another one.
    QCOMPARE(open->text(), QStringLiteral("fr:OuvrirDossierTextes"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
