/*
 * Sets two buttons beside the markup toolbar, one for the check and one for the live preview, and
 * keeps them in step with the toolbar's place and state through an event filter. A check takes the
 * editor's text and the toolbar's dialect, turns each finding into a worded row of the notice, and
 * a chosen row comes back as a caret position. Tips and captions are filled in when the toolbar
 * emits languageApplied. Clicks and shortcuts go through the host's runHandler.
 */
#include "ui/BoardTools.h"

#include "ui/CheckNotice.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/PanelHost.h"
#include "ui/PreviewPane.h"
#include "ui/TextBridge.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>

#include <algorithm>

using settings::TextKey;

namespace {

constexpr int gap = 2; // between the toolbar's group box and the buttons

// The switch has no default, so that a compiler can warn when a new problem lacks its text; the
// last return only serves a value outside the enumeration.
TextKey keyOf(markup::Problem problem) {
    switch (problem) {
    case markup::Problem::NeverClosed:
        return TextKey::CheckNeverClosed;
    case markup::Problem::NoOpener:
        return TextKey::CheckNoOpener;
    case markup::Problem::WrongNesting:
        return TextKey::CheckWrongNesting;
    case markup::Problem::UnknownTag:
        return TextKey::CheckUnknownTag;
    case markup::Problem::EmptyAddress:
        return TextKey::CheckEmptyAddress;
    case markup::Problem::BadAddress:
        return TextKey::CheckBadAddress;
    case markup::Problem::UnknownColour:
        return TextKey::CheckUnknownColour;
    case markup::Problem::BadSize:
        return TextKey::CheckBadSize;
    case markup::Problem::UnclosedFence:
        return TextKey::CheckUnclosedFence;
    case markup::Problem::LinkNoAddress:
        return TextKey::CheckLinkNoAddress;
    }
    return TextKey::CheckNeverClosed;
}

// What the line shows of a tag: enough to recognise it, never a whole paragraph.
QString shortened(const std::u16string& what) {
    // Line breaks and runs of spaces become single spaces, so the tag stays on one line. The cut
    // keeps the result within 40 characters: 41 become 37 plus three dots.
    QString text = toQString(what).simplified();
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    return text;
}

} // namespace

// The window is the QObject parent, so these tools and their buttons go with it. The editor,
// toolbar and host are held by reference and must live as long.
BoardTools::BoardTools(QWidget& window, QPlainTextEdit& editor, MarkupToolbar& toolbar, PanelHost& host,
                       NoticeSink notice)
    : QObject(&window), window_(window), editor_(editor), toolbar_(toolbar), host_(host),
      notice_(std::move(notice)) {
    checkButton_ = new QPushButton(QStringLiteral("\u2713"), &window);
    checkButton_->setObjectName(QStringLiteral("Verifier"));
    checkButton_->setAutoDefault(false);
    checkNotice_ = new CheckNotice(&window, &editor);
    connect(checkButton_, &QPushButton::clicked, this, [this] { host_.runHandler([this] { checkNow(); }); });
    auto* key = new QShortcut(QKeySequence(Qt::Key_F7), &window);
    key->setObjectName(QStringLiteral("CheckShortcut"));
    connect(key, &QShortcut::activated, this, [this] {
        // The shortcut is separate from the button and would still fire while the button is
        // disabled, so F7 asks for its state.
        if (checkButton_->isEnabled())
            host_.runHandler([this] { checkNow(); });
    });
    connect(checkNotice_, &CheckNotice::goTo, this, [this](int position) {
        QTextCursor cursor = editor_.textCursor();
        // The text may have become shorter since the check. characterCount() includes the final
        // block's end, so the last caret position is one less: for "abc" it is 4 - 1 = 3, and a
        // finding at 10 goes to 3.
        cursor.setPosition(std::min(position, editor_.document()->characterCount() - 1));
        editor_.setTextCursor(cursor);
        editor_.ensureCursorVisible();
        editor_.setFocus();
    });
    connect(&toolbar, &MarkupToolbar::languageApplied, this, &BoardTools::applyLanguage);
    makePreview();
    toolbar.box()->installEventFilter(this);
    // The forum group's moves change the room beside the toolbar.
    if (auto* forums = window.findChild<QWidget*>(QStringLiteral("ForumsEtLangues")))
        forums->installEventFilter(this);
    place();
}

