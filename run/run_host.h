#pragma once

#include <QtGlobal>

namespace velto {

// What a run asks of whoever started it: the main window shows how far it has come and
// whether the user asked it to stop; tests and the batch program do as they see fit.
// Every call is made on the thread that runs the collection and the extraction, never on
// another.
class RunHost {
public:
    virtual ~RunHost() = default;
    // While the folders below the chosen one are gathered: how many have been read so far.
    virtual void foldersGathered(qsizetype count) { Q_UNUSED(count) }
    // A position from 0 to 100.
    virtual void setProgressPosition(int position) = 0;
    // Called once for every target file, before the run takes its outcome.
    virtual void startingFile() = 0;
    // Asked once for every target file, right after startingFile: whether the run is to stop
    // before that file. The run then ends as it stands, the lines so far kept.
    virtual bool stopRequested() const { return false; }
    // Whether the run may read files ahead on worker threads. A host that cannot have other
    // threads beside its own says no, and the run reads every file on the calling thread;
    // the outcome is the same either way.
    virtual bool allowsWorkerThreads() const { return true; }
};

}  // namespace velto
