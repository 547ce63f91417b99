/*
 * Ties each TextKey to the name it goes by in the language catalogue, through one constant table
 * built at compile time. The table is laid out so that a key's numeric value is also the position
 * of its row, which makes a lookup a plain array access with no search. A compile-time check walks
 * the rows and stops the build when that layout is broken, so the lookup does no checking of its
 * own at run time. Callers either ask for the name of one key or get a read-only view of the whole
 * table; nothing here changes after compilation.
 */
#include "settings/TextKeys.h"

#include <array>

namespace settings {

namespace {

// The array's length is deduced from the rows, so adding one needs no count to be updated. A new
// key takes the same position here as in the enum, ahead of LanguageName, which stays last. The
// strings are independent of the enumerators' spelling: AddSpeech gives "Ajouter" while AddForum
// gives "AjouterForum", so renaming an enumerator leaves its catalogue name as it was, whereas
// editing a string changes what catalogueKey() returns.
constexpr std::array kTextKeys{
    TextKeyName{TextKey::AddSpeech, "Ajouter"},
    TextKeyName{TextKey::DeleteSpeech, "Supprimer"},
    TextKeyName{TextKey::RenameSpeech, "Modifier"},
    TextKeyName{TextKey::CopySpeechToClipboard, "CopierPressePapier"},
    TextKeyName{TextKey::Colour, "Couleur"},
    TextKeyName{TextKey::Size, "Taille"},
    TextKeyName{TextKey::List, "Liste"},
    TextKeyName{TextKey::Code, "Code"},
    TextKeyName{TextKey::Quote, "Citation"},
    TextKeyName{TextKey::ForumsAndLanguages, "ForumsEtLangues"},
    TextKeyName{TextKey::SearchPrompt, "Recherche"},
    TextKeyName{TextKey::AddForum, "AjouterForum"},
    TextKeyName{TextKey::RenameForum, "ModifierForum"},
    TextKeyName{TextKey::DeleteForum, "SupprimerForum"},
    TextKeyName{TextKey::CopyButton, "CopyBtn"},
    TextKeyName{TextKey::PreviewButton, "Previsu"},
    TextKeyName{TextKey::Confirm, "Valider"},
    TextKeyName{TextKey::Cancel, "Annuler"},
    TextKeyName{TextKey::NextSubcategory, "SubCatInc"},
    TextKeyName{TextKey::AddSubcategory, "AddSubCanned"},
    TextKeyName{TextKey::RenameSubcategory, "RenSubCanned"},
    TextKeyName{TextKey::DeleteSubcategory, "DelSubCanned"},
    TextKeyName{TextKey::ChooseForumFirst, "ChoisirForum"},
    TextKeyName{TextKey::ForbiddenCharacters, "CaractèresInterdits"},
    TextKeyName{TextKey::CannotAdd, "ImpossibleAjouter"},
    TextKeyName{TextKey::CannotRename, "ImpossibleModifier"},
    TextKeyName{TextKey::CannotDelete, "ImpossibleSupprimer"},
    TextKeyName{TextKey::NameTaken, "NomPris"},
    TextKeyName{TextKey::NewNameTitle, "NewC"},
    TextKeyName{TextKey::RenameTitle, "RenC"},
    TextKeyName{TextKey::DeleteForumQuestion, "SupprimerForumC"},
    TextKeyName{TextKey::DeleteSpeechQuestion, "SupprimerCanned"},
    TextKeyName{TextKey::DeleteForumToTrashQuestion, "SupprimerForumCorbeille"},
    TextKeyName{TextKey::DeleteSpeechToTrashQuestion, "SupprimerCannedCorbeille"},
    TextKeyName{TextKey::DeleteSubcategoryToTrashQuestion, "SupprimerSousCatCorbeille"},
    TextKeyName{TextKey::Yes, "Oui"},
    TextKeyName{TextKey::No, "Non"},
    TextKeyName{TextKey::PhpbbNeedsConversion, "NeedConv"},
    TextKeyName{TextKey::PhpbbNothingToConvert, "NoNeedConv"},
    TextKeyName{TextKey::RecoveryFound, "RecupTrouve"},
    TextKeyName{TextKey::RecoveryRestoredApart, "RecupAPart"},
    TextKeyName{TextKey::RecoveryQuestion, "RecupQuestion"},
    TextKeyName{TextKey::RecoveredNameSuffix, "RecupNom"},
    TextKeyName{TextKey::RecoveryKeptAside, "RecupGardee"},
    TextKeyName{TextKey::RecoveryImpossible, "RecupImpossible"},
    TextKeyName{TextKey::RecoveryCannotKeepAside, "RecupEchec"},
    TextKeyName{TextKey::OutOfMemory, "MemoireInsuffisante"},
    TextKeyName{TextKey::UnexpectedError, "ErreurInattendue"},
    TextKeyName{TextKey::SizeNotWholeNumber, "ValeurEntiereIncorrecte"},
    TextKeyName{TextKey::PickReply, "ChoisirReponse"},
    TextKeyName{TextKey::PickerPrompt, "ChercherPartout"},
    TextKeyName{TextKey::PickerReading, "LectureTextes"},
    TextKeyName{TextKey::PickerNothingFound, "AucunTexte"},
    TextKeyName{TextKey::PickerUnreadable, "FichiersIllisibles"},
    TextKeyName{TextKey::PickerKeys, "AideChoix"},
    TextKeyName{TextKey::CopiedConfirmation, "CopieFaite"},
    TextKeyName{TextKey::PasteByHand, "CollerCtrlV"},
    TextKeyName{TextKey::PasteTargetElevated, "CibleProtegee"},
    TextKeyName{TextKey::NameTakenNamed, "NomPrisNomme"},
    TextKeyName{TextKey::ChooseSpeechFirst, "ChoisirTexte"},
    TextKeyName{TextKey::DeleteForumNamedQuestion, "SupprimerForumNomme"},
    TextKeyName{TextKey::DeleteForumOneTextQuestion, "SupprimerForumNommeUn"},
    TextKeyName{TextKey::DeleteSpeechNamedQuestion, "SupprimerCannedNomme"},
    TextKeyName{TextKey::DeleteSubcategoryNamedQuestion, "SupprimerSousCatNomme"},
    TextKeyName{TextKey::TrashCannotTakeQuestion, "SupprimerDefinitivement"},
    TextKeyName{TextKey::NameNotReachable, "NomIllisible"},
    TextKeyName{TextKey::NewForumTitle, "NouveauForumC"},
    TextKeyName{TextKey::RenameForumTitle, "RenommerForumC"},
    TextKeyName{TextKey::NewSpeechTitle, "NouveauCannedC"},
    TextKeyName{TextKey::RenameSpeechTitle, "RenommerCannedC"},
    TextKeyName{TextKey::NewSubcategoryTitle, "NouvelleSousCatC"},
    TextKeyName{TextKey::RenameSubcategoryTitle, "RenommerSousCatC"},
    TextKeyName{TextKey::LinkTitle, "LienC"},
    TextKeyName{TextKey::WarningTitle, "TitreAvertissement"},
    TextKeyName{TextKey::InformationTitle, "TitreInformation"},
    TextKeyName{TextKey::ErrorTitle, "TitreErreur"},
    TextKeyName{TextKey::ConfirmationTitle, "TitreConfirmation"},
    TextKeyName{TextKey::EmptyForumHint, "AideListeVide"},
    TextKeyName{TextKey::ChooseForumAtStart, "ChoisirForumDemarrage"},
    TextKeyName{TextKey::PhpbbTip, "InfoPhpBB"},
    TextKeyName{TextKey::AboutTip, "InfoAPropos"},
    TextKeyName{TextKey::PreviousMatchTip, "InfoPrecedent"},
    TextKeyName{TextKey::NextMatchTip, "InfoSuivant"},
    TextKeyName{TextKey::DialectTip, "InfoDialecte"},
    TextKeyName{TextKey::MoreTagsTip, "InfoAutresBalises"},
    TextKeyName{TextKey::ListItemTip, "InfoPuce"},
    TextKeyName{TextKey::BoldTip, "InfoGras"},
    TextKeyName{TextKey::ItalicTip, "InfoItalique"},
    TextKeyName{TextKey::UnderlineTip, "InfoSouligne"},
    TextKeyName{TextKey::StrikeTip, "InfoBarre"},
    TextKeyName{TextKey::ImageTip, "InfoImage"},
    TextKeyName{TextKey::LinkTip, "InfoLien"},
    TextKeyName{TextKey::PreviewNotAFile, "ApercuPasFichier"},
    TextKeyName{TextKey::OutsideChangeReloaded, "TexteRecharge"},
    TextKeyName{TextKey::OutsideChangeEditedToo, "TexteChangeAilleurs"},
    TextKeyName{TextKey::OutsideChangeRemoved, "TexteDisparu"},
    TextKeyName{TextKey::OutsideVersionKept, "VersionGardee"},
    TextKeyName{TextKey::OutsideVersionName, "NomVersion"},
    TextKeyName{TextKey::ReloadedUndoable, "RechargeAnnulable"},
    TextKeyName{TextKey::NotAFile, "PasUnFichier"},
    TextKeyName{TextKey::FileTooLarge, "FichierTropGrand"},
    TextKeyName{TextKey::LinkLeadsOutside, "LienHorsDossier"},
    TextKeyName{TextKey::ReadOnlyLinkedText, "TexteLectureSeule"},
    TextKeyName{TextKey::StoreRootRefused, "DossierTextesRefuse"},
    TextKeyName{TextKey::StoreRootIsSystemFolder, "DossierSysteme"},
    TextKeyName{TextKey::StoreRootIsFile, "DossierEstFichier"},
    TextKeyName{TextKey::StoreRootIsLoop, "DossierBoucle"},
    TextKeyName{TextKey::ChooseStoreRootTitle, "ChoisirDossierTextes"},
    TextKeyName{TextKey::ForumSettingsUnreadable, "ReglagesForumIllisibles"},
    TextKeyName{TextKey::ForumSettingsNotWritten, "ReglagesForumNonEcrits"},
    TextKeyName{TextKey::SubcatFirstQuestion, "SousCatPremiere"},
    TextKeyName{TextKey::CannotOpenFile, "ImpossibleOuvrir"},
    TextKeyName{TextKey::CannotCreateFile, "ImpossibleCreer"},
    TextKeyName{TextKey::CannotWriteFile, "ImpossibleEcrire"},
    TextKeyName{TextKey::FolderError, "ErreurDossier"},
    TextKeyName{TextKey::PreviewNotWritten, "ApercuNonEcrit"},
    TextKeyName{TextKey::BrowserNotStarted, "NavigateurNonLance"},
    TextKeyName{TextKey::SavedNotice, "EnregistreFait"},
    TextKeyName{TextKey::NoSpeechOpenHint, "AideAucunTexte"},
    TextKeyName{TextKey::SearchNoMatch, "RechercheAucune"},
    TextKeyName{TextKey::OpenStoreFolder, "OuvrirDossierTextes"},
    TextKeyName{TextKey::FolderNotOpened, "DossierNonOuvert"},
    TextKeyName{TextKey::AboutWhat, "AProposQuoi"},
    TextKeyName{TextKey::AboutFiles, "AProposFichiers"},
    TextKeyName{TextKey::AboutSettings, "AProposReglages"},
    TextKeyName{TextKey::AboutStore, "AProposTextes"},
    TextKeyName{TextKey::AboutHistory, "AProposHistorique"},
    TextKeyName{TextKey::AboutRecovery, "AProposRecuperation"},
    TextKeyName{TextKey::AboutOpen, "AProposOuvrir"},
    TextKeyName{TextKey::AboutLicence, "AProposLicence"},
    TextKeyName{TextKey::AboutRights, "AProposDroits"},
    TextKeyName{TextKey::AboutCredits, "AProposAuteurs"},
    TextKeyName{TextKey::AboutContact, "AProposContact"},
    TextKeyName{TextKey::LanguageName, "NomLangue"},
};

// catalogueKey() indexes the table by the enum's value: each row must stand at its key's place, and
// the last key closes the table.
constexpr bool rowsFollowTheEnum() {
    for (std::size_t i = 0; i < kTextKeys.size(); ++i) {
        // Catches a swapped, repeated or skipped row at the first place where value and position
        // differ. With the first two rows exchanged, place 0 would hold DeleteSpeech, whose value
        // is 1, and the check fails at once. A row left out in the middle moves the next key, of
        // value i + 1, into place i.
        if (static_cast<std::size_t>(kTextKeys[i].key) != i)
            return false;
    }
    // The loop alone would accept a table cut short at its end, since the remaining rows still
    // stand at their places. Asking for LanguageName in the last row closes that gap, and holds
    // only as long as LanguageName is the enum's last key; if another key takes that role, this
    // line has to name it.
    return kTextKeys.back().key == TextKey::LanguageName;
}
// Runs during compilation, so a mismatch between enum and table is a build error instead of a
// wrong text on screen. An enumerator inserted without its row raises the value of every later one
// that has no explicit value, and the loop then meets the difference.
static_assert(rowsFollowTheEnum(), "kTextKeys must list every TextKey once, in the enum's order");

} // namespace

// The span refers to the table itself and copies no rows. The table has static storage duration,
// so the view stays valid for the whole run and may be kept. Rows come in enum order, so the index
// of a row is the value of its key.
std::span<const TextKeyName> textKeyTable() {
    return kTextKeys;
}

// The key must be a declared enumerator: the index is not compared with the table's size, and a
// number cast to TextKey from elsewhere could read beyond the last row. For example,
// TextKey::Colour has the value 4, and row 4 gives "Couleur".
QString catalogueKey(TextKey key) {
    // Decoding as UTF-8 matters for names with accents, such as "CaractèresInterdits": its "è"
    // takes two bytes, which a Latin-1 reading would turn into two characters, giving a different
    // name. The compiler must therefore store these literals as UTF-8. Each call builds a new
    // QString.
    return QString::fromUtf8(kTextKeys[static_cast<std::size_t>(key)].name);
}

} // namespace settings
