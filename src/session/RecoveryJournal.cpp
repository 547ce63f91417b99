/*
 * Keeps unsaved editor texts on disk as JSON and finds them again at a later start. write() and
 * writeAside() both send an entry through toJson() to store::replaceFile(); earlierEntries() takes
 * the files back through fromJson() and records each one's path, which remove() needs. The folder
 * and this run's file name are settled in the constructor, and an empty folder name makes both
 * writes fail and the listing come back empty.
 */
#include "session/RecoveryJournal.h"

#include "store/FileSystem.h"
#include "store/SafeRead.h"
#include "store/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString entrySuffix = QStringLiteral(".json");
constexpr int formatVersion = 1;

// These strings are what the entry files hold: changing one makes entries already on disk
// unreadable, and a new encoding needs a row here.
const std::array<std::pair<store::TextEncoding, const char*>, 5> encodingNames{{
    {store::TextEncoding::Utf8, "UTF-8"},
    {store::TextEncoding::Utf8Bom, "UTF-8 BOM"},
    {store::TextEncoding::Utf16LE, "UTF-16LE"},
    {store::TextEncoding::Utf16BE, "UTF-16BE"},
    {store::TextEncoding::Windows1252, "Windows-1252"},
}};

QString encodingName(store::TextEncoding encoding) {
    for (const auto& [value, name] : encodingNames) {
        if (value == encoding)
            return QString::fromLatin1(name);
    }
    // An encoding without a row is written as an empty name, which fromJson() then rejects.
    return {};
}

// Matches the exact spelling, letter case included; `encoding` is left untouched when nothing
// matches.
bool encodingFromName(const QString& text, store::TextEncoding& encoding) {
    for (const auto& [value, name] : encodingNames) {
        if (text == QLatin1String(name)) {
            encoding = value;
            return true;
        }
    }
    return false;
}

} // namespace

RecoveryJournal::RecoveryJournal(QString dir) : dir_(std::move(dir)) {
    // An empty `dir` stays empty: with a slash added it would name the root folder, and the
    // isEmpty() checks below would no longer stop the writes.
    if (!dir_.isEmpty() && !dir_.endsWith(QLatin1Char('/')))
        dir_ += QLatin1Char('/');
    // Named after the run (and the window, for tests that open several), so that a run never writes
    // over what an earlier one left.
    static int windows = 0;
    // The counter is shared by the whole process, so the second journal made by process 4321 gets
    // a name ending in "-4321-2.json".
    ownFile_ = dir_ + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
               QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
               QString::number(++windows) + entrySuffix;
}

