#include "rules/DatesFrancaises.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QHash>

#include <memory>
#include <vector>

namespace datesfrancaises {
namespace {

const icu::Locale& francais()
{
    static const icu::Locale locale("fr", "FR");
    return locale;
}

// Far enough back that every date a QDate can hold in practice is read in
// the proleptic Gregorian calendar, as QDate counts, not in the Julian one
// ICU would use before October 1582.
constexpr UDate kToujoursGregorien = -184303902528000000.0;

// The formatters work in UTC on the wall-clock time already worked out by Qt:
// ICU's own idea of the local zone is read once per process and would not
// follow a change of TZ, and Qt's is the one every other page uses.
std::unique_ptr<icu::SimpleDateFormat> creer(const icu::UnicodeString& motif)
{
    UErrorCode status = U_ZERO_ERROR;
    auto formateur = std::make_unique<icu::SimpleDateFormat>(motif, francais(), status);
    if (U_FAILURE(status))
        return nullptr;
    auto calendrier = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), francais(), status);
    if (U_FAILURE(status))
        return nullptr;
    calendrier->setGregorianChange(kToujoursGregorien, status);
    if (U_FAILURE(status))
        return nullptr;
    formateur->adoptCalendar(calendrier.release());
    return formateur;
}

// ICU takes over a microsecond per text; pages redraw the same few hundred
// dates over and over, so the texts already written are kept, a bounded set.
constexpr qsizetype kTextesGardes = 4096;

struct Formateur
{
    QString motif;
    std::unique_ptr<icu::SimpleDateFormat> formateur; // none for a pattern ICU refuses
    QHash<qint64, QString> textes;                    // by wall-clock milliseconds
};

// A handful of patterns per process: a linear search beats hashing. A
// SimpleDateFormat keeps a calendar it changes while formatting, hence one
// set per thread.
Formateur& formateur(QStringView motif)
{
    thread_local std::vector<Formateur> cache;
    for (Formateur& f : cache) {
        if (f.motif == motif)
            return f;
    }
    const icu::UnicodeString texte(reinterpret_cast<const char16_t*>(motif.utf16()), int32_t(motif.size()));
    cache.push_back({motif.toString(), creer(texte), {}});
    return cache.back();
}

QString texte(const QDateTime& murUtc, QStringView motif)
{
    Formateur& f = formateur(motif);
    if (!f.formateur || !murUtc.isValid())
        return QString();
    const qint64 mur = murUtc.toMSecsSinceEpoch();
    if (const auto deja = f.textes.constFind(mur); deja != f.textes.cend())
        return *deja;
    icu::UnicodeString resultat;
    f.formateur->format(UDate(mur), resultat);
    const QString ecrit(reinterpret_cast<const QChar*>(resultat.getBuffer()), resultat.length());
    if (f.textes.size() >= kTextesGardes)
        f.textes.clear();
    f.textes.insert(mur, ecrit);
    return ecrit;
}

QDateTime murLocal(const QDateTime& instant)
{
    if (!instant.isValid())
        return QDateTime();
    const QDateTime local = instant.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDateTime minuit(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

QString motifDateHeureMoyenne()
{
    std::unique_ptr<icu::DateFormat> f(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, francais()));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
    if (!simple)
        return QStringLiteral("d MMM y HH:mm");
    icu::UnicodeString motif;
    simple->toPattern(motif);
    return QString(reinterpret_cast<const QChar*>(motif.getBuffer()), motif.length());
}

} // namespace

QString formater(const QDate& date, QStringView motif)
{
    return texte(minuit(date), motif);
}

QString formater(const QDateTime& instant, QStringView motif)
{
    return texte(murLocal(instant), motif);
}

QString numerique(const QDate& date)
{
    return formater(date, u"dd/MM/yyyy");
}

QString numerique(const QDateTime& instant)
{
    return formater(instant, u"dd/MM/yyyy");
}

QString numeriqueCourte(const QDate& date)
{
    return formater(date, u"dd/MM/yy");
}

QString numeriqueCourte(const QDateTime& instant)
{
    return formater(instant, u"dd/MM/yy");
}

QString longue(const QDate& date)
{
    return formater(date, u"d MMMM yyyy");
}

QString longue(const QDateTime& instant)
{
    return formater(instant, u"d MMMM yyyy");
}

QString moyenne(const QDate& date)
{
    return formater(date, u"d MMM yyyy");
}

QString moyenne(const QDateTime& instant)
{
    return formater(instant, u"d MMM yyyy");
}

QString jourSemaineEtDate(const QDate& date)
{
    return formater(date, u"EEEE d MMMM");
}

QString jourSemaineEtDate(const QDateTime& instant)
{
    return formater(instant, u"EEEE d MMMM");
}

QString jourMois(const QDate& date)
{
    return formater(date, u"d MMM");
}

QString jourMois(const QDateTime& instant)
{
    return formater(instant, u"d MMM");
}

QString moisAnnee(const QDate& date)
{
    return capitaliserMots(formater(date, u"LLLL yyyy"));
}

QString moisAnnee(const QDateTime& instant)
{
    return capitaliserMots(formater(instant, u"LLLL yyyy"));
}

QString moisAnnee(int annee, int mois)
{
    return mois >= 1 && mois <= 12 ? moisAnnee(QDate(annee, mois, 1)) : QString();
}

QString nomMois(int mois)
{
    // Any year: the name does not depend on it.
    return mois >= 1 && mois <= 12 ? formater(QDate(2001, mois, 1), u"LLLL") : QString();
}

QString dateHeureMoyenne(const QDateTime& instant)
{
    static const QString motif = motifDateHeureMoyenne();
    return formater(instant, motif);
}

QString capitaliserMots(const QString& texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    bool debutMot = true;
    for (qsizetype i = 0; i < texte.size();) {
        const qsizetype longueur = texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
        const QString caractere = texte.mid(i, longueur);
        if (caractere.front().isSpace()) {
            resultat += caractere;
            debutMot = true;
        } else {
            resultat += debutMot ? caractere.toUpper() : caractere;
            debutMot = false;
        }
        i += longueur;
    }
    return resultat;
}

} // namespace datesfrancaises
