#pragma once

#include "stays/CalendarDayCell.h"
#include "stays/GrilleMois.h"
#include "stays/SejoursSuivis.h"

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>
#include <utility>

class ObjectContext;
class Reservation;
class Settings;
struct SaveNotification;

// One month of stays as whole weeks, Monday first: each day shows the stays
// that occupy its night as chips naming the guest and the accommodation, at
// most three, then "+N autres". It reads the accommodations itself and only
// the stays whose nights reach the weeks on screen, again at every change of
// the context; it never writes. A double click on a chip selects its stay.
//     auto* grille = new CalendarGridView(context, this);
//     grille->setMonth(QDate::currentDate());
//     grille->setFiltre([id](const Reservation& r) { return r.giteID() == id; });
//     grille->setOnSelectReservation([this](Reservation* r) { ouvrir(r); });
class CalendarGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEspacementColonnes = 8;
    static constexpr int kEspacementLignes = 4;

    explicit CalendarGridView(ObjectContext& context, QWidget* parent = nullptr);
    // The month (any day of it) and the filter given at once: the stays are
    // read once, not again for each (see setMonth and setFiltre).
    CalendarGridView(ObjectContext& context, const QDate& month, std::function<bool(const Reservation&)> filtre,
                     QWidget* parent = nullptr);

    // Any day of the month to show.
    void setMonth(const QDate& month);
    QDate month() const { return m_mois; }

    // The stays the caller shows (for instance the active accommodation's);
    // no filter shows every stay. The grid itself leaves out the cancelled
    // stays, those hidden from the calendar and those without both dates.
    void setFiltre(std::function<bool(const Reservation&)> filtre);

    // Called with the stay of a double-clicked chip. By default the stay
    // opens in the reservation form (ouverturesejour::ouvreur).
    void setOnSelectReservation(std::function<void(Reservation*)> action);

    // What is shown, for the caller and for tests.
    const QList<Reservation*>& reservations() const { return m_reservations; }
    // The cells laid out at the current width.
    const QList<CalendarDayCell>& cellules() const;
    // Where cell i lies in the widget, at the current width.
    QRectF rectCellule(int i) const;
    // The stay whose chip is at that point, else null.
    Reservation* reservationA(const QPoint& point) const;

    // Reads the accommodations and the stays again (the context's changes
    // do it by themselves).
    void recharger();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What that save wrote followed, or everything read again (none).
    void suivre(const SaveNotification* save);
    // Lays the cells out at that width; the rows' heights and tops, with the
    // header first.
    void disposer(int largeur) const;
    double largeurColonne(int largeur) const;
    double hauteurEntete() const;

    ObjectContext& m_context;
    QDate m_mois;
    std::function<bool(const Reservation&)> m_filtre;
    std::function<void(Reservation*)> m_onSelect;
    QList<Settings*> m_gites;
    QList<Reservation*> m_reservations;
    // The stays that reach the weeks shown, whatever the filter, in store
    // order, and those weeks (their bounds in milliseconds).
    SejoursSuivis m_touchees;
    std::pair<qint64, qint64> m_semaines{0, 0};
    // Laid out lazily at the width they are asked at.
    mutable QList<CalendarDayCell> m_cellules;
    mutable QList<double> m_hautLignes;
    mutable QList<double> m_hauteurLignes;
    mutable int m_largeurDisposee = -1;
    // heightForWidth by width, until the stays are read again.
    mutable QHash<int, int> m_hauteursPourLargeur;
};
