/*
 * Keeps one accommodation's état descriptif in memory and mirrors it to files through
 * etatdescriptiffichiers. Typed text is saved through a deferred task, while the mode and the
 * template are written at once. Text writes pass through ecrireTexte() and mode writes through
 * ecrireMode(); both record what is still unsaved, then let noterEcriture() decide whether to
 * alert the owner and emit changed(). Unsaved items are kept apart for text and mode, and
 * reessayer() tries each again. Nothing is read until charger() is called.
 */
#include "accommodations/cards/DescriptifHebergement.h"

#include "documents/EtatDescriptifAnnexe.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/DeferredTask.h"
#include "platform/DesktopFiles.h"
#include "platform/Panels.h"
#include "platform/PrivateFolders.h"

#include <QDir>
#include <QStringList>

using etatdescriptiffichiers::Mode;

// The list is static, so it is built on the first call and only joined again on later ones. The
// joined text has no line break after its last line.
QString modeleEtatDescriptif()
{
    static const QStringList lignes{
        QStringLiteral("SITUATION DANS LA LOCALITÉ"),
        QStringLiteral("Situation : (centre-ville, village, campagne, bord de mer…)"),
        QStringLiteral("Altitude : … m"),
        QStringLiteral("Distances : commerces … km, médecin … km, gare … km, arrêt de bus … km"),
        QStringLiteral("Environnement et nuisances éventuelles : …"),
        QStringLiteral(""),
        QStringLiteral("LE LOGEMENT"),
        QStringLiteral("Type : (maison individuelle, appartement, studio, chalet…)"),
        QStringLiteral("Surface habitable : … m²"),
        QStringLiteral("Nombre de pièces principales : …"),
        QStringLiteral("Étage : … / Ascenseur : oui – non"),
        QStringLiteral("Accès indépendant : oui – non"),
        QStringLiteral("Logement partagé avec le propriétaire : oui – non"),
        QStringLiteral(""),
        QStringLiteral("COUCHAGES"),
        QStringLiteral("Chambre 1 : … lit(s) de … cm"),
        QStringLiteral("Chambre 2 : … lit(s) de … cm"),
        QStringLiteral("Séjour : canapé convertible … couchage(s)"),
        QStringLiteral("Lit bébé : oui – non"),
        QStringLiteral(""),
        QStringLiteral("CUISINE"),
        QStringLiteral("Équipement : plaques (… feux), four, micro-ondes, réfrigérateur, congélateur, lave-vaisselle, "
                       "cafetière, bouilloire, grille-pain"),
        QStringLiteral("Vaisselle et ustensiles pour … personnes"),
        QStringLiteral(""),
        QStringLiteral("SANITAIRES"),
        QStringLiteral("Salle(s) d'eau / de bain : … (douche, baignoire, lavabo)"),
        QStringLiteral("WC : … (indépendant(s) : oui – non)"),
        QStringLiteral("Lave-linge : oui – non / Sèche-linge : oui – non"),
        QStringLiteral(""),
        QStringLiteral("CHAUFFAGE ET CONFORT"),
        QStringLiteral("Chauffage : (électrique, bois, pompe à chaleur…)"),
        QStringLiteral("Climatisation : oui – non"),
        QStringLiteral("Télévision : oui – non / Internet – Wi-Fi : oui – non"),
        QStringLiteral(""),
        QStringLiteral("EXTÉRIEURS"),
        QStringLiteral("Terrain : … m², clos : oui – non"),
        QStringLiteral("Terrasse, balcon, jardin : …"),
        QStringLiteral("Salon de jardin, barbecue : …"),
        QStringLiteral("Stationnement : (garage, parking privé, dans la rue…)"),
        QStringLiteral(""),
        QStringLiteral("LINGE ET SERVICES"),
        QStringLiteral("Draps et linge de toilette : fournis – en option (… ) – non fournis"),
        QStringLiteral("Ménage de fin de séjour : inclus – en option (…) – à la charge du locataire"),
        QStringLiteral(""),
        QStringLiteral("AUTRES INFORMATIONS"),
        QStringLiteral("Animaux : acceptés – non acceptés"),
        QStringLiteral("Logement non-fumeur : oui – non"),
        QStringLiteral("Accessibilité aux personnes à mobilité réduite : …"),
    };
    return lignes.join(QLatin1Char('\n'));
}

DescriptifHebergement::DescriptifHebergement(Settings& gite, QObject* parent)
    : QObject(parent), m_gite(gite), m_enregistrement(new DeferredTask(kDelaiEnregistrementMs, this))
{}

DescriptifHebergement::~DescriptifHebergement()
{
    // Set before the flush: a write made from here may change the failure message, and
    // noterEcriture() would then emit changed() from an object being destroyed. Only the signal is
    // held back; a failure not yet told still raises its alert.
    m_fin = true;
    terminerEnregistrementDiffere();
}

bool DescriptifHebergement::enregistrementEnAttente() const
{
    return m_enregistrement->isPending();
}

