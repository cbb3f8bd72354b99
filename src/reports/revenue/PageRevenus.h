#pragma once

#include "platform/ReadTracker.h"
#include "reports/revenue/ExportRevenusCSV.h"
#include "reports/revenue/FiguresRevenus.h"

#include <QDate>
#include <QObject>

#include <optional>

class DeferredTask;
class GiteSelection;
class ObjectContext;
struct SaveNotification;

// The state of the revenue page, without widgets: the stays it reads (one
// snapshot per change of the store), the year, currency and mode the owner
// chose (they start again with each page) and every figure both modes show.
// A save that touches nothing the report reads leaves it as it is.
class PageRevenus : public QObject
{
    Q_OBJECT
public:
    // anneeCourante: the year chosen at start.
    PageRevenus(ObjectContext& context, GiteSelection& giteSelection, int anneeCourante, QObject* parent = nullptr);

    const FiguresRevenus& figures() const { return m_figures; }
    const InstantaneRevenus& instantane() const { return m_instantane; }
    const EtatRevenus& etat() const { return m_etat; }

    void choisirAnnee(std::optional<int> annee);
    void choisirDevise(const QString& code);
    // Runs ajusterAnneeChoisie, as a change of mode does.
    void choisirVue(VueRevenus vue);
    // Moves a chosen year that is not offered to the most recent one offered
    // (the page runs it when it comes on screen and the selection changes).
    void ajusterAnneeChoisie();

    // While the page is hidden a save, a change of selection or of the
    // defaults only marks the figures as behind; reprendre() brings them up
    // to date (and to the day) from what the page kept.
    void suspendre() { m_suspendue = true; }
    void reprendre();
    // As reprendre(), then the year, currency and mode a page made now
    // starts with (anneeCourante: the year chosen at start).
    void recommencer(int anneeCourante);

    // A money text in the active currency.
    QString montant(double valeur, int decimales = 2) const;

    // The texts that follow the period.
    QString libelleTotalResume() const;  // "Total cumulé:" or "Année 2025:"
    QString libelleTotalTableau() const; // "TOTAL CUMULÉ (TOUTES ANNÉES)" or "TOTAL 2025"
    QString titreDetail() const;         // "Détail de toutes les réservations" or "Détail des réservations 2025"
    QString titreEncaisse() const;       // "Encaissé, toutes années :" or "Encaissé en 2025 :"

    // What "Exporter CSV" writes in the current mode.
    exportrevenuscsv::ExportCSV exportCSV() const { return exportrevenuscsv::exportCSV(m_figures); }

Q_SIGNALS:
    // Anything shown may have changed.
    void changed();

private:
    // save: the save under way, if any (the stays it changed may be all
    // there is to read again).
    void lire(const SaveNotification* save = nullptr);
    void recharger(const SaveNotification* save = nullptr);
    void calculer();
    void recalculer();
    // Reads the stays again if they are behind; whether it did.
    bool rattraper();

    ObjectContext& m_context;
    GiteSelection& m_giteSelection;
    EtatRevenus m_etat;
    InstantaneRevenus m_instantane;
    // The user defaults' count m_instantane was read with (none before the
    // first reading), and what its reading read of the records, from the
    // last full reading through every partial one since.
    std::optional<quint64> m_defautsLus;
    ReadSet m_lectures;
    FiguresRevenus m_figures;
    // Countries and booking sources live in the user defaults: a change there
    // may move a stay to another currency or change its net amount.
    DeferredTask* m_rechargementDiffere = nullptr;
    bool m_suspendue = false;
    bool m_enRetard = false;
    // The day of the last reading (the snapshot is taken at a moment).
    QDate m_jourLu;
};

// "3 versements", "1 versement", "0 versement".
QString texteVersements(qsizetype nombre);
