#pragma once

#include <QFile>
#include <QString>

// A file's text, empty when it cannot be read.
inline QString lireFichier(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What follows the prefix on the first line of the text that starts with it.
inline QString ligne(const QString& texte, const QString& prefixe)
{
    for (const QString& l : texte.split(QLatin1Char('\n'))) {
        if (l.startsWith(prefixe))
            return l.mid(prefixe.size());
    }
    return QString();
}
