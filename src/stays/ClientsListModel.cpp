/*
 * Flattens the sections into one list of rows, each section giving a header followed by its
 * guests. setSections() rebuilds m_lignes and m_debutSections together, and the lookups rely on
 * the two agreeing. A row without a guest is a header, so painting, selection and navigation all
 * rest on that null pointer.
 */
#include "stays/ClientsListModel.h"

#include "stays/IdentiteClient.h"

#include <algorithm>

void ClientsListModel::setSections(const QList<repertoireclients::SectionClients>& sections)
{
    // The reset makes views drop their indexes and selection, which could otherwise refer to rows
    // that have moved.
    beginResetModel();
    m_sections = sections;
    m_lignes.clear();
    m_debutSections.clear();
    for (int s = 0; s < m_sections.size(); ++s) {
        // Taken before the header is appended, so it is the header's own row. Section A with two
        // guests and B with one give five rows and the starts 0 and 3.
        m_debutSections.append(int(m_lignes.size()));
        m_lignes.append({s, nullptr});
        for (Client* c : m_sections[s].clients)
            m_lignes.append({s, c});
    }
    endResetModel();
}

int ClientsListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ClientsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lignes.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const Ligne& l = m_lignes[index.row()];
        return l.client ? identiteclient::nomAffiche(*l.client) : m_sections[l.section].key;
    }
    return {};
}

Qt::ItemFlags ClientsListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Headers stay enabled but cannot be selected.
    return estEntete(index.row()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool ClientsListModel::estEntete(int row) const
{
    return row >= 0 && row < m_lignes.size() && !m_lignes[row].client;
}

Client* ClientsListModel::client(int row) const
{
    return row >= 0 && row < m_lignes.size() ? m_lignes[row].client : nullptr;
}

QString ClientsListModel::lettre(int row) const
{
    return row >= 0 && row < m_lignes.size() ? m_sections[m_lignes[row].section].key : QString();
}

int ClientsListModel::ligneEntete(const QString& lettre) const
{
    for (int s = 0; s < m_sections.size(); ++s) {
        if (m_sections[s].key == lettre)
            return m_debutSections[s];
    }
    // No section has this key.
    return -1;
}

// Works from a header or a guest row: with starts 0 and 3, rows 0 to 2 give 3. Rows of the last
// section and rows out of range give -1.
int ClientsListModel::enteteSuivante(int row) const
{
    if (row < 0 || row >= m_lignes.size())
        return -1;
    const int suivante = m_lignes[row].section + 1;
    return suivante < m_debutSections.size() ? m_debutSections[suivante] : -1;
}
