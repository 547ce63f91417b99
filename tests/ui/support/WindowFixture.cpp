/*
 * Builds a throwaway installation, points the environment at it and drives a real main window over
 * it. The constructor redirects the profile and trash variables and writes the catalogue; a test
 * then adds settings and speeches, calls start(), acts through the list, combo box and editor, and
 * reads the results back from disk. Relative names are resolved against the store root, except the
 * two ini files beside it. Calls that reach into the window need a start() first, because form_ is
 * null until then.
 */
#include "WindowFixture.h"
#include "Controls.h"

#include "CatalogueKeys.h"

#include "settings/SettingsFile.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/WindowHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The texts that repeat values keep their places for them.
QByteArray placesFor(const QString& key) {
    using settings::TextKey;
    // The space in front separates the value from the key, giving
    // "ValeurEntiereIncorrecte=fr:ValeurEntiereIncorrecte %1" in the French section. A text that
    // takes a value must be listed here, or its catalogue line has no place for it.
    for (const TextKey oneValue : {TextKey::SizeNotWholeNumber,
                                   TextKey::NameTakenNamed,
                                   TextKey::DeleteForumOneTextQuestion,
                                   TextKey::DeleteSpeechNamedQuestion,
                                   TextKey::OutsideVersionKept,
                                   TextKey::PreviewNotAFile,
                                   TextKey::NameNotReachable,
                                   TextKey::SubcatFirstQuestion,
                                   TextKey::CannotWriteFile,
                                   TextKey::SavedNotice,
                                   TextKey::SearchNoMatch,
                                   TextKey::FolderNotOpened,
                                   TextKey::OutsideTextClosed,
                                   TextKey::OutsideTextRenamed,
                                   TextKey::OutsideSubcatClosed,
                                   TextKey::OutsideWrittenBack,
                                   TextKey::OutsideForumGone,
                                   TextKey::OutsideConflictCopy,
                                   TextKey::HistoryTitle,
                                   TextKey::HistorySkipped,
                                   TextKey::LeftUnsaved,
                                   TextKey::RecoveryCannotKeepAside}) {
        if (key == settings::catalogueKey(oneValue))
            return " %1";
    }
    for (const TextKey twoValues :
         {TextKey::CopiedConfirmation, TextKey::DeleteForumNamedQuestion,
          TextKey::DeleteSubcategoryNamedQuestion, TextKey::StoreRootRefused,
          TextKey::TrashCannotTakeQuestion, TextKey::CannotOpenFile, TextKey::CannotCreateFile,
          TextKey::FolderError, TextKey::PreviewNotWritten, TextKey::SavedElsewhere,
          TextKey::SaveElsewhereFailed}) {
        if (key == settings::catalogueKey(twoValues))
            return " %1 %2";
    }
    if (key == settings::catalogueKey(TextKey::SaveFailedWaysOn))
        return " %1 %2 %3";
    return {};
}

QByteArray catalogue() {
    QByteArray text;
    // Both languages get the same keys, so a text differs only by its tag.
    for (const auto& [section, tag] : {std::pair{"English", "en"}, std::pair{"Français", "fr"}}) {
        text += QByteArray("[") + section + "]\r\n";
        for (const QString& key : catalogueKeys()) {
            text += key.toUtf8() + "=" + tag + ":" + key.toUtf8();
            text += placesFor(key) + QByteArray("\r\n");
        }
    }
    return text;
}

} // namespace

