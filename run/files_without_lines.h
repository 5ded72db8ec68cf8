#pragma once

#include "output/no_line_report.h"
#include "folders/native_path.h"
#include "run/record_outcome.h"
#include "run/target_lists.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace velto {

// The targets of a run that gave no line, each with its reason, in the order the run read
// them. Only these cost memory, and no text is made before it is shown or written: a file
// keeps its name and its folder's path as the target lists hold them (shared, not copied),
// and its reason as a code. A copy shares the list with the original until either adds to
// it, so that the outcome, the window and its list page hold one list between them. Both
// programs write it as the report of NoLineReportLines.
class FilesWithoutLines final : public NoLineReportFiles {
public:
    FilesWithoutLines() = default;
    FilesWithoutLines(const FilesWithoutLines&) = default;
    FilesWithoutLines& operator=(const FilesWithoutLines&) = default;
    // A list moved from stays a valid list: moving shares it as a copy does.
    FilesWithoutLines(FilesWithoutLines&& other) noexcept : d_(other.d_) {}
    FilesWithoutLines& operator=(FilesWithoutLines&& other) noexcept
    {
        d_ = other.d_;
        return *this;
    }

    // Adds target file i of the lists. Files are added in target order.
    void add(const TargetLists& targets, qsizetype target, NoLineReason reason, int detail);

    qsizetype size() const override { return static_cast<qsizetype>(d_->files.size()); }
    bool isEmpty() const { return d_->files.empty(); }
    // How many files have that reason.
    qsizetype count(NoLineReason reason) const;

    // File i's path: its folder, "/" and its name, as bytes and as text.
    NativePath path(qsizetype i) const override;
    // File i's reason as the user reads it (NoLineReasonText).
    QString reasonText(qsizetype i) const override;

private:
    struct File {
        qsizetype folder;  // its folder in folders_
        NativePath name;
        NoLineReason reason;
        int detail;
    };
    struct Data : QSharedData {
        std::vector<NativePath> folders;
        std::vector<File> files;
        qsizetype lastTargetFolder = -1;  // the target lists' number of folders.back()
    };
    const File& file(qsizetype i) const { return d_->files[static_cast<std::size_t>(i)]; }

    QSharedDataPointer<Data> d_{new Data};
};

}  // namespace velto
