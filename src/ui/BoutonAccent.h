#pragma once

#include <QPushButton>

// The main button of a page header ("Nouveau client", "Nouvelle
// réservation"…): a symbol ("plus" unless another is given; none for an
// empty name) and the text in the system font at 13 points, semibold,
// 6 points apart, white on the accent coral, 14 points of space left and
// right and 8 above and below, rounded corners of 8 points.
//     new BoutonAccent(QStringLiteral("Exporter"), QStringLiteral("square.and.arrow.up"), this);
class BoutonAccent : public QPushButton
{
    Q_OBJECT
public:
    explicit BoutonAccent(const QString& texte, QWidget* parent = nullptr);
    BoutonAccent(const QString& texte, const QString& symbole, QWidget* parent = nullptr);

    QString symbole() const { return m_symbole; }
    void setSymbole(const QString& symbole);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbole;
};
