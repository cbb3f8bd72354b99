#pragma once

#include <QString>

#include <optional>

// The state and rules of the sheet that renames a booking source. It stores
// nothing: its caller renames the source and the stays.
class RenameSourceForm
{
public:
    explicit RenameSourceForm(const QString& oldName) : oldName(oldName), name(oldName) {}

    const QString oldName;
    QString name;

    QString nomNettoye() const { return name.trimmed(); }
    // Another source (not named exactly oldName) has the trimmed name, ignoring case.
    bool nomDejaUtilise() const;
    // A new, non-blank name that no other source has; changing capitals only is allowed.
    bool peutRenommer() const;

    // The line under the field, an error while nomDejaUtilise().
    QString message() const;
    bool messageEstErreur() const { return nomDejaUtilise(); }

    // The trimmed name to hand to the caller; no value while it cannot be renamed.
    std::optional<QString> renommer() const;
};
