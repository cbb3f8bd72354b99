/*
 * Feeds a combo box from one stored list, where a row is simply an index into it; dividers are
 * rows too and count in the numbering.
 */
#include "ui/EntreesChoix.h"

#include <QComboBox>
#include <QFrame>

void ModeleEntrees::remplacer(const QList<EntreeChoix>& entrees)
{
    // The reset tells the views to drop the indexes they hold, as rows may now mean other entries.
    beginResetModel();
    m_entrees = entrees;
    endResetModel();
}

int ModeleEntrees::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entrees.size());
}

QVariant ModeleEntrees::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entrees.size())
        return {};
    const EntreeChoix& e = m_entrees[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return e.separateur ? QString() : e.texte;
    if (role == Qt::AccessibleDescriptionRole && e.separateur)
        return QStringLiteral("separator");
    // Other roles get nothing, Qt::UserRole included: an entry's valeur is read through entrees().
    return {};
}

Qt::ItemFlags ModeleEntrees::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_entrees.size())
        return Qt::NoItemFlags;
    const Qt::ItemFlags communs = Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return m_entrees[index.row()].separateur ? communs : communs | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

namespace entreeschoix {

bool listeFaite(const QComboBox& boite)
{
    // Direct children only, so a frame nested deeper does not count.
    return boite.findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace entreeschoix
