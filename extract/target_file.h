#pragma once

#include "extract/target_lists.h"
#include "platform/byte_source.h"

namespace velto {

// The FolderList index of target i's folder, as its FileFolderIndex entry gives it.
qsizetype TargetFolderIndex(const TargetLists& targets, qsizetype i);

// Opens target i read-only through its folder, "/" and its name. The separator is always put
// in, also behind the root folder. This is the one place where a target's path is formed.
// Throws UserError "ファイル <path> は開けません。 <reason> " when the file cannot be opened.
ReadOnlyFile OpenTarget(const TargetLists& targets, qsizetype i);

}  // namespace velto
