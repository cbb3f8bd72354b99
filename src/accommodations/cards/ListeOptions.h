#pragma once

#include <QString>
#include <QStringList>

// The fixed lists of option texts of the card menus (classement, deposit
// mode), whose first option stands for an absent value.
namespace listeoptions {

// The option shown for a stored text: the text trimmed of white space and
// line breaks when it is exactly one of the options, else the first option.
QString optionAffichee(const QString& stocke, const QStringList& options);

// The value stored for a chosen option: absent for the first option, the
// option's text otherwise.
QString valeurAStocker(const QString& option, const QStringList& options);

} // namespace listeoptions
