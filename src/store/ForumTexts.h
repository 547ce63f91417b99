#pragma once

#include <QList>
#include <QString>

// Every text file of a forum in one listing: each speech's ".txt" file and its sub-category files, by
// the same rules as ListSpeechNames and ListSubcats. For readers of the whole store (the picker's index).
namespace store {

struct ForumTextFile {
    QString speech;
    QString subcat;   // null for the speech's own ".txt" file
    QString fileName; // the file's name in the forum folder
};

// Speeches in listing order, each followed by its sub-categories sorted as ListSubcats sorts them.
// A missing folder, or a forum name that would leave the store, gives an empty list.
QList<ForumTextFile> ListForumTexts(const QString& storeRoot, const QString& forum);

} // namespace store
