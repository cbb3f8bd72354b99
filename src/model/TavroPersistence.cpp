/*
 * Opens the object store from the bookmarked location or the default one, and holds the instance
 * that the process shares. Nothing is installed by opening: the caller passes the result to
 * installShared, and shared() may be used from then on.
 */
#include "model/TavroPersistence.h"

#include "model/DataFolder.h"
#include "model/TavronikModel.h"

namespace {
std::unique_ptr<TavroPersistence>& sharedSlot()
{
    static std::unique_ptr<TavroPersistence> slot;
    return slot;
}
} // namespace

std::unique_ptr<TavroPersistence> TavroPersistence::ouvrirFichier(const QString& path, QString* errorText)
{
    std::unique_ptr<ObjectContext> context = ObjectContext::open(path, tavronikModel(), errorText);
    if (!context)
        return nullptr;
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<TavroPersistence>(new TavroPersistence(std::move(context)));
}

std::unique_ptr<TavroPersistence> TavroPersistence::ouvrir(QString* errorText, std::optional<QString>* storePath)
{
    const std::optional<QString>& fromBookmark = datafolder::urlDossierStockage();
    const QString path = fromBookmark ? *fromBookmark : datafolder::dossierDonneesParDefaut();
    // Set before opening, so that the caller can name the path when the open fails.
    if (storePath)
        *storePath = path;
    std::unique_ptr<TavroPersistence> p = ouvrirFichier(path, errorText);
    if (p) {
        p->m_fromBookmark = fromBookmark.has_value();
        // Recorded only after a successful open; a failed attempt leaves the root in use
        // unchanged.
        datafolder::retenirRacineEnUsage(path);
    }
    return p;
}

bool TavroPersistence::hasShared()
{
    return sharedSlot() != nullptr;
}

TavroPersistence& TavroPersistence::shared()
{
    Q_ASSERT(sharedSlot());
    return *sharedSlot();
}

// Destroys the instance held before, so references obtained from shared() must not outlive this
// call. Passing null empties the slot.
void TavroPersistence::installShared(std::unique_ptr<TavroPersistence> persistence)
{
    sharedSlot() = std::move(persistence);
}
