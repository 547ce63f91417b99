/*
 * Reads and rewrites the settings of a forum, kept in its folder as UTF-8 lines of key=value.
 * load() reads the file under a size cap and lets decode() turn it into entries, all or none: one
 * bad line marks the whole file Damaged. write() loads the file afresh, applies the changes to its
 * entries and replaces the file with what encode() makes of them. Only entries are carried over,
 * so comment and blank lines do not survive a rewrite. The state set while loading decides what
 * write() may do: refuse, start from nothing after a copy, or go on from the entries read.
 */
#include "store/ForumSettings.h"

#include "store/Paths.h"
#include "store/SafeRead.h"
#include "store/StoreBounds.h"
#include "store/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace store {

namespace {

// Shared by escaped(), which writes these characters as escapes, and isValidKey(), which refuses
// them because keys are written unescaped.
bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Keeps a value on one line whatever it holds. The backslash must be doubled too, or a value
// holding a backslash and an "n" would be read back as a line break.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (isControl(c))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// The value a written line stands for; none for an escape this file never writes.
std::optional<QString> unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        // A backslash that ends the text escapes nothing, so the value is refused.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'u': {
            bool ok = false;
            const uint code = i + 4 < text.size() ? text.sliced(i + 1, 4).toUInt(&ok, 16) : 0;
            if (!ok)
                return std::nullopt;
            out += QChar(static_cast<char16_t>(code));
            // Moves to the last digit; the loop's own step then passes it.
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

// The marks count only as a line's very first character. A line with a space before "#" is read as
// an entry, and damages the file if it is not a valid one.
bool isComment(QStringView line) {
    return line.trimmed().isEmpty() || line.startsWith(u'#') || line.startsWith(u';');
}

// Beside the damaged file, never over an older copy.
Status keepCopyOf(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first copy is named stamp.bak, later ones within the same second stamp-2.bak up to
    // stamp-99.bak.
    for (int n = 1; n < 100; ++n) {
        QString copy = path + u'.' + stamp;
        if (n > 1)
            copy += u'-' + QString::number(n);
        copy += QLatin1String(".bak");
        if (QFile::exists(copy))
            continue;
        QFile file(path);
        // QFile::copy refuses an existing destination, so a file that took the name after the
        // check above is not overwritten either.
        if (file.copy(copy))
            return Status::fine();
        return Status(Status::Code::CannotCreate, copy, file.errorString());
    }
    return Status(Status::Code::CannotCreate, path, QStringLiteral("no name left for a copy"));
}

// Applies the changes; true when the entries differ afterwards.
bool applied(QList<ForumSettings::Entry>& entries, const QList<ForumSettings::Change>& changes) {
    // A change without a value removes its key. Removing an absent key or setting the value
    // already held does not count, which lets write() leave the file alone. A changed key keeps
    // its place and a new one goes to the end.
    bool changed = false;
    for (const ForumSettings::Change& change : changes) {
        const QString& key = change.first;
        const std::optional<QString>& value = change.second;
        auto it =
            std::find_if(entries.begin(), entries.end(), [&key](const auto& e) { return e.first == key; });
        if (!value) {
            if (it != entries.end()) {
                entries.erase(it);
                changed = true;
            }
        } else if (it == entries.end()) {
            entries.append({key, *value});
            changed = true;
        } else if (it->second != *value) {
            it->second = *value;
            changed = true;
        }
    }
    return changed;
}

} // namespace

// Accepts only keys that decode() reads back unchanged: an "=" would cut the key short, a leading
// "#" or ";" would turn the line into a comment, and a line break would split it.
bool ForumSettings::isValidKey(const QString& key) {
    if (key.isEmpty() || key.contains(u'=') || key.trimmed() != key || isComment(key))
        return false;
    return std::none_of(key.cbegin(), key.cend(), isControl);
}

