#pragma once

#include <QList>
#include <QWidget>

class NewReservationForm;
class QLabel;
class QVBoxLayout;

// The content of the summary card "À RÉGLER": the rows of what the guest
// owes and has paid, then what remains, in green once nothing does.
class RecapitulatifMontants : public QWidget
{
    Q_OBJECT
public:
    RecapitulatifMontants(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    // The rows shown, as "label|amount" (tests).
    QStringList textesLignes() const;
    QLabel* libelleReste() const { return m_libelleReste; }
    QLabel* montantReste() const { return m_montantReste; }

private:
    struct Ligne
    {
        QWidget* widget = nullptr;
        QLabel* libelle = nullptr;
        QLabel* montant = nullptr;
    };
    Ligne& ligne(qsizetype index);

    NewReservationForm& m_form;
    QVBoxLayout* m_lignes = nullptr;
    QList<Ligne> m_pool;
    qsizetype m_nombre = 0;
    QLabel* m_libelleReste = nullptr;
    QLabel* m_montantReste = nullptr;
};
