/*
 * Keeps earlier wordings of texts as ordinary files whose names carry the time, the origin and a
 * number, so the folder tree itself is the database and the object holds only two paths. Both ways
 * of keeping a version claim a free name through claimName, then let prune thin out that text's
 * versions. Listing parses the names back, so versionFileName and parseVersionFileName must change
 * together. Apart from this, enforceCap walks the history of the whole store, dropping folders of
 * texts long gone and then the oldest versions until the total fits. With an empty history folder,
 * keeping, listing, moving and capping do nothing.
 */
#include "store/History.h"

#include "store/FileSystem.h"
#include "store/HistoryRules.h"
#include "store/SafeRead.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace store::history {

namespace {

// The time takes 23 characters, and the "Z " added after it makes 25, the length the parser counts
// on. Dashes stand between hours, minutes and seconds because Windows refuses colons in file
// names.
constexpr auto kTimeFormat = "yyyy-MM-dd HH-mm-ss.zzz";
constexpr auto kThisProgram = "this program";
constexpr auto kAnotherProgram = "another program";

QString withSlash(QString dir) {
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// The store's own folder name keeps two stores' histories apart ("Canneds" for the default one).
QString storeFolderName(const QString& storeRoot) {
    // cleanPath drops the trailing slash, without which fileName() would be empty. A root such as
    // "/" still has no name, hence the fallback.
    const QString name = QFileInfo(QDir::cleanPath(storeRoot)).fileName();
    return name.isEmpty() ? QStringLiteral("store") : name;
}

// The order is whatever the file system gives, so callers that need one must sort.
QList<QFileInfo> versionFiles(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
}

} // namespace

QString versionFileName(const QDateTime& when, Origin origin, int number) {
    QString name = when.toUTC().toString(QLatin1String(kTimeFormat)) + QLatin1String("Z ") +
                   QLatin1String(origin == Origin::ThisProgram ? kThisProgram : kAnotherProgram);
    // Number 1 stays unwritten: the first version ends in "this program.txt", the second of that
    // millisecond in "this program 2.txt".
    if (number > 1)
        name += QLatin1Char(' ') + QString::number(number);
    return name + QLatin1String(".txt");
}

namespace {

// The number written at [from, from + digits) of `name`, or -1 when a character there is no digit.
int digitsAt(QStringView name, qsizetype from, qsizetype digits) {
    // For "042" the value goes 0, 4, 42. The caller must make sure the range lies within the name,
    // as nothing here checks it.
    int value = 0;
    for (qsizetype k = from; k < from + digits; ++k) {
        const char16_t c = name[k].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd HH-mm-ss.zzzZ ": read by position, as a listing parses every name of a long history.
QDateTime timeAt(QStringView name) {
    // Reading position 24 needs a name of at least 25 characters, which parseVersionFileName
    // checks first.
    static constexpr std::pair<qsizetype, char16_t> marks[] = {
        {4, u'-'}, {7, u'-'}, {10, u' '}, {13, u'-'}, {16, u'-'}, {19, u'.'}, {23, u'Z'}, {24, u' '}};
    for (const auto& [at, c] : marks) {
        if (name[at] != c)
            return {};
    }
    const int parts[] = {digitsAt(name, 0, 4),  digitsAt(name, 5, 2),  digitsAt(name, 8, 2),
                         digitsAt(name, 11, 2), digitsAt(name, 14, 2), digitsAt(name, 17, 2),
                         digitsAt(name, 20, 3)};
    if (std::any_of(std::begin(parts), std::end(parts), [](int part) { return part < 0; }))
        return {};
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5], parts[6]);
    // Digits alone are not enough: "2023-02-30" passes every test above and is turned down here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// What follows the time: the origin, maybe " N", then ".txt".
std::optional<Origin> originAt(QStringView rest) {
    if (!rest.endsWith(u".txt"))
        return std::nullopt;
    rest.chop(4);
    std::optional<Origin> origin;
    for (const auto& [word, value] : {std::pair{QStringView(u"this program"), Origin::ThisProgram},
                                      std::pair{QStringView(u"another program"), Origin::AnotherProgram}}) {
        if (rest.startsWith(word)) {
            origin = value;
            rest = rest.sliced(word.size());
        }
    }
    // An empty rest means there was no number. A missing origin returns the empty optional, so the
    // name is refused.
    if (!origin || rest.isEmpty())
        return origin;
    // "this program 2" leaves " 2", which passes; a lone trailing space is too short. The number
    // is only checked and not returned, as it serves just to make names differ.
    if (rest.size() < 2 || rest[0] != u' ' || digitsAt(rest, 1, rest.size() - 1) < 0)
        return std::nullopt;
    return origin;
}

} // namespace

std::optional<Version> parseVersionFileName(const QString& fileName) {
    constexpr qsizetype kTimeLength = 25;
    if (fileName.size() <= kTimeLength)
        return std::nullopt;
    const QStringView name(fileName);
    const QDateTime when = timeAt(name);
    const std::optional<Origin> origin = when.isValid() ? originAt(name.sliced(kTimeLength)) : std::nullopt;
    if (!origin)
        return std::nullopt;
    // The name tells neither path nor size; list() fills both in from the directory entry.
    return Version{QString(), when, *origin, 0};
}

// The body reads the member storeRoot_, since the parameter of nearly the same name has been moved
// from by then.
VersionHistory::VersionHistory(QString folder, QString storeRoot)
    : storeRoot_(withSlash(std::move(storeRoot))) {
    if (!folder.isEmpty())
        folder_ = withSlash(withSlash(folder) + storeFolderName(storeRoot_));
}

QString VersionHistory::forumFolder(const QString& forum) const {
    return folder_ + forum + QLatin1Char('/');
}

QString VersionHistory::folderOf(const QString& forum, const QString& fileName) const {
    return forumFolder(forum) + fileName + QLatin1Char('/');
}

Status VersionHistory::claimName(const QString& forum, const QString& fileName, const QDateTime& when,
                                 Origin origin, const std::function<bool(const QString&, QString*)>& claim,
                                 QString* path) const {
    const QString folder = folderOf(forum, fileName);
    if (!QDir().mkpath(folder))
        return Status(Status::Code::CannotCreate, folder, fs::lastSystemReason());
    QString reason;
    // Trying to create the file is itself the test for a free name, so two writers cannot both
    // take the same one. If "this program.txt" is taken, "this program 2.txt" comes next, up to
    // 999.
    for (int number = 1; number < 1000; ++number) {
        *path = folder + versionFileName(when, origin, number);
        if (claim(*path, &reason))
            return Status::fine();
        // Nothing at the path means the claim failed for another reason, such as a refused write,
        // and further numbers would not help.
        if (!QFileInfo::exists(*path))
            break;
    }
    return Status(Status::Code::CannotCreate, *path, reason);
}

Status VersionHistory::keep(const QString& forum, const QString& fileName, const QByteArray& bytes,
                            const QDateTime& when, Origin origin, const QDateTime& now,
                            QString* keptPath) const {
    if (!enabled())
        return Status::fine();
    QString path;
    if (Status claimed = claimName(forum, fileName, when, origin, fs::createNewEmptyFile, &path);
        !claimed.ok())
        return claimed;
    if (Status written = replaceFile(path, bytes); !written.ok()) {
        // The claim left an empty file under a valid version name; if it stayed, list() would show
        // it as a version.
        fs::removeFile(path);
        return written;
    }
    prune(forum, fileName, now);
    if (keptPath)
        *keptPath = path;
    return Status::fine();
}

Status VersionHistory::keepFile(const QString& forum, const QString& fileName, const QString& source,
                                const QDateTime& when, Origin origin, const QDateTime& now,
                                QString* keptPath) const {
    if (!enabled())
        return Status::fine();
    QString path;
    // Creating a hard link fails when the target exists, which is what claimName needs to move on
    // to the next number.
    const auto link = [&source](const QString& to, QString* reason) {
        std::error_code error;
        std::filesystem::create_hard_link(fs::toFsPath(source), fs::toFsPath(to), error);
        if (error && reason)
            *reason = QString::fromStdString(error.message());
        return !error;
    };
    if (claimName(forum, fileName, when, origin, link, &path).ok()) {
        prune(forum, fileName, now);
        if (keptPath)
            *keptPath = path;
        return Status::fine();
    }
    // Another file system, or one without links: a copy of the bytes.
    FileRead read = readRegularFile(source, kTextSizeCap);
    // The copy goes through memory, so it is bound by the size cap for texts, which a link is not.
    if (!read.ok())
        return Status(Status::Code::CannotOpen, source, readProblemReason(read));
    return keep(forum, fileName, read.bytes, when, origin, now, keptPath);
}

VersionList VersionHistory::list(const QString& forum, const QString& fileName) const {
    VersionList result;
    if (!enabled())
        return result;
    for (const QFileInfo& file : versionFiles(folderOf(forum, fileName))) {
        std::optional<Version> version = parseVersionFileName(file.fileName());
        if (!version) {
            ++result.skipped;
            continue;
        }
        version->path = file.filePath();
        version->size = file.size();
        result.versions.append(*version);
    }
    // prune depends on this order, because versionsKept expects the newest first.
    std::sort(result.versions.begin(), result.versions.end(),
              [](const Version& a, const Version& b) { return a.when > b.when; });
    return result;
}

void VersionHistory::prune(const QString& forum, const QString& fileName, const QDateTime& now) const {
    const VersionList all = list(forum, fileName);
    std::vector<QDateTime> times;
    times.reserve(all.versions.size());
    for (const Version& v : all.versions)
        times.push_back(v.when);
    // The flags match the versions by index, so the list must not be reordered or filtered in
    // between.
    const std::vector<bool> kept = versionsKept(times, now);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i])
            fs::removeFile(all.versions.at(qsizetype(i)).path);
    }
}

