#pragma once

#include <QAbstractButton>
#include <QColor>

// A chip of the accommodations page's selector: a coloured dot, the
// accommodation's name and its number of stays; filled with coral when it is
// the accommodation shown. Without a dot and a count it is the "Ajouter" chip.
class PuceHebergement : public QAbstractButton
{
    Q_OBJECT
public:
    // A chip of an accommodation.
    PuceHebergement(const QString& nom, const QColor& couleur, int sejours, bool affiche, QWidget* parent = nullptr);
    // The chip "Ajouter".
    static PuceHebergement* ajouter(QWidget* parent = nullptr);

    QString nom() const { return m_nom; }
    bool estAffiche() const { return m_affiche; }
    QString texteCompte() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit PuceHebergement(QWidget* parent);
    QFont policeNom() const;

    QString m_nom;
    QColor m_couleur;
    int m_sejours = 0;
    bool m_affiche = false;
    bool m_ajouter = false;
};