WindowFixture::WindowFixture() {
    // The first-run language probe looks at the user's profile folder: make it the empty temporary one.
    savedProfile_ = qgetenv("USERPROFILE");
    qputenv("USERPROFILE", dir_.path().toUtf8());
    // Deletes go to the desktop's trash: keep it in the temporary folder, on the store's volume.
    savedHome_ = qgetenv("HOME");
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
    // Qt picks the home trash only for files on the home folder's volume, and makes only the last
    // folder of its path: both must exist.
    QDir().mkpath(dir() + QStringLiteral("home"));
    QDir().mkpath(dir() + QStringLiteral("data"));
#ifndef Q_OS_WIN
    // On Windows the Recycle Bin takes no such folder; under Wine a Windows path here would send the
    // deletes to the user's own trash, while the one the test scripts give Wine is in the build.
    qputenv("HOME", (dir() + QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", (dir() + QStringLiteral("data")).toUtf8());
#endif
    writeFile(QStringLiteral("langues.ini"), catalogue());
    QDir().mkpath(root());
}

WindowFixture::~WindowFixture() {
    // The window goes before the variables are restored, so whatever it does at its close still
    // sees the temporary folders. Left to the member destructors, it would go after this body,
    // with the user's own environment back.
    form_.reset();
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so unset stays unset.
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("USERPROFILE", savedProfile_);
    restore("HOME", savedHome_);
    restore("XDG_DATA_HOME", savedDataHome_);
}

AppPaths WindowFixture::paths() const {
    return {dir() + QStringLiteral("configuration.ini"), dir() + QStringLiteral("langues.ini"), root(),
            dir() + QStringLiteral("recovery/"), dir() + QStringLiteral("history/")};
}

void WindowFixture::writeConfig(const QStringList& lines) {
    QByteArray text = "[Parlokeeper]\r\nCanneds=" + root().toUtf8() + "\r\n";
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    writeFile(QStringLiteral("configuration.ini"), text);
}

QString WindowFixture::configText() const {
    return QString::fromUtf8(readFile(QStringLiteral("configuration.ini")));
}

QString WindowFixture::setting(const QString& key) const {
    // One or more line-end characters split once, so CRLF leaves no blank line between entries.
    const QStringList lines = configText().split(QRegularExpression(QStringLiteral("[\r\n]+")));
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first match wins, whatever its section. "Langue=Aide" has eq 6, so asking for
        // "langue" gives "Aide"; a value may itself hold '='.
        if (eq > 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

QStringList WindowFixture::trashEntries(const QString& sub) const {
    // XDG_DATA_HOME points at data/, which is why the trash is looked for there. A folder not made
    // yet lists as empty.
    QStringList names = QDir(dir() + QStringLiteral("data/Trash/") + sub)
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void WindowFixture::makeForum(const QString& forum) {
    QDir().mkpath(root() + forum);
}

void WindowFixture::writeFile(const QString& relative, const QByteArray& bytes) {
    // The prefix picks the folder: "configuration.ini" goes beside the store, "Aide/Bienvenue.txt"
    // into it. readFile() uses the same test, and the two must agree; a forum name must not begin
    // with either prefix.
    const QString path =
        relative.startsWith(QLatin1String("langues")) || relative.startsWith(QLatin1String("config"))
            ? dir() + relative
            : root() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void WindowFixture::blockSaves(const QString& forum, const QString& speech) {
#ifdef Q_OS_WIN
    const QString text = root() + forum + QLatin1Char('/') + speech + QStringLiteral(".txt");
    QVERIFY(QFile::remove(text));
    QVERIFY(QDir().mkpath(text));
#else
    Q_UNUSED(speech);
    // The folder must go first, because a file cannot take a name still in use; all the forum's
    // speeches go with it, not just `speech`.
    QVERIFY(QDir(root() + forum).removeRecursively());
    writeFile(forum, "");
#endif
}

void WindowFixture::unblockSaves(const QString& forum, const QString& speech) {
#ifdef Q_OS_WIN
    QVERIFY(QDir(root() + forum + QLatin1Char('/') + speech + QStringLiteral(".txt")).removeRecursively());
#else
    Q_UNUSED(speech);
    QVERIFY(QFile::remove(root() + forum));
#endif
}

QByteArray WindowFixture::readFile(const QString& relative) const {
    const QString path =
        relative.startsWith(QLatin1String("langues")) || relative.startsWith(QLatin1String("config"))
            ? dir() + relative
            : root() + relative;
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one; exists() tells a missing store
    // file apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WindowFixture::exists(const QString& relative) const {
    return QFileInfo::exists(root() + relative);
}

QStringList WindowFixture::forumFiles(const QString& forum) const {
    return QDir(root() + forum).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool WindowFixture::start(bool show) {
    // On a second call the new window is built before the old one is destroyed; call end() first
    // when the old one must be gone.
    form_ = std::make_unique<MainWindow>(paths(), dialogs);
    const bool started = form_->start();
    if (started && show) {
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            return false;
        // What start-up held back goes to configuration.ini once the window is painted.
        settings::SettingsFile* settings = form_->host().settingsFile();
        // With no settings file there is nothing to wait for. Running out of time gives false,
        // though the window itself did start.
        if (!QTest::qWaitFor([settings] { return !settings || !settings->holdsWrites(); }))
            return false;
    }
    return started;
}

void WindowFixture::clickCanned(const QString& name) {
    SpeechList* list = speechList(*form_);
    const int row = list->indexOfName(name);
    QVERIFY2(row >= 0, qPrintable(name));
    if (!list->isVisible()) {
        // A hidden list gets no mouse events: send what the press and the release report.
        emit list->mouseDown(Qt::LeftButton, QPoint());
        emit list->selectionReported(row);
        return;
    }
    // An entry scrolled out of view has a rectangle outside the viewport, and a click there would
    // miss it.
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void WindowFixture::pickForum(const QString& forum) {
    DropDownCombo* box = forumBox(*form_);
    const int row = box->indexOfName(forum);
    QVERIFY2(row >= 0, qPrintable(forum));
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice, so it
    // is sent by hand, after the index has changed.
    box->setCurrentIndex(row);
    emit box->activated(row);
}

QString WindowFixture::editorText() const {
    return form_->editorText();
}

void WindowFixture::setEditorText(const QString& text) {
    editor(*form_)->setPlainText(text);
}