// The keys must have passed isValidKey() already. An "=" in a value needs no escape, because
// decode() cuts at the first one: a=b=c is the key "a" with the value "b=c".
QByteArray ForumSettings::encode(const QList<Entry>& entries) {
    QString text;
    for (const auto& [key, value] : entries)
        text += key + u'=' + escaped(value) + u'\n';
    return text.toUtf8();
}

ForumSettings ForumSettings::decode(const QByteArray& bytes) {
    ForumSettings settings;
    // Damaged until the last line has passed, so that each early return reports it.
    settings.state_ = State::Damaged;
    // Stateless makes a character cut off at the end of the bytes an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return settings;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        // Accepts files saved with CRLF line ends. No value loses anything, since a carriage
        // return of its own is written as an escape.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (isComment(line))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq > 0 ? line.first(eq).toString() : QString();
        const std::optional<QString> value = eq > 0 ? unescaped(line.sliced(eq + 1)) : std::nullopt;
        // A repeated key is damage too, even when its first value is empty, as value() then still
        // returns a string. In "a=1", "#x", "a=2" the third line is at n = 2 and is reported as 3,
        // comment lines being counted.
        if (!value || !isValidKey(key) || settings.value(key)) {
            settings.damagedLine_ = static_cast<int>(n + 1);
            settings.entries_.clear();
            return settings;
        }
        settings.entries_.append({key, *value});
    }
    settings.state_ = State::Read;
    return settings;
}

ForumSettings ForumSettings::load(const QString& forumFolder) {
    const QString path = forumFolder + pathSeparator() + QLatin1String(kForumSettingsName);
    const FileRead read = readRegularFile(path, kForumSettingsSizeCap);
    ForumSettings settings;
    switch (read.status) {
    case FileRead::Status::Done:
        settings = decode(read.bytes);
        break;
    case FileRead::Status::Missing:
        break;
    // Counts as Damaged rather than Unreadable, so write() may still replace the file once it is
    // copied.
    case FileRead::Status::TooLarge:
        settings.state_ = State::Damaged;
        break;
    case FileRead::Status::Failed:
    case FileRead::Status::NotAFile:
        settings.state_ = State::Unreadable;
        settings.reason_ = readProblemReason(read);
        break;
    }
    // Set last, because the result of decode() replaces the whole object and would wipe an earlier
    // path.
    settings.path_ = path;
    return settings;
}

// No value means that the key is absent; a key set to nothing gives an empty string.
std::optional<QString> ForumSettings::value(const QString& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key)
            return v;
    return std::nullopt;
}

Status ForumSettings::write(const QString& forumFolder, const QList<Change>& changes,
                            const QString& storeRoot) {
    ForumSettings current = load(forumFolder);
    const QString& path = current.path_;
    // All keys are checked before anything is applied, so one invalid key leaves the file as it
    // was.
    for (const auto& change : changes)
        if (!isValidKey(change.first))
            return Status(Status::Code::CannotCreate, path, QStringLiteral("invalid key"));
    // The content could not be read, so replacing the file would lose settings that nobody has
    // seen.
    if (current.state_ == State::Unreadable)
        return Status(Status::Code::CannotOpen, path, current.reason_);
    QList<Entry> entries = current.state_ == State::Read ? current.entries_ : QList<Entry>();
    const bool changed = applied(entries, changes);
    // A damaged file starts from nothing, so only a value to set replaces it, and never without its copy.
    if (!changed)
        return Status::fine();
    if (!storeRoot.isEmpty() && !liesInsideStore(storeRoot, path))
        return Status(Status::Code::OutsideStore, path, outsideStoreReason());
    if (current.state_ == State::Damaged) {
        // The copy must exist before the file is replaced; if it fails, write() stops here and the
        // damaged file stays in place.
        if (const Status kept = keepCopyOf(path); !kept.ok())
            return kept;
    }
    return replaceFile(path, encode(entries));
}

} // namespace store
