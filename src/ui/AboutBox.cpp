/*
 * Builds a dialog that frees itself when closed: a column with the version title, wrapped
 * paragraphs, a grid of folder rows and a Close button. Except for the title and the paths, the
 * texts come from the host by key. A row's button goes through the host's runHandler to
 * openFolder, which reports a failure through the same host, so the host must outlive the box.
 */
#include "ui/AboutBox.h"

#include "Version.h"
#include "ui/EnterClicks.h"
#include "ui/MessageTexts.h"
#include "ui/PanelHost.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using settings::TextKey;

namespace {

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Left to itself, QLabel guesses the format, and a text that looks like HTML would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent, PanelHost& host, const QList<Folder>& folders)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(host_.textFor(TextKey::AboutTip));
    // The box must be made with new, and a pointer kept to it dangles once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);

    auto* title = new QLabel(QStringLiteral("Parlokeeper v") + QLatin1String(kParlokeeperVersion), this);
    title->setObjectName(QStringLiteral("AboutVersion"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(wrapped(host_.textFor(TextKey::AboutWhat), this));

    column->addSpacing(8);
    column->addWidget(wrapped(host_.textFor(TextKey::AboutFiles), this));
    auto* grid = new QGridLayout;
    addFolderRows(*grid, folders);
    column->addLayout(grid);

    column->addSpacing(8);
    for (const TextKey key :
         {TextKey::AboutLicence, TextKey::AboutRights, TextKey::AboutCredits, TextKey::AboutContact})
        column->addWidget(wrapped(host_.textFor(key), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected; close() then also deletes the
    // box.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    column->addWidget(buttons);
    setMinimumWidth(520);
}

void AboutBox::addFolderRows(QGridLayout& grid, const QList<Folder>& folders) {
    // Counts the rows shown, not the folders given: with the second of three paths empty, the
    // others take rows 0 and 1 and their buttons are AboutOpen0 and AboutOpen1.
    int row = 0;
    for (const Folder& folder : folders) {
        if (folder.path.isEmpty())
            continue;
        // For display only; the folder test and the opening use the path as given.
        const QString native = QDir::toNativeSeparators(QDir::cleanPath(folder.path));
        grid.addWidget(new QLabel(host_.textFor(folder.label), this), row, 0);
        auto* where = new QLabel(native, this);
        where->setTextFormat(Qt::PlainText);
        where->setTextInteractionFlags(Qt::TextSelectableByMouse);
        where->setToolTip(native);
        grid.addWidget(where, row, 1);
        auto* open = new QPushButton(host_.textFor(TextKey::AboutOpen), this);
        open->setObjectName(QStringLiteral("AboutOpen%1").arg(row));
        pressOnEnter(open);
        // A folder the program has not needed yet (no text kept aside so far) has nothing to show.
        open->setEnabled(QFileInfo(folder.path).isDir());
        // The path is copied into the handler, since `folders` belongs to the caller and may be
        // gone when the button is clicked.
        connect(open, &QPushButton::clicked, this,
                [this, path = folder.path] { host_.runHandler([&] { openFolder(host_, path); }); });
        grid.addWidget(open, row, 2);
        ++row;
    }
    // The path column takes the spare width; labels and buttons keep their own.
    grid.setColumnStretch(1, 1);
}

void AboutBox::openFolder(PanelHost& host, const QString& folder) {
    if (!host.dialogs().openLocalFile(folder))
        host.showMessage(
            withArguments(host.textFor(TextKey::FolderNotOpened), {QDir::toNativeSeparators(folder)}));
}
