#pragma once

#include <QWidget>

class ChampSaisieMontant;
class MenuSobre;
class NewReservationForm;
class QLabel;

// The content of the card "Dépôt de garantie": the amount and the way it is
// lodged, and the note that it is not part of the total.
class SectionDepotGarantie : public QWidget
{
    Q_OBJECT
public:
    SectionDepotGarantie(NewReservationForm& form, QWidget* parent = nullptr);

    void rafraichir();

    QLabel* titre() const { return m_titre; }
    ChampSaisieMontant* montant() const { return m_montant; }
    MenuSobre* mode() const { return m_mode; }
    QLabel* note() const { return m_note; }

private:
    NewReservationForm& m_form;
    QLabel* m_titre = nullptr;
    ChampSaisieMontant* m_montant = nullptr;
    MenuSobre* m_mode = nullptr;
    QLabel* m_note = nullptr;
};
