#pragma once

// The whole store API in one include, and how the window's routines map onto it.
//
//   forum list at start-up         ListForumFolders(storeRoot)                      -> names to append
//   canned list of a forum         ListSpeechNames(forumPath(storeRoot, forum))             -> names to
//   append a speech's text                readTextFile / writeTextFile on textFilePath(storeRoot, forum,
//   name) a sub-category's text          readTextFile / writeTextFile on subcatPath(storeRoot, forum, name,
//   sub) sub-category list              ListSubcats(storeRoot, forum, name)         -> names, first one shown
//   a typed name                   HasForbiddenChars(name)                        ->
//   Status::Code::ForbiddenChars add / rename / delete          the functions of Operations.h -> Status
//
// The editor keeps the TextEncoding of the last readTextFile and hands it to every writeTextFile.
// readTextFile and writeTextFile throw FileError with its Status; the handler that called them stops
// there and the window words the status. The other functions do not throw.
#include "store/FileError.h"
#include "store/Names.h"
#include "store/Operations.h"
#include "store/Paths.h"
#include "store/Scan.h"
#include "store/Subcats.h"
#include "store/TextFile.h"
