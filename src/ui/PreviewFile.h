#pragma once

#include <QString>
#include <QtGlobal>

#include <string_view>

// The preview page: a file in a folder of the user's (the current folder), where anything may already
// stand. A write never goes through what is there: the page is written as a new file beside it and
// renamed over it, so a link there is replaced, never followed, and a file linked twice keeps its text.
// At the end only the file this object wrote is removed, and only while it is unchanged: a page of the
// user's own, or one that another program rewrote, stays.
class PreviewFile {
public:
    enum class Outcome {
        Written,
        NotAFile, // a folder, a pipe, a device or a socket stands at the path; it is left alone
        Failed    // the system refused a step; the path holds what it held before
    };

    PreviewFile() = default;
    ~PreviewFile() = default;
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;

    // Puts exactly `bytes` at `path`. On Failed, `reason` receives the system's explanation.
    Outcome write(const QString& path, std::string_view bytes, QString& reason);
    // Removes the file of the last successful write if it is still there, the same file and unchanged.
    void removeIfOurs();

    // The folder the page goes to: `preferred` (the current folder) when a file can be made there, else
    // `fallback` (the user's home folder, which a sandboxed browser can read too): an installed
    // program started in its own read-only folder still shows its preview.
    static QString folderFor(const QString& preferred, const QString& fallback);

    // What tells the written file from any other: its identity, size and modification time, looked at
    // without following a link.
    struct Stamp {
        bool regular = false;
        quint64 device = 0;
        quint64 identity = 0;
        qint64 size = 0;
        qint64 modified = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    QString path_;
    Stamp written_;
};
