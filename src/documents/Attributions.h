#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Settings;

// Which accommodation each document of the Documents tree belongs to: the
// hidden file ".tavronik-attributions.json" of the Documents folder maps
// document keys (paths relative to that folder) to accommodation
// identifiers; a document missing from it belongs to the first accommodation
// whose file-name slug its name contains (the contracts and invoices that the
// application saves carry it).
namespace attributions {

inline const QString kNomFichier = QStringLiteral(".tavronik-attributions.json");

using Attributions = QHash<QString, QString>;

// What the resolution reads of an accommodation; null texts are absent.
struct GiteDocument
{
    QString giteID;
    QString giteName;

    static GiteDocument depuis(const Settings& settings);
    static QList<GiteDocument> depuis(const QList<Settings*>& settings);
    bool aIdentifiant() const { return !giteID.isEmpty(); }
};

// The path relative to the Documents folder when the document lies inside it
// (both paths cleaned of "." and "..", links left unresolved), else the
// document's file name alone.
QString cleAttribution(const QString& document, const QString& dossierDocuments);

// The file's members whose values are texts; empty when the file is missing,
// unreadable or not a JSON object of texts.
Attributions lireAttributions(const QString& dossierDocuments);

// Writes the whole file atomically, pretty-printed with its keys in order and
// each slash of a text escaped ("Contrats\/Bail.pdf"); readers take slashes
// escaped or not. The work grows with the number of entries (the sort of the
// keys aside). A file that is there but cannot be decoded is first moved aside
// under a dated name ("….illisible-20260315-142501"), never written over; when
// it cannot be moved, nothing is written. False when nothing was written.
bool enregistrerAttributions(const Attributions& attributions, const QString& dossierDocuments);

// One change: the file as it is on disk, the change, the file written again.
bool modifierAttributions(const QString& dossierDocuments, const std::function<void(Attributions&)>& changement);

// The accommodation of many documents of one listing: the slugs of the
// accommodations are computed once.
class Resolution
{
public:
    Resolution(QString dossierDocuments, Attributions attributions, const QList<GiteDocument>& gites);
    // The explicit attribution (when not empty), else the identifier of the
    // first accommodation, in the list's order, whose slug the file name
    // contains (case and composition ignored, accents not); none when that
    // accommodation has no identifier or none matches.
    std::optional<QString> giteDuDocument(const QString& document) const;

private:
    struct Slug
    {
        QString plie;
        QString giteID;
    };
    QString m_dossier;
    Attributions m_attributions;
    QList<Slug> m_slugs;
};

std::optional<QString> giteDuDocument(const QString& document, const QString& dossierDocuments,
                                      const Attributions& attributions, const QList<GiteDocument>& gites);

} // namespace attributions
