#pragma once

#include "run/run_host.h"
#include "run/target_lists.h"
#include "folders/native_path.h"
#include "formats/photo_listing.h"
#include "options/column_options.h"

#include <QString>

#include <vector>

namespace velto {

// The sentence that opens a non-empty skip note.
extern const QString kSkipNoteLead;

// What a gathering gives beside the target lists.
struct Gathering {
    QString skipNote;
    bool stopped = false;  // the host asked for a stop before the gathering was done
};

// Fills the target lists for a run on chosenFolder and says how the gathering went.
//
// chosenFolderListing is the chosen folder's listing as the main window has it
// (ListTargetFiles): its targets and sidecar names are taken as they stand, not listed
// afresh. With includeSubfolders every folder of the expanded tree below chosenFolder follows
// (WalkFolderTree: links to folders included, each real folder once), each listed for its
// targets of the given kinds and its sidecar names. A folder enters FolderList only when it
// gave names, with its sidecar names, and its files carry its FolderList number.
//
// The skip note names every folder below that could not be listed, each on a line of its own
// (CR LF first) as its path and its node number in brackets, "[k]". Paths and names enter
// the lists and the note as their text, with their bytes beside them. A note that is not
// empty begins with kSkipNoteLead.
//
// The host is asked whether to stop once the chosen folder is taken, and with
// includeSubfolders after every folder the walk reads instead, being told how many it has
// read; a stop ends the gathering there, leaving the lists as far as they came.
Gathering CollectTargets(const NativePath& chosenFolder, const PhotoListing& chosenFolderListing,
                       bool includeSubfolders, TargetKinds kinds, TargetLists& targets, RunHost& host);

}  // namespace velto
