#include "store/Scan.h"

#include "store/FileSystem.h"
#include "store/ForumFolder.h"
#include "store/Paths.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace store {

QStringList ListForumFolders(const QString& folder) {
    QStringList names;
    fs::DirLister lister(WithTrailingSeparator(folder));
    while (lister.next()) {
        if (!lister.isHidden() && lister.type() == fs::EntryType::Folder)
            names.append(lister.qname());
    }
    return names;
}

namespace {

bool hasTxtExtension(const char* name, std::size_t length) {
    return length >= 4 && std::memcmp(name + length - 4, ".txt", 4) == 0;
}

// Decodes the name's bytes into `out` (room for `length` units) as QString::fromUtf8 decodes them, and
// returns how many units it wrote. Names are short and mostly ASCII with some accented letters; Qt's
// general decoder costs more than the rest of the listing on them. Anything but well-formed UTF-8 (and a
// leading byte-order mark, which Qt drops) is left to Qt's decoder: -1.
qsizetype decodeName(const char* bytes, std::size_t length, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = in + length;
    if (length >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF)
        return -1;
    char16_t* const first = out;
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (in < end) {
        std::uint64_t eight;
        if (end - in >= 8 && (std::memcpy(&eight, in, 8), (eight & 0x8080808080808080u) == 0)) {
            for (int k = 0; k < 8; ++k)
                out[k] = in[k];
            in += 8;
            out += 8;
            continue;
        }
        const unsigned char c = *in;
        if (c < 0x80) {
            *out++ = c;
            ++in;
        } else if (c >= 0xC2 && c <= 0xDF && end - in >= 2 && continuation(in[1])) {
            *out++ = char16_t(((c & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (c >= 0xE0 && c <= 0xEF && end - in >= 3 && continuation(in[1]) && continuation(in[2]) &&
                   (c != 0xE0 || in[1] >= 0xA0) && (c != 0xED || in[1] < 0xA0)) {
            *out++ = char16_t(((c & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            in += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && end - in >= 4 && continuation(in[1]) && continuation(in[2]) &&
                   continuation(in[3]) && (c != 0xF0 || in[1] >= 0x90) && (c != 0xF4 || in[1] < 0x90)) {
            const char32_t u = (char32_t(c & 0x07) << 18) | (char32_t(in[1] & 0x3F) << 12) |
                               (char32_t(in[2] & 0x3F) << 6) | char32_t(in[3] & 0x3F);
            *out++ = QChar::highSurrogate(u);
            *out++ = QChar::lowSurrogate(u);
            in += 4;
        } else {
            return -1;
        }
    }
    return out - first;
}

QString decodeName(const char* bytes, std::size_t length) {
    QString name(qsizetype(length), Qt::Uninitialized);
    const qsizetype units = decodeName(bytes, length, reinterpret_cast<char16_t*>(name.data()));
    if (units < 0)
        return QString::fromUtf8(bytes, qsizetype(length));
    name.truncate(units);
    return name;
}

// Appends the decoded name to `names`, decoded in place: a name of UTF-8 bytes has no more UTF-16 units
// than bytes.
void appendName(NameList& names, const char* bytes, std::size_t length) {
    const qsizetype units = decodeName(bytes, length, names.room(length));
    if (units >= 0)
        names.endName(std::size_t(units));
    else
        names.append(QString::fromUtf8(bytes, qsizetype(length)));
}

void scanInto(const QString& folder, bool subFolder, QStringList& names) {
    const QString dir = WithTrailingSeparator(folder);
    fs::DirLister lister(dir);
    while (lister.next()) {
        const char* name = lister.name();
        const std::size_t length = lister.nameLength();
        const bool txt = hasTxtExtension(name, length);
        if ((!txt && !subFolder) || lister.isHidden())
            continue;
        const fs::EntryType type = lister.type();
        if (type == fs::EntryType::File && txt) {
            names.append(decodeName(name, length - 4));
        } else if (type == fs::EntryType::Folder && subFolder && !lister.isLink()) {
            scanInto(dir + lister.qname(), subFolder, names);
        }
    }
}

} // namespace

QStringList ListSpeechNames(const QString& folder, bool subFolder) {
    QStringList names;
    scanInto(folder, subFolder, names);
    return names;
}

QStringList ListSpeechesLike(const QString& storeRoot, const QString& forum, const QString& prefix,
                             const ForumFileNames* listed) {
    if (listed)
        return detail::ForumFolder::like(storeRoot, forum, *listed, prefix).speeches;
    return detail::ForumFolder::readLike(storeRoot, forum, prefix).speeches;
}

ForumListing ListForum(const QString& storeRoot, const QString& forum) {
    ForumListing listing;
    const QString dir = WithTrailingSeparator(storeRoot + forum);
    if (forum.isEmpty() || !detail::isSafeExistingName(forum) ||
        dir != forumPath(storeRoot, forum) + pathSeparator()) {
        // Names that the two listings read differently (blanks at the end): each the way it always has.
        listing.speeches = NameList(ListSpeechNames(storeRoot + forum));
        listing.files = ForumFileNames::of(storeRoot, forum);
        listing.mayHoldLeftovers = detail::ForumFolder::mayHoldLeftovers(storeRoot, forum);
        return listing;
    }
    fs::DirLister lister(dir);
    while (lister.next()) {
        const char* name = lister.name();
        const std::size_t length = lister.nameLength();
        listing.mayHoldLeftovers = listing.mayHoldLeftovers || detail::hasTemporaryForm(name, length);
        if (lister.isHidden() || lister.type() != fs::EntryType::File)
            continue;
        listing.files.add(name, length);
        if (hasTxtExtension(name, length))
            appendName(listing.speeches, name, length - 4);
    }
    if (listing.mayHoldLeftovers) {
        // Telling our save leftovers apart from other files takes the folder's full reading.
        listing.files = ForumFileNames::of(storeRoot, forum);
    }
    return listing;
}

} // namespace store