QByteArray RecoveryJournal::toJson(const RecoveryEntry& entry) {
    QJsonObject object;
    object.insert(QStringLiteral("version"), formatVersion);
    object.insert(QStringLiteral("forum"), entry.forum);
    object.insert(QStringLiteral("speech"), entry.speech);
    object.insert(QStringLiteral("subcategory"), entry.subcat);
    object.insert(QStringLiteral("path"), entry.path);
    object.insert(QStringLiteral("encoding"), encodingName(entry.encoding));
    // Milliseconds are kept because earlierEntries() sorts by this time.
    object.insert(QStringLiteral("written"), entry.written.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("fileFingerprint"), QString::fromLatin1(entry.fileFingerprint));
    object.insert(QStringLiteral("text"), entry.text);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Fills `entry` as it goes, so a false result can leave it partly set. The sub-category and the
// path may be empty; entryFile is the caller's to set.
bool RecoveryJournal::fromJson(const QByteArray& json, RecoveryEntry& entry) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    // A missing or non-numeric version reads as 0 and is refused like a foreign one.
    if (object.value(QStringLiteral("version")).toInt() != formatVersion)
        return false;
    const QJsonValue text = object.value(QStringLiteral("text"));
    // An empty text is accepted, a missing one is not.
    if (!text.isString() ||
        !encodingFromName(object.value(QStringLiteral("encoding")).toString(), entry.encoding))
        return false;
    entry.forum = object.value(QStringLiteral("forum")).toString();
    entry.speech = object.value(QStringLiteral("speech")).toString();
    entry.subcat = object.value(QStringLiteral("subcategory")).toString();
    entry.path = object.value(QStringLiteral("path")).toString();
    entry.written =
        QDateTime::fromString(object.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    entry.fileFingerprint = object.value(QStringLiteral("fileFingerprint")).toString().toLatin1();
    entry.text = text.toString();
    return !entry.forum.isEmpty() && !entry.speech.isEmpty() && entry.written.isValid();
}

store::Status RecoveryJournal::write(const RecoveryEntry& entry) {
    using Code = store::Status::Code;
    if (dir_.isEmpty())
        return store::Status(Code::FolderNotMade);
    // Repeated at each write, so a folder deleted during the run is made again.
    if (!QDir().mkpath(dir_))
        return store::Status(Code::FolderNotMade, dir_);
    return store::replaceFile(ownFile_, toJson(entry));
}

store::Status RecoveryJournal::writeAside(const RecoveryEntry& entry) {
    using Code = store::Status::Code;
    if (dir_.isEmpty())
        return store::Status(Code::FolderNotMade);
    if (!QDir().mkpath(dir_))
        return store::Status(Code::FolderNotMade, dir_);
    // An own file "x-4321-2.json" gives "x-4321-2-left-1.json", then "-left-2" and so on.
    const QString base = ownFile_.chopped(entrySuffix.size());
    store::Status failed(Code::CannotCreate, base + entrySuffix);
    for (int n = 1; n < 1000; ++n) {
        const QString path = base + QStringLiteral("-left-") + QString::number(n) + entrySuffix;
        QString reason;
        // Creating the empty file claims the name first, so that replaceFile() below cannot
        // replace an entry set aside earlier.
        if (!store::fs::createNewEmptyFile(path, &reason)) {
            failed = store::Status(Code::CannotCreate, path, reason);
            // A name already in use only calls for the next number; any other failure ends the
            // search at once.
            if (QFileInfo::exists(path))
                continue;
            return failed;
        }
        const store::Status written = store::replaceFile(path, toJson(entry));
        // Takes the claimed file away again, which would otherwise stay behind without a usable
        // entry.
        if (!written.ok())
            QFile::remove(path);
        return written;
    }
    // Reached only when all 999 numbers are in use; the status names the last one tried.
    return failed;
}

bool RecoveryJournal::clearOwn() {
    // QFile::remove() fails on a missing file, hence the check first.
    return !QFile::exists(ownFile_) || QFile::remove(ownFile_);
}

// Needs an entry from earlierEntries(), which sets entryFile; unlike clearOwn(), it returns false
// when the file is already gone.
bool RecoveryJournal::remove(const RecoveryEntry& entry) {
    return QFile::remove(entry.entryFile);
}

QList<RecoveryEntry> RecoveryJournal::earlierEntries() const {
    QList<RecoveryEntry> entries;
    if (dir_.isEmpty())
        return entries;
    const QDir folder(dir_);
    for (const QString& name : folder.entryList({QLatin1Char('*') + entrySuffix}, QDir::Files)) {
        const QString path = folder.filePath(name);
        if (path == ownFile_)
            continue;
        // An entry that another program replaced by a FIFO, a device or a huge file is passed over,
        // never waited on or read without end.
        const store::FileRead read = store::readRegularFile(path, store::kTextSizeCap);
        // Made anew for each file, so nothing from a half-read entry reaches the next.
        RecoveryEntry entry;
        if (!read.ok() || !fromJson(read.bytes, entry))
            continue;
        entry.entryFile = path;
        entries << entry;
    }
    // Sorted by the time inside the entry, not by file name; entries with equal times keep the
    // folder listing's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.written < b.written; });
    return entries;
}
