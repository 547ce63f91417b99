#include "store/ForumFolder.h"

#include "store/FileSystem.h"
#include "store/Names.h"
#include "store/Paths.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace store::detail {

namespace {

// What a name's first byte tells of whether the name can start with a prefix whose first character
// folds to `first`: an ASCII byte folds to its lower case; a character beyond ASCII (the Kelvin sign
// folds to "k") must be decoded.
bool mayStartLike(const char* name, std::size_t length, char16_t first) {
    if (length == 0)
        return false;
    const auto byte = static_cast<unsigned char>(name[0]);
    if (byte >= 0x80)
        return true;
    const char16_t folded = byte >= 'A' && byte <= 'Z' ? char16_t(byte - 'A' + 'a') : char16_t(byte);
    return folded == first;
}

} // namespace

ForumFolder ForumFolder::read(const QString& storeRoot, const QString& forum) {
    return readLike(storeRoot, forum, QString());
}

ForumFolder ForumFolder::readLike(const QString& storeRoot, const QString& forum, const QString& prefix) {
    ForumFolder folder;
    folder.dir = forumPath(storeRoot, forum) + pathSeparator();
    const char16_t first = prefix.isEmpty() ? 0 : QChar(prefix.at(0)).toCaseFolded().unicode();
    fs::DirLister lister(folder.dir);
    while (lister.next()) {
        if (!prefix.isEmpty() && !mayStartLike(lister.name(), lister.nameLength(), first))
            continue;
        const QString name = lister.qname();
        if (!prefix.isEmpty() && !name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        folder.entries.append(name);
        if (!lister.isHidden() && lister.type() == fs::EntryType::File)
            folder.addFile(name);
    }
    folder.setLeftoversApart();
    return folder;
}

ForumFolder ForumFolder::like(const QString& storeRoot, const QString& forum, const ForumFileNames& listed,
                              const QString& prefix) {
    ForumFolder folder;
    folder.dir = forumPath(storeRoot, forum) + pathSeparator();
    const char16_t first = prefix.isEmpty() ? 0 : QChar(prefix.at(0)).toCaseFolded().unicode();
    listed.forEach([&](const char* bytes, std::size_t length) {
        if (!prefix.isEmpty() && !mayStartLike(bytes, length, first))
            return;
        const QString name = QString::fromUtf8(bytes, qsizetype(length)); // as both listers give them
        if (!prefix.isEmpty() && !name.startsWith(prefix, Qt::CaseInsensitive))
            return;
        folder.entries.append(name);
        folder.addFile(name);
    });
    return folder;
}

void ForumFolder::addFile(const QString& name) {
    if (name.endsWith(QLatin1String(".txt")))
        speeches.append(name.chopped(4));
    else
        otherFiles.append(name);
}

// A file is a leftover of our saves when it has the temporary form and what it would replace exists
// as a file we save to, of the same speech: that speech's text file or one of its sub-category files.
// So "Bienvenue.txt.AbCdEf" and "Bienvenue.Court.AbCdEf" (beside Bienvenue.txt and Bienvenue.Court) are
// leftovers, while a sub-category named "Formel" or "Court.Formel" with no "Court" beside it is not.
void ForumFolder::setLeftoversApart() {
    // Most folders hold no file of the temporary form, and then need no owner table of every speech.
    if (std::none_of(otherFiles.begin(), otherFiles.end(),
                     [](const QString& file) { return !saveTemporaryTarget(file).isNull(); }))
        return;
    const Ownership owners(speeches);
    QStringList kept;
    for (const QString& file : std::as_const(otherFiles)) {
        const QString target = saveTemporaryTarget(file);
        const QString owner = target.isNull() ? QString() : owners.ownerOf(file);
        const bool savedTo =
            !owner.isNull() && (target == owner + QLatin1String(".txt") ||
                                (otherFiles.contains(target) && owners.ownerOf(target) == owner));
        if (savedTo)
            leftovers.append({file, target, owner});
        else
            kept.append(file);
    }
    otherFiles = kept;
}

// The test of saveTemporaryTarget on a name's bytes: a dot and six ASCII letters end it, after something.
bool hasTemporaryForm(const char* name, std::size_t length) {
    constexpr std::size_t letters = 6;
    if (length < letters + 2 || name[length - letters - 1] != '.')
        return false;
    return std::all_of(name + length - letters, name + length,
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

QString foldedCase(const QString& name) {
    // 0 where Qt's folding of the character is not one character below U+0100 (µ and ß).
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (char16_t c = 0; c < t.size(); ++c) {
            const QString folded = QString(QChar(c)).toCaseFolded();
            t[c] = folded.size() == 1 && folded.at(0).unicode() < t.size() ? folded.at(0).unicode() : 0;
        }
        return t;
    }();
    QString folded(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit >= table.size() || table[unit] == 0)
            return name.toCaseFolded();
        *out++ = table[unit];
    }
    return folded;
}

namespace {

// Whether `file` is `speech` + "." + something, letter case ignored, at any of its dots: a file of no
// such form cannot belong to the speech, whatever the other speeches are.
bool mayBelongTo(const QString& file, const QString& foldedSpeech) {
    for (qsizetype dot = file.indexOf(QLatin1Char('.')); dot >= 0 && dot + 1 < file.size();
         dot = file.indexOf(QLatin1Char('.'), dot + 1)) {
        if (foldedCase(QStringView(file).first(dot).toString()) == foldedSpeech)
            return true;
    }
    return false;
}

bool endsInTxt(const char* name, std::size_t length) {
    return length >= 4 && std::memcmp(name + length - 4, ".txt", 4) == 0;
}

} // namespace

bool ForumFolder::mayHoldSubcatsOf(const QString& storeRoot, const QString& forum, const QString& speech) {
    const QString foldedSpeech = foldedCase(speech);
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next()) {
        if (endsInTxt(lister.name(), lister.nameLength()) || lister.isHidden() ||
            lister.type() != fs::EntryType::File)
            continue;
        if (mayBelongTo(lister.qname(), foldedSpeech))
            return true;
    }
    return false;
}

