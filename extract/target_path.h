#pragma once

#include "extract/target_lists.h"
#include "platform/native_path.h"

namespace velto {

// The path of target file i: its folder, "/" and its name, as bytes that open it and as
// text for messages. The separator is always put in, also behind the root folder.
//
// Lists filled from text alone (FolderBytes and FileNameBytes left empty, as a caller that
// only has valid UTF-8 names may do) stand for the text's UTF-8 bytes.
NativePath TargetPath(const TargetLists& targets, qsizetype i);

}  // namespace velto
