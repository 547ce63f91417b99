#pragma once

#include "StoreFixture.h"

#include "Platform.h"

#include "store/Windows1252.h"

#include <QDateTime>

#include <optional>
#include <string>

// Keeps a file open with no sharing, the way an editor or a sync tool may lock one on Windows: until it
// ends, every other open of the file fails there. Elsewhere an open file blocks nobody: it holds nothing.
class ExclusiveHold {
public:
    explicit ExclusiveHold([[maybe_unused]] const QString& path) {
#ifdef Q_OS_WIN
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        handle_ = ::CreateFileW(native.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
#endif
    }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
    ~ExclusiveHold() {
#ifdef Q_OS_WIN
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
#endif
    }

    bool held() const {
#ifdef Q_OS_WIN
        return handle_ != INVALID_HANDLE_VALUE;
#else
        return false;
#endif
    }

private:
#ifdef Q_OS_WIN
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

// A small store of two forums with texts in every encoding the store reads, a sub-category pair, a
// Greek text (kept wide in the index), a name in decomposed form, an unreadable file, and files that
// are no texts of the store. Modification times are set so that the order by date is known.
class PickerStore : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        utf8("Aide/Bienvenue.txt", "Bonjour et bienvenue sur le forum d'aide.\r\nMerci de lire les règles.",
             10);
        latin("Aide/Bienvenue.court", "Salut, bienvenue !", 11);
        bytes("Aide/Bienvenue.long",
              "\xEF\xBB\xBF" +
                  QString("Bonjour à toi, nouveau membre. Présente-toi et choisis un pseudo.").toUtf8(),
              30);
        latin("Aide/Règles du forum.txt", "Pas de publicité.\r\n\r\nRespectez   la modération et les autres.",
              12);
        utf16("Aide/Élève.txt", "Un élève demande de l’aide pour ses devoirs.", 13);
        utf8("Jeux/Bienvenue.txt", "Bienvenue dans la section jeux vidéo.", 14);
        utf8("Jeux/Tournoi.txt", "Inscriptions au tournoi : envoyez votre pseudo. Règlement en page deux.",
             40);
        utf8("Jeux/Καλημέρα.txt", "Γεια σου κόσμε, καλώς ήρθες.", 15);
        utf8(QString("Jeux/Cafe\u0301.txt"), "Pause cafe\u0301 à dix heures.", 16);
        mkdir("Vide");
        utf8("lisez-moi.txt", "pas un forum", 1);
        utf8("Aide/Archive/Vieux.txt", "bienvenue dans un dossier imbriqué", 1);
        makeUnreadable("Aide/Cassé.txt");
    }

    void TearDown() override {
        locked_.reset(); // Windows removes no file that is held open, and the store is removed after this
        StoreFixture::TearDown();
    }

    // Seconds after a fixed day, so that "most recently modified" has a known order.
    void stamp(const QString& relative, int seconds) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime when = QDateTime(QDate(2024, 5, 1), QTime(12, 0)).addSecs(seconds);
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    void bytes(const QString& relative, const QByteArray& content, int seconds) {
        write(relative, content);
        stamp(relative, seconds);
    }
    void utf8(const QString& relative, const QString& text, int seconds) {
        bytes(relative, text.toUtf8(), seconds);
    }
    // Through the store's own code page: Qt's "windows-1252" encoder needs ICU, which a Windows Qt lacks.
    void latin(const QString& relative, const QString& text, int seconds) {
        QByteArray encoded;
        ASSERT_TRUE(store::cp1252::encode(text, encoded));
        bytes(relative, encoded, seconds);
    }
    void utf16(const QString& relative, const QString& text, int seconds) {
        QByteArray content("\xFF\xFE");
        content.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        bytes(relative, content, seconds);
    }

    // A text file that cannot be read. Linux: permission bits hold back everyone but root, and for root
    // /proc/self/mem opens and then fails every read at its start. Windows: the file is held open without
    // sharing, as an editor or a sync tool may hold it, and every other open fails.
    void makeUnreadable(const QString& relative) {
        if constexpr (testplatform::windows) {
            write(relative, "verrouillé");
            locked_.emplace(path(relative));
            ASSERT_TRUE(locked_->held());
        } else if (testplatform::runsAsRoot()) {
            ASSERT_TRUE(QFile::link("/proc/self/mem", path(relative)));
        } else {
            write(relative, "verrouillé");
            ASSERT_TRUE(QFile::setPermissions(path(relative), QFileDevice::Permissions()));
        }
    }

private:
    std::optional<ExclusiveHold> locked_;
};
