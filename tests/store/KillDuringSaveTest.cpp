#include "SaveLoopText.h"
#include "StoreFixture.h"

#include "store/Operations.h"
#include "store/Scan.h"
#include "store/Subcats.h"
#include "store/TextFile.h"

#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <random>
#include <thread>

using namespace store;

namespace {

// Kills a process that saves texts in a loop a few hundred times, at random moments, and checks after
// each kill that every file holds one whole version: the old text or the new one, never an empty,
// cut or mixed file. PK_KILLS sets the number of kills (300 by default).
class KillDuringSaveTest : public StoreFixture {
protected:
    static constexpr int kFiles = 4;

    int kills() const {
        const int fromEnvironment = qEnvironmentVariableIntValue("PK_KILLS");
        return fromEnvironment > 0 ? fromEnvironment : 300;
    }

    // The generation the file holds, after checking it is whole; -1 (with a failure) when it is not.
    qint64 checkedGeneration(int index) {
        const QByteArray bytes = read("f/" + saveloop::fileName(index));
        EXPECT_FALSE(bytes.isEmpty()) << "empty: " << index;
        const TextFileContent content = decodeText(bytes);
        const qint64 generation = saveloop::generationOf(content.text);
        EXPECT_GE(generation, 0) << "no header: " << bytes.left(40).toStdString();
        if (generation < 0)
            return -1;
        EXPECT_TRUE(content.text == saveloop::text(index, generation))
            << "file " << index << " is not whole version " << generation << " (" << bytes.size()
            << " bytes)";
        return generation;
    }
};

} // namespace

TEST_F(KillDuringSaveTest, EveryFileIsTheOldOrTheNewVersion) {
    mkdir("f");
    for (int i = 0; i < kFiles; ++i)
        writeTextFile(path("f/" + saveloop::fileName(i)), saveloop::text(i, 0), saveloop::encoding(0));

    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    qint64 newest[kFiles] = {};
    int checked = 0;
    int done = 0;
    for (; done < kills() && !HasFailure(); ++done) {
        QProcess saver;
        saver.start(PK_SAVE_LOOP, {path("f"), QString::number(kFiles)});
        ASSERT_TRUE(saver.waitForStarted(5000));
        ASSERT_TRUE(saver.waitForReadyRead(5000)) << "the save loop did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        saver.kill(); // SIGKILL; TerminateProcess on Windows
        ASSERT_TRUE(saver.waitForFinished(5000));
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit);

        for (int i = 0; i < kFiles; ++i) {
            const qint64 generation = checkedGeneration(i);
            ++checked;
            // A file never goes back to an older version than the one it held.
            EXPECT_GE(generation, newest[i]) << "file " << i;
            newest[i] = std::max(newest[i], generation);
        }
    }

    const QStringList leftovers =
        entries("f").filter(QRegularExpression(QStringLiteral("^Texte\\d+\\.txt\\.[^.]+$")));
    std::printf("kills: %d, files checked: %d, newest generation: %lld, leftover temporary files: %lld\n",
                done, checked, static_cast<long long>(*std::max_element(newest, newest + kFiles)),
                static_cast<long long>(leftovers.size()));
    RecordProperty("kills", done);
    RecordProperty("filesChecked", checked);
    RecordProperty("leftovers", int(leftovers.size()));
    // Only the texts and Qt's temporary files of interrupted saves are there, and the store lists the
    // texts alone: no leftover shows as a sub-category.
    EXPECT_EQ(entries("f").size() - leftovers.size(), kFiles) << entries("f").join(' ').toStdString();
    QStringList speeches;
    for (int i = 0; i < kFiles; ++i) {
        speeches.append(saveloop::fileName(i).chopped(4));
        EXPECT_EQ(ListSubcats(root, "f", speeches.last()), QStringList()) << speeches.last().toStdString();
    }
    EXPECT_EQ(sorted(ListSpeechNames(path("f"))), speeches);

    // With no save running, the next visit of the folder removes them all and nothing else.
    EXPECT_EQ(RemoveSaveLeftovers(root, "f", 0), leftovers.size());
    EXPECT_EQ(entries("f").size(), kFiles);
    for (int i = 0; i < kFiles; ++i)
        checkedGeneration(i);
}
