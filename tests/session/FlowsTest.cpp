// The user's operations on a session over a temporary store, without a window: what each returns and
// what is open and on disk afterwards, above all when a file cannot be written.
#include "session/Session.h"

#include "FileBytes.h"
#include "FullDisk.h"
#include "WriteFault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using session::Outcome;
using settings::TextKey;

// Stands in for the editor widget: the session reads what was typed from text and writes what it
// shows into the same string, so a test types by assigning view.text and sees a load by reading
// it.
class StringView : public session::TextView {
public:
    QString text;
    QString editorText() const override { return text; }
    void showText(const QString& shown) override { text = shown; }
};

// The forums "Aide" and "Jeux"; in "Aide" the speeches Accueil and Bienvenue, Bienvenue with the
// sub-categories Court and Long.
class FlowsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Has to come before session: members are built in declaration order and destroyed in reverse,
    // so the view exists when the session takes it and outlives it.
    StringView view;
    session::Session session{view};
    // Ends with a slash, since path() and snapshot() append names to it directly.
    QString root;

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // A delete goes to the desktop's trash: keep it in the temporary folder.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
#ifndef Q_OS_WIN
        // Under Wine a Windows path here would send the deletes to the user's own trash.
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/data")));
#endif
        makeStore(tmp.path() + QLatin1Char('/'));
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", savedDataHome_);
    }

    void makeStore(const QString& at) {
        root = at;
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Aide")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Jeux")));
        write(QStringLiteral("Accueil.txt"), "accueil");
        write(QStringLiteral("Bienvenue.txt"), "bonjour");
        write(QStringLiteral("Bienvenue.Court"), "court");
        write(QStringLiteral("Bienvenue.Long"), "long");
        session.setStoreRoot(root);
        session.setForum(QStringLiteral("Aide"));
    }
    QString path(const QString& name) const {
        return root + QStringLiteral("Aide/") + name;
    }
    void write(const QString& name, const QByteArray& bytes) {
        writeBytes(path(name), bytes);
    }
    QByteArray read(const QString& name) const {
        return readBytes(path(name));
    }
    // Every file and folder of the store with its content.
    QStringList snapshot() const {
        QStringList entries;
        for (const QString& forum : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            entries << forum;
            for (const QString& file : QDir(root + forum).entryList(QDir::Files))
                entries << forum + QLatin1Char('/') + file + QLatin1Char('=') +
                               QString::fromUtf8(readBytes(root + forum + QLatin1Char('/') + file));
        }
        return entries;
    }

private:
    QByteArray savedDataHome_;
};

TEST_F(FlowsTest, failedSaveOnASelectionChangeKeepsTheOpenSpeechAndItsText) {
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Accueil")).ok());
    view.text = QStringLiteral("accueil, revu");
    {
        WriteFault fault(store::WriteStep::Write, QStringLiteral("No space left on device"),
                         QStringLiteral("Accueil.txt"));
        const Outcome outcome = session.selectSpeech(QStringLiteral("Bienvenue"));
        EXPECT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.fault.code(), store::Status::Code::CannotCreate);
        EXPECT_EQ(QDir::fromNativeSeparators(outcome.fault.path()), path(QStringLiteral("Accueil.txt")));
        EXPECT_EQ(outcome.fault.reason(), QStringLiteral("No space left on device"));
    }
    // The list goes back to this speech: it is still open, with the edits, and nothing of Bienvenue.
    EXPECT_EQ(session.speech(), QStringLiteral("Accueil"));
    EXPECT_EQ(view.text, QStringLiteral("accueil, revu"));
    EXPECT_FALSE(session.subcatOpen());
    EXPECT_TRUE(session.subcats().isEmpty());
    EXPECT_EQ(read(QStringLiteral("Accueil.txt")), QByteArray("accueil"));

    // Once the disk takes it, the same click goes through.
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Bienvenue")).ok());
    EXPECT_EQ(read(QStringLiteral("Accueil.txt")), QByteArray("accueil, revu"));
    EXPECT_EQ(session.subcats(), (QStringList{"Court", "Long"}));
    EXPECT_EQ(session.shownSubcat(), QStringLiteral("Court"));
    EXPECT_EQ(view.text, QStringLiteral("court"));
}

