#pragma once

#include "documents/PageDocuments.h"
#include "ui/PageConservee.h"

#include <QWidget>

#include <memory>

class DocumentRowDelegate;
class DocumentTabButton;
class DocumentsListModel;
class EtatVide;
class GiteSelection;
class ObjectContext;
class QHBoxLayout;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;

// The "Documents" page: the Documents folder of the open data folder by
// category tab, narrowed to the active accommodation with a band for the
// documents of none; import, drop on the page or on a tab, drag out, open,
// reveal, attribution and deletion. The widgets lay out and forward; the
// state and the file operations are PageDocuments'. Hidden, it follows the
// accommodations once shown again; shown again, it reads the folder anew and
// starts over on every category, at the top of the list.
class DocumentsView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    DocumentsView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);
    ~DocumentsView() override;

    PageDocuments& page() { return m_page; }
    QLabel* libelleHebergement() const { return m_libelleHebergement; }
    QPushButton* boutonImporter() const { return m_importer; }
    QWidget* barreDossier() const { return m_barreDossier; }
    QList<DocumentTabButton*> onglets() const { return m_onglets; }
    QListView* liste() const { return m_liste; }
    DocumentsListModel* modele() const { return m_modele; }
    DocumentRowDelegate* delegue() const { return m_delegue; }
    // 0: folder unknown, 1: no document, 2: the list.
    int etat() const;
    EtatVide* etatVide() const { return m_vide; }
    bool isTargeted() const { return m_isTargeted; }

    // The menu of a row's accommodation, built as the row would show it.
    QMenu* menuAttribution(int ligne, QWidget* parent);
    void actualiser();

    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void reconstruireOnglets();
    void setTargeted(bool cible);
    void ouvrirMenu(int ligne, const QPoint& position);
    void menuContextuel(const QPoint& position);
    void placerCarte();

    PageDocuments m_page;
    std::unique_ptr<PageDocuments::Lot> m_lotOnglet;
    QLabel* m_libelleHebergement = nullptr;
    QPushButton* m_importer = nullptr;
    QWidget* m_barreDossier = nullptr;
    QLabel* m_cheminDossier = nullptr;
    QWidget* m_zoneOnglets = nullptr;
    QHBoxLayout* m_rangeeOnglets = nullptr;
    QList<DocumentTabButton*> m_onglets;
    QStackedWidget* m_pile = nullptr;
    EtatVide* m_vide = nullptr;
    QWidget* m_zoneListe = nullptr;
    QWidget* m_carte = nullptr;
    QListView* m_liste = nullptr;
    DocumentsListModel* m_modele = nullptr;
    DocumentRowDelegate* m_delegue = nullptr;
    QWidget* m_contourDepot = nullptr;
    bool m_isTargeted = false;
    QPoint m_debutGlisser;
    int m_ligneGlisser = -1;
    // A change of the accommodations or of the one chosen while hidden.
    bool m_perime = false;
};
