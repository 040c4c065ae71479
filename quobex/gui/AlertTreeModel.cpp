/*
 * Presents the alert tree to Qt views as a one-column item model. Each index carries its AlertNode
 * pointer, so index and parent are read straight from the nodes, and the tree's root stands for
 * the invalid index. The model registers as the tree's observer on construction and unregisters on
 * destruction. It turns each before/after insert, remove and reset notice into the matching
 * begin/end model call, so the tree has to deliver those notices in pairs. Text and colour come
 * from TreeDisplay, and an optional mark source adds an icon and a tooltip to alert-level nodes.
 */
#include "quobex/gui/AlertTreeModel.h"

#include "quobex/core/model/TreeDisplay.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

#include <vector>

namespace quobex {

AlertTreeModel::AlertTreeModel(AlertTree& tree, QObject* parent) : QAbstractItemModel(parent), m_tree(tree)
{
    // From here on, every change to the tree reaches the views through the observer callbacks
    // below. The destructor calls back into the tree, so the tree has to outlive the model.
    m_tree.addObserver(this);
}

AlertTreeModel::~AlertTreeModel()
{
    m_tree.removeObserver(this);
}

AlertNode* AlertTreeModel::nodeFromIndex(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<AlertNode*>(index.internalPointer()) : nullptr;
}

QModelIndex AlertTreeModel::indexFromNode(const AlertNode* node) const
{
    // The root and any parentless node map to the invalid index, which Qt takes as the top of the
    // model.
    if (!node || node == m_tree.root() || !node->parent())
        return {};
    // The node pointer is stored in the index so that nodeFromIndex can read it back without a
    // lookup.
    return createIndex(node->row(), 0, const_cast<AlertNode*>(node));
}

QModelIndex AlertTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const AlertNode* owner = parent.isValid() ? nodeFromIndex(parent) : m_tree.root();
    // Any column but 0, or a row outside the owner's children, gives an invalid index. For
    // example, row 3 under an owner with 3 children is refused.
    if (column != 0 || row < 0 || row >= owner->childCount())
        return {};
    return createIndex(row, 0, owner->child(row));
}

QModelIndex AlertTreeModel::parent(const QModelIndex& child) const
{
    const AlertNode* node = nodeFromIndex(child);
    return node ? indexFromNode(node->parent()) : QModelIndex();
}

int AlertTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as item views expect.
    if (parent.column() > 0)
        return 0;
    const AlertNode* owner = parent.isValid() ? nodeFromIndex(parent) : m_tree.root();
    return owner->childCount();
}

int AlertTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool AlertTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QString AlertTreeModel::vtvCurrentAlertsGetText(const AlertNode& node)
{
    return TreeDisplay::text(node);
}

QVariant AlertTreeModel::data(const QModelIndex& index, int role) const
{
    const AlertNode* node = nodeFromIndex(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return vtvCurrentAlertsGetText(*node);
    case Qt::ForegroundRole:
        return QColor(QRgb(TreeDisplay::style(*node).colour));
    case Qt::DecorationRole: {
        // Only alert-level nodes can carry a mark, and only once a source has been set.
        if (!m_markSource || node->level() != AlertNode::Alert)
            return {};
        const Mark mark = m_markSource(*node);
        if (mark.text.isEmpty())
            return {};
        return mark.warning ? markIcon() : noteIcon();
    }
    case Qt::ToolTipRole: {
        const QString mark = markOf(*node);
        return mark.isEmpty() ? QVariant() : QVariant(mark);
    }
    default:
        return {};
    }
}

void AlertTreeModel::setMarkSource(MarkSource source)
{
    m_markSource = std::move(source);
    // A new source can change the mark of any alert, so every row is reported as changed.
    nodeChanged(nullptr);
}

QString AlertTreeModel::markOf(const AlertNode& node) const
{
    if (!m_markSource || node.level() != AlertNode::Alert)
        return {};
    return m_markSource(node).text;
}

QIcon AlertTreeModel::markIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

QIcon AlertTreeModel::noteIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

Qt::ItemFlags AlertTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void AlertTreeModel::nodesAboutToBeInserted(AlertNode* parent, int first, int last)
{
    // indexFromNode turns the root into the invalid index, so insertions at the top level are
    // announced under the model's top.
    beginInsertRows(indexFromNode(parent), first, last);
}

void AlertTreeModel::nodesInserted(AlertNode*, int, int)
{
    endInsertRows();
}

void AlertTreeModel::nodesAboutToBeRemoved(AlertNode* parent, int first, int last)
{
    beginRemoveRows(indexFromNode(parent), first, last);
}

void AlertTreeModel::nodesRemoved(AlertNode*, int, int)
{
    endRemoveRows();
}

void AlertTreeModel::nodeChanged(AlertNode* node)
{
    if (node) {
        const QModelIndex at = indexFromNode(node);
        // A node with no index, such as the root, is not reported.
        if (at.isValid())
            Q_EMIT dataChanged(at, at);
        return;
    }
    // Every record may have changed: one notice per run of siblings.
    std::vector<const AlertNode*> pending{m_tree.root()};
    // The walk is depth-first over nodes that have children. Each owner's children form one range
    // from row 0 to count - 1. A root with 4 children, one of which has 2 children, sends two
    // notices: rows 0–3 and then rows 0–1.
    while (!pending.empty()) {
        const AlertNode* owner = pending.back();
        pending.pop_back();
        const int count = owner->childCount();
        if (count == 0)
            continue;
        const QModelIndex parentIndex = indexFromNode(owner);
        Q_EMIT dataChanged(index(0, 0, parentIndex), index(count - 1, 0, parentIndex));
        for (int i = 0; i < count; ++i) {
            // Childless nodes are not pushed, since they would add no range.
            if (owner->child(i)->childCount() > 0)
                pending.push_back(owner->child(i));
        }
    }
}

void AlertTreeModel::treeAboutToBeReset()
{
    // The whole model is invalid until treeReset, and views drop every index they hold.
    beginResetModel();
}

void AlertTreeModel::treeReset()
{
    endResetModel();
}

} // namespace quobex
