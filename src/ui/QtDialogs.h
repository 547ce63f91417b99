#pragma once

#include "ui/Dialogs.h"

// The real dialogs: QMessageBox, QColorDialog, QDesktopServices and the title dialog itself.
class QtDialogs : public Dialogs {
public:
    void showMessage(QWidget* parent, const QString& text) override;
    MessageButton messageDialog(QWidget* parent, const MessageRequest& request) override;
    void runTitleDialog(TitleDialog& dialog) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    bool openLocalFile(const QString& path) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
};

// The caption a message dialog of this kind bears when the caller gives none.
QString defaultCaption(MessageKind kind);
