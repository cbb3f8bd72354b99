/*
 * Flattens the sections into rows and answers the view and the delegate from them. m_lignes holds
 * only positions into m_sections, so it must be rebuilt whenever the number of sections or stays
 * changes. setSections() does so under a model reset, while suivre() keeps the rows and announces
 * changed stays. The geometry methods derive margins, row heights and card edges from the same
 * positions, and have to agree with one another for the slices of a card to join.
 */
#include "stays/ReservationsListModel.h"

#include "model/Reservation.h"

#include <QSize>

void ReservationsListModel::setSections(const QList<listereservations::SectionReservations>& sections,
                                        const listereservations::IndexGites& gites)
{
    beginResetModel();
    m_sections = sections;
    m_gites = gites;
    construireLignes();
    endResetModel();
}

bool ReservationsListModel::suivre(const QList<listereservations::SectionReservations>& sections,
                                   const listereservations::IndexGites& gites, const QSet<const Reservation*>& ecrits)
{
    // Same sections in the same order, with the same stays by address. The contents of the stays
    // are not compared; ecrits tells which ones changed.
    const auto memesLignes = [&] {
        if (sections.size() != m_sections.size())
            return false;
        for (qsizetype s = 0; s < sections.size(); ++s) {
            if (sections[s].type != m_sections[s].type || sections[s].reservations != m_sections[s].reservations)
                return false;
        }
        return true;
    };
    if (!memesLignes())
        return false;
    // Replaced before the signals, so that a view reading back gets the new data. m_lignes remains
    // valid because the counts are equal.
    m_sections = sections;
    m_gites = gites;
    for (const Reservation* r : ecrits) {
        const int ligne = ligneDe(r);
        // A written stay that no section lists has no row to announce.
        if (ligne >= 0)
            Q_EMIT dataChanged(index(ligne), index(ligne));
    }
    return true;
}

// Sections of 2, 0 and 1 stays give six rows: (0,-1), (0,0), (0,1), (1,-1), (2,-1), (2,0). An
// empty section keeps its header.
void ReservationsListModel::construireLignes()
{
    m_lignes.clear();
    qsizetype total = 0;
    for (const auto& s : m_sections)
        total += 1 + s.reservations.size();
    m_lignes.reserve(total);
    for (int s = 0; s < m_sections.size(); ++s) {
        m_lignes.append({s, -1});
        const int n = int(m_sections[s].reservations.size());
        for (int i = 0; i < n; ++i)
            m_lignes.append({s, i});
    }
}

int ReservationsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ReservationsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lignes.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const Ligne& l = m_lignes[index.row()];
        const listereservations::SectionReservations& s = m_sections[l.section];
        if (l.rang < 0)
            return listereservations::titreSection(s.type);
        const QString nom = s.reservations[l.rang]->guestName();
        // Only a null name becomes a dash; an empty one is returned as it is.
        return nom.isNull() ? QStringLiteral("—") : nom;
    }
    if (role == Qt::SizeHintRole)
        return QSize(0, hauteur(index.row()));
    return {};
}

Qt::ItemFlags ReservationsListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Enabled but not selectable: a click does not select the row.
    return Qt::ItemIsEnabled;
}

bool ReservationsListModel::estEntete(int row) const
{
    // Also false for a row out of range, so only a non-null reservation() proves a stay row.
    return row >= 0 && row < m_lignes.size() && m_lignes[row].rang < 0;
}

Reservation* ReservationsListModel::reservation(int row) const
{
    if (row < 0 || row >= m_lignes.size() || m_lignes[row].rang < 0)
        return nullptr;
    return m_sections[m_lignes[row].section].reservations[m_lignes[row].rang];
}

Settings* ReservationsListModel::gite(int row) const
{
    const Reservation* r = reservation(row);
    return r ? m_gites.giteDe(*r) : nullptr;
}

const listereservations::SectionReservations* ReservationsListModel::section(int row) const
{
    // Points into m_sections: not to be kept across setSections() or suivre().
    return row >= 0 && row < m_lignes.size() ? &m_sections[m_lignes[row].section] : nullptr;
}

int ReservationsListModel::ligneDe(const Reservation* reservation) const
{
    // debut is the row of the current section's header. With 2, 0 and 1 stays, the last one is
    // found at 4 + 1 + 0 = 5.
    int debut = 0;
    for (const auto& s : m_sections) {
        const qsizetype i = s.reservations.indexOf(const_cast<Reservation*>(reservation));
        if (i >= 0)
            return debut + 1 + int(i);
        debut += 1 + int(s.reservations.size());
    }
    return -1;
}

int ReservationsListModel::margeHaut(int row) const
{
    if (!estEntete(row))
        return 0;
    return m_lignes[row].section == 0 ? kMarge : kEcartSections / 2;
}

int ReservationsListModel::margeBas(int row) const
{
    if (row < 0 || row >= m_lignes.size())
        return 0;
    const Ligne& l = m_lignes[row];
    const qsizetype n = m_sections[l.section].reservations.size();
    // An empty section's header closes its card, so it carries the bottom margin itself.
    const bool dernierDeSection = l.rang >= 0 ? l.rang == n - 1 : n == 0;
    if (!dernierDeSection)
        return 0;
    return l.section == m_sections.size() - 1 ? kMarge : kEcartSections / 2;
}

int ReservationsListModel::hauteur(int row) const
{
    if (row < 0 || row >= m_lignes.size())
        return 0;
    const int corps = estEntete(row) ? kHauteurEntete : kHauteurSejour;
    // The first header takes 16 + 44 = 60, a middle stay 35, and a last stay before another
    // section 35 + 8 = 43.
    return margeHaut(row) + corps + margeBas(row);
}

int ReservationsListModel::hautCarte(int row) const
{
    if (row < 0 || row >= m_lignes.size())
        return 0;
    const Ligne& l = m_lignes[row];
    if (l.rang < 0)
        return margeHaut(row);
    // The header's top margin lies above the card and is not counted. The third stay gives -(44 +
    // 2 * 35) = -114.
    return -(kHauteurEntete + l.rang * kHauteurSejour);
}

int ReservationsListModel::basCarte(int row) const
{
    if (row < 0 || row >= m_lignes.size())
        return 0;
    const Ligne& l = m_lignes[row];
    const int n = int(m_sections[l.section].reservations.size());
    // Every row of a section yields the same edge. With three stays in the first section, the
    // header gives 16 + 44 + 105 = 165 and the last stay -114 + 149 = 35, just above its bottom
    // margin.
    return hautCarte(row) + kHauteurEntete + n * kHauteurSejour;
}
