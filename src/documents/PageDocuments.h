#pragma once

#include "documents/Attributions.h"
#include "documents/DocumentCategory.h"
#include "documents/ListeDocuments.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GiteSelection;
class ObjectContext;
class QObject;
class Settings;

// The state and the operations of the documents page, without widgets: the
// Documents folder beside the open store's Data folder, its category tabs,
// the documents of the chosen tab narrowed to the active accommodation, the
// attributions, and the imports, drops and deletions that keep the
// attribution file in step. Every file operation runs on the main thread;
// the page reloads its lists after each of them.
class PageDocuments
{
public:
    PageDocuments(ObjectContext& context, GiteSelection& selection);

    // The state.
    const std::optional<QString>& folderURL() const { return m_folderURL; }
    const QList<listedocuments::FichierDocument>& files() const { return m_files; }
    const DocumentCategory& selectedCategory() const { return m_selectedCategory; }
    const QList<DocumentCategory>& dynamicCategories() const { return m_dynamicCategories; }
    const attributions::Attributions& attributionsLues() const { return m_attributions; }

    // <root>/Documents for the open store <root>/Data/Tavronik.sqlite; the
    // default folders made, the tabs reloaded. Nothing without a store file.
    void dossierDocuments();
    // The five category folders; an existing folder or a failure is no error.
    static void créerDossiersParDéfaut(const QString& dossier);
    void chargerCatégories();
    // The lists read again; the copies that an earlier session left half
    // written in the listed folders are removed first.
    void rechargerDocuments();
    void choisirCatégorie(const DocumentCategory& categorie);

    // The accommodations in fetch order.
    QList<Settings*> gites() const;
    // The accommodation the filter names: the only one that passes it.
    std::optional<attributions::GiteDocument> giteFiltré() const;
    QString titreHébergement() const;

    struct Ligne
    {
        listedocuments::FichierDocument document;
        // giteIDPourDocument of the document.
        std::optional<QString> giteID;
    };
    struct Listes
    {
        // documentsFiltrés: the documents of the filtered accommodation,
        // every document when there is none or it has no identifier.
        QList<Ligne> filtres;
        // documentsNonAttribués: with a filtered accommodation (with or
        // without identifier), the documents that belong to none; without an
        // identifier they are in both lists.
        QList<Ligne> nonAttribues;
    };
    // Both lists in one pass over files(), each document resolved once.
    Listes listes() const;
    std::optional<QString> giteIDPourDocument(const QString& fichier) const;
    QList<attributions::GiteDocument> hébergementsAttribuables() const;

    // Sets (an accommodation with an identifier) or clears the document's
    // attribution in the file, then reads the file again.
    void attribuerDocument(const QString& fichier, const std::optional<attributions::GiteDocument>& gite);

    // The selected tab's folder ("Autres" for "Tous"), created; none without
    // a Documents folder.
    std::optional<QString> dossierDestination();

    // While a lot is alive, the files that the imports and drops leave out
    // are gathered; when the outermost lot ends, one alert names each of them
    // with its reason. Each operation below opens its own.
    class Lot
    {
    public:
        enum class Genre
        {
            Import,
            Depot,
        };
        Lot(PageDocuments& page, Genre genre);
        ~Lot();
        Lot(const Lot&) = delete;
        Lot& operator=(const Lot&) = delete;

    private:
        PageDocuments& m_page;
    };

    // The open panel, then the copies of the chosen files into the selected
    // tab's folder (attributed to the filtered accommodation); apres runs
    // when files were imported. Without a Documents folder the owner is told
    // and nothing is asked.
    void importerDocuments(QObject* contexte, std::function<void()> apres);
    // The copies themselves, under free names; the number of files copied.
    // A link is imported as what it points at; a file of a type the page
    // does not list is left out.
    int importer(const QStringList& chemins);
    // Files dropped on the page: those of the tree move into the selected
    // tab's folder with their attribution, the others are copied there as
    // an import copies them and given the filtered accommodation. A folder
    // is never put inside itself. Without a Documents folder the owner is
    // told and nothing is copied.
    void déposerFichiers(const QStringList& chemins);
    // A file dropped on a tab goes into that tab's folder ("Autres" for
    // "Tous"): a document of the tree moves there with its attribution, a
    // file from elsewhere is copied as a drop on the page copies it.
    void déplacerVersCatégorie(const QString& fichier, const std::optional<QString>& sousDossier);

    // The confirmation, then the deletion.
    void demanderSuppressionDocument(const QString& fichier);
    // To the trash; when the trash cannot take it, deleted for good once the
    // owner confirms again. The attribution goes with the file.
    void supprimerDocument(const QString& fichier);

private:
    // The key of a path, relative to the real Documents folder when the path
    // lies inside it, whatever links lead to either.
    QString cle(const QString& chemin) const;
    bool estDansLArbre(const QString& chemin) const;
    // Moves or copies one dropped item; false when it already lies in the
    // destination folder.
    bool deposer(const QString& source, const QString& destination, const std::optional<QString>& gite);
    // Copies a file from outside the tree (or a folder, whole) into the
    // destination folder under a free name, attributed to gite.
    void copierDansLArbre(const QString& source, const QString& destination, const std::optional<QString>& gite);
    // The accommodation the copies are given: the filtered one's identifier.
    std::optional<QString> giteDesCopies() const;
    void omettre(const QString& nom, const QString& raison);
    void signalerOmissions();
    // After a move inside the tree: the old key's value under the new key.
    void reporterAttribution(const QString& ancien, const QString& nouveau);
    void refuserSansDossier(const QString& titre);

    ObjectContext& m_context;
    GiteSelection& m_selection;
    std::optional<QString> m_folderURL;
    QList<listedocuments::FichierDocument> m_files;
    DocumentCategory m_selectedCategory = DocumentCategory::tous();
    QList<DocumentCategory> m_dynamicCategories{DocumentCategory::tous()};
    attributions::Attributions m_attributions;

    struct Omission
    {
        QString nom;
        QString raison;
    };
    int m_lots = 0;
    Lot::Genre m_genreLot = Lot::Genre::Import;
    int m_ajouts = 0;
    QList<Omission> m_omis;
};
