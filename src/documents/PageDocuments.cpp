/*
 * Drives the documents page: it finds the Documents folder from the open store's path, then loads
 * the category tabs, the attributions and the file list that listes() splits by accommodation.
 * Imports and drops meet in copierDansLArbre, while a dropped item already in the tree is moved by
 * deposer. These operations share m_ajouts and m_omis, which a Lot resets when the outermost one
 * opens and turns into a single alert when it closes. Attributions are written through
 * modifierAttributions, and the m_attributions copy in memory catches up only when the file is
 * read again, usually by rechargerDocuments.
 */
#include "documents/PageDocuments.h"

#include "documents/FichiersDocuments.h"
#include "documents/LigneDocument.h"
#include "documents/TextesDocuments.h"
#include "model/DataFolder.h"
#include "model/GiteSelection.h"
#include "model/LibelleHebergementActif.h"
#include "model/Settings.h"
#include "platform/Alerts.h"
#include "platform/DesktopFiles.h"
#include "platform/ErreurSysteme.h"
#include "platform/ObjectContext.h"
#include "platform/Panels.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

using attributions::GiteDocument;

namespace {

// Stands in wherever a category has no subfolder, as for "Tous", so that new files still land in a
// category folder.
const QString kAutres = QStringLiteral("Autres");

const QString& raisonDansLuiMeme()
{
    static const QString texte = QStringLiteral("Un dossier ne peut pas être placé à l'intérieur de lui-même.");
    return texte;
}

const QString& raisonTypeNonListe()
{
    static const QString texte =
        QStringLiteral("Les documents n'affichent que les fichiers PDF, Word (.doc, .docx), Pages, JPEG et PNG.");
    return texte;
}

// Resolved twice: first the path itself, so that a link yields the folder of its target, then the
// parent obtained from it.
QString dossierParent(const QString& chemin)
{
    return fichiersdocuments::cheminReel(QFileInfo(fichiersdocuments::cheminReel(chemin)).absolutePath());
}

// Compares resolved paths, so one folder reached by two routes counts as the same.
bool memeDossier(const QString& a, const QString& b)
{
    return fichiersdocuments::cheminReel(a) == fichiersdocuments::cheminReel(b);
}

// A folder put into itself (or into one of its own folders) would never end;
// a link to a folder counts as that folder when it is to be followed.
bool dansSoiMeme(const QString& source, const QString& destination, bool suivreLien)
{
    // isDir() follows links, so a link to a folder passes this test too and is told apart just
    // below. With source /D/Baux and destination /D/Baux/2024 the answer is true; a plain file can
    // hold nothing and gives false.
    const QFileInfo info(source);
    if (!info.isDir())
        return false;
    if (!info.isSymLink())
        return fichiersdocuments::estDansOuEgal(destination, source);
    // With suivreLien false the link itself would be moved, not the folder behind it, so its
    // target does not matter.
    return suivreLien && fichiersdocuments::estDansOuEgal(destination, info.canonicalFilePath());
}

} // namespace

PageDocuments::PageDocuments(ObjectContext& context, GiteSelection& selection)
    : m_context(context), m_selection(selection)
{}

void PageDocuments::dossierDocuments()
{
    // Each absolutePath() below drops one component, hence the two nested calls. An early return
    // leaves m_folderURL and the tabs as they were.
    const QString store = m_context.storePath();
    // An in-memory store has no folder around it.
    if (store.isEmpty() || store.startsWith(QLatin1Char(':')) || QFileInfo(store).isRelative())
        return;
    // <root>/Data/Tavronik.sqlite → <root>/Documents
    const QString racine = QFileInfo(QFileInfo(store).absolutePath()).absolutePath();
    const QString dossier = QDir(racine).filePath(QStringLiteral("Documents"));
    créerDossiersParDéfaut(dossier);
    // Must be set before chargerCatégories(), which reads it to decide between the folder's tabs
    // and "Tous" alone.
    m_folderURL = dossier;
    chargerCatégories();
}

