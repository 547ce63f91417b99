#include "ui/WindowCommands.h"

#include "markup/PhpbbNormaliser.h"
#include "markup/Preview.h"
#include "session/Session.h"
#include "settings/AppPaths.h"
#include "ui/AboutBox.h"
#include "ui/EditorFill.h"
#include "ui/EditorView.h"
#include "ui/EventHook.h"
#include "ui/JournalKeeper.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/SpeechList.h"
#include "ui/TextBridge.h"
#include "ui/WindowControls.h"
#include "ui/WindowHost.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextCursor>

using settings::TextKey;

namespace {

// How a notice names a text: the speech, and the sub-category after it when there is one.
QString shownName(const QString& speech, const QString& subcat) {
    return subcat.isEmpty() ? speech : speech + QStringLiteral(" \u203A ") + subcat;
}

} // namespace

WindowCommands::WindowCommands(QWidget& window, WindowHost& host, session::Session& session, Parts parts)
    : QObject(&window), host_(host), session_(session), parts_(std::move(parts)) {
    parts_.editor->installEventFilter(this);
    auto* save = new QShortcut(QKeySequence::Save, &window);
    save->setObjectName(QStringLiteral("SaveShortcut"));
    connect(save, &QShortcut::activated, this, [this] { host_.runHandler([this] { saveNow(); }); });
    connectButtons(window);
    // The enabling rule runs when the focus enters the editor.
    new EventHook(parts_.editor, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            host_.runHandler([this] { applyEnablingRule(); });
        else if (event->type() == QEvent::EnabledChange)
            showEditorHint();
        return false;
    });
    connect(parts_.view, &EditorView::textWritten, this, &WindowCommands::tellSaved);
    addFolderMenu(window);
}

void WindowCommands::addFolderMenu(QWidget& window) {
    auto* group = window.findChild<QWidget*>(QStringLiteral("ForumsEtLangues"));
    openStoreAction_ = new QAction(group);
    openStoreAction_->setObjectName(QStringLiteral("OuvrirDossierTextes1"));
    group->addAction(openStoreAction_);
    group->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(openStoreAction_, &QAction::triggered, this,
            [this] { host_.runHandler([this] { AboutBox::openFolder(host_, session_.storeRoot()); }); });
}

void WindowCommands::applyLanguage() {
    showEditorHint();
    openStoreAction_->setText(host_.textFor(TextKey::OpenStoreFolder));
}

void WindowCommands::showEditorHint() {
    const QString hint = parts_.editor->isEnabled() ? QString() : host_.textFor(TextKey::NoSpeechOpenHint);
    if (parts_.editor->placeholderText() != hint)
        parts_.editor->setPlaceholderText(hint);
}

void WindowCommands::tellSaved(const QString& path) {
    // "Bienvenue.txt" is the speech Bienvenue, "Bienvenue.Court" its sub-category Court.
    const QString file = QFileInfo(path).fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    QString name = file;
    if (dot > 0) {
        const QString ending = file.mid(dot + 1);
        name = file.left(dot);
        if (ending.compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0)
            name = shownName(name, ending);
    }
    savedTold_ = true;
    parts_.passingNotice(withArguments(host_.textFor(TextKey::SavedNotice), {name}));
}

void WindowCommands::connectButtons(QWidget& window) {
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connectWindowCommands(window, [this](WindowCommand command) {
        host_.runHandler([this, command] {
            switch (command) {
            case WindowCommand::Copy:
                return copyText();
            case WindowCommand::Phpbb:
                return checkPhpbb();
            case WindowCommand::Preview:
                return showPreview();
            case WindowCommand::About:
                return showAbout();
            case WindowCommand::None:
                return;
            }
        });
    });
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parts_.editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && editorKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool WindowCommands::editorKey(int key, Qt::KeyboardModifiers modifiers) {
    // Select all, copy and the shortcuts below act on the whole text.
    parts_.fill->finish();
    if (key == Qt::Key_A) {
        parts_.editor->selectAll();
        return true;
    }
    if (key == Qt::Key_O) {
        host_.runHandler([this] { reloadEditor(); });
        return true;
    }
    // Bold, italic and underline of the current dialect, as the toolbar's first buttons.
    static constexpr std::pair<int, markup::Command> styleKeys[] = {{Qt::Key_B, markup::Command::Bold},
                                                                    {Qt::Key_I, markup::Command::Italic},
                                                                    {Qt::Key_U, markup::Command::Underline}};
    for (const auto& [code, command] : styleKeys) {
        if (key == code && !(modifiers & (Qt::AltModifier | Qt::ShiftModifier))) {
            host_.runHandler([this, command = command] { parts_.toolbar->runCommand(command); });
            return true;
        }
    }
    return false;
}

void WindowCommands::copyText() {
    QPlainTextEdit* editor = parts_.editor;
    editor->selectAll();
    QTextCursor cursor = editor->textCursor();
    // Plain text only: a rich copy would carry the editor's font into the forum's reply box.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
        emit textCopied(text.size());
        // Said in the window, without a dialog: the speech (and sub-category) now on the clipboard.
        const QString name =
            shownName(session_.speech(), session_.subcatOpen() ? session_.shownSubcat() : QString());
        parts_.notice(host_.textFor(TextKey::CopiedConfirmation).arg(name).arg(text.size()));
    }
    cursor.setPosition(cursor.selectionStart());
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

void WindowCommands::applyEnablingRule() {
    const bool selected = parts_.speechList->itemIndex() != -1;
    parts_.editor->setEnabled(selected);
    parts_.toolbar->setEnabled(selected);
}

void WindowCommands::tellReadOnly(const QString& path) {
    parts_.notice(withArguments(host_.textFor(TextKey::ReadOnlyLinkedText),
                                {QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())}));
}

