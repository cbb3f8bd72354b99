/*
 * Keeps the list of booking sources in one process-wide state: where it is stored, a short-lived
 * copy of it, and the instant that copy was filled. Queries go through sourcesEnCache, which calls
 * chargerSources once the copy is too old. Changes take the other path: they read storage afresh
 * with chargerSources, edit that list and hand it whole to enregistrerSources, which refreshes the
 * copy as well as the storage. The storage location is settled once, by the first access or by
 * utiliserStockage, whichever comes first, and utiliserStockage can replace it later. Nothing here
 * locks the state.
 */
#include "model/SourcesReservation.h"

#include "model/DataFolder.h"
#include "model/FichierPartage.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/TextCompare.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace sourcesreservation {
namespace {

constexpr qint64 kDureeCacheMs = 2000;

// The location fields mean something only once stockageConnu is true. The cache has its own
// validity, carried by rempliLe, so an empty cache with an instant is a real empty list and not a
// missing one.
struct Etat
{
    bool stockageConnu = false;
    // Not owned: the object given to utiliserStockage has to live as long as this module uses it.
    UserDefaults* defaults = nullptr;
    // The folder that holds the store file, not the store file itself. Without a value, reads and
    // writes go to the user defaults alone.
    std::optional<QString> dossier;
    QList<customsource::CustomSource> cache;
    std::optional<qint64> rempliLe; // instant of the fill (ms since the epoch); none: never filled
};

Etat& etat()
{
    static Etat e;
    return e;
}

// Settles both the defaults and the folder on the first call, then only returns the pointer. A
// bookmark that resolves later in the run is therefore not noticed.
UserDefaults& defaults()
{
    Etat& e = etat();
    if (!e.stockageConnu) {
        // The files are shared only when the owner chose the data folder (the
        // bookmark resolved at start); otherwise the list stays on this computer.
        e.defaults = &UserDefaults::standard();
        if (const std::optional<QString>& store = datafolder::urlDossierStockage())
            e.dossier = QFileInfo(*store).absolutePath();
        e.stockageConnu = true;
    }
    return *e.defaults;
}

std::optional<QString> cheminDansDossier(const QString& fichier)
{
    // Called for its effect, not its result: it fills in the folder tested just below. Without it,
    // a first access through a file would see no folder and skip the shared list.
    defaults();
    if (!etat().dossier)
        return std::nullopt;
    return QDir(*etat().dossier).filePath(fichier);
}

// No folder, a failed read and content that does not decode all give no value, so chargerSources
// can simply try its next place.
std::optional<QList<customsource::CustomSource>> lireFichier(const QString& fichier)
{
    const std::optional<QString> path = cheminDansDossier(fichier);
    QByteArray bytes;
    if (!path || !readWholeFile(*path, &bytes))
        return std::nullopt;
    return customsource::decoderSources(bytes);
}

std::optional<QList<customsource::CustomSource>> lireDefaut(const QString& cle)
{
    const std::optional<QByteArray> bytes = defaults().data(cle);
    if (!bytes)
        return std::nullopt;
    return customsource::decoderSources(*bytes);
}

// Gives the first match in list order, or -1, which callers must test before indexing.
int indexExact(const QList<customsource::CustomSource>& list, const QString& nom)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].name == nom)
            return i;
    }
    return -1;
}

int indexIgnorantCasse(const QList<customsource::CustomSource>& list, const QString& nom)
{
    for (int i = 0; i < list.size(); ++i) {
        if (textcompare::equalsIgnoringCase(list[i].name, nom))
            return i;
    }
    return -1;
}

// The list comes by value because the change is made on this private copy, which is then stored
// whole. An index of -1 ends here, before any write.
template <typename Change> void changerSource(int index, QList<customsource::CustomSource> list, Change change)
{
    if (index < 0)
        return;
    change(list[index]);
    enregistrerSources(list);
}

} // namespace

// Built at the first call and kept until the process ends, so the returned reference stays valid.
const QList<customsource::CustomSource>& sourcesParDefaut()
{
    static const QList<customsource::CustomSource> list{
        {kNomDirect, QStringLiteral("blue"), false, false},
        {QStringLiteral("Airbnb"), QStringLiteral("pink"), true, true},
        {QStringLiteral("GreenGo"), QStringLiteral("green"), true, true},
        {QStringLiteral("Wonderbox"), QStringLiteral("purple"), true, false},
    };
    return list;
}

