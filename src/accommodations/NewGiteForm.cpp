/*
 * Every rule works on the trimmed name, which is also what creer() returns.
 */
#include "accommodations/NewGiteForm.h"

#include "platform/TextCompare.h"

NewGiteForm::NewGiteForm(QStringList nomsExistants) : m_nomsExistants(std::move(nomsExistants))
{}

bool NewGiteForm::nomDejaPris() const
{
    // With "Studio" existing, " studio " trims to "studio" and is refused.
    return textcompare::containsIgnoringCase(m_nomsExistants, nomNettoye());
}

bool NewGiteForm::peutCreer() const
{
    return !nomNettoye().isEmpty() && !nomDejaPris();
}

std::optional<std::pair<QString, QString>> NewGiteForm::creer() const
{
    if (!peutCreer())
        return std::nullopt;
    return std::make_pair(nomNettoye(), colorKey);
}
