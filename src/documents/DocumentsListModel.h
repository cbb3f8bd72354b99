#pragma once

#include "documents/PageDocuments.h"

#include <QAbstractListModel>

// The rows of the documents list: the documents of the active accommodation,
// then, when there are any, the band "Non attribués à un hébergement (n)" and
// the documents that belong to none. A document row can be dragged out as its
// file.
class DocumentsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setListes(PageDocuments::Listes listes);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    bool estEntete(int ligne) const;
    // The document of a row; null for the band.
    const PageDocuments::Ligne* ligne(int ligne) const;
    qsizetype nombreNonAttribues() const { return m_listes.nonAttribues.size(); }
    QString titreEntete() const;
    static QString sousTitreEntete();

private:
    PageDocuments::Listes m_listes;
};
