/*
 * Declares a section that keeps no stay data of its own: it holds a reference to the form and
 * pointers to the widgets through which the form's values are shown and edited. Build it with a
 * form that outlives it, then call rafraichir() to fill the widgets, and again when the form's
 * values have changed.
 */
#pragma once

#include <QWidget>

class BoutonLien;
class EncadreAvertissement;
class MenuSobre;
class NewReservationForm;
class QDateEdit;
class QLabel;
class QLineEdit;

// The content of the card "Séjour": the row of the accommodation, dates,
// occupants, status and source, then the no-dates button of a cancelled
// stay and the capacity and overlap warnings.
class SectionSejour : public QWidget
{
    Q_OBJECT
public:
    SectionSejour(NewReservationForm& form, QWidget* parent = nullptr);

    // A count that is being typed is left as it is; the rest is rewritten from the form.
    void rafraichir();

    // The accessors lend widgets that belong to this section through Qt's parent tree: callers
    // must not delete them.
    MenuSobre* hebergement() const { return m_hebergement; }
    QDateEdit* arrivee() const { return m_arrivee; }
    QDateEdit* depart() const { return m_depart; }
    QLineEdit* adultes() const { return m_adultes; }
    QLineEdit* mineurs() const { return m_mineurs; }
    MenuSobre* statut() const { return m_statut; }
    MenuSobre* source() const { return m_source; }
    BoutonLien* boutonSansDates() const { return m_boutonSansDates; }
    QLabel* texteCapacite() const { return m_texteCapacite; }
    QLabel* titreChevauchement() const { return m_titreChevauchement; }
    QLabel* texteChevauchement() const { return m_texteChevauchement; }
    QWidget* mentionSansDates() const { return m_mentionSansDates; }

private:
    QLineEdit* champCompte(const QString& nomObjet);
    void rafraichirPickers();
    void rafraichirBoutonSansDates();

    NewReservationForm& m_form;
    // Each holds a title with its control, so that both are hidden together.
    QWidget* m_colonneHebergement = nullptr;
    QWidget* m_colonneArrivee = nullptr;
    QWidget* m_colonneDepart = nullptr;
    MenuSobre* m_hebergement = nullptr;
    QDateEdit* m_arrivee = nullptr;
    QDateEdit* m_depart = nullptr;
    QWidget* m_mentionSansDates = nullptr;
    QLineEdit* m_adultes = nullptr;
    QLineEdit* m_mineurs = nullptr;
    MenuSobre* m_statut = nullptr;
    MenuSobre* m_source = nullptr;
    BoutonLien* m_boutonSansDates = nullptr;
    EncadreAvertissement* m_capacite = nullptr;
    QLabel* m_texteCapacite = nullptr;
    EncadreAvertissement* m_chevauchement = nullptr;
    QLabel* m_titreChevauchement = nullptr;
    QLabel* m_texteChevauchement = nullptr;
};
