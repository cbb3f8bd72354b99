#pragma once

#include "stays/ListeReservations.h"

#include <QAbstractListModel>
#include <QSet>

class Reservation;
class Settings;

// The sections of the reservations page as one flat list for a virtualised
// view: each section is a header row (its title and count) followed by one row
// per stay. Each row knows where it lies in its section's card, so that the
// delegate can draw its slice of the card (rounded corners, outline, shadow)
// without any widget per section.
class ReservationsListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Heights in logical pixels: a stay row is 30 points with 2 above and
    // below, then its 1-point divider; a header is 12 points above and below
    // its title line.
    static constexpr int kHauteurSejour = 35;
    static constexpr int kHauteurEntete = 44;
    // The list's inset (16 on every side) and the space between two cards,
    // shared by the two cards it separates.
    static constexpr int kMarge = 16;
    static constexpr int kEcartSections = 16;

    using QAbstractListModel::QAbstractListModel;

    // The sections and the accommodation records their rows name.
    void setSections(const QList<listereservations::SectionReservations>& sections,
                     const listereservations::IndexGites& gites = {});
    const QList<listereservations::SectionReservations>& sections() const { return m_sections; }
    // The sections again after saves that wrote those stays alone: when every
    // row keeps its stay, only the rows of the stays written are told changed
    // (and drawn again). False, with nothing changed, when the rows differ.
    bool suivre(const QList<listereservations::SectionReservations>& sections, const listereservations::IndexGites& gites,
                const QSet<const Reservation*>& ecrits);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool estEntete(int row) const;
    // The stay of a stay row; null for a header.
    Reservation* reservation(int row) const;
    // The accommodation record of a stay row: the matching record, else the
    // first one, else none.
    Settings* gite(int row) const;
    // The section a row belongs to.
    const listereservations::SectionReservations* section(int row) const;
    // The row of a stay, -1 when it is not listed.
    int ligneDe(const Reservation* reservation) const;

    // The height of the row, margins included.
    int hauteur(int row) const;
    // The space of the row above its card (header rows) and below it (the
    // last stay of a section).
    int margeHaut(int row) const;
    int margeBas(int row) const;
    // The card's top and bottom relative to the row's top.
    int hautCarte(int row) const;
    int basCarte(int row) const;

private:
    void construireLignes();

    struct Ligne
    {
        int section = 0;
        int rang = -1; // index of the stay in its section; -1 for the header
    };
    QList<listereservations::SectionReservations> m_sections;
    listereservations::IndexGites m_gites;
    QList<Ligne> m_lignes;
};
