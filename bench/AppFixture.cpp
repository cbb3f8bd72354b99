/*
 * Gets the application ready to be measured and drives it from a benchmark. The calls go in one
 * order: folders and environment variables before the application object, then that object's
 * settings, then the window, whose start waits on a nested event loop for the first paint and for
 * the launch overlay to go. The store is copied from cachedStore(), so the application writes to
 * its own file and the cached one stays as it was. The remaining helpers let pending work finish,
 * list the pages, take the stay count from the arguments and add invoices.
 */
#include "AppFixture.h"

#include "StoreFixture.h"

#include "app/MainWindow.h"
#include "app/SplashView.h"
#include "app/TavronikApp.h"
#include "invoices/FactureStore.h"
#include "model/Reservation.h"
#include "platform/AppActivation.h"
#include "platform/UserDefaults.h"
#include "rules/CleGite.h"
#include "rules/PaysHebergement.h"
#include "platform/ObjectContext.h"
#include "platform/FuseauHoraire.h"
#include "platform/widgets/QtAlertPresenter.h"
#include "ui/Apparence.h"
#include "ui/Prechauffage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

// One document for every 50 stays, spread over the categories, as an owner
// who files the contracts, invoices, letters and photos of a share of the
// stays; nothing when the folder already has them.
void deposerDocuments(const QString& racine, int stays)
{
    // The root folder alone is tested: a file deleted from it later is not written again.
    if (QDir(racine).exists())
        return;
    const std::pair<const char*, const char*> modeles[] = {
        {"Contrats", "Contrat %1.pdf"},    {"Factures PDF", "Facture %1.pdf"}, {"Courriers", "Courrier %1.docx"},
        {"Photos", "Photo %1.jpg"},        {"Autres", "Document %1.png"},
    };
    for (const auto& [categorie, nom] : modeles)
        QDir().mkpath(QDir(racine).filePath(QLatin1String(categorie)));
    // At least one document even for a small store: 10 stays give 1, 1,000 give 20, four in each
    // category. The number runs on across the categories: Contrat 1, Facture 2, Courrier 3, Photo
    // 4, Document 5, Contrat 6.
    for (int i = 0; i < std::max(1, stays / 50); ++i) {
        const auto& [categorie, nom] = modeles[i % 5];
        QFile f(QDir(QDir(racine).filePath(QLatin1String(categorie))).filePath(QString::fromLatin1(nom).arg(i + 1)));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("document");
            // One date whenever it is written: the list shows the same texts.
            f.setFileTime(QDateTime(QDate(2025, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
        }
    }
}

} // namespace

void preparerDossierApplication(int stays, const QString& dossierMaison)
{
    // As the application starts.
    fuseauhoraire::nommerFuseauSysteme();
    // Static, so the folder lasts until the process ends, and a second call without a home folder
    // gets the same one.
    static QTemporaryDir home;
    const QString racine = dossierMaison.isEmpty() ? home.path() : QDir(dossierMaison).absolutePath();
    // The folder is made before the variable names it, so a path read from the environment exists.
    auto definir = [&](const char* nom, const QString& sous) {
        const QString chemin = QDir(racine).filePath(sous);
        QDir().mkpath(chemin);
        qputenv(nom, chemin.toLocal8Bit());
    };
    definir("HOME", QStringLiteral("."));
    definir("XDG_CONFIG_HOME", QStringLiteral(".config"));
    definir("XDG_DATA_HOME", QStringLiteral(".local/share"));
    definir("XDG_CACHE_HOME", QStringLiteral(".cache"));
    definir("XDG_DOCUMENTS_DIR", QStringLiteral("Documents"));
    if (stays > 0) {
        const QString dossier = QDir(racine).filePath(QStringLiteral("Documents/Tavronik/Data"));
        QDir().mkpath(dossier);
        const QString store = QDir(dossier).filePath(QStringLiteral("Tavronik.sqlite"));
        // A store already there is kept, and the cached one is then not even built. When it is
        // built, cachedStore() makes a short-lived application object for the SQL driver, which is
        // why this works before the QApplication.
        if (!QFile::exists(store))
            QFile::copy(cachedStore(stays), store);
        deposerDocuments(QDir(racine).filePath(QStringLiteral("Documents/Tavronik/Documents")), stays);
    }
}

void configurerApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Tavronik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavronik"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    apparence::appliquerApparenceClaire(app);
    // The presenter is registered by its address, so it has to outlive this function.
    static QtAlertPresenter presenter;
    alerts::setPresenter(&presenter);
    AppActivation::instance().followApplicationState();
}

namespace {

// Installed on the application object, it sees the events of every widget. The first paint starts
// a zero timer, and the callback runs from that timer, not from inside the painting.
class GuetPeinture : public QObject
{
public:
    explicit GuetPeinture(std::function<void()> apres) : m_apres(std::move(apres)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        // Each widget of the window gets its own paint event; the flag lets the first one alone
        // start the timer.
        if (event->type() == QEvent::Paint && !m_vu) {
            m_vu = true;
            // The whole window paints in one pass: the timer runs after it.
            QTimer::singleShot(0, this, [this] {
                // Removed before the callback, which may run an event loop of its own.
                qApp->removeEventFilter(this);
                m_apres();
            });
        }
        // The base class returns false, so the paint event still reaches its widget.
        return QObject::eventFilter(objet, event);
    }

private:
    std::function<void()> m_apres;
    bool m_vu = false;
};

} // namespace

