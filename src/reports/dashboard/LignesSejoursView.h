#pragma once

#include <QList>
#include <QWidget>

class Reservation;
struct SejourTableauDeBord;

// The rows of one list of the dashboard (the coming arrivals, or the stays
// whose payment is not settled) under their column heads, painted by one
// widget: the lists are not shortened, so only the rows that show are drawn.
// A row follows the pointer (light blue under it); a double click on a row
// reports its stay.
class LignesSejoursView : public QWidget
{
    Q_OBJECT
public:
    // The rows it holds: UpcomingRow, one coming arrival; UnpaidRow, one
    // stay whose payment is not settled.
    enum class Liste
    {
        UpcomingRow,
        UnpaidRow,
    };

    explicit LignesSejoursView(Liste liste, QWidget* parent = nullptr);

    Liste liste() const { return m_liste; }
    // The stays of the rows, in order; afficherGite adds the column
    // "Hébergement".
    void setLignes(const QList<const SejourTableauDeBord*>& lignes, bool afficherGite);
    const QList<const SejourTableauDeBord*>& lignes() const { return m_lignes; }
    bool afficherGite() const { return m_afficherGite; }

    // The column heads, in order.
    QStringList entetes() const;
    // The row at a point, -1 for none; a row's rectangle.
    int ligneA(const QPoint& point) const;
    QRect rectLigne(int index) const;
    // The width of the column "Client" at the current width.
    int largeurClient() const;

    // The least the column "Client" keeps (the source's dot, then a name
    // that still reads): the view's minimum width counts it.
    static constexpr int kLargeurClientMinimum = 120;
    // The source badge centred in its slot: 90 points wide, wider for a
    // longer name up to the slot's width (then cut).
    static QRect formeBadgeSource(const QRect& slot, const QString& source);
    int ligneSurvolee() const { return m_survolee; }
    // No row under the pointer any more (the page is shown again).
    void oublierSurvol() { survoler(-1); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void doubleClic(Reservation* reservation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Colonne
    {
        QString titre;
        int largeur = 0; // 0: what remains
        Qt::Alignment alignement;
    };
    QList<Colonne> colonnes() const;
    // The left edge and width of each column at the current width.
    QList<std::pair<int, int>> disposition() const;
    int hauteurEntetes() const;
    void survoler(int index);
    void peindreLigne(QPainter& p, int index) const;

    Liste m_liste;
    QList<const SejourTableauDeBord*> m_lignes;
    bool m_afficherGite = false;
    int m_survolee = -1;
};