void WindowCommands::saveNow() {
    savedTold_ = false;
    if (!host_.showOutcome(session_.save()))
        return;
    parts_.keeper->update();
    // A text that was saved already is written again by no one: Ctrl+S still says it is on disk.
    if (!savedTold_ && !session_.speech().isEmpty()) {
        const QString name =
            shownName(session_.speech(), session_.subcatOpen() ? session_.shownSubcat() : QString());
        parts_.passingNotice(withArguments(host_.textFor(TextKey::SavedNotice), {name}));
    }
}

void WindowCommands::reloadEditor() {
    if (parts_.speechList->itemIndex() < 0)
        return;
    // Ctrl+O is pressed by mistake for "Open" in every other program: say how to get the edits back.
    const bool edited = session_.hasUnsavedText();
    if (host_.showOutcome(session_.reload()) && edited)
        parts_.notice(host_.textFor(TextKey::ReloadedUndoable));
}

void WindowCommands::showAbout() {
    auto* window = parts_.editor->window();
    // One About box at a time: "?" again brings it to the front.
    if (auto* shown = window->findChild<AboutBox*>(QStringLiteral("AboutBox"), Qt::FindDirectChildrenOnly)) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    const QFileInfo settingsFile(parts_.paths->configFile);
    auto* box = new AboutBox(window, host_,
                             {{TextKey::AboutSettings, settingsFile.absolutePath()},
                              {TextKey::AboutStore, session_.storeRoot()},
                              {TextKey::AboutHistory, parts_.paths->historyDir},
                              {TextKey::AboutRecovery, parts_.paths->recoveryDir}});
    box->show();
}

void WindowCommands::showPreview() {
    // The page goes to the process's current folder, or to the home folder where the current one cannot
    // be written; the browser gets it only once it is fully written.
    const std::string page = markup::RenderPreview(toU16(parts_.view->editorText()),
                                                   toU16(parts_.toolbar->caption(markup::Command::Code)),
                                                   toU16(parts_.toolbar->caption(markup::Command::Quote)));
    const QString folder = PreviewFile::folderFor(QDir::currentPath(), QDir::homePath());
    const QString path = QDir(folder).absoluteFilePath(QLatin1String(markup::kPreviewFileName));
    QString reason;
    switch (previewFile_.write(path, page, reason)) {
    case PreviewFile::Outcome::Written:
        break;
    case PreviewFile::Outcome::NotAFile:
        host_.showMessage(host_.textFor(TextKey::PreviewNotAFile).arg(QDir::toNativeSeparators(path)));
        return;
    case PreviewFile::Outcome::Failed:
        host_.showMessage(withArguments(host_.textFor(TextKey::PreviewNotWritten),
                                        {QDir::toNativeSeparators(path), reason}));
        return;
    }
    if (!host_.dialogs().openLocalFile(path))
        host_.showMessage(host_.textFor(TextKey::BrowserNotStarted) + QLatin1Char('\n') +
                          QDir::toNativeSeparators(path));
}

void WindowCommands::checkPhpbb() {
    std::u16string text = toU16(parts_.view->editorText());
    if (text.empty())
        return;
    const markup::PhpbbCounts counts = markup::CountPhpbbMarkers(text);
    MessageRequest request;
    if (!markup::PhpbbNeedsConversion(counts)) {
        request.kind = MessageKind::Information;
        request.buttons = OkButton;
        request.text =
            toQString(markup::PhpbbMessage(counts, toU16(host_.textFor(TextKey::PhpbbNothingToConvert))));
        host_.showMessageDialog(request);
        return;
    }
    // A read-only text (a link out of the store) is never converted: it could not be saved.
    if (parts_.editor->isReadOnly()) {
        tellReadOnly(session_.openTextPath());
        return;
    }
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    request.text =
        toQString(markup::PhpbbMessage(counts, toU16(host_.textFor(TextKey::PhpbbNeedsConversion))));
    if (host_.showMessageDialog(request) != OkButton)
        return;
    const QString converted = toQString(markup::ConvertForPhpbb(std::move(text), counts));
    // Replaced through a cursor, so that one undo brings the text back as it was.
    QTextCursor cursor(parts_.editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(converted);
}
