/*
 * Checks the typed name against the cached booking sources and yields it once it is acceptable.
 * Nothing is remembered between calls, so the message and the result follow the current text and
 * list.
 */
#include "model/RenameSourceForm.h"

#include "model/SourcesReservation.h"
#include "platform/TextCompare.h"

#include <algorithm>

bool RenameSourceForm::nomDejaUtilise() const
{
    const QString nom = nomNettoye();
    const QList<customsource::CustomSource> list = sourcesreservation::sourcesEnCache();
    return std::any_of(list.cbegin(), list.cend(), [&](const customsource::CustomSource& s) {
        // The source being renamed is skipped by its exact name, so "Direct" can become "direct"
        // without clashing with itself.
        return s.name != oldName && textcompare::equalsIgnoringCase(s.name, nom);
    });
}

bool RenameSourceForm::peutRenommer() const
{
    const QString nom = nomNettoye();
    // Typing the old name back, even with spaces around it, is no change and is refused.
    return !nom.isEmpty() && !nomDejaUtilise() && nom != oldName;
}

QString RenameSourceForm::message() const
{
    return nomDejaUtilise() ? QStringLiteral("Ce nom est déjà utilisé.")
                            : QStringLiteral("Les réservations existantes seront mises à jour avec le nouveau nom.");
}

std::optional<QString> RenameSourceForm::renommer() const
{
    if (!peutRenommer())
        return std::nullopt;
    return nomNettoye();
}
