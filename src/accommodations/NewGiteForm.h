#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The state and rules of the sheet that creates an accommodation: its name,
// refused while blank or already taken by another accommodation (trimmed,
// ignoring case but not accents), and its colour, "orange" unless another
// swatch is chosen.
class NewGiteForm
{
public:
    // The names of the existing accommodations as the page shows them.
    explicit NewGiteForm(QStringList nomsExistants);

    QString name;
    QString colorKey = QStringLiteral("orange");

    QString nomNettoye() const { return name.trimmed(); }
    bool nomDejaPris() const;
    bool peutCreer() const;
    // The trimmed name and the colour key, when the form may create.
    std::optional<std::pair<QString, QString>> creer() const;

private:
    QStringList m_nomsExistants;
};
