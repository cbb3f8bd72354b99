#pragma once

#include <QList>
#include <QRectF>
#include <QStyledItemDelegate>

class Reservation;
class Settings;
class ReservationsListModel;
class EnteteSection;

// The title of a section of the reservations page: the shared section title
// in the stays' style (StyleEnteteSection::sejours()).
using ReservationSectionHeader = EnteteSection;

// Draws the rows of the reservations list (ReservationsListModel): each
// section's card with its header (title, symbol, count), and each stay's line
// with its status bar, accommodation pill, guest, dates, three badges, amount
// and "…" button, tinted while the pointer is over it. A double click on a
// stay's line asks to edit it, a press on its "…" button asks for its menu;
// the page acts.
class ReservationRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where each item of a stay's line lies, from the line's own rectangle
    // (the card's width, 30 points high).
    struct Disposition
    {
        QRectF barre;
        QRectF pilule; // empty without the accommodation pill
        QRectF voyageur;
        QRectF dates;
        QRectF statut;
        QRectF source;
        QRectF paiement;
        QRectF montant;
        QRectF menu;
    };
    // largeurPilule: what the longest accommodation name needs in its pill
    // (its text and insets); beyond what the fixed items leave, the guest's
    // frame gives up to 40 of its 160 points for it.
    static Disposition disposer(const QRectF& ligne, bool avecPilule, double largeurMontant,
                                double largeurPilule = kPiluleMinimum);
    static constexpr double kPiluleMinimum = 90;
    static constexpr double kPiluleMaximum = 160;
    // The pill's width the longest of these accommodation names needs.
    static double largeurPilulePour(const QList<Settings*>& gites);
    // The amount's column for that amount's text: as wide as five digits at least.
    static double largeurMontant(const QString& montant);
    // The narrowest card on which every item keeps its minimum (the guest's
    // name 60 points, the pill 90), the amount as wide as five digits.
    static int largeurCarteMinimale(bool avecPilule);

    // The card of the row's section, in the row's coordinates.
    static QRectF rectCarte(const ReservationsListModel& modele, int row, const QRect& rect);
    // The stay's line (30 points plus 2 above and below) within a stay row:
    // what the pointer hovers and double-clicks.
    static QRectF rectBande(const ReservationsListModel& modele, int row, const QRect& rect);
    // The "…" button of a stay row.
    static QRectF rectBoutonMenu(const ReservationsListModel& modele, int row, const QRect& rect);

    // Whether the rows name their accommodation (the page decides).
    void setAfficherGite(bool afficher) { m_afficherGite = afficher; }
    // The accommodations the pills may name.
    void setGites(const QList<Settings*>& gites) { m_largeurPilule = largeurPilulePour(gites); }
    bool afficherGite() const { return m_afficherGite; }
    // The stay under the pointer (null for none); the view follows the pointer.
    void setSurvolee(const Reservation* reservation) { m_survolee = reservation; }
    const Reservation* survolee() const { return m_survolee; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void modifier(Reservation* reservation);
    // The button's rectangle in the view's viewport.
    void menuDemande(Reservation* reservation, const QRect& bouton);

private:
    void peindreCarte(QPainter& painter, const QRectF& carte, const QRect& rect) const;
    void peindreEntete(QPainter& painter, const ReservationsListModel& modele, int row, const QRect& rect) const;
    void peindreSejour(QPainter& painter, const ReservationsListModel& modele, int row, const QRect& rect) const;

    bool m_afficherGite = true;
    double m_largeurPilule = kPiluleMinimum;
    const Reservation* m_survolee = nullptr;
};
