#include "ui/folder_tree_view.h"

#include "ui/design_metrics.h"

#include <QMouseEvent>

namespace velto {

FolderTreeView::FolderTreeView(TreeFolderLister lister, const QByteArray& homePath, ThreadStarter startThread,
                               QWidget* parent)
    : QTreeView(parent), model_(new FolderTreeModel(std::move(lister), homePath, std::move(startThread), this))
{
    setModel(model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(DesignPixels(19));
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!selectingFolder_) {
            folderToSelect_.clear();  // the user chose another folder meanwhile
            openedOnTheWay_.clear();
        }
        emit selectionChanged();
    });
    connect(model_, &FolderTreeModel::folderRead, this, [this] {
        if (!folderToSelect_.isEmpty())
            continueTowardsFolder();
    });
    // A folder that could not be read is tried again when the user closes and opens it.
    connect(this, &QTreeView::collapsed, model_, &FolderTreeModel::readAgainWhenOpened);
    expand(model_->homeIndex());
}

NativePath FolderTreeView::selectedFolder() const
{
    return model_->pathOf(currentIndex());
}

void FolderTreeView::selectFolder(const QByteArray& path)
{
    folderToSelect_ = path;
    openedOnTheWay_.clear();
    continueTowardsFolder();
}

// Walks down from the top node as far as the folders have been read; where a folder still
// has to be read, opening it starts the reading, and the walk goes on when it has been read.
void FolderTreeView::continueTowardsFolder()
{
    QByteArrayList names;
    QModelIndex node = model_->topNodeHolding(folderToSelect_, names);
    for (const QByteArray& name : names) {
        if (!node.isValid())
            break;
        if (!isExpanded(node)) {
            openedOnTheWay_.append(node);
            expand(node);
        }
        if (!model_->hasBeenRead(node))
            return;
        node = model_->childNamed(node, name);
    }
    folderToSelect_.clear();
    if (!node.isValid()) {
        closeFoldersOpenedOnTheWay();
        return;
    }
    openedOnTheWay_.clear();
    selectingFolder_ = true;
    setCurrentIndex(node);
    selectingFolder_ = false;
    scrollTo(node);
}

// A folder that is not there leaves the tree as it was before the walk towards it.
void FolderTreeView::closeFoldersOpenedOnTheWay()
{
    while (!openedOnTheWay_.isEmpty()) {
        const QPersistentModelIndex folder = openedOnTheWay_.takeLast();
        if (folder.isValid())
            collapse(folder);
    }
}

void FolderTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QModelIndex node = indexAt(event->position().toPoint());
        if (node.isValid())
            setCurrentIndex(node);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

}  // namespace velto
