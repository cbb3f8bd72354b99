#pragma once

#include "ui/PageConservee.h"
#include "ui/YearTabButton.h"

#include <QList>
#include <QWidget>

class EtatVide;
class FactureLigneDelegate;
class FactureStore;
class FacturesListModel;
class GiteSelection;
class ObjectContext;
class PageFactures;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class UserDefaults;
struct FactureSaisonniere;

// The "Factures" page: the invoices of the active accommodation by year tab
// in one virtualised list, each row with its PDF, HTML, e-mail, edit and
// delete actions and its preview on a double click; "Nouvelle facture" and
// the empty state's button open the invoice form. The state is
// PageFactures', the outputs actionsfacture's; the widgets lay out and
// forward. Hidden, it follows the changes once shown again; shown again, it
// starts over on the default year, at the top of the list.
class FacturesView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    FacturesView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults, FactureStore& store,
                 QWidget* parent = nullptr);
    // On the process's invoice store.
    FacturesView(ObjectContext& context, GiteSelection& giteSelection, UserDefaults& defaults,
                 QWidget* parent = nullptr);
    ~FacturesView() override;

    PageFactures& page() const { return *m_page; }
    QLabel* libelleHebergement() const { return m_libelleHebergement; }
    QPushButton* boutonNouvelleFacture() const { return m_nouvelle; }
    QWidget* barreOnglets() const { return m_barreOnglets; }
    QList<YearTabButton*> onglets() const { return m_onglets.onglets(); }
    QListView* liste() const { return m_liste; }
    FacturesListModel* modele() const { return m_modele; }
    FactureLigneDelegate* delegue() const { return m_delegue; }
    EtatVide* etatVide() const { return m_vide; }
    bool afficheEtatVide() const;
    // The list's card, as tall as its rows up to the page's bottom.
    QWidget* carteListe() const { return m_carte; }

    // The actions of a row, as its controls run them.
    void enregistrerPDF(const FactureSaisonniere& facture);
    void exporterHTML(const FactureSaisonniere& facture);
    void envoyerParMail(const FactureSaisonniere& facture);
    void apercu(const FactureSaisonniere& facture);
    void editer(const FactureSaisonniere& facture);
    void supprimer(const FactureSaisonniere& facture);
    void nouvelleFacture();

    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void actualiser();
    void actualiserOnglets();
    void placerCarte();
    // The row's invoice, then the action once the list's own event is over.
    void relier(void (FactureLigneDelegate::*signal)(int), void (FacturesView::*action)(const FactureSaisonniere&));

    ObjectContext& m_context;
    UserDefaults& m_defaults;
    PageFactures* m_page = nullptr;
    QLabel* m_libelleHebergement = nullptr;
    QPushButton* m_nouvelle = nullptr;
    QWidget* m_barreOnglets = nullptr;
    QHBoxLayout* m_rangeeOnglets = nullptr;
    OngletsAnnees m_onglets;
    QStackedWidget* m_pile = nullptr;
    QWidget* m_zoneListe = nullptr;
    QWidget* m_carte = nullptr;
    QListView* m_liste = nullptr;
    FacturesListModel* m_modele = nullptr;
    FactureLigneDelegate* m_delegue = nullptr;
    EtatVide* m_vide = nullptr;
    // Set by nouvelleVisite, which did what showing the page does.
    bool m_visiteFaite = false;
};
