#pragma once

#include <QString>

#include <span>

namespace settings {

// The texts the program looks up in langues.ini. The code names them by what they say; their keys in
// the file keep the names the catalogue has always used (see textKeyTable()).
enum class TextKey {
    // Interface texts: menu items, captions, tooltips and button texts.
    AddSpeech,
    DeleteSpeech,
    RenameSpeech,
    CopySpeechToClipboard,
    Colour,
    Size,
    List,
    Code,
    Quote,
    ForumsAndLanguages,
    SearchPrompt,
    AddForum,
    RenameForum,
    DeleteForum,
    CopyButton,
    PreviewButton,
    Confirm,
    Cancel,
    NextSubcategory,
    AddSubcategory,
    RenameSubcategory,
    DeleteSubcategory,
    // Messages and questions.
    ChooseForumFirst,
    ForbiddenCharacters,
    CannotAdd,
    CannotRename,
    CannotDelete,
    NameTaken,
    NewNameTitle,
    RenameTitle,
    DeleteForumQuestion,
    DeleteSpeechQuestion,
    DeleteForumToTrashQuestion,
    DeleteSpeechToTrashQuestion,
    DeleteSubcategoryToTrashQuestion,
    Yes,
    No,
    PhpbbNeedsConversion,
    PhpbbNothingToConvert,
    RecoveryFound,
    RecoveryRestoredApart,
    RecoveryQuestion,
    RecoveredNameSuffix,
    RecoveryKeptAside,
    RecoveryImpossible,
    RecoveryCannotKeepAside,
    OutOfMemory,
    UnexpectedError,
    SizeNotWholeNumber,
    // The quick picker and the copy confirmation.
    PickReply,
    PickerPrompt,
    PickerReading,
    PickerNothingFound,
    PickerUnreadable,
    PickerKeys,
    CopiedConfirmation,
    PasteByHand,         // the pick could not be pasted for the user: it waits on the clipboard
    PasteTargetElevated, // Windows: the window typed in runs with higher rights
    // Messages that name what they are about.
    NameTakenNamed,
    ChooseSpeechFirst,
    DeleteForumNamedQuestion,
    DeleteForumOneTextQuestion,
    DeleteSpeechNamedQuestion,
    DeleteSubcategoryNamedQuestion,
    TrashCannotTakeQuestion, // a delete that the trash cannot take: whether to delete for good
    NameNotReachable,        // a listed name that is not valid UTF-8 on disk
    // What the title dialog asks, in its caption.
    NewForumTitle,
    RenameForumTitle,
    NewSpeechTitle,
    RenameSpeechTitle,
    NewSubcategoryTitle,
    RenameSubcategoryTitle,
    LinkTitle,
    // The captions of the message dialogs, by kind.
    WarningTitle,
    InformationTitle,
    ErrorTitle,
    ConfirmationTitle,
    // Help for a new user: the empty list of a forum, and the first start with no forum open.
    EmptyForumHint,
    ChooseForumAtStart,
    // Tooltips of the short captions.
    PhpbbTip,
    AboutTip,
    PreviousMatchTip,
    NextMatchTip,
    DialectTip,
    MoreTagsTip,
    ListItemTip,
    BoldTip,
    ItalicTip,
    UnderlineTip,
    StrikeTip,
    ImageTip,
    LinkTip,
    // The preview page's place is taken by something that is not a file.
    PreviewNotAFile,
    // Other programs changing the open text.
    OutsideChangeReloaded,
    OutsideChangeEditedToo,
    OutsideChangeRemoved,
    OutsideVersionKept,
    OutsideVersionName,
    // Other programs deleting or renaming what is shown, and edits written back.
    OutsideTextClosed,
    OutsideTextRenamed,
    OutsideSubcatClosed,
    OutsideWrittenBack,
    OutsideForumGone,
    // Ctrl+O replaced the edits with the file's text.
    ReloadedUndoable,
    // A save point that cannot write the open text, and the ways on.
    SaveFailedWaysOn,
    SaveFailedTryAgain,
    SaveFailedElsewhere,
    SaveFailedKeepEditing,
    SaveFailedLeaveUnsaved,
    SaveElsewhereTitle,
    SaveElsewhereFailed,
    SavedElsewhere,
    LeftUnsaved,
    // The history of the open text.
    HistoryMenu,
    HistoryTitle,
    HistoryRestore,
    HistoryClose,
    HistoryByThisProgram,
    HistoryByAnotherProgram,
    HistoryEmpty,
    HistorySkipped,
    HistoryLegend,
    // Files that are refused: not ordinary files, too large, or reached through a link out of the store.
    NotAFile,
    FileTooLarge,
    LinkLeadsOutside,
    ReadOnlyLinkedText,
    // A store root that is no folder of texts, and the choice of another one.
    StoreRootRefused,
    StoreRootIsSystemFolder,
    StoreRootIsFile,
    StoreRootIsLoop,
    StoreRootIsMissing,
    // A store left in a build folder, moved out of it or not.
    StoreMovedOutOfBuild,
    StoreLeftInBuild,
    ChooseStoreRootTitle,
    // A forum's own settings file: unreadable (ignored), or the dialect chosen could not be kept there.
    ForumSettingsUnreadable,
    ForumSettingsNotWritten,
    // The check before posting, and the live preview.
    CheckButton,
    CheckTip,
    CheckFoundTitle,
    CheckAfterCopyTitle,
    CheckNothingFound,
    CheckLine,
    CheckNeverClosed,
    CheckNoOpener,
    CheckWrongNesting,
    CheckUnknownTag,
    CheckEmptyAddress,
    CheckBadAddress,
    CheckUnknownColour,
    CheckBadSize,
    CheckUnclosedFence,
    CheckLinkNoAddress,
    CloseNoticeTip,
    LivePreviewTip,
    LivePreviewTooLarge,
    LivePreviewImage,
    // The first "+" of a speech, said before it acts.
    SubcatFirstQuestion,
    // Failed file operations in the platform's style: the program's sentence, then the system's reason.
    CannotOpenFile,
    CannotCreateFile,
    CannotWriteFile,
    FolderError,
    // The preview page could not be written, or the browser not started.
    PreviewNotWritten,
    BrowserNotStarted,
    // A save point wrote the open text.
    SavedNotice,
    // The editor while no text is open.
    NoSpeechOpenHint,
    // The list search found nothing.
    SearchNoMatch,
    // Opening a folder in the desktop's file manager.
    OpenStoreFolder,
    FolderNotOpened,
    // The About box.
    AboutWhat,
    AboutFiles,
    AboutSettings,
    AboutStore,
    AboutHistory,
    AboutRecovery,
    AboutOpen,
    AboutLicence,
    AboutRights,
    AboutCredits,
    AboutContact,
    // A language's own name, shown in the language box.
    LanguageName,
};

struct TextKeyName {
    TextKey key;
    const char* name; // UTF-8, as written in langues.ini
};

// Every TextKey once, in the enum's order, with its key in langues.ini.
std::span<const TextKeyName> textKeyTable();

// The key of `key` in langues.ini.
QString catalogueKey(TextKey key);

} // namespace settings