void PageDocuments::créerDossiersParDéfaut(const QString& dossier)
{
    for (const QString& nom : datafolder::dossiersCategories())
        QDir().mkpath(QDir(dossier).filePath(nom));
}

void PageDocuments::chargerCatégories()
{
    // The leading :: reaches the free function; without it the name would resolve to this method,
    // which takes no argument.
    m_dynamicCategories =
        m_folderURL ? ::chargerCatégories(*m_folderURL) : QList<DocumentCategory>{DocumentCategory::tous()};
    // A selected tab that is no longer offered falls back to "Tous", so the selection is one of
    // the known categories after each load.
    if (!m_dynamicCategories.contains(m_selectedCategory))
        m_selectedCategory = DocumentCategory::tous();
}

void PageDocuments::rechargerDocuments()
{
    dossierDocuments();
    if (!m_folderURL)
        return;
    // dossierDocuments() has already done this when it got as far as the folder; the call matters
    // when it returned early and an earlier m_folderURL remains.
    créerDossiersParDéfaut(*m_folderURL);
    m_attributions = attributions::lireAttributions(*m_folderURL);
    // Copies land in the category folders only.
    if (m_selectedCategory.subfolderName) {
        fichiersdocuments::retirerCopiesInterrompues(QDir(*m_folderURL).filePath(*m_selectedCategory.subfolderName));
    } else {
        for (const DocumentCategory& categorie : std::as_const(m_dynamicCategories)) {
            if (categorie.subfolderName)
                fichiersdocuments::retirerCopiesInterrompues(QDir(*m_folderURL).filePath(*categorie.subfolderName));
        }
    }
    // A category tab lists its folder's direct entries, "Tous" the whole tree: a PDF in
    // Autres/2024 shows under "Tous" but not under "Autres". The listing comes after the removal
    // of interrupted copies so that these do not appear in it.
    if (m_selectedCategory.subfolderName)
        m_files = listedocuments::listerDossier(QDir(*m_folderURL).filePath(*m_selectedCategory.subfolderName));
    else
        m_files = listedocuments::listerArbre(*m_folderURL);
}

void PageDocuments::choisirCatégorie(const DocumentCategory& categorie)
{
    // Set before the reload, which checks it against the fresh tabs and picks the folder to list
    // from it.
    m_selectedCategory = categorie;
    rechargerDocuments();
}

QList<Settings*> PageDocuments::gites() const
{
    return m_context.fetch<Settings>();
}

// Counts the accommodations that pass the selection and answers only when exactly one does. With
// "Tous" selected, a single accommodation is therefore returned, while two give none; so does an
// identifier that matches nothing or is shared by two.
std::optional<GiteDocument> PageDocuments::giteFiltré() const
{
    const QString id = m_selection.selectedID();
    const bool tous = id == GiteSelection::kTous;
    std::optional<GiteDocument> trouve;
    int n = 0;
    for (const Settings* s : gites()) {
        // The isNull() test is needed because Qt treats a null string as equal to an empty one: an
        // accommodation without identifier could otherwise match an empty selection.
        if (tous || (!s->giteID().isNull() && s->giteID() == id)) {
            if (!trouve)
                trouve = GiteDocument::depuis(*s);
            ++n;
        }
    }
    if (n != 1)
        return std::nullopt;
    return trouve;
}

QString PageDocuments::titreHébergement() const
{
    return libellehebergementactif::libelleHebergementActif(gites(), m_selection.selectedID());
}

