/*
 * Builds a throwaway tree under a temporary directory, with a store file in Data, plus helpers
 * that insert accommodations and write or read small files. The constructor makes the Data folder
 * before opening the store in it, and the selection starts on kTous. The Documents path is only
 * computed, so nothing here creates that folder.
 */
#pragma once

#include "documents/PageDocuments.h"
#include "model/GiteSelection.h"
#include "model/Settings.h"
#include "model/TavroPersistence.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

// A data folder of its own: <tmp>/Tavronik/Data/Tavronik.sqlite beside
// <tmp>/Tavronik/Documents, and a folder outside it for files to import.
struct ArbreDocuments
{
    ArbreDocuments()
    {
        QDir().mkpath(racine() + QStringLiteral("/Data"));
        QDir().mkpath(dehors());
        persistence = TavroPersistence::ouvrirFichier(racine() + QStringLiteral("/Data/Tavronik.sqlite"));
        selection = std::make_unique<GiteSelection>(UserDefaults::standard(), GiteSelection::kTous);
    }

    QString racine() const { return tmp.filePath(QStringLiteral("Tavronik")); }
    QString documents() const { return racine() + QStringLiteral("/Documents"); }
    QString dehors() const { return tmp.filePath(QStringLiteral("Ailleurs")); }
    ObjectContext& context() { return persistence->viewContext(); }

    // A null id or name leaves that field as insert() made it, while an empty but non-null string
    // is still set. By default each call gets a fresh upper-case UUID without braces.
    Settings* gite(const QString& nom, const QString& id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    {
        Settings* s = context().insert<Settings>();
        if (!id.isNull())
            s->setGiteID(id);
        if (!nom.isNull())
            s->setGiteName(nom);
        return s;
    }

    // Writes a small file (its folders made); returns its path.
    static QString fichier(const QString& chemin, const QByteArray& contenu = "x")
    {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        // A null path tells the caller that the file could not be opened.
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(contenu);
        return chemin;
    }
    static QByteArray contenu(const QString& chemin)
    {
        QFile f(chemin);
        // A missing file and an empty one both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared first, so destroyed last: the selection and the store go before the folder that
    // holds the database.
    QTemporaryDir tmp;
    std::unique_ptr<TavroPersistence> persistence;
    std::unique_ptr<GiteSelection> selection;
};
