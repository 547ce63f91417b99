// A save point's write of a 10 KB text with the history kept beside one without (the baseline), and the
// listing of a text's history of 1,000 versions, beside a bare listing of the same folder.
#include "session/Session.h"
#include "store/History.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Stands in for the editor: what the session shows and what it reads back are the same string, so
// a benchmark changes the text by assigning the field.
class StringView : public session::TextView {
public:
    QString text;
    QString editorText() const override { return text; }
    void showText(const QString& shown) override { text = shown; }
};

// Whole sentences are added until the text has at least 10,240 UTF-16 units, so it overshoots by
// less than one sentence. The round number at the end makes each round's text differ from the
// others.
QString tenKilobytes(int round) {
    QString text;
    while (text.size() < 10 * 1024)
        text += QStringLiteral("Bienvenue sur le forum, merci de lire les r\u00e8gles avant de poster. ");
    return text + QString::number(round);
}

void save(benchmark::State& state, bool withHistory) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Canneds/Aide"));
    QFile file(dir.path() + QStringLiteral("/Canneds/Aide/A.txt"));
    file.open(QIODevice::WriteOnly);
    file.write(tenKilobytes(0).toUtf8());
    file.close();
    // Declared before the session, which refers to it, so that it is destroyed after it.
    StringView view;
    session::Session session(view);
    session.setStoreRoot(dir.path() + QStringLiteral("/Canneds/"));
    session.setForum(QStringLiteral("Aide"));
    // The one step that differs between the two save benchmarks.
    session.setHistoryFolder(withHistory ? dir.path() + QStringLiteral("/history/") : QString());
    session.openSpeech(QStringLiteral("A"));
    int round = 0;
    for (auto _ : state) {
        // Rounds start at 1 because the file already holds round 0. Building the text is timed
        // too, equally with and without the history.
        view.text = tenKilobytes(++round);
        if (!session.save().ok())
            state.SkipWithError("save failed");
    }
}

void BM_SaveWithoutHistory(benchmark::State& state) {
    save(state, false);
}
void BM_SaveWithHistory(benchmark::State& state) {
    save(state, true);
}

// 1,000 versions of one text, made once.
const store::history::VersionHistory& thousandVersions(QString* folder) {
    // Static, and declared before the history, so the folder outlasts it and serves every call.
    static QTemporaryDir dir;
    static const store::history::VersionHistory history(dir.path() + QStringLiteral("/history"),
                                                        dir.path() + QStringLiteral("/Canneds/"));
    static bool made = false;
    // The library may call a benchmark function several times; the versions must not be added
    // again, as the listing checks for exactly 1,000.
    if (!made) {
        made = true;
        // Within the last week, so that the keep rules keep every one.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // One version a minute going back from now: the last, i = 999, is 59,940 seconds old,
        // under 17 hours.
        for (int i = 0; i < 1000; ++i)
            (void)history.keep(QStringLiteral("Aide"), QStringLiteral("A.txt"), QByteArray(2048, 'x'),
                               now.addSecs(-i * 60), store::history::Origin::ThisProgram, now);
    }
    *folder = history.folderOf(QStringLiteral("Aide"), QStringLiteral("A.txt"));
    return history;
}

void BM_ListThousandVersions(benchmark::State& state) {
    QString folder;
    const store::history::VersionHistory& history = thousandVersions(&folder);
    for (auto _ : state) {
        const store::history::VersionList listed =
            history.list(QStringLiteral("Aide"), QStringLiteral("A.txt"));
        if (listed.versions.size() != 1000)
            state.SkipWithError("not 1,000 versions");
        benchmark::DoNotOptimize(listed);
    }
}

void BM_BareListingOfThousandVersions(benchmark::State& state) {
    QString folder;
    thousandVersions(&folder);
    // A new QDir each turn, so no listing cached in the object is reused.
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(folder).entryList(QDir::Files));
}

} // namespace

BENCHMARK(BM_SaveWithoutHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveWithHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareListingOfThousandVersions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListThousandVersions)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
