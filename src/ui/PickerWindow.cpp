#include "ui/PickerWindow.h"

#include "picker/BackgroundIndex.h"
#include "store/FileError.h"
#include "store/TextFile.h"
#include "ui/ClipboardText.h"
#include "ui/FailureText.h"
#include "ui/PickerFields.h"
#include "ui/PickerRows.h"
#include "ui/WindowActivation.h"

#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Enough rows to fill the list twice over; more would only cost time at every keystroke.
constexpr std::size_t kShownResults = 50;
// The longest a query holds the window's thread in one go: half a frame at 60 Hz.
constexpr qint64 kStepNanoseconds = 8'000'000;
constexpr QSize kPreferredSize(640, 440);

PickerWindow::Fetched readFromStore(const picker::Result& result, const PickerWindow::TextLookup& texts) {
    try {
        return {store::readTextFile(result.path).text, QString()};
    } catch (const store::FileError& error) {
        return {std::nullopt, failureSentence(error.status(), texts)};
    }
}

} // namespace

PickerWindow::PickerWindow(picker::BackgroundIndex& index, TextLookup texts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), index_(index),
      texts_(std::move(texts)),
      fetch_([this](const picker::Result& result) { return readFromStore(result, texts_); }) {
    setObjectName(QStringLiteral("Picker"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The program ends with its main window, the picker open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    search_ = new QLineEdit(frame);
    search_->setObjectName(QStringLiteral("PickerSearch"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget(frame);
    list_->setObjectName(QStringLiteral("PickerResults"));
    list_->setItemDelegate(new pickerrows::Delegate(list_));
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus); // the keys stay in the search line
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    status_ = new QLabel(frame);
    status_->setObjectName(QStringLiteral("PickerStatus"));
    status_->setWordWrap(true);
    // Names, reasons and catalogue texts show as they are written, never as markup.
    status_->setTextFormat(Qt::PlainText);
    help_ = new QLabel(frame);
    help_->setObjectName(QStringLiteral("PickerHelp"));
    help_->setEnabled(false); // drawn in the palette's quieter colour
    help_->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    fields_ = new PickerFields(frame);
    fields_->hide();
    layout->addWidget(fields_, 1);
    layout->addWidget(status_);
    layout->addWidget(help_);

    search_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, [this] { runQuery(false); });
    connect(&index_, &picker::BackgroundIndex::updated, this, [this] {
        // A query under way read the index as it was: it starts again over the new one.
        const bool running = running_ != nullptr;
        stopQuery();
        if (isVisible() || running)
            runQuery(true);
    });
    steps_ = new QTimer(this);
    steps_->setInterval(0);
    connect(steps_, &QTimer::timeout, this, [this] {
        if (running_ && running_->step(kStepNanoseconds))
            showResults();
    });
    connect(list_, &QListWidget::itemActivated, this, [this] { copyChosen(true); });
    connect(fields_, &PickerFields::accepted, this, &PickerWindow::deliver);
    connect(fields_, &PickerFields::cancelled, this, &PickerWindow::closeFields);
    applyLanguageTexts();
}

// Can be called again after a change of language. The closing showStatus rebuilds the status in
// the new language and drops an error shown there.
void PickerWindow::applyLanguageTexts() {
    setWindowTitle(texts_(settings::TextKey::PickReply));
    search_->setPlaceholderText(texts_(settings::TextKey::PickerPrompt));
    help_->setText(texts_(settings::TextKey::PickerKeys));
    showStatus();
}

void PickerWindow::setCurrentForum(const QString& forum) {
    currentForum_ = forum;
}

void PickerWindow::popUp(const QByteArray& activationToken) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        resize(kPreferredSize.boundedTo(area.size() - QSize(40, 40)));
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    closeFields();
    search_->selectAll();
    runQuery(false);
    wasActive_ = false;
    show();
    raise();
    activation::activateWhenExposed(*this, activationToken);
    search_->setFocus(Qt::ActiveWindowFocusReason);
}

void PickerWindow::runQuery(bool keepChoice) {
    // The choice to keep is the one shown, also when a query was already under way.
    if (!running_)
        keptPath_ = keepChoice && chosen() ? chosen()->path : QString();
    else if (!keepChoice)
        keptPath_.clear();
    stopQuery();
    // A query over a few thousand texts is answered in its first step; over a million, the rest of it
    // runs a step per turn of the event loop, so that the keys typed meanwhile come in between.
    running_ = std::make_unique<picker::SearchIndex::Search>(index_.index(), search_->text(), currentForum_,
                                                             kShownResults);
    if (running_->step(kStepNanoseconds))
        showResults();
    else
        steps_->start();
}

// A key that acts on the results answers the query under way first: it acts on what was typed.
void PickerWindow::finishQuery() {
    if (running_)
        showResults();
}

void PickerWindow::stopQuery() {
    steps_->stop();
    running_.reset();
}

void PickerWindow::showResults() {
    results_ = running_->results();
    stopQuery();
    fillList();
    // A new query starts at its best result; a refresh of the index keeps the text the user chose.
    int row = 0;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (results_[i].path == keptPath_)
            row = int(i);
    }
    if (!results_.empty())
        list_->setCurrentRow(row);
    showStatus();
}