bool BoardTools::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the base class's answer lets the event go on to its widget. EnabledChange
    // counts too, because place() also copies the toolbar's enabled state to the check button.
    if (watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            place();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoardTools::makePreview() {
    previewButton_ = new QPushButton(QStringLiteral("\u25E7"), &window_);
    previewButton_->setObjectName(QStringLiteral("Apercu"));
    previewButton_->setAutoDefault(false);
    previewButton_->setCheckable(true);
    // The dialect is passed as a function, so the pane can ask for the current one instead of
    // keeping the one in force at its creation.
    pane_ = new PreviewPane(
        &window_, editor_, [this] { return toolbar_.dialect(); },
        [](const QUrl& url) { QDesktopServices::openUrl(url); });
    // Connected to clicked, not toggled: showLivePreview() calls setChecked(), which emits toggled
    // and would come back here.
    connect(previewButton_, &QPushButton::clicked, this,
            [this](bool checked) { host_.runHandler([&] { showLivePreview(checked, true); }); });
    auto* key = new QShortcut(QKeySequence(Qt::Key_F8), &window_);
    key->setObjectName(QStringLiteral("LivePreviewShortcut"));
    connect(key, &QShortcut::activated, this,
            [this] { host_.runHandler([this] { showLivePreview(!pane_->shown(), true); }); });
    // Another dialect shows the same text otherwise.
    connect(&toolbar_, &MarkupToolbar::dialectShown, this, [this] { updatePreviewCaptions(); });
}

void BoardTools::showLivePreview(bool shown, bool remember) {
    // F8 and callers from outside do not touch the button, so its checked state is set here.
    // Without `remember` the stored setting stays as it is.
    previewButton_->setChecked(shown);
    pane_->setShown(shown);
    if (remember)
        host_.rememberSetting(settings::SettingKey::LivePreview,
                              shown ? QStringLiteral("1") : QStringLiteral("0"));
}

void BoardTools::updatePreviewCaptions() {
    // The captions are matched by order. Quote and Code take the toolbar's own words; "Spoiler" is
    // the same in every language.
    pane_->setCaptions({toolbar_.caption(markup::Command::Quote), toolbar_.caption(markup::Command::Code),
                        QStringLiteral("Spoiler"), host_.textFor(TextKey::LivePreviewTooLarge),
                        host_.textFor(TextKey::LivePreviewImage)});
}

void BoardTools::place() {
    const QRect box = toolbar_.box()->geometry();
    // In the gap between the toolbar and the forum group, which the window's smallest width keeps.
    const auto* forums = window_.findChild<QWidget*>(QStringLiteral("ForumsEtLangues"));
    // right() is the last pixel inside the box, hence the + 1. With right() at 299 and the forum
    // group at 320, the room is 320 - 300 - 4 = 16. Without that group a third of the box's height
    // is used.
    const int room = forums ? forums->x() - (box.right() + 1) - 2 * gap : box.height() / 3;
    const int width = std::clamp(room, 8, box.height() / 3);
    // Multiplied before dividing, since 15 / 70 alone is 0 in whole numbers. In a box 70 high this
    // button covers 15 to 40 and the preview button 40 to 65, so the two touch without
    // overlapping.
    checkButton_->setGeometry(box.right() + 1 + gap, box.top() + box.height() * 15 / 70, width,
                              box.height() * 25 / 70);
    // isVisible() would be false for as long as the window itself is not shown, and the button
    // would be hidden by the constructor's call; isVisibleTo() leaves the window's own state out.
    checkButton_->setVisible(toolbar_.box()->isVisibleTo(&window_));
    checkButton_->setEnabled(toolbar_.box()->isEnabled());
    if (previewButton_) {
        previewButton_->setGeometry(checkButton_->x(), box.top() + box.height() * 40 / 70, width,
                                    box.height() * 25 / 70);
        // Follows the check button's visibility but not its enabled state, so the preview can be
        // switched while the toolbar is disabled.
        previewButton_->setVisible(checkButton_->isVisibleTo(&window_));
    }
}

void BoardTools::applyLanguage() {
    checkButton_->setToolTip(host_.textFor(TextKey::CheckTip));
    // The button's face is only a symbol, so screen readers need this name.
    checkButton_->setAccessibleName(host_.textFor(TextKey::CheckButton));
    checkNotice_->setCloseTip(host_.textFor(TextKey::CloseNoticeTip));
    previewButton_->setToolTip(host_.textFor(TextKey::LivePreviewTip));
    previewButton_->setAccessibleName(host_.textFor(TextKey::LivePreviewTip));
    updatePreviewCaptions();
}

void BoardTools::checkNow() {
    // toPlainText() gives one "\n" for each break between blocks, so an offset in this text is
    // also a caret position in the document.
    const std::vector<markup::Finding> findings =
        markup::CheckText(toolbar_.dialect(), toU16(editor_.toPlainText()));
    if (findings.empty()) {
        // An earlier check may have left its problems on show; they no longer hold.
        checkNotice_->hide();
        notice_(withArguments(host_.textFor(TextKey::CheckNothingFound),
                              {toQString(markup::DialectIdentifier(toolbar_.dialect()))}));
        return;
    }
    showFindings(findings, false);
}

void BoardTools::checkAfterCopy() {
    const std::vector<markup::Finding> findings =
        markup::CheckText(toolbar_.dialect(), toU16(editor_.toPlainText()));
    // Unlike checkNow(), a check after a copy says nothing when it finds nothing.
    if (findings.empty()) {
        checkNotice_->hide();
        return;
    }
    showFindings(findings, true);
}

void BoardTools::showFindings(const std::vector<markup::Finding>& findings, bool afterCopy) {
    QList<CheckNotice::Row> rows;
    for (const markup::Finding& finding : findings) {
        // The visible text carries the line number, while the position travels beside it unseen
        // and comes back through goTo.
        rows.append({withArguments(host_.textFor(TextKey::CheckLine),
                                   {QString::number(finding.line), describe(finding)}),
                     static_cast<int>(finding.position)});
    }
    checkNotice_->showProblems(
        host_.textFor(afterCopy ? TextKey::CheckAfterCopyTitle : TextKey::CheckFoundTitle), rows);
}

QString BoardTools::describe(const markup::Finding& finding) const {
    return withArguments(host_.textFor(keyOf(finding.problem)), {shortened(finding.what)});
}