bool VersionHistory::moveText(const QString& forum, const QString& oldName, const QString& newName) const {
    // The trailing slash goes, so that the path names the folder itself. Having no history to move
    // counts as success.
    const QString from = folderOf(forum, oldName).chopped(1);
    if (!enabled() || !QFileInfo(from).isDir())
        return true;
    return fs::moveNoReplace(from, folderOf(forum, newName).chopped(1));
}

bool VersionHistory::moveForum(const QString& oldName, const QString& newName) const {
    const QString from = forumFolder(oldName).chopped(1);
    if (!enabled() || !QFileInfo(from).isDir())
        return true;
    return fs::moveNoReplace(from, forumFolder(newName).chopped(1));
}

namespace {

struct CappedVersion {
    QString path;
    QDateTime when;
    qint64 size;
};

// One text's versions for the cap; false when the text left the store more than 3 months ago, the
// whole folder then goes.
bool collectText(const QString& folder, bool inStore, const QDateTime& now, std::vector<CappedVersion>& all) {
    std::vector<CappedVersion> mine;
    QDateTime newest;
    for (const QFileInfo& file : versionFiles(folder)) {
        if (const std::optional<Version> version = parseVersionFileName(file.fileName())) {
            mine.push_back({file.filePath(), version->when, file.size()});
            newest = std::max(newest, version->when);
        }
    }
    // One recent version saves the whole folder: with now at 10 June, a newest version of 11 March
    // keeps it and one of 9 March does not. The time stays invalid when no file name could be
    // parsed, and such a folder goes as well.
    if (!inStore && (!newest.isValid() || newest < now.addMonths(-kDailyMonths)))
        return false;
    all.insert(all.end(), mine.begin(), mine.end());
    return true;
}

} // namespace