void DescriptifHebergement::charger()
{
    // A text still waiting belongs to the accommodation it was typed for.
    terminerEnregistrementDiffere();
    // What could not be written stays as shown: the files hold older words.
    if (!m_modeNonEnregistre)
        m_mode = etatdescriptiffichiers::lireModeDescriptif(&m_gite).value_or(Mode::aucun);
    // Text and mode are judged separately. If only the mode failed to be written, the mode shown
    // is kept while the text is read from its file again. A text that cannot be read becomes an
    // empty one.
    if (!m_texteNonEnregistre)
        m_texte = etatdescriptiffichiers::lireTexteDescriptif(&m_gite).value_or(QString());
    m_pdfPresent = etatdescriptiffichiers::urlPDFDescriptif(&m_gite).has_value();
    // Emitted on each load, even when nothing differs, so a listener connected beforehand can rely
    // on it for its first display.
    Q_EMIT changed();
}

void DescriptifHebergement::changerMode(Mode mode)
{
    // Stored before the write, because ecrireMode() saves m_mode and takes no argument.
    m_mode = mode;
    ecrireMode();
    // Trimmed first, so a text of nothing but spaces or line breaks also gets the template.
    if (mode == Mode::texte && m_texte.trimmed().isEmpty()) {
        // A pending save holds the older blank text. With spaces typed 300 ms ago, it would run
        // 500 ms from now and overwrite the template just written.
        m_enregistrement->cancel();
        m_texte = modeleEtatDescriptif();
        enregistrerTexte();
    } else {
        // A text still pending keeps its delay here; only writes that already failed are tried
        // again.
        reessayer();
    }
    Q_EMIT changed();
}

void DescriptifHebergement::modifierTexte(const QString& texte)
{
    // Changed in memory at once, without emitting changed(), since the editor already shows what
    // was typed. A failure message on display stays until a write reports its outcome.
    m_texte = texte;
    // The file is located now: the work holds its own text and place, so
    // that nothing done later can change what it writes, or where.
    const std::optional<QString> chemin = etatdescriptiffichiers::urlFichierDescriptif(&m_gite, QStringLiteral("txt"));
    if (!chemin) {
        m_enregistrement->cancel();
        return;
    }
    // The text that could not be written is this one's older form.
    m_texteNonEnregistre.reset();
    // Path and text are captured by value. Should this write fail, ecrireTexte() keeps that same
    // pair for the retry, whatever m_texte has become by then.
    m_enregistrement->schedule([this, chemin = *chemin, texte] { ecrireTexte(chemin, texte); });
    if (m_modeNonEnregistre)
        ecrireMode();
}

void DescriptifHebergement::terminerEnregistrementDiffere()
{
    // The pending text goes first, being the newest; reessayer() then handles whatever is recorded
    // as unsaved, including a text whose flush has just failed.
    if (m_enregistrement->isPending())
        m_enregistrement->flush();
    reessayer();
}

void DescriptifHebergement::reessayer()
{
    if (m_texteNonEnregistre) {
        // A copy is needed: ecrireTexte() takes references and resets or replaces
        // m_texteNonEnregistre, which would destroy or change the strings it was given. The path
        // is the one recorded with the text, not one located anew.
        const TexteNonEnregistre attente = *m_texteNonEnregistre;
        ecrireTexte(attente.chemin, attente.texte);
    }
    if (m_modeNonEnregistre)
        ecrireMode();
}

void DescriptifHebergement::ecrireTexte(const QString& chemin, const QString& texte)
{
    // The unsaved text must be updated before noterEcriture() runs, as that method judges success
    // from the members and not from an argument.
    QString erreur;
    if (etatdescriptiffichiers::ecrireTexteDescriptif(chemin, texte, &erreur))
        m_texteNonEnregistre.reset();
    else
        m_texteNonEnregistre = TexteNonEnregistre{chemin, texte};
    noterEcriture(erreur);
}

void DescriptifHebergement::enregistrerTexte()
{
    // Writes m_texte at once, bypassing the delay. Without a path nothing is attempted, and no
    // failure is recorded.
    const std::optional<QString> chemin = etatdescriptiffichiers::urlFichierDescriptif(&m_gite, QStringLiteral("txt"));
    if (chemin)
        ecrireTexte(*chemin, m_texte);
}

void DescriptifHebergement::ecrireMode()
{
    QString erreur;
    // The flag is set from the result on each attempt, so a success clears an earlier failure. It
    // has to be set before noterEcriture() reads it.
    m_modeNonEnregistre = !etatdescriptiffichiers::enregistrerModeDescriptif(m_mode, &m_gite, &erreur);
    noterEcriture(erreur);
}