// Take documents a (of A), b (of none) and c (of B). Filtered on A: filtres is a, nonAttribues is
// b. No filter: filtres is all three, nonAttribues stays empty. Filtered on an accommodation
// without identifier: filtres is all three, nonAttribues is b.
PageDocuments::Listes PageDocuments::listes() const
{
    Listes resultat;
    const std::optional<GiteDocument> filtre = giteFiltré();
    // An accommodation without identifier narrows nothing, yet its page still
    // gathers the documents of none in their own section.
    const bool restreint = filtre && filtre->aIdentifiant();
    // Without a folder no key can be resolved, so each document counts as belonging to none.
    if (!m_folderURL) {
        for (const listedocuments::FichierDocument& d : m_files) {
            if (!restreint)
                resultat.filtres.append({d, std::nullopt});
            if (filtre)
                resultat.nonAttribues.append({d, std::nullopt});
        }
        return resultat;
    }
    // Built once before the loop, so the accommodations are fetched once for the whole list.
    const attributions::Resolution resolution(*m_folderURL, m_attributions, GiteDocument::depuis(gites()));
    for (const listedocuments::FichierDocument& d : m_files) {
        Ligne ligne{d, resolution.giteDuDocument(d.chemin)};
        // This copy has to come before the append below, which moves the row away.
        if (filtre && !ligne.giteID)
            resultat.nonAttribues.append(ligne);
        // An unattributed document holds an empty optional, which equals no identifier, so it
        // stays out of a restricted list.
        if (!restreint || ligne.giteID == filtre->giteID)
            resultat.filtres.append(std::move(ligne));
    }
    return resultat;
}

std::optional<QString> PageDocuments::giteIDPourDocument(const QString& fichier) const
{
    if (!m_folderURL)
        return std::nullopt;
    // Uses the attributions as last read, as listes() does, so both agree between two reloads.
    return attributions::giteDuDocument(fichier, *m_folderURL, m_attributions, GiteDocument::depuis(gites()));
}

QList<GiteDocument> PageDocuments::hébergementsAttribuables() const
{
    return lignedocument::hébergementsAttribuables(GiteDocument::depuis(gites()));
}

void PageDocuments::attribuerDocument(const QString& fichier, const std::optional<GiteDocument>& gite)
{
    if (!m_folderURL)
        return;
    const QString cleDocument = cle(fichier);
    // An accommodation without identifier clears the entry just as no accommodation does, since
    // there would be nothing to store.
    attributions::modifierAttributions(*m_folderURL, [&](attributions::Attributions& a) {
        if (gite && gite->aIdentifiant())
            a.insert(cleDocument, gite->giteID);
        else
            a.remove(cleDocument);
    });
    // Read back rather than patched in memory, so the page shows what the file holds. The list of
    // documents has not changed and is not reloaded.
    m_attributions = attributions::lireAttributions(*m_folderURL);
}

// Root and path are both resolved, otherwise a link on one side alone would give the same document
// two keys. It is also called for paths whose file has just been moved or deleted.
QString PageDocuments::cle(const QString& chemin) const
{
    if (!m_folderURL)
        return QFileInfo(chemin).fileName();
    const QString racine = QFileInfo(*m_folderURL).canonicalFilePath();
    // canonicalFilePath() is empty when the folder does not exist; the key is then built from the
    // paths as given.
    if (racine.isEmpty())
        return attributions::cleAttribution(chemin, *m_folderURL);
    return attributions::cleAttribution(fichiersdocuments::cheminReel(chemin), racine);
}

bool PageDocuments::estDansLArbre(const QString& chemin) const
{
    if (!m_folderURL)
        return false;
    const QString racine = QFileInfo(*m_folderURL).canonicalFilePath();
    // The added slash keeps /r/Documents2/a.pdf from passing as part of /r/Documents. The root
    // itself is not counted as inside.
    return !racine.isEmpty() && fichiersdocuments::cheminReel(chemin).startsWith(racine + QLatin1Char('/'));
}

std::optional<QString> PageDocuments::dossierDestination()
{
    if (!m_folderURL)
        return std::nullopt;
    // An empty result means only that there is no Documents folder; the outcome of mkpath is not
    // reported.
    const QString dossier = QDir(*m_folderURL).filePath(m_selectedCategory.subfolderName.value_or(kAutres));
    QDir().mkpath(dossier);
    return dossier;
}

