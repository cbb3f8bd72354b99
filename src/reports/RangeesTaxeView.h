#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

// The rows of the two tables of the tourist-tax report (the months and a
// month's detail), painted by one widget: a year of months or a month of a
// busy season are drawn without one label per cell, and only the rows that
// show are painted. Columns have a fixed width, or share the rest.
class RangeesTaxeView : public QWidget
{
    Q_OBJECT
public:
    struct Colonne
    {
        int largeur = 0; // 0: the rest of the width
        Qt::Alignment alignement = Qt::AlignLeft;
    };
    struct Cellule
    {
        QString texte;
        QFont police;
        QColor couleur;
        QString bulle;
    };
    struct Rangee
    {
        QList<Cellule> cellules; // one per column
        QColor fond;             // none while invalid
        int margeVerticale = 7;
        // A divider under the row, indented that much on the leading side
        // (none below 0).
        int separateur = -1;
        // Clicks and double clicks are reported with this value (none below 0).
        int cle = -1;
    };

    explicit RangeesTaxeView(QWidget* parent = nullptr);

    void setColonnes(const QList<Colonne>& colonnes, int espacement);
    void setRangees(std::vector<Rangee> rangees);
    const std::vector<Rangee>& rangees() const { return m_rangees; }

    // The row at a point of the widget, -1 for none; the rectangle of a row.
    int rangeeA(const QPoint& point) const;
    QRect rectRangee(int index) const;
    // The column at an x of the widget, -1 for none.
    int colonneA(int x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clic(int cle);
    void doubleClic(int cle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The left edge and width of each column for the current width.
    QList<std::pair<int, int>> disposition() const;

    static constexpr int kMarge = 14;
    QList<Colonne> m_colonnes;
    int m_espacement = 8;
    std::vector<Rangee> m_rangees;
    std::vector<int> m_hauts; // top of each row, then the total height
};
