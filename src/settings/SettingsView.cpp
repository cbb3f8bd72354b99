#include "settings/SettingsView.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/ObjectContext.h"
#include "settings/ConditionsCommunes.h"
#include "settings/DonneesDemonstration.h"
#include "settings/ModesReglementSection.h"
#include "settings/SettingsSection.h"
#include "settings/SettingsSectionHeaderWithHelp.h"
#include "settings/SourcesManagementSection.h"
#include "ui/BarreDefilementFine.h"
#include "ui/Colors.h"
#include "ui/EntetePage.h"
#include "ui/Fonts.h"
#include "ui/ScrollFriendlyTextEditor.h"
#include "ui/Symbols.h"
#include "ui/TavronikLogo.h"
#include "ui/TextStyle.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace sectionsreglages;

SettingsView::SettingsView(ObjectContext& context, GiteSelection& /*selection*/, UserDefaults& defaults,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_defaults(defaults), m_conditions(ConditionsCommunes::partagees(defaults))
{
    setObjectName(QStringLiteral("settings-view"));
    colors::peindreFond(*this, colors::pageBackground());
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);

    m_defilement = new QScrollArea(this);
    m_defilement->setFrameShape(QFrame::NoFrame);
    m_defilement->setWidgetResizable(true);
    m_defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barrefine::appliquer(*m_defilement);
    racine->addWidget(m_defilement);

    auto* page = new QWidget(m_defilement);
    colors::peindreFond(*page, colors::pageBackground());
    auto* colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(24, 24, 24, 24);
    colonne->setSpacing(20);

    colonne->addWidget(creerEntete());
    m_sources = new SourcesManagementSection(context, page);
    colonne->addWidget(m_sources);
    m_modes = new ModesReglementSection(defaults, page);
    colonne->addWidget(m_modes);
    colonne->addWidget(creerConditions());

    // The calendar synchronisation card comes here; empty, the slot takes no room.
    m_emplacementCalendrier = new QVBoxLayout();
    m_emplacementCalendrier->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(m_emplacementCalendrier);

    m_stockage = new SettingsSectionHeaderWithHelp(QStringLiteral("Stockage des données"),
                                                   QStringLiteral("externaldrive"), page);
    m_stockage->setObjectName(QStringLiteral("carte-stockage"));
    colonne->addWidget(m_stockage);

    m_demo = creerDemo();
    colonne->addWidget(m_demo);
    colonne->addWidget(creerAPropos());
    colonne->addStretch(1);
    m_defilement->setWidget(page);

    connect(m_conditions.get(), &ConditionsCommunes::texteChange, this,
            [this](const QString& texte) { m_editeur->updateText(texte); });
    connect(&m_context, &ObjectContext::changed, this, [this] {
        const SaveNotification* save = m_context.currentSave();
        if (!save ||
            save->affects(Settings::entityName(), {QStringLiteral("termsAndConditions"), QStringLiteral("giteName")}))
            actualiserNote();
        if (!save || save->affects(Client::entityName(), {QStringLiteral("email")}) ||
            save->affects(Reservation::entityName(), {QStringLiteral("client")}))
            actualiserDemo();
    });
    actualiserNote();
    actualiserDemo();
}

SettingsView::~SettingsView()
{
    m_conditions->enregistrer();
}

void SettingsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The window closed or another page was chosen: the text shown is stored,
    // the built-in conditions included.
    if (!event->spontaneous())
        m_conditions->enregistrer();
}

QWidget* SettingsView::creerEntete()
{
    auto* entete = new QWidget(this);
    auto* rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(8, 8, 8, 16);
    QLabel* libelle = nullptr;
    rangee->addLayout(titreEntetePage(QStringLiteral("PARAMÈTRES"), libelle, entete));
    libelle->setText(QStringLiteral("COMMUNS À TOUS LES HÉBERGEMENTS"));
    rangee->addStretch(1);
    auto* enregistre = new QHBoxLayout();
    enregistre->setSpacing(6);
    auto* icone = new QLabel(entete);
    // The platform's "saved to the cloud" tick says nothing of a local store:
    // a plain tick says the same, that nothing waits to be saved.
    icone->setPixmap(symbols::image(QStringLiteral("checkmark.circle.fill"), 14, corail(), devicePixelRatioF()));
    enregistre->addWidget(icone, 0, Qt::AlignVCenter);
    enregistre->addWidget(textstyle::label(QStringLiteral("Modifications enregistrées automatiquement"), 13,
                                           QFont::Medium, grisFonce(), entete),
                          0, Qt::AlignVCenter);
    rangee->addLayout(enregistre);
    return entete;
}