void PageDocuments::refuserSansDossier(const QString& titre)
{
    alerts::inform(titre, QStringLiteral("Le dossier Documents de Tavronik est introuvable : aucun fichier n'a été "
                                         "ajouté. Vérifiez l'emplacement du stockage dans les Paramètres."));
}

void PageDocuments::importerDocuments(QObject* contexte, std::function<void()> apres)
{
    // Asked before the panel opens so the user does not choose files for nothing; importer() works
    // out the destination again afterwards.
    if (!dossierDestination()) {
        refuserSansDossier(textesdocuments::kTitreImportImpossible);
        return;
    }
    OpenPanelRequest demande;
    demande.title = QStringLiteral("Importer des documents");
    demande.choose = OpenPanelRequest::Choose::Files;
    demande.multiple = true;
    demande.allowedTypes = {{QStringLiteral("Documents (PDF, PNG, JPEG, Word, Pages)"),
                             {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                              QStringLiteral("jpeg"), QStringLiteral("docx"), QStringLiteral("pages")}}};
    // An empty list means nothing was chosen. Otherwise apres runs once importer() has returned,
    // whatever number of files was copied, hence after the omissions alert.
    panels::showOpenPanel(demande, contexte, [this, apres = std::move(apres)](const QStringList& chemins) {
        if (chemins.isEmpty())
            return;
        importer(chemins);
        if (apres)
            apres();
    });
}

PageDocuments::Lot::Lot(PageDocuments& page, Genre genre) : m_page(page)
{
    // m_lots is the nesting depth. The first lot takes it from 0 to 1 and starts fresh counts; an
    // inner one takes it from 1 to 2 and leaves the counts and the outer genre alone.
    if (m_page.m_lots++ > 0)
        return;
    m_page.m_genreLot = genre;
    m_page.m_ajouts = 0;
    m_page.m_omis.clear();
}

PageDocuments::Lot::~Lot()
{
    // Only the drop back to 0 reports, so nested operations share one alert.
    if (--m_page.m_lots == 0)
        m_page.signalerOmissions();
}

void PageDocuments::omettre(const QString& nom, const QString& raison)
{
    m_omis.append({nom, raison});
}

void PageDocuments::signalerOmissions()
{
    if (m_omis.isEmpty())
        return;
    const bool import = m_genreLot == Lot::Genre::Import;
    QString titre;
    // The title depends on whether anything got through: three files dropped with one left out
    // gives "Dépôt incomplet", all three left out gives the "impossible" title.
    if (m_ajouts == 0)
        titre = import ? textesdocuments::kTitreImportImpossible : textesdocuments::kTitreDepotImpossible;
    else
        titre = import ? QStringLiteral("Import incomplet") : QStringLiteral("Dépôt incomplet");
    QString texte = m_omis.size() == 1 ? QStringLiteral("Ce fichier n'a pas été ajouté aux documents :")
                                       : QStringLiteral("Ces fichiers n'ont pas été ajoutés aux documents :");
    texte += QLatin1Char('\n');
    for (const Omission& omission : std::as_const(m_omis))
        texte += QStringLiteral("\n« %1 » : %2").arg(omission.nom, omission.raison);
    m_omis.clear();
    alerts::inform(titre, texte);
}

std::optional<QString> PageDocuments::giteDesCopies() const
{
    const std::optional<GiteDocument> filtre = giteFiltré();
    if (filtre && filtre->aIdentifiant())
        return filtre->giteID;
    return std::nullopt;
}

