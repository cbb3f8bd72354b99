#pragma once

#include "stays/RepertoireClients.h"

#include <QAbstractListModel>

// The directory as one flat list for a virtualised view: each section is a
// header row (its letter) followed by one row per guest.
class ClientsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setSections(const QList<repertoireclients::SectionClients>& sections);
    const QList<repertoireclients::SectionClients>& sections() const { return m_sections; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool estEntete(int row) const;
    // The guest of a guest row; null for a header row.
    Client* client(int row) const;
    // The letter of the section the row belongs to.
    QString lettre(int row) const;
    // The header row of that letter, -1 when there is none.
    int ligneEntete(const QString& lettre) const;
    // The header row of the section that follows the row's, -1 for the last.
    int enteteSuivante(int row) const;

private:
    struct Ligne
    {
        int section = 0;
        Client* client = nullptr; // null: the section's header
    };
    QList<repertoireclients::SectionClients> m_sections;
    QList<Ligne> m_lignes;
    QList<int> m_debutSections;
};
