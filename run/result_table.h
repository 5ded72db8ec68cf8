#pragma once

#include "folders/native_path.h"
#include "output/header_line.h"
#include "output/record_cells.h"
#include "run/target_lists.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace velto {

// The values of a run's record lines, field by field, for a table that shows them: which
// fields a line has, where each line holds each field's value, each file's last-write time,
// and the photograph's path (its folder and name as the target lists hold them, shared). It is noted as the lines are
// put together and never read back from them; the lines themselves stay where they are (the run's outcome), and a row costs a few bytes per field.
class ResultTable {
public:
    ResultTable() = default;
    explicit ResultTable(std::vector<LineField> fields) : fields_(std::move(fields)) {}

    const std::vector<LineField>& fields() const { return fields_; }
    qsizetype fieldCount() const { return static_cast<qsizetype>(fields_.size()); }
    qsizetype rowCount() const { return static_cast<qsizetype>(lastWrites_.size()); }

    // Adds the next record's cells, of target file i of the lists; a line with fewer fields
    // than the table has empty ones.
    void add(const RecordCells& cells, const TargetLists& targets, qsizetype target);
    void clear();

    CellSpan span(qsizetype row, qsizetype field) const
    {
        return spans_[static_cast<std::size_t>(row * fieldCount() + field)];
    }
    std::int64_t lastWrite(qsizetype row) const { return lastWrites_[static_cast<std::size_t>(row)]; }
    // The photograph of a row: its path, and its folder's.
    NativePath photoPath(qsizetype row) const;
    const NativePath& folderPath(qsizetype row) const;

    // The bytes the table takes beside the lines.
    std::size_t memoryBytes() const
    {
        return spans_.capacity() * sizeof(CellSpan) + lastWrites_.capacity() * sizeof(std::int64_t) +
               photos_.capacity() * sizeof(Photo) + folders_.capacity() * sizeof(NativePath);
    }

private:
    std::vector<LineField> fields_;
    std::vector<CellSpan> spans_;  // fieldCount() per row
    std::vector<std::int64_t> lastWrites_;
    struct Photo {
        qsizetype folder;  // in folders_
        NativePath name;
    };
    std::vector<Photo> photos_;
    std::vector<NativePath> folders_;
    qsizetype lastTargetFolder_ = -1;
};

}  // namespace velto
