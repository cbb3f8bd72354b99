/*
 * Builds the settings card that switches the desktop calendar synchronisation on and off, and
 * keeps it in step with the CalendrierSync it was given. Clicks go out to that object, and its two
 * change signals come back to actualiser, which reads the whole state again instead of relying on
 * what changed. The object is held by reference and must outlive the card's use of it.
 */
#include "settings/CalendrierSyncSection.h"

#include "calendar/CalendrierSync.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace settingssection;

QString CalendrierSyncSection::titreCarte()
{
    return QStringLiteral("Calendrier du bureau (Agenda de GNOME, Evolution)");
}

QString CalendrierSyncSection::texteExplication()
{
    // The calendar's name comes from the synchronisation's own constant, so the sentence keeps up
    // if that name changes.
    return QStringLiteral("Tavronik place chaque séjour dans un calendrier « ") + CalendrierSync::kTitreCalendrier +
           QStringLiteral(" » du service d'agenda du bureau, celui que lisent Agenda de GNOME et Evolution, ") +
           QStringLiteral("et le met à jour à chaque création, modification, annulation ou suppression de "
                          "réservation. ") +
           QStringLiteral("Si ce service est relié à un compte en ligne, ce calendrier peut y être créé et apparaître "
                          "aussi sur vos autres appareils.");
}

CalendrierSyncSection::CalendrierSyncSection(CalendrierSync& sync, QWidget* parent)
    : SettingsSection(titreCarte(), QStringLiteral("calendar"), parent), m_sync(sync)
{
    setObjectName(QStringLiteral("carte-calendrier"));
    contenu()->setSpacing(8);
    QLabel* explication = texteGris(texteExplication(), 12, corps());
    explication->setObjectName(QStringLiteral("explication-calendrier"));
    contenu()->addWidget(explication);

    auto* ligne = new QHBoxLayout();
    ligne->setSpacing(12);
    m_case = new QCheckBox(QStringLiteral("Synchroniser les séjours avec le Calendrier"), corps());
    m_case->setObjectName(QStringLiteral("case-synchroniser"));
    m_case->setFont(fonts::systeme(13));
    ligne->addWidget(m_case);
    ligne->addStretch(1);
    m_resynchroniser = new QPushButton(QStringLiteral("Resynchroniser"), corps());
    m_resynchroniser->setObjectName(QStringLiteral("resynchroniser"));
    m_resynchroniser->setFont(fonts::systeme(11));
    ligne->addWidget(m_resynchroniser);
    contenu()->addLayout(ligne);

    m_etat = texteGris(QString(), 11, corps());
    m_etat->setObjectName(QStringLiteral("etat-calendrier"));
    contenu()->addWidget(m_etat);

    // Listens to clicked, which setChecked does not emit, so the refresh at the end cannot start
    // or stop the synchronisation again.
    connect(m_case, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            m_sync.activer();
        else
            m_sync.desactiver();
        // The box shows what the synchronisation says, not the click: it
        // stays clear while the access question is open.
        actualiser();
    });
    connect(m_resynchroniser, &QPushButton::clicked, &m_sync, &CalendrierSync::synchroniserTout);
    connect(&m_sync, &CalendrierSync::actifChange, this, &CalendrierSyncSection::actualiser);
    connect(&m_sync, &CalendrierSync::etatChange, this, &CalendrierSyncSection::actualiser);
    // Sets the first state, since the signals connected above only report later changes.
    actualiser();
}

void CalendrierSyncSection::actualiser()
{
    {
        // Keeps the box's own signals, such as toggled, from going out when the state is merely
        // copied into it. The inner block ends the silence right after.
        const QSignalBlocker bloque(m_case);
        m_case->setChecked(m_sync.actif());
    }
    m_resynchroniser->setVisible(m_sync.actif());
    m_etat->setText(m_sync.etat());
    // An empty status hides its line, so that it takes no room in the card.
    m_etat->setVisible(!m_sync.etat().isEmpty());
}
