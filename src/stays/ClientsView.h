#pragma once

#include "stays/ClientFormView.h"
#include "ui/PageConservee.h"

#include <QPointer>
#include <QWidget>

class Client;
class ClientAlphabetIndex;
class ClientRowDelegate;
class ClientSectionHeader;
class ClientsListModel;
class GiteSelection;
class ObjectContext;
class QLabel;
class QLineEdit;
class QListView;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;

// The "Clients" page: every guest of the store in letter sections, whatever
// the active accommodation (which only names the header), with the search,
// the letter index, the guest sheet and the deletion that keeps the stays.
// The main window keeps it between visits.
class ClientsView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    ClientsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);

    // The accommodation part of the header.
    QString libelleHebergementActif() const;

    QLabel* libelleHebergement() const { return m_libelleHebergement; }
    QLineEdit* champRecherche() const { return m_recherche; }
    QPushButton* boutonNouveau() const { return m_nouveau; }
    QListView* liste() const { return m_liste; }
    ClientsListModel* modele() const { return m_modele; }
    ClientRowDelegate* delegue() const { return m_delegue; }
    ClientAlphabetIndex* indexAlphabetique() const { return m_index; }
    ClientSectionHeader* enteteEpinglee() const { return m_enteteEpinglee; }
    bool afficheEtatVide() const;
    QLabel* titreVide() const { return m_titreVide; }
    QLabel* texteVide() const { return m_texteVide; }
    // The guest sheet while it is open.
    ClientFormView* feuille() const { return m_feuille; }

    // The guest sheet, for that guest or a new one (null).
    void ouvrirFiche(Client* client);
    // The confirmation, then the deletion.
    void demanderSuppression(Client* client);
    // Scrolls the list so that the letter's section starts at the top.
    void allerALettre(const QString& lettre);

    // No search, at the top of the list.
    void nouvelleVisite() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rafraichir(bool garderPosition);
    void majTitre();
    void majEnteteEpinglee();

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    QLabel* m_libelleHebergement = nullptr;
    QLineEdit* m_recherche = nullptr;
    QPushButton* m_nouveau = nullptr;
    QStackedWidget* m_pile = nullptr;
    QWidget* m_zoneListe = nullptr;
    QListView* m_liste = nullptr;
    ClientsListModel* m_modele = nullptr;
    ClientRowDelegate* m_delegue = nullptr;
    ClientAlphabetIndex* m_index = nullptr;
    ClientSectionHeader* m_enteteEpinglee = nullptr;
    QPropertyAnimation* m_defilement = nullptr;
    QLabel* m_titreVide = nullptr;
    QLabel* m_texteVide = nullptr;
    QPointer<ClientFormView> m_feuille;
    // A save came while the page was hidden: the list is read again when shown.
    bool m_perime = false;
};
