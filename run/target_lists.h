#pragma once

#include "metadata/sidecar_names.h"
#include "folders/native_path.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace velto {

// One folder that holds target files: its path, and the names of the XMP sidecar files
// among its files.
struct TargetFolder {
    NativePath path;
    SidecarNames sidecars;
};

// One target file: the number of its folder in FolderList, and its name without folder.
struct TargetFile {
    qsizetype folder = 0;
    NativePath name;
};

// The run's input: the folders that hold target files, each once, and the target files in
// the order the run reads them, grouped by folder in FolderList order. Paths and names keep
// the bytes that open the files beside the text that the columns and messages show.
struct TargetLists {
    std::vector<TargetFolder> FolderList;
    std::vector<TargetFile> FileList;

    // Adds a folder's group of names, and the names of the sidecar files beside them, behind
    // the groups already there.
    void appendFolder(const NativePath& folder, const std::vector<NativePath>& names,
                      const std::vector<QByteArray>& sidecarNames = {})
    {
        const auto number = static_cast<qsizetype>(FolderList.size());
        TargetFolder& added = FolderList.emplace_back();
        added.path = folder;
        for (const QByteArray& sidecar : sidecarNames)
            added.sidecars.add(sidecar);
        for (const NativePath& name : names)
            FileList.push_back({number, name});
    }

    qsizetype fileCount() const { return static_cast<qsizetype>(FileList.size()); }

    void clear()
    {
        FolderList.clear();
        FileList.clear();
    }
};

}  // namespace velto
