#pragma once

#include "reports/PageTaxeSejour.h"
#include "ui/PageConservee.h"

#include <QList>
#include <QWidget>

class BandeauAnnees;
class BoutonAccent;
class DeferredTask;
class GiteSelection;
class ObjectContext;
class QButtonGroup;
class QLabel;
class QPushButton;
class VueTaxeSéjour;
class YearTabButton;

// The page's year tab ("Toutes" and each year): the shared year tab.
using OngletAnnée = YearTabButton;

// The page "Taxe de séjour": the header with the tax and the accommodation,
// the annual export, the year tabs and the currency picker over the report
// (VueTaxeSéjour). A stay double-clicked in the detail opens in the
// reservation form; a failed export shows kTitreExportImpossible. Hidden, it
// follows the saves once shown again; shown again, it starts over on the
// current year, no month clicked, at its top.
class TaxeSejourView : public QWidget, public PageConservee
{
    Q_OBJECT
public:
    TaxeSejourView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent = nullptr);

    PageTaxeSejour& page() { return m_page; }
    VueTaxeSéjour* rapport() const { return m_rapport; }
    QLabel* titre() const { return m_titre; }
    QLabel* libelleHebergement() const { return m_libelle; }
    BoutonAccent* boutonExporter() const { return m_exporter; }
    QList<YearTabButton*> onglets() const;
    BandeauAnnees* bandeauAnnees() const { return m_onglets; }
    QLabel* libelleMonnaie() const { return m_libelleMonnaie; }
    // The segments of the picker, in the order of the currencies.
    QList<QPushButton*> segmentsMonnaie() const { return m_segments; }

    // "Exporter CSV".
    void exporter();

    void nouvelleVisite() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void afficher();
    void construireBarre();

    PageTaxeSejour m_page;
    QLabel* m_titre = nullptr;
    QLabel* m_libelle = nullptr;
    BoutonAccent* m_exporter = nullptr;
    BandeauAnnees* m_onglets = nullptr;
    QLabel* m_libelleMonnaie = nullptr;
    QWidget* m_picker = nullptr;
    QList<QPushButton*> m_segments;
    QStringList m_devisesPicker;
    VueTaxeSéjour* m_rapport = nullptr;
};
