#pragma once

#include <QList>
#include <QString>

// Every text of a forum the window can show, in one listing, by the same rules as ListSpeechNames and
// ListSubcats. For readers of the whole store (the picker's index).
namespace store {

struct ForumTextFile {
    QString speech;
    QString subcat;   // null for the speech's own ".txt" file
    QString fileName; // the file's name in the forum folder
};

// Speeches in listing order: the ".txt" file of a speech without sub-categories, otherwise only its
// sub-categories, sorted as ListSubcats sorts them (the window never shows such a speech's own text).
// A missing folder, or a forum name that would leave the store, gives an empty list.
QList<ForumTextFile> ListForumTexts(const QString& storeRoot, const QString& forum);

} // namespace store