// Saving the shown sub-category must not close it. If it did, the second round of typing would
// have no sub-category to go to when the user moves on.
TEST_F(FlowsTest, aCancelledAddLeavesTheShownSubcategoryWhereTheNextEditsGo) {
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Bienvenue")).ok());
    view.text = QStringLiteral("court, revu");
    // The save point before the title dialog; the user then cancels and nothing else runs.
    ASSERT_TRUE(session.saveShownSubcat().ok());
    EXPECT_EQ(read(QStringLiteral("Bienvenue.Court")), QByteArray("court, revu"));
    EXPECT_TRUE(session.subcatOpen());

    view.text = QStringLiteral("court, encore");
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Accueil")).ok());
    EXPECT_EQ(read(QStringLiteral("Bienvenue.Court")), QByteArray("court, encore"));
    // Leaving a speech with a sub-category open writes the editor's text to both files:
    // Bienvenue.txt goes from "bonjour" to "court, encore", while Long, which was not shown, keeps
    // its own text.
    EXPECT_EQ(read(QStringLiteral("Bienvenue.txt")), QByteArray("court, encore"));
    EXPECT_EQ(read(QStringLiteral("Bienvenue.Long")), QByteArray("long"));
}

TEST_F(FlowsTest, failedLoadLeavesNothingOpen) {
    ASSERT_TRUE(QDir(root + QStringLiteral("Aide")).mkdir(QStringLiteral("Dossier.txt")));
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Bienvenue")).ok());
    const Outcome outcome = session.selectSpeech(QStringLiteral("Dossier"));
    EXPECT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.fault.code(), store::Status::Code::CannotOpen);
    EXPECT_EQ(QDir::fromNativeSeparators(outcome.fault.path()), path(QStringLiteral("Dossier.txt")));
    EXPECT_TRUE(session.speech().isEmpty());
    EXPECT_FALSE(session.subcatOpen());
    EXPECT_TRUE(session.subcats().isEmpty());

    // The editor's text belongs to no speech: no save point writes it.
    const QStringList before = snapshot();
    view.text = QStringLiteral("à personne");
    EXPECT_TRUE(session.save().ok());
    EXPECT_TRUE(session.selectSpeech(QStringLiteral("Accueil")).ok());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(FlowsTest, takenNamesAreRefusedAndNamed) {
    struct Case {
        const char* what;
        QString name;
        std::function<Outcome(session::Session&, const QString&)> run;
    };
    const std::vector<Case> cases{
        {"new speech", "accueil", [](auto& s, auto& n) { return s.addSpeech(n); }},
        {"renamed speech", "ACCUEIL",
         [](auto& s, auto& n) { return s.renameSpeech(QStringLiteral("Bienvenue"), n); }},
        {"new sub-category with a speech's name", "Accueil", [](auto& s, auto& n) { return s.addSubcat(n); }},
        {"new sub-category", "long", [](auto& s, auto& n) { return s.addSubcat(n); }},
        {"renamed sub-category with a speech's name", "accueil",
         [](auto& s, auto& n) { return s.renameSubcat(n); }},
        {"new forum", "jeux", [](auto& s, auto& n) { return s.addForum(n); }},
        {"renamed forum", "JEUX", [](auto& s, auto& n) { return s.renameForum(n); }},
    };
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Bienvenue")).ok());
    const QStringList before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = c.run(session, c.name);
        EXPECT_EQ(outcome.status, Outcome::Status::Refused);
        EXPECT_EQ(outcome.message, TextKey::NameTakenNamed);
        EXPECT_EQ(outcome.arguments, QStringList{c.name});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(session.speech(), QStringLiteral("Bienvenue"));
        EXPECT_EQ(session.shownSubcat(), QStringLiteral("Court"));
        EXPECT_EQ(session.forum(), QStringLiteral("Aide"));
    }

    // A speech's own name, or the open forum's, is no other's.
    EXPECT_EQ(session.renameSpeech(QStringLiteral("Bienvenue"), QStringLiteral("Bienvenue")),
              Outcome::done());
    EXPECT_EQ(session.renameForum(QStringLiteral("Aide")), Outcome::done());
    EXPECT_EQ(snapshot(), before);
}

