/*
 * Lists the kept versions of the open text in a window that does not block the main one, and marks
 * line by line how the chosen version differs from the editor. open() sets the captions and fills
 * the list from the session; a change of row, like a refill, leads to showChosen(), which reads
 * that version's file and renders it through diffPage(). listed_ and the rows of the list are
 * filled together in one order, so a row number is also the index into listed_.versions. shownFor_
 * holds the path they were filled for, and restoreChosen() checks it before it hands a version to
 * the session.
 */
#include "ui/HistoryPanel.h"

#include "session/LineDiff.h"
#include "session/Session.h"
#include "store/TextFile.h"
#include "ui/PanelHost.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

using settings::TextKey;

namespace {

// Both sides need the same line ends before they are compared, or each line of a CRLF text would
// differ from the editor's. "a\r\nb\n" gives "a", "b" and a last empty line; an empty text gives
// one empty line.
QStringList linesOf(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}

// The chosen version against the editor's text: its own lines marked as coming back, the editor's as
// going. HTML, every line escaped.
QString diffPage(const QString& version, const QString& current) {
    QString html = QStringLiteral("<pre style=\"white-space: pre-wrap\">");
    // The editor's text is the "from" side and the version the "to" side, so a line only in "to"
    // is one that restoring brings back. With "a", "b" in the editor and "a", "c" in the version,
    // "a" is plain, "b" is struck out with "-" and "c" is marked "+". Swapping the arguments would
    // reverse the marks.
    for (const session::DiffLine& line : session::diffLines(linesOf(current), linesOf(version))) {
        const QString text = line.text.toHtmlEscaped();
        switch (line.kind) {
        case session::DiffLine::Kind::Same:
            html += QStringLiteral("  ") + text;
            break;
        case session::DiffLine::Kind::OnlyInTo:
            // The text colour is set along with the pale background, so that a dark palette's
            // light text does not become unreadable on it.
            html += QStringLiteral("<span style=\"background-color:#c8f0c8; color:#000000\">+ ") + text +
                    QStringLiteral("</span>");
            break;
        case session::DiffLine::Kind::OnlyInFrom:
            html += QStringLiteral("<span style=\"background-color:#f6c8c8; color:#000000; "
                                   "text-decoration:line-through\">- ") +
                    text + QStringLiteral("</span>");
            break;
        }
        html += QLatin1Char('\n');
    }
    return html + QStringLiteral("</pre>");
}

} // namespace

HistoryPanel::HistoryPanel(QWidget& window, session::Session& session, PanelHost& host,
                           QPlainTextEdit& editor)
    : QObject(&window), session_(session), host_(host), editor_(editor) {
    makeDialog(window);
    // Without this menu only the entry is left out; the window's own shortcut below still opens
    // the history.
    if (auto* menu = window.findChild<QMenu*>(QStringLiteral("PopupMenu2"))) {
        menuAction_ = menu->addAction(QString());
        menuAction_->setObjectName(QStringLiteral("HistoriqueCanned1"));
        menuAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        // The caption is fetched each time the menu opens, so it follows a language change without
        // being told of it.
        connect(menu, &QMenu::aboutToShow, this,
                [this] { menuAction_->setText(host_.textFor(TextKey::HistoryMenu)); });
        connect(menuAction_, &QAction::triggered, this, [this] { host_.runHandler([this] { open(); }); });
    }
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &window);
    connect(key, &QShortcut::activated, this, [this] { host_.runHandler([this] { open(); }); });
}