void PickerWindow::fillList() {
    list_->clear();
    for (const picker::Result& result : results_)
        list_->addItem(pickerrows::itemFor(result));
}

// An error comes first, then at most one line about the search, then the count of unreadable
// texts. A blank query is not reported as finding nothing. The error lasts until the next call,
// which starts again from an empty list.
void PickerWindow::showStatus(const QString& error) {
    QStringList lines;
    if (!error.isEmpty())
        lines.append(error);
    if (!index_.isReady())
        lines.append(texts_(settings::TextKey::PickerReading));
    else if (results_.empty() && !search_->text().trimmed().isEmpty())
        lines.append(texts_(settings::TextKey::PickerNothingFound));
    if (const auto unreadable = index_.index().unreadable().size(); unreadable > 0)
        lines.append(texts_(settings::TextKey::PickerUnreadable).arg(unreadable));
    status_->setText(lines.join(QLatin1Char('\n')));
    status_->setVisible(!lines.isEmpty());
}

// The pointer leads into results_ and is good only until the next runQuery. No current row (-1)
// gives null.
const picker::Result* PickerWindow::chosen() const {
    const int row = list_ ? list_->currentRow() : -1;
    return row >= 0 && std::size_t(row) < results_.size() ? &results_[std::size_t(row)] : nullptr;
}

void PickerWindow::moveSelection(int step) {
    finishQuery();
    if (results_.empty())
        return;
    const int last = int(results_.size()) - 1;
    list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, last));
}

// The row shows the next (or previous) sub-category of its speech in its place. A variant listed further
// down trades places with it, so that no text shows twice.
void PickerWindow::stepVariant(int step) {
    finishQuery();
    const int row = list_->currentRow();
    const picker::Result* result = chosen();
    if (!result || result->subcat.isNull())
        return;
    const std::vector<picker::Result> variants = index_.index().variantsOf(result->forum, result->speech);
    const auto at = std::find_if(variants.begin(), variants.end(),
                                 [&](const picker::Result& v) { return v.path == result->path; });
    if (variants.size() < 2 || at == variants.end())
        return;
    const auto count = qsizetype(variants.size());
    const qsizetype next = ((at - variants.begin() + step) % count + count) % count;
    const picker::Result& wanted = variants[std::size_t(next)];
    const auto listed = std::find_if(results_.begin(), results_.end(),
                                     [&](const picker::Result& r) { return r.path == wanted.path; });
    if (listed != results_.end())
        std::swap(*listed, results_[std::size_t(row)]);
    else
        results_[std::size_t(row)] = wanted;
    fillList();
    list_->setCurrentRow(row);
}

void PickerWindow::copyChosen(bool paste) {
    finishQuery();
    const picker::Result* result = chosen();
    if (!result)
        return;
    const Fetched fetched = fetch_(*result);
    if (!fetched.text) {
        showStatus(fetched.error); // the picker stays, so that the user sees why
        return;
    }
    pendingName_ = result->displayName;
    pendingPaste_ = paste;
    // The clipboard as the user left it: {{clipboard}} stands for it.
    const FieldContext context{index_.index().storeRoot(), result->forum,
                               QGuiApplication::clipboard()->text()};
    if (!fields_->begin(*fetched.text, context)) {
        deliver();
        return;
    }
    list_->hide();
    fields_->show();
    fields_->focusFirst();
}

void PickerWindow::deliver() {
    const QString text = fields_->filledText(&caretBack_);
    closeFields();
    if (beforeCopy_)
        beforeCopy_(pendingPaste_);
    const qsizetype characters = copyToClipboard(text);
    hide();
    emit copied(pendingName_, characters, pendingPaste_);
}

// Escape in the form: back to the results, nothing copied.
void PickerWindow::closeFields() {
    fields_->hide();
    list_->show();
    search_->setFocus(Qt::OtherFocusReason);
}

void PickerWindow::openChosen() {
    finishQuery();
    const picker::Result* result = chosen();
    if (!result)
        return;
    const picker::Result picked = *result;
    hide();
    emit openRequested(picked);
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != search_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int page = std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)));
    switch (key->key()) {
    case Qt::Key_Down:
        moveSelection(1);
        return true;
    case Qt::Key_Up:
        moveSelection(-1);
        return true;
    case Qt::Key_PageDown:
        moveSelection(page);
        return true;
    case Qt::Key_PageUp:
        moveSelection(-page);
        return true;
    case Qt::Key_Tab:
        stepVariant(1);
        return true;
    case Qt::Key_Backtab:
        stepVariant(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ControlModifier)
            openChosen();
        else
            copyChosen(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void PickerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Like a menu: once the user has gone to another window, the picker gets out of the way.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_ && isVisible())
        hide();
}
