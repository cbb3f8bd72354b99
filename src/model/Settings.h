/*
 * Defines an accommodation as a managed object whose attributes come from a single list. The list
 * is expanded into the indexes of Attr, the accessors of the class and the descriptions built in
 * Settings.cpp, so the three stay in the same order. Adding a setting takes one line there. The
 * two methods written by hand derive what is displayed from giteName, colorKey and sortOrder, and
 * store nothing.
 */
#pragma once

#include "model/Palette.h"
#include "platform/ManagedObject.h"

// One accommodation and all of its own settings, identified by giteID (the
// upper-case text of a random UUID, given once and never changed).
#define TAVRONIK_SETTINGS_ATTRIBUTES(X)                                                                                \
    X(Text, giteID, setGiteID)                                                                                         \
    X(Text, giteName, setGiteName)                                                                                     \
    X(Int16, sortOrder, setSortOrder)                                                                                  \
    X(Text, colorKey, setColorKey)                                                                                     \
    X(Text, address, setAddress)                                                                                       \
    X(Int16, maxCapacity, setMaxCapacity)                                                                              \
    X(Text, classement, setClassement)                                                                                 \
    X(Text, registrationNumber, setRegistrationNumber)                                                                 \
    X(Text, ownerName, setOwnerName)                                                                                   \
    X(Text, ownerAddress, setOwnerAddress)                                                                             \
    X(Text, ownerEmail, setOwnerEmail)                                                                                 \
    X(Text, ownerSiret, setOwnerSiret)                                                                                 \
    X(Double, lowSeasonPrice, setLowSeasonPrice)                                                                       \
    X(Double, midSeasonPrice, setMidSeasonPrice)                                                                       \
    X(Double, highSeasonPrice, setHighSeasonPrice)                                                                     \
    X(Double, lowSeasonWeekPrice, setLowSeasonWeekPrice)                                                               \
    X(Double, midSeasonWeekPrice, setMidSeasonWeekPrice)                                                               \
    X(Double, highSeasonWeekPrice, setHighSeasonWeekPrice)                                                             \
    X(Double, lowSeasonMonthPrice, setLowSeasonMonthPrice)                                                             \
    X(Double, midSeasonMonthPrice, setMidSeasonMonthPrice)                                                             \
    X(Double, highSeasonMonthPrice, setHighSeasonMonthPrice)                                                           \
    X(Double, cleaningFee, setCleaningFee)                                                                             \
    X(Double, securityDeposit, setSecurityDeposit)                                                                     \
    X(Text, depositDefaultMode, setDepositDefaultMode)                                                                 \
    X(Int16, depositReturnDays, setDepositReturnDays)                                                                  \
    X(Text, taxeSejourMode, setTaxeSejourMode)                                                                         \
    X(Double, taxeSejourTarif, setTaxeSejourTarif)                                                                     \
    X(Double, taxeSejourTaux, setTaxeSejourTaux)                                                                       \
    X(Double, taxeSejourPlafond, setTaxeSejourPlafond)                                                                 \
    X(Double, taxeSejourAdditionnelle, setTaxeSejourAdditionnelle)                                                     \
    X(Text, termsAndConditions, setTermsAndConditions)                                                                 \
    X(Text, cancellationPolicy, setCancellationPolicy)                                                                 \
    X(Bool, isTvaAssujetti, setIsTvaAssujetti)                                                                         \
    X(Text, ownerPhone, setOwnerPhone)

// There is no Link here, unlike in Reservation: stays point to an accommodation by the text of
// giteID, so no relationship finds its stays or follows a change of that text.
class Settings : public ManagedObject
{
public:
    // Used for the entity's description and by SejoursModifies.cpp, which looks for this name in
    // saves and pending changes. A change to an accommodation, whichever attribute it touches,
    // makes that code give up its short list of stays, and pages then read everything again.
    static QString entityName() { return QStringLiteral("Settings"); }
    // The indexes live in their own struct because the accessors have the same names:
    // Attr::sortOrder is a position, sortOrder() the value held there.
    struct Attr
    {
        // Unscoped, with int beneath, so that an index can be passed as a plain int.
        enum : int
        {
            // Numbered from 0 in list order: giteID is 0, colorKey 3 and ownerPhone 33, which
            // makes Count 34. Inserting a line in the middle shifts the indexes after it, so code
            // should use the names and never the numbers. Count must remain last to give the
            // number of attributes.
            TAVRONIK_SETTINGS_ATTRIBUTES(ENTITY_ATTRIBUTE_ENUM) Count
        };
    };
    // Declares the reader and writer of each line, for example giteName() and setGiteName(). These
    // give the raw value: a name made of spaces comes back as it is, and only nomAffiche() trims
    // it or replaces it.
    TAVRONIK_SETTINGS_ATTRIBUTES(ENTITY_ATTRIBUTE)

    // The name shown everywhere: giteName trimmed of white space and line
    // breaks, "Hébergement sans nom" when nothing is left.
    QString nomAffiche() const;
    // The palette colour of colorKey (exact match), else the palette colour
    // at sortOrder modulo 12.
    Rgb couleurGite() const;

    // Takes no index, unlike Reservation::description, because the entity declares no relationship
    // to another one. Its make function creates an empty accommodation: giteID and the other
    // attributes are not filled in there, so whoever creates a new one must set them.
    static EntityDescription description();
};