void HistoryPanel::makeDialog(QWidget& window) {
    dialog_ = new QDialog(&window);
    dialog_->setObjectName(QStringLiteral("HistoryPanel"));
    versions_ = new QListWidget(dialog_);
    versions_->setObjectName(QStringLiteral("HistoryVersions"));
    diff_ = new QTextEdit(dialog_);
    diff_->setObjectName(QStringLiteral("HistoryDiff"));
    diff_->setReadOnly(true);
    note_ = new QLabel(dialog_);
    note_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(dialog_);
    // The action role does not close the dialog by itself: restoreChosen() closes it only after
    // the restore succeeded.
    restore_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    restore_->setObjectName(QStringLiteral("HistoryRestore"));
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("HistoryClose"));
    auto* layout = new QVBoxLayout(dialog_);
    layout->addWidget(versions_, 1);
    layout->addWidget(note_);
    layout->addWidget(diff_, 3);
    layout->addWidget(buttons);
    dialog_->resize(640, 520);
    connect(versions_, &QListWidget::currentRowChanged, this,
            [this] { host_.runHandler([this] { showChosen(); }); });
    connect(restore_, &QPushButton::clicked, this, [this] { host_.runHandler([this] { restoreChosen(); }); });
    connect(close_, &QPushButton::clicked, dialog_, &QDialog::close);
}

void HistoryPanel::applyLanguage() {
    QString name = session_.speech();
    if (session_.subcatOpen())
        name += QStringLiteral(" \u203A ") + session_.shownSubcat();
    const QString title = host_.textFor(TextKey::HistoryTitle);
    dialog_->setWindowTitle(title.contains(QLatin1String("%1")) ? title.arg(name) : name);
    restore_->setText(host_.textFor(TextKey::HistoryRestore));
    close_->setText(host_.textFor(TextKey::HistoryClose));
}

void HistoryPanel::open() {
    if (session_.openTextPath().isEmpty())
        return;
    applyLanguage();
    fill();
    // On a window that is already open, show() changes nothing; the two calls after it bring it to
    // the front.
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void HistoryPanel::fill() {
    shownFor_ = session_.openTextPath();
    listed_ = session_.openTextVersions();
    // Clearing the list and choosing row 0 would each report a row change and read a version's
    // file. With the signals held back, the one call at the end does it once.
    const QSignalBlocker quiet(versions_);
    versions_->clear();
    for (const store::history::Version& version : listed_.versions) {
        const TextKey origin = version.origin == store::history::Origin::ThisProgram
                                   ? TextKey::HistoryByThisProgram
                                   : TextKey::HistoryByAnotherProgram;
        versions_->addItem(version.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                           QStringLiteral(" \u2014 ") + host_.textFor(origin));
    }
    QStringList notes;
    if (listed_.versions.isEmpty())
        notes << host_.textFor(TextKey::HistoryEmpty);
    else
        notes << host_.textFor(TextKey::HistoryLegend);
    if (listed_.skipped > 0)
        notes << host_.textFor(TextKey::HistorySkipped).arg(listed_.skipped);
    note_->setText(notes.join(QLatin1Char(' ')));
    restore_->setEnabled(!listed_.versions.isEmpty());
    // The old comparison goes before the new version is read, so that a failed read does not leave
    // another text's lines on view.
    diff_->clear();
    if (!listed_.versions.isEmpty())
        versions_->setCurrentRow(0);
    showChosen();
}

void HistoryPanel::showChosen() {
    const int row = versions_->currentRow();
    if (row < 0 || row >= listed_.versions.size()) {
        diff_->clear();
        return;
    }
    // A damaged version is told as any file that cannot be read; the list stays.
    const store::TextFileContent version = store::readTextFile(listed_.versions.at(row).path);
    // The comparison is with the editor's text at this moment; typing afterwards does not refresh
    // it until a row is chosen or the list is filled again.
    diff_->setHtml(diffPage(version.text, editor_.toPlainText()));
}

void HistoryPanel::restoreChosen() {
    // The window may have moved to another text since the list was filled.
    if (session_.openTextPath() != shownFor_) {
        // Nothing is restored in this case: the list is filled for the text now open, and the user
        // chooses again.
        applyLanguage();
        fill();
        return;
    }
    const int row = versions_->currentRow();
    if (row < 0 || row >= listed_.versions.size())
        return;
    if (host_.showOutcome(session_.restoreVersion(listed_.versions.at(row).path))) {
        dialog_->close();
        emit restored();
    }
}
