#pragma once

#include <QtGlobal>

namespace velto {

// Whoever shows a run: the run tells it how far it has come, and asks it whether the user
// wants the run to stop. The main window relays both to its thread; velto-batch draws on a
// terminal and answers Ctrl-C; tests write down what they are told. Every call is made on
// the thread that runs the run, never on another.
class RunHost {
public:
    virtual ~RunHost() = default;
    // While the folders below the chosen one are gathered: how many have been read so far.
    virtual void foldersGathered(qsizetype count) = 0;
    // The target files have been gathered, and their reading begins.
    virtual void readingStarted(qsizetype fileCount) = 0;
    // Before each target file: how many have been read so far.
    virtual void readingFile(qsizetype filesDone) = 0;
    // Asked after each folder gathered and before each file read: whether the run is to stop
    // there. The run then ends with what it has.
    virtual bool stopRequested() const = 0;
};

}  // namespace velto
