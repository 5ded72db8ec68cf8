#pragma once

#include "run/target_lists.h"
#include "folders/native_path.h"

namespace velto {

// The path of target file i: its folder, "/" and its name, as bytes that open it and as
// text for messages. The separator is always put in, also behind the root folder. The bytes
// are those the lists keep (TargetLists::appendFolder), never made again from the text.
NativePath TargetPath(const TargetLists& targets, qsizetype i);

}  // namespace velto