void apresPremierePeinture(std::function<void()> apres)
{
    qApp->installEventFilter(new GuetPeinture(std::move(apres)));
}

void peindreJusquAuRepos(QWidget& w)
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions waiting when no event loop has been entered since
    // deleteLater(), so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // repaint() paints before it returns, where update() would only post a request.
    w.repaint();
    QCoreApplication::processEvents();
}

void attendre(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

void demarrerFenetre(TavronikApp& tavronik, bool attendrePrechauffage)
{
    // The accommodations of the bench stores in five countries: each page
    // shows its taxes and currencies.
    for (int rang = 0; rang < int(PaysHébergement::rawValues().size()); ++rang)
        UserDefaults::standard().setString(QStringLiteral("pays_") + clegite::cleGite(identifiantGite(rang)),
                                           PaysHébergement::rawValues()[std::size_t(rang)]);
    // The countries are written before this call, so they are in place when the pages first read
    // them.
    tavronik.init();
    tavronik.showMainWindow();
    QEventLoop attente;
    // The callback comes from a timer that fires inside exec(); a quit() made before the loop ran
    // would be lost.
    apresPremierePeinture([&] { attente.quit(); });
    attente.exec();
    MainWindow& fenetre = *tavronik.mainWindow();
    QTimer sonde;
    QObject::connect(&sonde, &QTimer::timeout, &attente, [&] {
        // Looked up again at each tick, as the overlay disappears while the loop runs.
        if (fenetre.findChild<SplashView*>())
            return;
        // A window with no such object counts as ready, so the wait does not hang on it.
        const Prechauffage* prechauffage = fenetre.findChild<Prechauffage*>();
        if (!attendrePrechauffage || !prechauffage || prechauffage->termine())
            attente.quit();
    });
    sonde.start(50);
    // An upper bound: after 15 s the function returns whatever is still showing. When the loop
    // ends sooner, destroying it cancels this timer.
    QTimer::singleShot(15000, &attente, &QEventLoop::quit);
    attente.exec();
}

std::vector<std::pair<const char*, SidebarItem>> pagesTourComplet()
{
    return {
        {"reservations", SidebarItem::reservations},
        {"clients", SidebarItem::clients},
        {"hebergements", SidebarItem::hebergements},
        {"revenus", SidebarItem::revenus},
        {"taxeSejour", SidebarItem::taxeSejour},
        {"factures", SidebarItem::factures},
        {"documents", SidebarItem::documents},
        {"settings", SidebarItem::settings},
        {"help", SidebarItem::help},
        {"dashboard", SidebarItem::dashboard},
    };
}

int extraireNombreSejours(int& argc, char** argv, int defaut)
{
    int n = defaut;
    // j is the place of the next argument kept, so the array closes up in place: "bench
    // --stays=200 -v" becomes "bench -v" with argc 2, and 200 is returned. When the option is
    // repeated the last one counts, and text that is not a number gives 0.
    int j = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--stays=", 8) == 0)
            n = std::atoi(argv[i] + 8);
        else
            argv[j++] = argv[i];
    }
    argc = j;
    return n;
}

void facturerUnSejourSurQuatre(ObjectContext& contexte)
{
    FactureStore& store = FactureStore::shared();
    if (!store.factures().isEmpty())
        return;
    const QList<Reservation*> tous = contexte.fetch<Reservation>();
    QList<FactureSaisonniere> factures;
    factures.reserve(tous.size() / 4 + 1);
    int numero = 0;
    for (qsizetype i = 0; i < tous.size(); i += 4) {
        const Reservation& r = *tous.at(i);
        FactureSaisonniere f;
        // The counter does not restart with the year: the first stay may give 2019-0001 and the
        // next 2023-0002.
        f.numero = QStringLiteral("%1-%2").arg(r.startDate().date().year()).arg(++numero, 4, 10, QLatin1Char('0'));
        f.nomVoyageur = r.guestName();
        f.emailContact = QStringLiteral("voyageur%1@example.fr").arg(i);
        f.dateArrivee = r.startDate();
        f.dateDepart = r.endDate();
        f.montant = r.totalPrice();
        f.taxeSejour = 12.6;
        f.modePaiement = QStringLiteral("Virement");
        // i advances by 4, so every other invoice is paid: stays 0, 8 and 16 are, 4 and 12 are
        // not.
        f.estPayee = i % 8 == 0;
        f.dateEmission = r.endDate();
        f.giteID = r.giteID();
        factures.append(std::move(f));
    }
    // Stops the process, so that nothing is measured on a store that lacks its invoices.
    if (!store.setFactures(std::move(factures)))
        qFatal("invoices not written");
}