SettingsSection* SettingsView::creerConditions()
{
    auto* carte =
        new SettingsSection(QStringLiteral("Conditions générales des contrats"), QStringLiteral("doc.text"), this);
    carte->setObjectName(QStringLiteral("carte-conditions"));
    carte->contenu()->setSpacing(8);
    carte->contenu()->addWidget(
        texteGris(QStringLiteral("Conditions appliquées par défaut à tous vos hébergements. Une ligne par condition."),
                  12, carte));

    m_editeur = new ScrollFriendlyTextEditor(fonts::systeme(13), carte);
    m_editeur->setObjectName(QStringLiteral("editeur-conditions"));
    m_editeur->setFixedHeight(110);
    m_editeur->setFrameShape(QFrame::NoFrame);
    m_editeur->setStyleSheet(QStringLiteral("ScrollFriendlyTextEditor { border: 1px solid rgba(128, 128, 128, 77); "
                                            "border-radius: 6px; background: white; }"));
    m_editeur->updateText(m_conditions->texte());
    connect(m_editeur, &ScrollFriendlyTextEditor::textEdited, m_conditions.get(), &ConditionsCommunes::modifier);
    carte->contenu()->addWidget(m_editeur);

    m_ligneNote = new QWidget(carte);
    auto* ligne = new QHBoxLayout(m_ligneNote);
    ligne->setContentsMargins(0, 2, 0, 0);
    ligne->setSpacing(6);
    auto* icone = new QLabel(m_ligneNote);
    icone->setPixmap(symbols::image(QStringLiteral("info.circle"), 11, corail(), devicePixelRatioF()));
    ligne->addWidget(icone, 0, Qt::AlignTop);
    m_note = texteGris(QString(), 11, m_ligneNote);
    m_note->setObjectName(QStringLiteral("note-conditions"));
    ligne->addWidget(m_note, 1, Qt::AlignTop);
    carte->contenu()->addWidget(m_ligneNote);
    return carte;
}

SettingsSection* SettingsView::creerDemo()
{
    auto* carte = new SettingsSection(QStringLiteral("Données de démonstration"), QStringLiteral("sparkles"), this);
    carte->setObjectName(QStringLiteral("carte-demo"));
    carte->contenu()->setSpacing(12);
    carte->contenu()->addWidget(
        texteGris(QStringLiteral(
                      "Des clients et des réservations fictifs ont été ajoutés pour vous faire découvrir Tavronik. "
                      "Supprimez-les avant de saisir vos propres données, afin qu'ils ne se mélangent pas aux vôtres."),
                  12, carte));
    m_resumeDemo = textstyle::label(QString(), 12, QFont::DemiBold, textstyle::primaire(), carte);
    m_resumeDemo->setObjectName(QStringLiteral("resume-demo"));
    carte->contenu()->addWidget(m_resumeDemo);
    const QColor rouge = colors::systeme(CouleurSysteme::rouge);
    m_supprimerDemo = new QPushButton(QStringLiteral("Supprimer les données de démonstration"), carte);
    m_supprimerDemo->setObjectName(QStringLiteral("supprimer-demo"));
    m_supprimerDemo->setIcon(symbols::icone(QStringLiteral("trash"), rouge, 13));
    textstyle::colorer(m_supprimerDemo, rouge);
    connect(m_supprimerDemo, &QPushButton::clicked, this, &SettingsView::demanderSuppressionDemo);
    carte->contenu()->addWidget(m_supprimerDemo, 0, Qt::AlignLeft);
    return carte;
}

SettingsSection* SettingsView::creerAPropos()
{
    auto* carte = new SettingsSection(QStringLiteral("À propos de Tavronik"), QStringLiteral("info.circle"), this);
    carte->setObjectName(QStringLiteral("carte-a-propos"));
    carte->contenu()->setSpacing(12);
    carte->contenu()->setContentsMargins(16, 20, 16, 20);
    auto* logo = new TavronikLogo(120, carte);
    logo->setContentsMargins(0, 4, 0, 0);
    carte->contenu()->addWidget(logo, 0, Qt::AlignHCenter);
    carte->contenu()->addWidget(textstyle::label(QStringLiteral("Application de gestion de locations saisonnières"), 12,
                                                 QFont::Normal, grisFonce(), carte),
                                0, Qt::AlignHCenter);
    return carte;
}

void SettingsView::actualiserNote()
{
    const QString note =
        conditionscommunes::note(conditionscommunes::gitesAvecConditionsPropres(m_context.fetch<Settings>()));
    m_note->setText(note);
    m_ligneNote->setVisible(!note.isEmpty());
}

void SettingsView::actualiserDemo()
{
    const donneesdemo::Compte compte = donneesdemo::compter(m_context);
    m_resumeDemo->setText(donneesdemo::resume(compte));
    m_demo->setVisible(!compte.estVide());
}

void SettingsView::demanderSuppressionDemo()
{
    AlertRequest demande;
    demande.style = AlertRequest::Style::Warning;
    demande.title = QStringLiteral("Supprimer les données de démonstration ?");
    demande.text = donneesdemo::messageConfirmation(donneesdemo::compter(m_context));
    demande.buttons = {{QStringLiteral("Annuler"), AlertRequest::Role::Cancel},
                       {QStringLiteral("Supprimer"), AlertRequest::Role::Destructive}};
    if (alerts::presenter().showAlert(demande) != 1)
        return;
    donneesdemo::supprimer(m_context, m_defaults);
}
