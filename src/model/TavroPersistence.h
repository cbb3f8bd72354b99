#pragma once

#include "platform/ObjectContext.h"

#include <memory>
#include <optional>

class UserDefaults;

// The object store of the process and its one object context. The
// application opens it first thing at start and installs it as shared();
// every page uses that context on the main thread.
class TavroPersistence
{
public:
    // Opens the store of the data folder: the root recorded by the storage
    // bookmark, else the default one. On failure returns null, with the error
    // and the store path that was tried (no value when there was none).
    static std::unique_ptr<TavroPersistence> ouvrir(QString* errorText, std::optional<QString>* storePath);
    // Opens a store file directly (tests, benchmarks).
    static std::unique_ptr<TavroPersistence> ouvrirFichier(const QString& path, QString* errorText = nullptr);

    static bool hasShared();
    static TavroPersistence& shared();
    static void installShared(std::unique_ptr<TavroPersistence> persistence);

    ObjectContext& viewContext() { return *m_context; }
    // The store file in use, Data/Tavronik.sqlite of the data folder.
    QString storeURL() const { return m_context->storePath(); }
    // Whether the store location came from the storage bookmark at start.
    bool emplacementDepuisSignet() const { return m_fromBookmark; }

private:
    explicit TavroPersistence(std::unique_ptr<ObjectContext> context) : m_context(std::move(context)) {}
    std::unique_ptr<ObjectContext> m_context;
    bool m_fromBookmark = false;
};