int PageDocuments::importer(const QStringList& chemins)
{
    const std::optional<QString> destination = dossierDestination();
    if (!destination) {
        refuserSansDossier(textesdocuments::kTitreImportImpossible);
        return 0;
    }
    // Destination and accommodation are settled once, so the whole batch goes to the same place
    // with the same attribution.
    const std::optional<QString> gite = giteDesCopies();
    const Lot lot(*this, Lot::Genre::Import);
    // In a nested lot m_ajouts already counts earlier additions: starting at 2 and ending at 5,
    // this call returns 3.
    const int avant = m_ajouts;
    for (const QString& chemin : chemins) {
        if (!fichiersdocuments::existe(chemin))
            omettre(QFileInfo(chemin).fileName(), erreursysteme::texte(ENOENT));
        else
            copierDansLArbre(fichiersdocuments::cheminReel(chemin), *destination, gite);
    }
    // Runs while the lot is still alive, so the lists are up to date before the alert appears.
    rechargerDocuments();
    return m_ajouts - avant;
}

void PageDocuments::déposerFichiers(const QStringList& chemins)
{
    // The tab and the filter of the moment of the drop.
    const std::optional<QString> destination = dossierDestination();
    if (!destination) {
        refuserSansDossier(textesdocuments::kTitreDepotImpossible);
        return;
    }
    const std::optional<QString> gite = giteDesCopies();
    const Lot lot(*this, Lot::Genre::Depot);
    // The result is ignored because the list is reloaded once after the batch, whether or not an
    // item moved.
    for (const QString& chemin : chemins)
        deposer(chemin, *destination, gite);
    rechargerDocuments();
}

// True means the item was dealt with, failures included; those are recorded through omettre. Only
// an item already in place gives false, which lets déplacerVersCatégorie skip the reload.
bool PageDocuments::deposer(const QString& chemin, const QString& destination, const std::optional<QString>& gite)
{
    if (!fichiersdocuments::existe(chemin)) {
        omettre(QFileInfo(chemin).fileName(), erreursysteme::texte(ENOENT));
        return true;
    }
    // The real path, so that a tree reached through a link is recognised.
    const QString source = fichiersdocuments::cheminReel(chemin);
    if (!estDansLArbre(source)) {
        copierDansLArbre(source, destination, gite);
        return true;
    }
    // Tested before nomUnique, which would find the item's own name taken and rename a file that
    // has no reason to move.
    if (memeDossier(dossierParent(source), destination))
        return false;
    const QString nom = QFileInfo(source).fileName();
    if (dansSoiMeme(source, destination, false)) {
        omettre(nom, raisonDansLuiMeme());
        return true;
    }
    const QString cible = fichiersdocuments::nomUnique(nom, destination);
    fichiersdocuments::Rapport rapport;
    if (!fichiersdocuments::deplacer(source, cible, &rapport)) {
        omettre(nom, rapport.raison);
        return true;
    }
    ++m_ajouts;
    // Only after a successful move: a failed one returns earlier and the attribution stays under
    // the old key.
    reporterAttribution(source, cible);
    return true;
}

void PageDocuments::copierDansLArbre(const QString& source, const QString& destination,
                                     const std::optional<QString>& gite)
{
    const QString nom = QFileInfo(source).fileName();
    // Links are followed here because a copy takes what the link points at, unlike a move.
    if (dansSoiMeme(source, destination, true)) {
        omettre(nom, raisonDansLuiMeme());
        return;
    }
    // A file the page would never show is not copied; a folder is, whole.
    if (!QFileInfo(source).isDir() && !listedocuments::estDocument(nom)) {
        omettre(nom, raisonTypeNonListe());
        return;
    }
    const QString cible = fichiersdocuments::nomUnique(nom, destination);
    fichiersdocuments::Rapport rapport;
    if (!fichiersdocuments::copier(source, cible, &rapport)) {
        omettre(nom, rapport.raison);
        return;
    }
    ++m_ajouts;
    // A folder can be copied with some of its entries left out. It still counts as one addition,
    // and those entries are listed in the alert, which is then titled as incomplete rather than
    // impossible.
    for (const fichiersdocuments::Rapport::Omission& omission : std::as_const(rapport.omis))
        omettre(omission.chemin, omission.raison);
    if (gite && m_folderURL) {
        // The key comes from the target path, whose name may differ from the source's after
        // nomUnique. m_attributions is not touched here; the callers reload afterwards.
        const QString cleCible = cle(cible);
        attributions::modifierAttributions(*m_folderURL,
                                           [&](attributions::Attributions& a) { a.insert(cleCible, *gite); });
    }
}