bool ForumFolder::mayHoldLeftovers(const QString& storeRoot, const QString& forum) {
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next())
        if (hasTemporaryForm(lister.name(), lister.nameLength()))
            return true;
    return false;
}

QString saveTemporaryTarget(const QString& fileName) {
    constexpr qsizetype letters = 6;
    const qsizetype dot = fileName.size() - letters - 1;
    if (dot < 1 || fileName.at(dot) != QLatin1Char('.'))
        return QString();
    for (qsizetype k = dot + 1; k < fileName.size(); ++k) {
        const char16_t c = fileName.at(k).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return QString();
    }
    return fileName.left(dot);
}

bool ForumFolder::hasEntryLike(const QString& name) const {
    return std::any_of(entries.begin(), entries.end(), [&](const QString& e) { return sameName(e, name); });
}

Ownership::Ownership(const QStringList& speeches) {
    for (const QString& s : speeches)
        add(s);
}

void Ownership::add(const QString& speech) {
    QStringList& list = byFolded_[foldedCase(speech)];
    if (!list.contains(speech))
        list.append(speech);
}

void Ownership::remove(const QString& speech) {
    const QString key = foldedCase(speech);
    auto it = byFolded_.find(key);
    if (it == byFolded_.end())
        return;
    it->removeAll(speech);
    if (it->isEmpty())
        byFolded_.erase(it);
}

QString Ownership::ownerOf(const QString& fileName) const {
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    while (dot >= 0) {
        if (dot + 1 < fileName.size()) {
            const QString prefix = fileName.left(dot);
            const auto it = byFolded_.constFind(foldedCase(prefix));
            if (it != byFolded_.constEnd() && !it->isEmpty()) {
                if (it->contains(prefix))
                    return prefix;
                return *std::min_element(it->begin(), it->end());
            }
        }
        if (dot == 0)
            break;
        dot = fileName.lastIndexOf(QLatin1Char('.'), dot - 1);
    }
    return QString();
}

namespace {

// Adds `file`, a sub-category file of `speech`, unless a file of the same name is listed already; a file
// spelled exactly speech + "." + name replaces one that differs in letter case.
void addSubcatFile(QList<SubcatFile>& found, const QString& speech, const QString& file) {
    SubcatFile sub{file.mid(speech.size() + 1), file};
    const bool exactPrefix = file.startsWith(speech + QLatin1Char('.'));
    auto same =
        std::find_if(found.begin(), found.end(), [&](const SubcatFile& f) { return f.name == sub.name; });
    if (same == found.end())
        found.append(sub);
    else if (exactPrefix)
        *same = sub;
}

void sortSubcatFiles(QList<SubcatFile>& found) {
    std::sort(found.begin(), found.end(), [](const SubcatFile& a, const SubcatFile& b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
}

} // namespace

QList<SubcatFile> subcatFilesOf(const ForumFolder& folder, const QString& speech) {
    // The owner table folds every speech's name: in a big forum, a speech with no sub-category (most of
    // them) is answered without it.
    const QString foldedSpeech = foldedCase(speech);
    if (std::none_of(folder.otherFiles.begin(), folder.otherFiles.end(),
                     [&](const QString& file) { return mayBelongTo(file, foldedSpeech); }))
        return {};
    Ownership ownership(folder.speeches);
    ownership.add(speech);
    QList<SubcatFile> found;
    for (const QString& file : folder.otherFiles) {
        if (ownership.ownerOf(file) == speech)
            addSubcatFile(found, speech, file);
    }
    sortSubcatFiles(found);
    return found;
}

QHash<QString, QList<SubcatFile>> subcatFilesByOwner(const ForumFolder& folder) {
    const Ownership ownership(folder.speeches);
    QHash<QString, QList<SubcatFile>> byOwner;
    for (const QString& file : folder.otherFiles) {
        const QString owner = ownership.ownerOf(file);
        if (!owner.isNull())
            addSubcatFile(byOwner[owner], owner, file);
    }
    for (auto& found : byOwner)
        sortSubcatFiles(found);
    return byOwner;
}

bool isSafeExistingName(const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(pathSeparator()) && !name.contains(QChar(0));
}

} // namespace store::detail
