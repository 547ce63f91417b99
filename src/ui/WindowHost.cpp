/*
 * Runs the work behind the window's controls under one guard and turns failures, outcomes and
 * questions into text of the language chosen in the window. A handler passes through runHandler,
 * which calls the hooks around it, and runGuarded, which shows an exception as a message. Texts
 * come from the language file through textFor; an empty one means that the catalogue lacks it, and
 * several methods then fall back on an older key or a fixed text. openFiles has to come before any
 * text or setting is used, and closeFiles ends that period. settingsWriteReported_ is shared by
 * the guard and the settings methods, so that a failed write is not told over and over.
 */
#include "ui/WindowHost.h"

#include "session/Outcome.h"
#include "settings/LanguageFile.h"
#include "settings/PortableRoot.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/FileError.h"
#include "store/SafeRead.h"
#include "ui/BoundControl.h"
#include "ui/DropDownCombo.h"
#include "ui/FailureText.h"
#include "ui/MessageTexts.h"
#include "ui/QtDialogs.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>

#include <array>
#include <exception>
#include <new>

using settings::TextKey;

// The three controls are looked up by their object names in the designed table, so the window's
// controls must be created first.
WindowHost::WindowHost(QWidget& window, Dialogs& dialogs)
    : window_(window), dialogs_(dialogs), forumBox_(bound<DropDownCombo>(window, "Forum")),
      languageBox_(bound<DropDownCombo>(window, "Langue2")),
      speechList_(bound<SpeechList>(window, "Canned")) {}

// Defined here, where the included headers make the settings and language file types complete, as
// deleting them requires.
WindowHost::~WindowHost() = default;

// The callback works out the two defaults that depend on the machine, the store's root and the
// language; for other keys it answers with an empty string.
QList<settings::SettingKey> WindowHost::openFiles(const AppPaths& paths) {
    using settings::SettingKey;
    settingsFile_ = std::make_unique<settings::SettingsFile>(paths.configFile);
    // Opened before the defaults are written, because the choice of the first language reads the
    // list of languages from it.
    languageFile_ = std::make_unique<settings::LanguageFile>(paths.languagesFile);
    // No disk flush before the first paint.
    settingsFile_->holdWrites();
    return settings::writeStartUpDefaults(*settingsFile_, [this, &paths](SettingKey key) {
        switch (key) {
        case SettingKey::StoreRoot:
            return settings::storedRootText(paths.defaultStoreRoot, paths.storeBaseDir);
        case SettingKey::Language:
            return settings::firstRunLanguage(
                settings::profileFolder(),
                settings::desktopLanguage(QLocale::system(), languageFile_->languages()));
        default:
            return QString();
        }
    });
}

// Does nothing when the files are closed or no write is held, so it may be called at any time.
// Nothing is caught here: a failure goes to the caller.
void WindowHost::writeHeldSettings() {
    if (settingsFile_ && settingsFile_->holdsWrites())
        settingsFile_->writeHeldValues();
}

// From here on textFor gives empty strings, and writeSetting and rememberSetting must not be
// called, since they use the settings file without testing it.
void WindowHost::closeFiles() {
    settingsFile_.reset();
    languageFile_.reset();
}

// Replaces both hooks; an empty function switches its hook off.
void WindowHost::setHandlerHooks(std::function<void()> before, std::function<void()> after) {
    beforeHandler_ = std::move(before);
    afterHandler_ = std::move(after);
}

// The language is read from the combo box at each call, so a new choice counts from the next text
// on, with nothing to refresh.
QString WindowHost::textFor(TextKey key) const {
    if (!languageFile_)
        return {};
    return languageFile_->text(languageBox_->currentText(), settings::catalogueKey(key));
}

// Returns true when the body ended without an exception. The hooks run outside the guard, so an
// exception of theirs reaches the caller, and the second hook runs after a failed body too.
bool WindowHost::runHandler(const std::function<void()>& body) {
    // A handler acts on the editor's whole text, never on a part still to come.
    if (beforeHandler_)
        beforeHandler_();
    // A counter and not a flag, because a handler may start while another one waits, for instance
    // in a dialog: the depth goes 1, 2, 1 and reaches 0 only when the outer one ends. A failure's
    // message is still shown at the raised depth.
    ++handlerDepth_;
    const bool ran = runGuarded(body);
    --handlerDepth_;
    // The handler may have opened another forum or file, or written in the store.
    if (afterHandler_)
        afterHandler_();
    return ran;
}

// Raises the depth as a handler does, but without hooks or guard. Exceptions go through to the
// caller, so the depth is lowered in a destructor, which runs on that way out as well.
void WindowHost::holdWhile(const std::function<void()>& body) {
    ++handlerDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{handlerDepth_};
    body();
}

