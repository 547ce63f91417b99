#pragma once

#include <QString>
#include <QStringList>

// The sub-categories of a speech: the files N + "." + S beside N + ".txt" in the forum folder.
//
// Which files count, so that every listed sub-category loads and no file is listed under two
// speeches (letter case is ignored, as Windows does):
//  - regular files only (no folders), and never a file ending exactly in ".txt";
//  - a file P + "." + S with S not empty belongs to the speech named by the longest such P; so the
//    files of "Tarifs.2018" (Tarifs.2018.v1) are not listed under "Tarifs", while a sub-category name
//    may itself hold dots (the first sub-category of "Tarifs.2018" is "Tarifs.2018");
//  - when two files give the same name S, the one spelled exactly N + "." + S is the one listed.
namespace store {

// The names S of the sub-categories of `name` in `forum`, sorted as NTFS lists them (letter case
// ignored). The window fills its sub-category box with them, processes pending events, and loads the first
// one.
QStringList ListSubcats(const QString& storeRoot, const QString& forum, const QString& name);

// The path of the sub-category `sub` of `name`: the file the listing found for it (whose letter case
// may differ from name + "." + sub), or storeRoot + forum + sep + name + "." + sub when there is none.
// Load and save sub-categories through this path.
QString subcatPath(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub);

} // namespace store