// Setting stockageConnu keeps defaults() from replacing this choice at the next access. The fill
// instant is reset with the cache, since otherwise the emptied list would be served as fresh for
// up to 2 seconds.
void utiliserStockage(UserDefaults& d, const std::optional<QString>& dossierStore)
{
    Etat& e = etat();
    e.stockageConnu = true;
    e.defaults = &d;
    e.dossier = dossierStore;
    e.cache.clear();
    e.rempliLe.reset();
}

QList<customsource::CustomSource> sourcesEnCache()
{
    Etat& e = etat();
    // Read for each stay of a list: the clock on instants, no local time.
    const qint64 now = appclock::nowMs();
    // A cache never filled gets age 2001, just over the limit, which forces the first load. For a
    // fill at 10000, a call at 12000 has age 2000 and still gets the cached list; a call at 12001
    // loads again.
    const qint64 age = e.rempliLe ? now - *e.rempliLe : kDureeCacheMs + 1;
    // A clock set back must not freeze the cache until it catches up.
    if (age > kDureeCacheMs || age < 0) {
        e.cache = chargerSources();
        e.rempliLe = now;
    }
    return e.cache;
}

bool estVersementPlateforme(const QString& nomSource)
{
    const QList<customsource::CustomSource> list = sourcesEnCache();
    const int i = indexIgnorantCasse(list, nomSource.trimmed());
    return i >= 0 && list[i].versementPlateforme;
}

std::optional<bool> collecteTaxePlateforme(const QString& nomSource)
{
    const QList<customsource::CustomSource> list = sourcesEnCache();
    const int i = indexIgnorantCasse(list, nomSource.trimmed());
    if (i < 0)
        return std::nullopt;
    return list[i].collecteTaxeSejour;
}

QStringList nomsSources(const QString& nomActuel)
{
    QStringList names;
    for (const customsource::CustomSource& s : sourcesEnCache())
        names.append(s.name);
    // The comparison here is case-sensitive: with "Airbnb" in the list, a current name "airbnb" is
    // added as a separate entry.
    if (!nomActuel.isEmpty() && !names.contains(nomActuel))
        names.append(nomActuel);
    return names;
}

Rgb couleurSource(const QString& nomSource)
{
    if (!nomSource.isNull()) {
        const QList<customsource::CustomSource> list = sourcesEnCache();
        // An exact match, unlike the two flag queries above: "airbnb" finds the flags of "Airbnb"
        // but gets the gray colour.
        const int i = indexExact(list, nomSource);
        if (i >= 0)
            return Palette::colourForKey(list[i].colorKey);
    }
    return Palette::colourForKey(QString());
}

// Follows palette order, not list order. With the default list, blue, pink, green and purple are
// taken, so the first entry with another key wins. The fallback needs a palette with at least one
// entry.
QString premiereCouleurLibre()
{
    const QList<customsource::CustomSource> list = sourcesEnCache();
    for (const PaletteEntry& entry : Palette::paletteSources()) {
        const bool utilisee = std::any_of(list.cbegin(), list.cend(),
                                          [&](const customsource::CustomSource& s) { return s.colorKey == entry.key; });
        if (!utilisee)
            return entry.key;
    }
    return Palette::paletteSources().first().key;
}

bool plateformeCollecteTaxe(const QString& nomSource)
{
    static const QStringList plateformes{
        QStringLiteral("airbnb"),  QStringLiteral("booking"),     QStringLiteral("booking.com"),
        QStringLiteral("abritel"), QStringLiteral("vrbo"),        QStringLiteral("homeaway"),
        QStringLiteral("expedia"), QStringLiteral("tripadvisor"), QStringLiteral("hometogo"),
        QStringLiteral("greengo"),
    };
    const QString nom = nomSource.trimmed().toLower();
    if (nom.isEmpty())
        return false;
    // Looks for the platform inside the name, so " Airbnb Paris " becomes "airbnb paris" and
    // matches. The reverse does not hold: "air" matches nothing.
    return std::any_of(plateformes.cbegin(), plateformes.cend(), [&](const QString& p) { return nom.contains(p); });
}