// The handlers go from the particular to the general: bad_alloc is itself a std::exception and
// would never be reached after it.
bool WindowHost::runGuarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const store::FileError& error) {
        // The message below tells this failure, so tellSettingsFailure need not tell it again.
        if (error.status().code() == store::Status::Code::NotWritten)
            settingsWriteReported_ = true;
        showMessage(failureSentence(error.status(), catalogueOf(*this)));
    } catch (const std::bad_alloc&) {
        // Whatever the handler was building is gone by now; the editor's text is as it was.
        showMessage(textFor(TextKey::OutOfMemory));
    } catch (const std::exception& error) {
        showMessage(textFor(TextKey::UnexpectedError).arg(QString::fromUtf8(error.what())));
    } catch (...) {
        // The empty argument removes the placeholder, which would otherwise show in the message.
        showMessage(textFor(TextKey::UnexpectedError).arg(QString()));
    }
    return false;
}

void WindowHost::showMessage(const QString& text) {
    dialogs_.showMessage(&window_, text);
}

namespace {

// One row per question the title dialog can ask, read by titleCaption. olderText counts only when
// olderKey is absent.
struct TitleCaption {
    TitleQuestion question;
    TextKey key;
    // What a catalogue made before the question had its own key says: the general key, else a fixed text.
    std::optional<TextKey> olderKey;
    const char* olderText;
};

// For example, NewForum tries NewForumTitle and then NewNameTitle, while Link tries LinkTitle and
// then the fixed "URL".
constexpr std::array<TitleCaption, 8> kTitleCaptions{{
    {TitleQuestion::NewForum, TextKey::NewForumTitle, TextKey::NewNameTitle, ""},
    {TitleQuestion::RenameForum, TextKey::RenameForumTitle, TextKey::RenameTitle, ""},
    {TitleQuestion::NewSpeech, TextKey::NewSpeechTitle, TextKey::NewNameTitle, ""},
    {TitleQuestion::RenameSpeech, TextKey::RenameSpeechTitle, TextKey::RenameTitle, ""},
    {TitleQuestion::NewSubcat, TextKey::NewSubcategoryTitle, TextKey::NewNameTitle, ""},
    {TitleQuestion::RenameSubcat, TextKey::RenameSubcategoryTitle, TextKey::RenameTitle, ""},
    {TitleQuestion::Link, TextKey::LinkTitle, std::nullopt, "URL"},
    {TitleQuestion::Size, TextKey::Size, std::nullopt, ""},
}};

// A text's key with the values for its placeholders, in the order in which the text numbers them.
struct CatalogueText {
    TextKey key;
    QStringList arguments;
};

// A file refused before it was read or written is said in the user's language, where the catalogue
// has the text.
std::optional<CatalogueText> refusedFileText(const store::Status& failure) {
    using Code = store::Status::Code;
    const QString path = QDir::toNativeSeparators(failure.path());
    switch (failure.code()) {
    case Code::NotAFile:
        return CatalogueText{TextKey::NotAFile, {path}};
    case Code::TooLarge:
        // Both sizes are given in whole megabytes, the file's first and then the limit, which is
        // taken from the constant so that the message follows it.
        return CatalogueText{TextKey::FileTooLarge,
                             {path, QString::number(store::wholeMegabytes(failure.size())),
                              QString::number(store::wholeMegabytes(store::kTextSizeCap))}};
    case Code::OutsideStore:
        return CatalogueText{TextKey::LinkLeadsOutside, {path}};
    // No value sends outcomeText on to its other sources.
    default:
        return std::nullopt;
    }
}

} // namespace

// Stops at the question's row: its own key first, then the fallback. A question without a row gets
// an empty caption.
QString WindowHost::titleCaption(TitleQuestion question) const {
    for (const TitleCaption& row : kTitleCaptions) {
        if (row.question != question)
            continue;
        const QString text = textFor(row.key);
        if (!text.isEmpty())
            return text;
        return row.olderKey ? textFor(*row.olderKey) : QString::fromLatin1(row.olderText);
    }
    return {};
}

// One dialog serves all questions, so text and caption are set anew each time. No value means that
// the user did not validate; a validated empty title comes back as an empty string, and the caller
// must tell the two apart.
std::optional<QString> WindowHost::askTitle(const QString& start, TitleQuestion question) {
    titleDialog_->titleEdit->setText(start);
    titleDialog_->setWindowTitle(titleCaption(question));
    dialogs_.runTitleDialog(*titleDialog_);
    if (!titleDialog_->validated)
        return std::nullopt;
    return titleDialog_->titleEdit->text();
}