qint64 VersionHistory::enforceCap(qint64 cap, const QDateTime& now) const {
    // This check must come first: QDir with an empty path means the current directory, and the
    // walk below removes folders.
    if (!enabled())
        return 0;
    std::vector<CappedVersion> all;
    const QDir root(folder_);
    for (const QString& forum : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir texts(folder_ + forum);
        for (const QString& text : texts.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const bool inStore = QFileInfo::exists(storeRoot_ + forum + QLatin1Char('/') + text);
            if (!collectText(folderOf(forum, text), inStore, now, all))
                fs::removeTree(folderOf(forum, text).chopped(1));
        }
    }
    // Oldest first, across all forums and texts together, so a text that is seldom changed may
    // lose its versions before a busy one.
    std::sort(all.begin(), all.end(),
              [](const CappedVersion& a, const CappedVersion& b) { return a.when < b.when; });
    qint64 total = 0;
    for (const CappedVersion& v : all)
        total += v.size;
    for (const CappedVersion& v : all) {
        if (total <= cap)
            break;
        // Only a removal that succeeded lowers the total. With a cap of 100 and sizes 60, 50 and
        // 30, the total of 140 drops to 80 after the first and the loop stops. If that removal
        // fails, the next oldest is tried, and the result may stay above the cap.
        if (fs::removeFile(v.path))
            total -= v.size;
    }
    return total;
}

} // namespace store::history
