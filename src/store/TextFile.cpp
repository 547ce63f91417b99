#include "store/TextFile.h"

#include "store/FileError.h"
#include "store/SafeRead.h"
#include "store/TextPieces.h"
#include "store/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>

namespace store {

namespace {

QString toMemoryLineBreaks(const QString& text) {
    if (!text.contains(QLatin1Char('\r')))
        return text;
    // The runs between CRs are found by the vectorised search and copied whole: a text of megabytes
    // with a line break every few dozen characters costs a few passes over memory, not a test per
    // character.
    QString out(text.size(), Qt::Uninitialized);
    const QStringView in(text);
    QChar* next = out.data();
    qsizetype from = 0;
    for (qsizetype cr = in.indexOf(QLatin1Char('\r')); cr >= 0; cr = in.indexOf(QLatin1Char('\r'), from)) {
        std::copy(in.begin() + from, in.begin() + cr, next);
        next += cr - from;
        *next++ = QLatin1Char('\n');
        from = cr + 1;
        if (from < in.size() && in[from] == QLatin1Char('\n'))
            ++from;
    }
    std::copy(in.begin() + from, in.end(), next);
    next += in.size() - from;
    out.truncate(next - out.constData());
    return out;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray encodeWith(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder(text);
}

} // namespace

namespace detail {

QString toDiskLineBreaks(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray encodePiece(const QString& disk, TextEncoding encoding, bool& encodable) {
    encodable = true;
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return encodeWith(QStringConverter::Utf16LE, disk);
    case TextEncoding::Utf16BE:
        return encodeWith(QStringConverter::Utf16BE, disk);
    case TextEncoding::Windows1252: {
        QByteArray bytes;
        encodable = cp1252::encode(disk, bytes);
        return bytes;
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return encodeWith(QStringConverter::Utf8, disk);
}

} // namespace detail

TextFileContent decodeText(const QByteArray& bytes) {
    TextFileContent content;
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        content.encoding = TextEncoding::Utf8Bom;
        content.text = decodeWith(QStringConverter::Utf8, view.sliced(3));
    } else if (view.startsWith("\xFF\xFE")) {
        content.encoding = TextEncoding::Utf16LE;
        content.text = decodeWith(QStringConverter::Utf16LE, view.sliced(2));
    } else if (view.startsWith("\xFE\xFF")) {
        content.encoding = TextEncoding::Utf16BE;
        content.text = decodeWith(QStringConverter::Utf16BE, view.sliced(2));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = utf8(view);
        if (utf8.hasError()) {
            content.encoding = TextEncoding::Windows1252;
            content.text = cp1252::decode(bytes);
        } else {
            content.encoding = TextEncoding::Utf8;
            content.text = std::move(text);
        }
    }
    content.text = toMemoryLineBreaks(content.text);
    return content;
}

namespace {

QByteArray encodeIn(const QString& disk, TextEncoding& encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return encodeWith(QStringConverter::Utf8, disk);
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + encodeWith(QStringConverter::Utf16LE, disk);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + encodeWith(QStringConverter::Utf16BE, disk);
    case TextEncoding::Windows1252: {
        QByteArray bytes;
        if (cp1252::encode(disk, bytes))
            return bytes;
        encoding = TextEncoding::Utf8Bom;
        break;
    }
    case TextEncoding::Utf8Bom:
        break;
    }
    return QByteArray("\xEF\xBB\xBF") + encodeWith(QStringConverter::Utf8, disk);
}

} // namespace

QByteArray encodeText(const QString& text, TextEncoding& encoding) {
    const QString disk = detail::toDiskLineBreaks(text);
    QByteArray bytes = encodeIn(disk, encoding);
    // Without a mark, the reader guesses the encoding from the bytes, and some texts would come back
    // as other characters: one starting with U+FEFF (read as a mark), or Windows-1252 bytes that begin
    // like a mark ("ï»¿", "ÿþ") or happen to be valid UTF-8 ("Ã©" is C3 A9, read as "é"). Those are
    // written as UTF-8 with a mark, which reads back as written.
    const bool guessed = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Windows1252;
    if (guessed && decodeText(bytes).text != toMemoryLineBreaks(disk)) {
        encoding = TextEncoding::Utf8Bom;
        bytes = encodeIn(disk, encoding);
    }
    return bytes;
}

FileError openError(const QString& path, const FileRead& read) {
    const QString reason = readProblemReason(read);
    if (read.status == FileRead::Status::NotAFile)
        return FileError(Status(Status::Code::NotAFile, path, reason));
    if (read.status == FileRead::Status::TooLarge)
        return FileError(Status::tooLarge(path, read.size, reason));
    return FileError(Status(Status::Code::CannotOpen, path, reason));
}

TextFileContent readTextFile(const QString& path) {
    const FileRead read = readRegularFile(path, kTextSizeCap);
    if (!read.ok())
        throw openError(path, read);
    return decodeText(read.bytes);
}

namespace {

WriteFaultHook& writeFaultHook() {
    static WriteFaultHook hook;
    return hook;
}

std::optional<QString> injectedFault(const QString& path, WriteStep step) {
    const WriteFaultHook& hook = writeFaultHook();
    return hook ? hook(path, step) : std::nullopt;
}

} // namespace

void setWriteFaultHook(WriteFaultHook hook) {
    writeFaultHook() = std::move(hook);
}

namespace {

#ifdef Q_OS_WIN
// On Windows a file that another program holds open for reading (a sync client, an antivirus, a
// viewer) cannot be replaced until it lets go, usually within milliseconds: the replace is tried again
// for about half a second before it counts as failed.
constexpr int kReplaceAttempts = 20;
#else
// Elsewhere readers never keep a file from being replaced.
constexpr int kReplaceAttempts = 1;
#endif
constexpr int kReplacePauseMs = 25;

// Writes everything into the open file; with `part`, only a part of it (an injected write failure).
using Producer = std::function<bool(QSaveFile& file, bool part)>;

// One attempt; `lastStep` tells whether it got as far as the final replace.
bool replaceFileOnce(const QString& path, const Producer& produce, QString& reason, bool& lastStep) {
    lastStep = false;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // The destructor of a cancelled QSaveFile removes its temporary file; the old file is never touched.
    const auto fail = [&](const std::optional<QString>& injected) {
        reason = injected ? *injected : file.errorString();
        file.cancelWriting();
        return false;
    };
    if (const auto fault = injectedFault(path, WriteStep::Open))
        return fail(fault);
    if (!file.open(QIODevice::WriteOnly))
        return fail({});
    if (const auto fault = injectedFault(path, WriteStep::Write)) {
        produce(file, true);
        return fail(fault);
    }
    if (!produce(file, false))
        return fail({});
    if (const auto fault = injectedFault(path, WriteStep::Flush))
        return fail(fault);
    if (!file.flush())
        return fail({});
    if (const auto fault = injectedFault(path, WriteStep::Commit))
        return fail(fault);
    lastStep = true;
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool replaceFileWith(const QString& path, const Producer& produce, QString& reason) {
    for (int attempt = 1;; ++attempt) {
        bool lastStep = false;
        if (replaceFileOnce(path, produce, reason, lastStep))
            return true;
        if (!lastStep || attempt >= kReplaceAttempts)
            return false;
        QThread::msleep(kReplacePauseMs);
    }
}

// A long text goes to the file a piece at a time (see TextPieces.h).
TextEncoding writeInPieces(const QString& path, const QString& text, TextEncoding encoding) {
    encoding = detail::encodingFor(text, encoding);
    const Producer produce = [&](QSaveFile& file, bool part) {
        bool first = true;
        return detail::encodeInPieces(text, encoding, detail::kPieceSize, [&](const QByteArray& bytes) {
            const bool written = file.write(bytes) == bytes.size();
            const bool goOn = written && !(part && !first);
            first = false;
            return goOn;
        });
    };
    QString reason;
    if (!replaceFileWith(path, produce, reason))
        throw FileError(Status(Status::Code::CannotCreate, path, reason));
    return encoding;
}

} // namespace

Status replaceFile(const QString& path, const QByteArray& bytes) {
    QString reason;
    const bool replaced = replaceFileWith(
        path,
        [&bytes](QSaveFile& file, bool part) {
            const QByteArray written = part ? bytes.first(bytes.size() / 2) : bytes;
            return file.write(written) == written.size();
        },
        reason);
    return replaced ? Status() : Status(Status::Code::CannotCreate, path, reason);
}

TextEncoding writeTextFile(const QString& path, const QString& text, TextEncoding encoding) {
    if (text.size() >= detail::kPiecewiseText)
        return writeInPieces(path, text, encoding);
    const QByteArray bytes = encodeText(text, encoding);
    if (Status replaced = replaceFile(path, bytes); !replaced.ok())
        throw FileError(std::move(replaced));
    return encoding;
}

} // namespace store
