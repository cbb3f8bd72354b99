#pragma once

#include "platform/DeferredTask.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class UserDefaults;

// Mirrors the settings that two computers sharing one data folder must see
// alike (the accommodations' fiscal settings, the two tax numbers, the owner's
// payment modes) between the user defaults and Data/reglages_hebergements.json.
// The pages only read the user defaults; this keeps both sides equal: the file
// is imported at start and at every return to the front (the file wins), and
// written again 0.5 s after the last change of the user defaults, only when its
// bytes change. Every failure is silent. Main thread only.
class ReglagesPartages : public QObject
{
    Q_OBJECT
public:
    // One mirrored value: exactly one field is set when it comes from the user
    // defaults; a file may hold several (a Boolean wins, then a number).
    struct Valeur
    {
        std::optional<bool> b;
        std::optional<double> d;
        std::optional<QString> s;

        // Numbers compare as numbers; NaN equals nothing.
        friend bool operator==(const Valeur&, const Valeur&) = default;
    };
    using Valeurs = QMap<QString, Valeur>;

    static inline const QString kNomFichier = QStringLiteral("reglages_hebergements.json");

    // "vatNumber", "tvqNumber", "isSubjectToVAT", "vatRate", "modes_reglement_perso".
    static const QStringList& clesPartagees();
    // "pays_", "tva_assujetti_", "tva_rate_", "tva_mention_", "taxe_beneficiaire_",
    // "taxe_mineurs_", "taxe_chambres_", each followed by an accommodation key.
    static const QStringList& prefixesPartages();
    // One of the keys, or beginning with one of the prefixes (case counts).
    static bool estPartagee(const QString& key);

    // A Boolean gives b, any other number d, a text s; other kinds nothing.
    static std::optional<Valeur> valeurDepuisDefaults(const QVariant& value);

    // The file's bytes: pretty-printed, member names sorted; no value when a
    // number cannot be written in JSON (infinite or NaN).
    static std::optional<QByteArray> encoder(const Valeurs& valeurs);
    // The file's members; no value for invalid JSON or any member of the wrong
    // shape. Members other than "b", "d" and "s" are ignored.
    static std::optional<Valeurs> decoder(const QByteArray& json);

    // Beside the store file of TavroPersistence::shared(); none without a store.
    static std::optional<QString> urlFichierReglages();

    // The process-wide mirror on these user defaults and urlFichierReglages():
    // imports, exports, then follows every change of the user defaults and
    // every activation of the application. Later calls return the same one.
    static ReglagesPartages& demarrerReglagesPartages(UserDefaults& defaults);

    // A mirror on its own user defaults and file location (tests, and the
    // process-wide one). The location is asked at each import and export.
    ReglagesPartages(UserDefaults& defaults, std::function<std::optional<QString>()> urlFichier,
                     QObject* parent = nullptr);

    // Imports, exports, then installs the two observers.
    void demarrer();

    // Copies the file's mirrored values into the user defaults, skipping those
    // already equal. A missing, unreadable or invalid file imports nothing.
    void importerReglages();
    // Writes the mirrored user defaults into the file when that changes its
    // bytes. A file that exists but cannot be read or decoded is not written
    // over: it may hold another computer's settings.
    void exporterReglages();
    // Exports 0.5 s after the last call; ignored while an import is writing.
    void planifierExportReglages();

    bool exportEnAttente() const { return m_exportEnAttente.isPending(); }

private:
    UserDefaults& m_defaults;
    std::function<std::optional<QString>()> m_urlFichier;
    bool m_importEnCours = false;
    bool m_observe = false;
    DeferredTask m_exportEnAttente;
};