// A store on a read-only file system: nothing can be created, moved or deleted, not even by root.
TEST_F(FlowsTest, failedDeletesAndRenamesChangeNothing) {
    FullDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    makeStore(disk.path(QString()));
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("Bienvenue")).ok());
    if (!disk.makeReadOnly())
        GTEST_SKIP() << "the tmpfs could not be made read-only";

    struct Case {
        const char* what;
        Outcome::Status status;
        TextKey message;
        std::function<Outcome(session::Session&)> run;
    };
    const std::vector<Case> cases{
        {"delete speech", Outcome::Status::Failed, TextKey::CannotDelete,
         [](auto& s) { return s.deleteSpeech(QStringLiteral("Bienvenue")); }},
        {"rename speech", Outcome::Status::Failed, TextKey::CannotRename,
         [](auto& s) { return s.renameSpeech(QStringLiteral("Bienvenue"), QStringLiteral("Salut")); }},
        {"add speech", Outcome::Status::Failed, TextKey::CannotAdd,
         [](auto& s) { return s.addSpeech(QStringLiteral("Neuf")); }},
        {"delete sub-category", Outcome::Status::Failed, TextKey::CannotDelete,
         [](auto& s) { return s.deleteSubcat(); }},
        // Told, and the list is shown again as the folder holds it.
        {"rename sub-category", Outcome::Status::Done, TextKey::CannotAdd,
         [](auto& s) { return s.renameSubcat(QStringLiteral("Bref")); }},
        {"add sub-category", Outcome::Status::Failed, TextKey::CannotAdd,
         [](auto& s) { return s.addSubcat(QStringLiteral("Bref")); }},
        {"rename forum", Outcome::Status::Failed, TextKey::CannotRename,
         [](auto& s) { return s.renameForum(QStringLiteral("Entraide")); }},
        {"delete forum", Outcome::Status::Failed, TextKey::CannotDelete,
         [](auto& s) { return s.deleteForum(QStringLiteral("Aide")); }},
    };
    const QStringList before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = c.run(session);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(session.speech(), QStringLiteral("Bienvenue"));
        EXPECT_EQ(session.shownSubcat(), QStringLiteral("Court"));
        EXPECT_EQ(session.subcats(), (QStringList{"Court", "Long"}));
        EXPECT_EQ(session.forum(), QStringLiteral("Aide"));
    }
    // A folder that cannot be made gives the system's error code.
    const Outcome forum = session.addForum(QStringLiteral("Neuf"));
    EXPECT_TRUE(forum.failed());
    EXPECT_EQ(forum.fault.code(), store::Status::Code::FolderNotMade);
    EXPECT_NE(forum.fault.systemError(), 0);
    EXPECT_TRUE(forum.spokenByFault());
    EXPECT_EQ(snapshot(), before);
}

} // namespace

#ifndef Q_OS_WIN
// Files named by their bytes, which a QString cannot carry when they are not UTF-8.
bool writeRaw(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return fd >= 0 && ::close(fd) == 0 && ok;
}

QByteArray readRaw(const QByteArray& path) {
    char buffer[64];
    const int fd = ::open(path.constData(), O_RDONLY);
    const ssize_t n = fd >= 0 ? ::read(fd, buffer, sizeof buffer) : -1;
    if (fd >= 0)
        ::close(fd);
    return n >= 0 ? QByteArray(buffer, n) : QByteArray("<missing>");
}

// Names whose bytes are not UTF-8 (made by another system or program) are listed with U+FFFD in place
// of the bad bytes; every operation on them says why the program cannot reach them, and changes nothing.
TEST_F(FlowsTest, namesThatAreNotUtf8AreToldAndLeftAlone) {
    const QByteArray aide = QFile::encodeName(root + QStringLiteral("Aide/"));
    ASSERT_TRUE(writeRaw(aide + "Caf\xE9.txt", "latin-1"));
    ASSERT_EQ(::mkdir((QFile::encodeName(root) + "Vieux\xE9").constData(), 0755), 0);
    const QString speech = QStringLiteral("Caf") + QChar::ReplacementCharacter;
    const QString forum = QStringLiteral("Vieux") + QChar::ReplacementCharacter;
    ASSERT_TRUE(session.speeches().contains(speech));
    // A name that holds U+FFFD itself, written as UTF-8, is reached as any other.
    write(speech + QStringLiteral("!.txt"), "vrai");
    EXPECT_TRUE(session.selectSpeech(speech + QLatin1Char('!')).ok());
    const QStringList before = snapshot();

    const std::pair<const char*, std::function<Outcome()>> operations[] = {
        {"select", [&] { return session.selectSpeech(speech); }},
        {"rename", [&] { return session.renameSpeech(speech, QStringLiteral("Cafe")); }},
        {"delete", [&] { return session.deleteSpeech(speech, store::DeleteMode::ForGood); }},
        {"open forum", [&] { return session.openForum(forum); }},
        {"delete forum", [&] { return session.deleteForum(forum, store::DeleteMode::ForGood); }},
    };
    for (const auto& [what, operation] : operations) {
        const Outcome outcome = operation();
        EXPECT_EQ(outcome.status, Outcome::Status::Refused) << what;
        EXPECT_EQ(outcome.message, TextKey::NameNotReachable) << what;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(readRaw(aide + "Caf\xE9.txt"), "latin-1");
    EXPECT_EQ(session.forum(), QStringLiteral("Aide"));
    EXPECT_EQ(session.speech(), speech + QLatin1Char('!'));
    // The temporary folder's own clean-up cannot name them either.
    ::unlink((aide + "Caf\xE9.txt").constData());
    ::rmdir((QFile::encodeName(root) + "Vieux\xE9").constData());
}
#endif