// Needs m_folderURL to be set; deposer guarantees it, since estDansLArbre is false without a
// folder.
void PageDocuments::reporterAttribution(const QString& ancien, const QString& nouveau)
{
    const QString cleAncienne = cle(ancien);
    const QString cleNouvelle = cle(nouveau);
    attributions::modifierAttributions(*m_folderURL, [&](attributions::Attributions& a) {
        const auto it = a.constFind(cleAncienne);
        if (it == a.constEnd())
            return;
        // Copied out first, because removing the entry invalidates the iterator. A document
        // without attribution has returned above and gains no entry.
        const QString valeur = *it;
        a.remove(cleAncienne);
        a.insert(cleNouvelle, valeur);
    });
}

void PageDocuments::déplacerVersCatégorie(const QString& fichier, const std::optional<QString>& sousDossier)
{
    if (!m_folderURL)
        return;
    const QString cibleDossier = QDir(*m_folderURL).filePath(sousDossier.value_or(kAutres));
    QDir().mkpath(cibleDossier);
    const Lot lot(*this, Lot::Genre::Depot);
    // An item dropped on the tab it already lies in changes nothing, so the lists are kept.
    if (deposer(fichier, cibleDossier, giteDesCopies()))
        rechargerDocuments();
}

void PageDocuments::demanderSuppressionDocument(const QString& fichier)
{
    AlertRequest alerte;
    alerte.style = AlertRequest::Style::Warning;
    alerte.title = QStringLiteral("Supprimer le document ?");
    alerte.text =
        QStringLiteral("Le fichier \"%1\" sera déplacé dans la corbeille.").arg(QFileInfo(fichier).fileName());
    alerte.buttons = {{QStringLiteral("Supprimer"), AlertRequest::Role::Destructive},
                      {QStringLiteral("Annuler"), AlertRequest::Role::Cancel}};
    // The answer is the position in buttons, so "Supprimer" has to stay first.
    if (alerts::presenter().showAlert(alerte) == 0)
        supprimerDocument(fichier);
}

void PageDocuments::supprimerDocument(const QString& fichier)
{
    const TrashResult corbeille = desktopfiles::moveToTrash(fichier);
    if (!corbeille) {
        AlertRequest alerte;
        alerte.style = AlertRequest::Style::Critical;
        alerte.title = QStringLiteral("Impossible de placer le document dans la corbeille");
        alerte.text = QStringLiteral("Le fichier \"%1\" ne peut pas être déplacé dans la corbeille")
                          .arg(QFileInfo(fichier).fileName());
        // The system's reason goes in parentheses before the full stop that the next piece adds,
        // so the sentence reads correctly with or without it.
        if (!corbeille.errorText.isEmpty())
            alerte.text += QStringLiteral(" (") + corbeille.errorText + QLatin1Char(')');
        alerte.text += QStringLiteral(".\n\nVoulez-vous le supprimer définitivement ? Il ne pourra pas être récupéré.");
        alerte.buttons = {{QStringLiteral("Supprimer définitivement"), AlertRequest::Role::Destructive},
                          {QStringLiteral("Annuler"), AlertRequest::Role::Cancel}};
        if (alerts::presenter().showAlert(alerte) == 0)
            fichiersdocuments::supprimerDefinitivement(fichier);
    }
    // Tests the disk rather than the answers: if the owner cancelled or the deletion failed, the
    // file is still there and keeps its attribution.
    if (m_folderURL && !fichiersdocuments::existe(fichier)) {
        const QString cleDocument = cle(fichier);
        attributions::modifierAttributions(*m_folderURL, [&](attributions::Attributions& a) { a.remove(cleDocument); });
    }
    rechargerDocuments();
}
