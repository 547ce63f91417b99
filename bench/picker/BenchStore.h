/*
 * Generates a store on disk for timing runs: the constructor writes each text into a temporary
 * directory, and the accessors then give out the root and the file paths. A text's index decides
 * its forum, file name and encoding, while one generator seeded with the count supplies the words,
 * so in one build equal arguments give equal contents. The files go when the object does, so it
 * must outlive their readers.
 */
#pragma once

#include "store/Windows1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <random>

// A made-up store: `texts` texts of about 2,000 bytes (or `length` characters) in 50 forums, one in five a
// sub-category of the speech before it, in the encodings stores hold (mostly UTF-8; some Windows-1252, UTF-8
// with a mark, UTF-16). French words with their accents, so that folding has work to do.
class BenchStore {
public:
    explicit BenchStore(int texts, int length = 1950) {
        root_ = dir_.path() + "/";
        std::mt19937 random(texts);
        for (int i = 0; i < texts; ++i) {
            const QString forum = QString("Forum %1").arg(i % kForums, 2, 10, QChar('0'));
            // The first round visits each forum once, so later rounds find their folder already
            // there.
            if (i < kForums)
                QDir().mkpath(root_ + forum);
            const int speech = i / kForums;
            const bool subcat = speech % 5 == 4;
            // A sub-category reuses its owner's number and word so that the names match: text 203
            // is speech 4 of Forum 03 and becomes "Réponse 3 élève.variante", beside text 153's
            // "Réponse 3 élève.txt".
            const int owner = subcat ? speech - 1 : speech;
            const QString name = QString("Réponse %1 %2").arg(owner).arg(word(owner));
            const QString file = subcat ? name + ".variante" : name + ".txt";
            const QString path = root_ + forum + "/" + file;
            write(path, encoded(text(random, length), i));
            files_.append(path);
        }
    }

    const QString& root() const { return root_; }
    const QStringList& files() const { return files_; }

private:
    static constexpr int kForums = 50;

    static QString word(int n) {
        static const char* const words[] = {
            "bienvenue", "règles",    "modération", "élève",   "présentation", "spoiler",   "hors-sujet",
            "doublon",   "merci",     "forum",      "réponse", "message",      "sujet",     "avertissement",
            "bannière",  "signature", "pseudo",     "aide",    "tutoriel",     "déplacé",   "verrouillé",
            "question",  "problème",  "solution",   "été",     "début",        "système",   "fenêtre",
            "caractère", "à",         "où",         "très",    "déjà",         "peut-être", "voilà"};
        return QString::fromUtf8(words[n % (sizeof words / sizeof *words)]);
    }

    static QString text(std::mt19937& random, int length) {
        QString t;
        std::uniform_int_distribution<int> pick(0, 1000);
        // Length counts UTF-16 units, and the last word may run past it.
        while (t.size() < length) {
            t += word(pick(random));
            t += pick(random) % 12 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" ");
        }
        return t;
    }

    static QByteArray encoded(const QString& text, int i) {
        // Forums repeat every 50 texts, so Forum 00 alternates between cases 0 and 10, while Forum
        // 07 stays UTF-8.
        switch (i % 20) {
        case 0:
        case 1: {
            QByteArray bytes;
            store::cp1252::encode(text, bytes); // the words are all in the code page
            return bytes;
        }
        case 2:
            return "\xEF\xBB\xBF" + text.toUtf8();
        case 3: {
            QByteArray bytes("\xFF\xFE");
            // Units are copied in the machine's byte order, which fits the FF FE mark on
            // little-endian hosts.
            bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            return bytes;
        }
        default:
            return text.toUtf8();
        }
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    QTemporaryDir dir_;
    QString root_;
    QStringList files_;
};
