/*
 * Lays out the tourist-tax page and keeps its widgets in step with m_page, which holds the chosen
 * year, the currency and the figures. A click on a year tab or a currency segment is passed to
 * m_page, whose changed signal runs afficher to reread everything. The constructor builds from top
 * to bottom, since the order of the calls fixes the place of each block. Showing and hiding the
 * page resume and suspend m_page.
 */
#include "reports/TaxeSejourView.h"

#include "model/Palette.h"
#include "reports/ExportTaxeSejour.h"
#include "reports/VueTaxeSéjour.h"
#include "rules/TexteMontant.h"
#include "ui/BandeauAnnees.h"
#include "ui/BoutonAccent.h"
#include "ui/BoutonSegment.h"
#include "ui/CadreCarte.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/Fonts.h"
#include "ui/OuvertureSejour.h"
#include "ui/TextStyle.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TaxeSejourView::TaxeSejourView(ObjectContext& context, GiteSelection& giteSelection, QWidget* parent)
    : QWidget(parent), m_page(context, giteSelection, QDate::currentDate().year())
{
    colors::peindreFond(*this, colors::pageBackground());
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);

    QHBoxLayout* titre = titreEntetePage(QString(), m_libelle, this);
    // The title label is taken from the first item of the header layout; m_titre is null if
    // anything but a QLabel stands there, and afficher writes to it.
    m_titre = qobject_cast<QLabel*>(titre->itemAt(0)->widget());
    m_exporter = new BoutonAccent(QStringLiteral("Exporter CSV"), QStringLiteral("arrow.down.doc"), this);
    m_exporter->setToolTip(QStringLiteral(
        "Exporte l'année affichée : récapitulatif par mois et par trimestre, puis le détail des séjours."));
    connect(m_exporter, &QPushButton::clicked, this, &TaxeSejourView::exporter);
    pile->addLayout(ligneEntetePage(titre, m_exporter));

    // Appends to the layout installed on this widget, so it runs after pile is created and before
    // the report is added below the bar.
    construireBarre();

    m_rapport = new VueTaxeSéjour(this);
    auto* marges = new QHBoxLayout();
    marges->setContentsMargins(8, 0, 8, 0);
    marges->addWidget(m_rapport);
    pile->addLayout(marges, 1);

    connect(&m_page, &PageTaxeSejour::changed, this, &TaxeSejourView::afficher);
    // Fills the page once without waiting for a signal; it comes last because it uses every widget
    // built above.
    afficher();
}

QList<YearTabButton*> TaxeSejourView::onglets() const
{
    return m_onglets->onglets();
}

void TaxeSejourView::construireBarre()
{
    // Four layers of 5 add up to about 8 % of black.
    auto* barre = new CadreCarte(ApparenceCarte::pleine(10).avecOmbre(4, 5, 2).avecRetrait(4), this);
    auto* rangee = new QHBoxLayout(barre);
    // The 4 added inside matches the card's avecRetrait(4), and the outer margins below give it
    // back: 20 + 28 puts the contents at 48, as 24 + 24 would.
    rangee->setContentsMargins(24 + 4, 6 + 4, 24 + 4, 6 + 4);
    rangee->setSpacing(8);
    m_onglets = new BandeauAnnees(colors::toQColor(Palette::coral()), barre);
    rangee->addWidget(m_onglets);
    rangee->addStretch(1);
    m_libelleMonnaie = textstyle::label(QStringLiteral("Monnaie :"), 12, QFont::Normal, textstyle::secondaire(), barre);
    rangee->addWidget(m_libelleMonnaie);
    m_picker = new QWidget(barre);
    auto* segments = new QHBoxLayout(m_picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    rangee->addWidget(m_picker);

    auto* marges = new QHBoxLayout();
    marges->setContentsMargins(24 - 4, 0, 24 - 4, 12 - 4);
    marges->addWidget(barre);
    // The cast holds because the constructor gives this widget a QVBoxLayout before calling here.
    static_cast<QVBoxLayout*>(layout())->addLayout(marges);
}

void TaxeSejourView::afficher()
{
    const QString nomTaxe = m_page.nomTaxe();
    m_titre->setText(nomTaxe.toUpper());
    m_libelle->setText(m_page.libelleHebergement());

    m_onglets->actualiser(m_page.anneesDisponibles(), m_page.anneeChoisie(),
                          [this](std::optional<int> annee) { m_page.choisirAnnee(annee); });

    const bool picker = m_page.afficherDevises();
    m_libelleMonnaie->setVisible(picker);
    m_picker->setVisible(picker);
    // Without a picker the list is empty, so old segments are dropped, and they are built again
    // when the picker returns.
    const QStringList devises = picker ? m_page.devises() : QStringList();
    if (devises != m_devisesPicker) {
        for (QPushButton* s : m_segments) {
            m_picker->layout()->removeWidget(s);
            s->hide();
            // A click on a segment can lead here through m_page, so the segment may still be
            // emitting; it is hidden now and deleted from the event loop.
            s->deleteLater();
        }
        m_segments.clear();
        for (const QString& code : devises) {
            auto* segment = new BoutonSegment(textemontant::symboleDevise(code), m_picker);
            // Exclusive among the buttons of the same parent, m_picker.
            segment->setAutoExclusive(true);
            segment->setCursor(Qt::PointingHandCursor);
            segment->setProperty("devise", code);
            segment->setFont(fonts::systeme(12));
            connect(segment, &QPushButton::clicked, this, [this, code] { m_page.choisirDevise(code); });
            m_picker->layout()->addWidget(segment);
            m_segments.append(segment);
        }
        m_devisesPicker = devises;
    }
    const QString active = m_page.deviseActive();
    // setChecked does not emit clicked, so this never calls choisirDevise again. From EUR to CHF,
    // exclusivity keeps EUR checked until CHF is checked in its turn.
    for (QPushButton* s : m_segments)
        s->setChecked(s->property("devise").toString() == active);

    VueTaxeSéjour::Entrees entrees;
    // A pointer and not a copy: the table stays owned by m_page, and each refresh hands it over
    // again.
    entrees.tableau = &m_page.tableau();
    entrees.afficherHébergement = m_page.afficherHebergement();
    entrees.nomTaxe = nomTaxe;
    entrees.symbole = m_page.symboleDevise();
    entrees.suffixeFichier = m_page.suffixeFichier();
    entrees.montant = [code = active](double v) { return textemontant::formaterMontantDevise(code, 2, v); };
    entrees.nomHébergement = [page = &m_page](const Reservation& r) { return page->nomHebergementDe(r); };
    // The QPointer turns null when the view is destroyed, so a later call does nothing.
    entrees.ouvrir = [self = QPointer<TaxeSejourView>(this)](Reservation& r) {
        if (self)
            ouverturesejour::ouvreur().appeler(r, self.data());
    };
    entrees.erreur = [](const QString& message) { exporttaxesejour::alerterEchec(message); };
    m_rapport->setEntrees(std::move(entrees));
}

void TaxeSejourView::exporter()
{
    exporttaxesejour::exporter(m_page.texteExport(), m_page.nomFichierExport(), this,
                               [](const QString& message) { exporttaxesejour::alerterEchec(message); });
}

void TaxeSejourView::nouvelleVisite()
{
    m_rapport->recommencer();
    // The year is read again at each visit: a page built in December 2025 and revisited in January
    // starts on 2026.
    m_page.recommencer(QDate::currentDate().year());
}

void TaxeSejourView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; only a
    // show made by the application resumes the page, as the counterpart of hideEvent.
    if (!event->spontaneous())
        m_page.reprendre();
}

void TaxeSejourView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_page.suspendre();
}
