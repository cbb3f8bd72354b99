#pragma once

#include "stays/GrilleMois.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class Reservation;
class Settings;

// One day of the month grid, laid out at a given width: its number, at most
// three stay chips (which wrap and make the cell grow) and the overflow line.
class CalendarDayCell
{
public:
    static constexpr double kHauteurMinimum = 45;

    struct Chip
    {
        Reservation* reservation = nullptr;
        QString texte;
        QColor fond;
        QRectF rect; // in the cell's coordinates
    };

    CalendarDayCell(const grillemois::ContenuJour& contenu, const QList<Settings*>& gites);

    // Lays the cell out at that width; its height follows its content.
    void disposer(double largeur);
    double hauteur() const { return m_disposition.hauteur; }
    // The height the cell would take at that width.
    double hauteurPour(double largeur) const { return calculer(largeur).hauteur; }

    const grillemois::ContenuJour& contenu() const { return m_contenu; }
    const QList<Chip>& chips() const { return m_chips; }
    // "+N autres", empty when every stay has a chip.
    QString texteAutres() const;

    // The stay whose chip holds that point of the cell, else null.
    Reservation* reservationA(const QPointF& point) const;

    // Draws the cell in that rectangle (the width it was laid out at, the
    // height of its row).
    void peindre(QPainter& painter, const QRectF& rect) const;

private:
    struct Disposition
    {
        QRectF numero;
        QList<QRectF> chips;
        QRectF autres;
        double hauteur = kHauteurMinimum;
    };
    Disposition calculer(double largeur) const;

    grillemois::ContenuJour m_contenu;
    QList<Chip> m_chips;
    Disposition m_disposition;
};
