// Pictures of the main window on every page (its first visit, then a later
// one) and of both forms opened on a stay, over a store of --stays=N stays,
// at a fixed window size, as PNG files in the folder given: two runs on two
// trees compared file by file show whether anything the owner sees changed.
//     captures_pages --stays=10000 /tmp/avant
//     captures_pages --stays=10000 /tmp/apres && cmp /tmp/avant/* …
#include "AppFixture.h"

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/RootView.h"
#include "app/TavronikApp.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Reservation.h"
#include "model/TavroPersistence.h"
#include "platform/ObjectContext.h"
#include "platform/UserDefaults.h"
#include "stays/form/NewReservationView.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

void peindre(QWidget& w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.repaint();
}

bool enregistrer(QWidget& w, const QDir& dossier, const QString& nom)
{
    // Half a second of the event loop: what a form finishes after it opens
    // is done, as the owner sees it once it has settled.
    attendre(500);
    peindre(w);
    const QString chemin = dossier.filePath(nom + QStringLiteral(".png"));
    if (!w.grab().save(chemin)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int stays = extraireNombreSejours(argc, argv, 10000);
    if (argc < 2) {
        std::fprintf(stderr, "usage: captures_pages [--stays=N] FOLDER\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[argc - 1]));
    if (!QDir().mkpath(dossier.path()))
        return 1;
    // The same home at every run: the pages that show a folder's path show
    // the same text.
    QDir maison(QDir::temp().filePath(QStringLiteral("tavronik-captures")));
    maison.removeRecursively();
    preparerDossierApplication(stays, maison.path());
    QApplication app(argc, argv);
    configurerApplication(app);
    // A caret that does not blink: the same pixels whenever it is taken.
    QApplication::setCursorFlashTime(0);
    bool ok = true;
    {
        TavronikApp tavronik(UserDefaults::standard());
        demarrerFenetre(tavronik);
        MainWindow& fenetre = *tavronik.mainWindow();
        facturerUnSejourSurQuatre(tavronik.context());
        fenetre.resize(1400, 900);
        const auto pages = pagesTourComplet();
        for (const char* visite : {"1", "2"}) {
            for (const auto& [nom, page] : pages) {
                fenetre.rootView()->selectionner(page);
                ok = enregistrer(fenetre, dossier, QStringLiteral("%1-%2").arg(QLatin1String(nom), QLatin1String(visite)))
                     && ok;
            }
        }
        fenetre.rootView()->selectionner(SidebarItem::reservations);
        peindre(fenetre);
        const QList<Reservation*> tous = tavronik.context().fetch<Reservation>();
        Reservation* sejour = tous.isEmpty() ? nullptr : tous.at(tous.size() / 2);
        if (sejour) {
            auto formulaire = std::make_unique<NewReservationView>(tavronik.context(), sejour, &fenetre);
            formulaire->show();
            ok = enregistrer(*formulaire, dossier, QStringLiteral("formulaire-sejour")) && ok;
            formulaire.reset();
            std::unique_ptr<NouvelleFactureView> facture(
                NouvelleFactureView::ouvrirPourSejour(*sejour, &fenetre, [] {}));
            ok = enregistrer(*facture, dossier, QStringLiteral("formulaire-facture")) && ok;
        }
    }
    TavroPersistence::installShared(nullptr);
    return ok ? 0 : 1;
}
