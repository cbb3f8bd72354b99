/*
 * Lays two lists of documents out as one run of rows, with a header row between them when the
 * second is not empty. The row arithmetic sits in estEntete and ligne, which the item methods go
 * through, so the header yields a title but no document and no drag.
 */
#include "documents/DocumentsListModel.h"

#include <QMimeData>
#include <QUrl>

void DocumentsListModel::setListes(PageDocuments::Listes listes)
{
    beginResetModel();
    m_listes = std::move(listes);
    endResetModel();
}

int DocumentsListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const qsizetype n =
        m_listes.filtres.size() + m_listes.nonAttribues.size() + (m_listes.nonAttribues.isEmpty() ? 0 : 1);
    return int(n);
}

bool DocumentsListModel::estEntete(int ligne) const
{
    return !m_listes.nonAttribues.isEmpty() && ligne == m_listes.filtres.size();
}

// The pointer aims into m_listes and holds only until the next setListes.
const PageDocuments::Ligne* DocumentsListModel::ligne(int ligne) const
{
    if (ligne < 0)
        return nullptr;
    if (ligne < m_listes.filtres.size())
        return &m_listes.filtres.at(ligne);
    // The extra one skips the header. With 3 filtered and 2 unassigned documents, row 3 gives -1
    // and so null, row 4 gives 0 and row 5 gives 1.
    const qsizetype i = ligne - m_listes.filtres.size() - 1;
    if (i >= 0 && i < m_listes.nonAttribues.size())
        return &m_listes.nonAttribues.at(i);
    return nullptr;
}

QString DocumentsListModel::titreEntete() const
{
    return QStringLiteral("Non attribués à un hébergement (%1)").arg(m_listes.nonAttribues.size());
}

QString DocumentsListModel::sousTitreEntete()
{
    return QStringLiteral(
        "Ils s'affichent quel que soit le filtre. Utilisez « Attribuer » pour les rattacher à un hébergement.");
}

QVariant DocumentsListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (estEntete(index.row()))
        return titreEntete();
    const PageDocuments::Ligne* l = ligne(index.row());
    if (!l)
        return {};
    return role == Qt::DisplayRole ? l->document.nom : l->document.chemin;
}

Qt::ItemFlags DocumentsListModel::flags(const QModelIndex& index) const
{
    if (!ligne(index.row()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

QStringList DocumentsListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* DocumentsListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    for (const QModelIndex& index : indexes) {
        if (const PageDocuments::Ligne* l = ligne(index.row()))
            urls.append(QUrl::fromLocalFile(l->document.chemin));
    }
    // Null means there is nothing to drag, as when the header is the only row asked for. Otherwise
    // the caller owns the new object.
    if (urls.isEmpty())
        return nullptr;
    auto* donnees = new QMimeData;
    donnees->setUrls(urls);
    return donnees;
}
