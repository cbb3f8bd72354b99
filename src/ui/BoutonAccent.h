#pragma once

#include <QPushButton>

// The main button of a page header ("Nouveau client", "Nouvelle
// réservation"…): the symbol "plus" and the text in the system font at 13
// points, semibold, 6 points apart, white on the accent coral, 14 points of
// space left and right and 8 above and below, rounded corners of 8 points.
class BoutonAccent : public QPushButton
{
    Q_OBJECT
public:
    explicit BoutonAccent(const QString& texte, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
