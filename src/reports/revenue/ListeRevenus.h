#pragma once

#include <QWidget>

#include <functional>

// The rows of a list of the revenue page (the stays of the detail, the
// payments), inside the page's scrolling column: one widget as tall as all
// its rows, which paints only the rows in view and writes their texts only
// then, so that ten thousand stays cost no more than a screenful. Rows have
// one height; a divider under each row is the painter's business.
class ListeRevenus : public QWidget
{
    Q_OBJECT
public:
    // Paints row `index` in `rect` (the row's rectangle, full width).
    using Peintre = std::function<void(QPainter& painter, const QRect& rect, int index, bool survolee)>;

    ListeRevenus(int hauteurLigne, QWidget* parent = nullptr);

    void setLignes(int nombre, Peintre peintre);
    int nombre() const { return m_nombre; }
    int hauteurLigne() const { return m_hauteur; }
    // The row under the pointer, -1 for none.
    int survolee() const { return m_survolee; }
    // No row under the pointer any more (the page is shown again).
    void oublierSurvol() { survoler(-1); }
    int ligneA(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void doubleClic(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void survoler(int index);

    int m_hauteur;
    int m_nombre = 0;
    int m_survolee = -1;
    Peintre m_peintre;
};