// Tries three sources in turn: the catalogue's text for a refused file, the fault's own sentence,
// then the outcome's message. A refused file whose text the catalogue lacks falls through to the
// next two. The result is empty when the outcome has nothing to say.
QString WindowHost::outcomeText(const session::Outcome& outcome) const {
    if (const std::optional<CatalogueText> refused = refusedFileText(outcome.fault)) {
        if (const QString text = textFor(refused->key); !text.isEmpty())
            return withArguments(text, refused->arguments);
    }
    if (outcome.spokenByFault())
        return failureSentence(outcome.fault, catalogueOf(*this));
    if (!outcome.message)
        return {};
    QString text = textFor(*outcome.message);
    // A catalogue older than the named message says it without the name.
    if (text.isEmpty() && *outcome.message == TextKey::NameTakenNamed)
        text = textFor(TextKey::NameTaken);
    text = withArguments(text, outcome.arguments);
    // The cause follows the message after a space, as it was given and not looked up in the
    // catalogue.
    if (!outcome.fault.reason().isEmpty())
        text += QLatin1Char(' ') + outcome.fault.reason();
    return text;
}

// The result depends on ok() alone, so a success may also carry a message.
bool WindowHost::showOutcome(const session::Outcome& outcome) {
    if (outcome.hasMessage())
        showMessage(outcomeText(outcome));
    return outcome.ok();
}

// Handles a delete in two steps. Any outcome but AskFirst is final and only shown; AskFirst is put
// as a question, and forGood runs once, after a Yes. True means that the delete succeeded, now or
// at the first step.
bool WindowHost::showDeleteOutcome(const session::Outcome& outcome,
                                   const std::function<session::Outcome()>& forGood) {
    if (outcome.status != session::Outcome::Status::AskFirst)
        return showOutcome(outcome);
    const QString question = outcomeText(outcome);
    // A catalogue without the question: the delete only fails, nothing is deleted for good.
    if (question.isEmpty()) {
        // value(1) gives an empty string when the outcome has fewer than two arguments, where an
        // index would be out of range.
        showMessage(outcomeText(session::Outcome::failure(
            TextKey::CannotDelete, store::Status(store::Status::Code::CannotDelete, outcome.fault.path(),
                                                 outcome.arguments.value(1)))));
        return false;
    }
    // Anything but Yes counts as a refusal, and forGood is not called.
    if (askYesNo(question, messageTitle(MessageKind::Warning), MessageKind::Warning,
                 YesButton | NoButtonId) != YesButton)
        return false;
    return showOutcome(forGood());
}

// The names are used only with the newer text; the fallback builds its question from the former
// key and text.
QString WindowHost::namedQuestion(TextKey key, const QStringList& names, TextKey formerKey,
                                  const QString& formerText) const {
    const QString text = textFor(key);
    return text.isEmpty() ? deleteConfirmation(*this, formerKey, formerText) : withArguments(text, names);
}

MessageButton WindowHost::askYesNo(const QString& text, const QString& title, MessageKind kind,
                                   MessageButtons buttons) {
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.kind = kind;
    request.buttons = buttons;
    request.yesText = textFor(TextKey::Yes);
    request.noText = textFor(TextKey::No);
    return showMessageDialog(request);
}

// Falls back on the default caption in two cases: the catalogue has no text for the kind, or the
// kind is not in the table.
QString WindowHost::messageTitle(MessageKind kind) const {
    static constexpr std::pair<MessageKind, TextKey> keys[] = {
        {MessageKind::Warning, TextKey::WarningTitle},
        {MessageKind::Information, TextKey::InformationTitle},
        {MessageKind::Error, TextKey::ErrorTitle},
        {MessageKind::Confirmation, TextKey::ConfirmationTitle}};
    for (const auto& [each, key] : keys) {
        if (each != kind)
            continue;
        // A catalogue made before these captions had keys keeps the dialogs' former captions.
        const QString text = textFor(key);
        return text.isEmpty() ? defaultCaption(kind) : text;
    }
    return defaultCaption(kind);
}

// The request is taken by value, so the missing title is filled in without touching the caller's
// copy.
MessageButton WindowHost::showMessageDialog(MessageRequest request) {
    if (request.title.isEmpty())
        request.title = messageTitle(request.kind);
    return dialogs_.messageDialog(&window_, request);
}

// Lets a FileError out, which suits code running in a handler, where runGuarded shows it.
// rememberSetting is for callers that must go on after a failed write.
void WindowHost::writeSetting(settings::SettingKey key, const QString& value) {
    settings::write(*settingsFile_, key, value);
}

// Only a FileError is caught; other exceptions still reach the caller.
void WindowHost::rememberSetting(settings::SettingKey key, const QString& value) {
    try {
        settings::write(*settingsFile_, key, value);
    } catch (const store::FileError& error) {
        tellSettingsFailure(error);
    }
}

// The first failure is shown and sets the flag; later ones stay silent while it is set. runGuarded
// sets the same flag for a file that was not written.
void WindowHost::tellSettingsFailure(const store::FileError& error) {
    if (!settingsWriteReported_)
        showMessage(failureSentence(error.status(), catalogueOf(*this)));
    settingsWriteReported_ = true;
}

// The combo box's index is -1 when no forum is selected.
bool WindowHost::forumShown() const {
    return forumBox_->currentIndex() >= 0;
}

bool WindowHost::speechesListed() const {
    return speechList_->count() > 0;
}