void DescriptifHebergement::noterEcriture(const QString& erreur)
{
    // Failure is the state of text and mode together, not of the last write. If the text failed
    // with a reason and the mode is then written without error, echec stays true and the text's
    // reason stays in m_echec.
    const bool echec = m_texteNonEnregistre || m_modeNonEnregistre;
    const QString avant = m_echec;
    if (!echec) {
        m_echec.clear();
        // Rearms the alert only once both text and mode are stored; until then, repeated failures
        // are shown in the card without another alert.
        m_echecSignale = false;
    } else if (!erreur.isEmpty()) {
        m_echec = erreur;
    }
    if (echec && !m_echecSignale) {
        // Marked as told before the alert opens, so that another failure noted while it is on
        // screen does not open a second one.
        m_echecSignale = true;
        alerts::inform(QStringLiteral("Enregistrement impossible"),
                       QStringLiteral("L'état descriptif n'a pas pu être enregistré : %1\n\nVotre texte reste "
                                      "affiché dans la carte ; Tavronik réessaiera à la prochaine modification et "
                                      "quand vous quitterez la carte.")
                           .arg(m_echec),
                       AlertRequest::Style::Warning);
    }
    // Compared with the message held on entry: a retry failing for the same reason causes no new
    // display, while a new reason or a return to success does.
    if (m_echec != avant && !m_fin)
        Q_EMIT changed();
}

bool DescriptifHebergement::demanderRemettreModele()
{
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = QStringLiteral("Remettre le modèle ?");
    alerte.text = QStringLiteral("Le texte actuel du descriptif sera remplacé par le modèle vierge.");
    alerte.buttons = {{QStringLiteral("Remplacer"), AlertRequest::Role::Default},
                      {QStringLiteral("Annuler"), AlertRequest::Role::Cancel}};
    // The answer is compared with 0, the position of the replace button in the list above; any
    // other answer leaves text, pending save and files untouched.
    if (alerts::presenter().showAlert(alerte) != 0)
        return false;
    // Cancelled before the template is written, otherwise the replaced text would be saved over it
    // when the delay ends.
    m_enregistrement->cancel();
    m_texte = modeleEtatDescriptif();
    // The old unsaved text is forgotten too, so that no later retry can bring it back over the
    // template.
    m_texteNonEnregistre.reset();
    enregistrerTexte();
    Q_EMIT changed();
    // True means the owner accepted. A write that failed is reported through noterEcriture() and
    // not through this result.
    return true;
}

bool DescriptifHebergement::apercu()
{
    // pdfDescriptif() is given the accommodation and not the text held here, so what was just
    // typed has to reach its file before the annex is built.
    terminerEnregistrementDiffere();
    const std::optional<QByteArray> annexe = etatdescriptifannexe::pdfDescriptif(&m_gite);
    if (!annexe)
        return false;
    const QString dossier = privatefolders::temporaryFolder();
    if (dossier.isEmpty())
        return false;
    // The name is fixed, so each preview replaces the one before it instead of adding a file to
    // the folder.
    const QString chemin = QDir(dossier).filePath(QStringLiteral("Apercu_etat_descriptif.pdf"));
    if (!writeFileAtomically(chemin, *annexe))
        return false;
    return desktopfiles::openFile(chemin);
}

void DescriptifHebergement::choisirPDF(QObject* contexte)
{
    OpenPanelRequest demande;
    demande.title = QStringLiteral("Choisir l'état descriptif (PDF)");
    demande.allowedTypes = {{QStringLiteral("Document PDF"), {QStringLiteral("pdf")}}};
    demande.multiple = false;
    // The choice arrives through this callback. An empty list leaves everything as it is, and with
    // multiple selection off the first path is the one wanted.
    panels::showOpenPanel(demande, contexte, [this](const QStringList& chemins) {
        if (!chemins.isEmpty())
            importerPDF(chemins.first());
    });
}

bool DescriptifHebergement::importerPDF(const QString& source)
{
    // Starts as unreadable, so a failed import that gives no particular reason still leads to the
    // general message. After a refusal, m_pdfPresent keeps its value.
    etatdescriptiffichiers::RefusImportPDF refus = etatdescriptiffichiers::RefusImportPDF::illisible;
    if (!etatdescriptiffichiers::importerPDFDescriptif(source, &m_gite, &refus)) {
        if (refus == etatdescriptiffichiers::RefusImportPDF::motDePasse)
            alerts::inform(QStringLiteral("PDF protégé par un mot de passe"),
                           QStringLiteral("Ce PDF est protégé par un mot de passe. Enregistrez-en une copie sans mot "
                                          "de passe, puis choisissez cette copie."));
        else
            alerts::inform(QStringLiteral("PDF illisible"),
                           QStringLiteral("Ce fichier n'a pas pu être lu comme un PDF."));
        return false;
    }
    m_pdfPresent = true;
    Q_EMIT changed();
    return true;
}

void DescriptifHebergement::retirerPDF()
{
    // A PDF that could be neither trashed nor deleted still goes with every
    // contract: the card goes on showing it.
    if (!etatdescriptiffichiers::supprimerPDFDescriptif(&m_gite))
        return;
    // The mode is still the PDF one, so the card moves from the block of the attached PDF to the
    // one offering to choose a file.
    m_pdfPresent = false;
    Q_EMIT changed();
}