QList<customsource::CustomSource> chargerSources()
{
    // The first place that decodes wins outright, even with an empty list; the places are not
    // merged. The file comes before the defaults so that a change made on another computer is seen
    // here.
    if (std::optional<QList<customsource::CustomSource>> list = lireFichier(kFichierSources))
        return *list;
    if (std::optional<QList<customsource::CustomSource>> list = lireDefaut(kCleSourcesList))
        return *list;
    std::optional<QList<customsource::CustomSource>> ancienne = lireFichier(kFichierAncien);
    if (!ancienne)
        ancienne = lireDefaut(kCleAncienne);
    QList<customsource::CustomSource> list = sourcesParDefaut();
    if (ancienne) {
        for (const customsource::CustomSource& s : *ancienne) {
            // Tested against the defaults only, by exact name. An older "Airbnb" is dropped and
            // the default entry keeps its colour and flags, while an older "airbnb" is added after
            // the defaults.
            if (indexExact(sourcesParDefaut(), s.name) < 0)
                list.append(s);
        }
    }
    return list;
}

void enregistrerSources(const QList<customsource::CustomSource>& list)
{
    Etat& e = etat();
    // The cache is set before storage, so queries show the new list at once even when a write
    // fails. After 2 seconds they show again what storage holds.
    e.cache = list;
    e.rempliLe = appclock::nowMs();
    const QByteArray bytes = customsource::encoderSources(list);
    // Written whether or not there is a folder, which gives chargerSources a list to fall back on
    // when the file cannot be read.
    defaults().setData(kCleSourcesList, bytes);
    const std::optional<QString> path = cheminDansDossier(kFichierSources);
    if (!path)
        return;
    // A list this version cannot read is left as it is: this computer keeps
    // its own in "sourcesList" meanwhile.
    fichierpartage::remplacer(
        *path, bytes, [](const QByteArray& current) { return customsource::decoderSources(current).has_value(); });
}

bool renommageAccepte(const QString& ancienNom, const QString& nouveauNom)
{
    const QString nom = nouveauNom.trimmed();
    if (ancienNom == kNomDirect || nom.isEmpty())
        return false;
    const QList<customsource::CustomSource> list = chargerSources();
    if (indexExact(list, ancienNom) < 0)
        return false;
    for (const customsource::CustomSource& s : list) {
        // The source's own entry is skipped, so a change of case alone, "Airbnb" to "AIRBNB", is
        // accepted. With "GreenGo" also in the list, renaming "Airbnb" to "greengo" is refused.
        if (s.name != ancienNom && textcompare::equalsIgnoringCase(s.name, nom))
            return false;
    }
    return true;
}

bool renommerSource(const QString& ancienNom, const QString& nouveauNom)
{
    if (!renommageAccepte(ancienNom, nouveauNom))
        return false;
    QList<customsource::CustomSource> list = chargerSources();
    // Only the first entry with the old name changes; its position, colour and flags stay because
    // nothing but the name is assigned.
    list[indexExact(list, ancienNom)].name = nouveauNom.trimmed();
    enregistrerSources(list);
    return true;
}

void definirVersement(const QString& nom, bool valeur)
{
    const QList<customsource::CustomSource> list = chargerSources();
    changerSource(indexIgnorantCasse(list, nom), list,
                  [&](customsource::CustomSource& s) { s.versementPlateforme = valeur; });
}

void definirCollecte(const QString& nom, bool valeur)
{
    const QList<customsource::CustomSource> list = chargerSources();
    changerSource(indexIgnorantCasse(list, nom), list,
                  [&](customsource::CustomSource& s) { s.collecteTaxeSejour = valeur; });
}

void definirCouleurSource(const QString& nom, const QString& cle)
{
    const QList<customsource::CustomSource> list = chargerSources();
    // The key is stored without being checked against the palette.
    changerSource(indexExact(list, nom), list, [&](customsource::CustomSource& s) { s.colorKey = cle; });
}

void supprimerSource(const QString& nom)
{
    if (nom == kNomDirect)
        return;
    QList<customsource::CustomSource> list = chargerSources();
    list.removeIf([&](const customsource::CustomSource& s) { return s.name == nom; });
    // Saving without a match still has an effect: a list that chargerSources put together from the
    // defaults and an older list becomes the stored one.
    enregistrerSources(list);
}

} // namespace sourcesreservation
