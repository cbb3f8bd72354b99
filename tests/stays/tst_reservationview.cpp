/*
 * Drives the real reservation window with key presses, focus changes, clicks and menu picks, then
 * compares what the widgets show with what the form behind them holds. The path runs both ways: an
 * input reaches the form, the form recomputes, and the window is written again from it. Work the
 * form defers goes into the sandbox's pending list and runs only when a test calls runPending();
 * work posted to the event loop needs processEvents() or a QTRY check. Each window must be gone
 * before cleanup() drops the sandbox it reads from. Several tests need the window to be active,
 * because amounts are committed when the focus moves.
 */
#include "FormSandbox.h"
#include "RecordingNotifications.h"
#include "TestMain.h"

#include "documents/GenerationContrat.h"
#include "documents/TextesContrat.h"
#include "invoices/FactureStore.h"
#include "invoices/NouvelleFactureView.h"
#include "model/Client.h"
#include "model/DataFolder.h"
#include "model/Palette.h"
#include "platform/FolderBookmark.h"
#include "stays/form/BoutonLien.h"
#include "stays/form/CarteSection.h"
#include "stays/form/ChampSaisieMontant.h"
#include "stays/form/LibelleReductible.h"
#include "stays/form/MenuSobre.h"
#include "stays/form/NewReservationView.h"
#include "stays/form/RecapitulatifMontants.h"
#include "stays/form/SectionAcompte.h"
#include "stays/form/SectionClient.h"
#include "stays/form/SectionDepotGarantie.h"
#include "stays/form/SectionSejour.h"
#include "stays/form/SectionSolde.h"
#include "stays/form/SectionTarif.h"
#include "ui/BoutonPied.h"
#include "ui/Colors.h"
#include "ui/NewSourceSheet.h"
#include "ui/ScrollFriendlyTextEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

const QString nbsp = QStringLiteral("\u00A0");
// The ending of an amount in euros, non-breaking space included, so that expected texts match the
// screen exactly.
const QString euros = nbsp + QStringLiteral("€");

// Types a text that may hold accents (keyClicks only takes ASCII).
void taper(QWidget* w, const QString& texte)
{
    // Each character travels as the text of a key event with an unknown key code, which is enough
    // for a field that inserts the event's text. It works one QChar at a time, so a character
    // outside the basic plane would arrive in two halves; the texts used here have none.
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Moves the keyboard focus as a click into the field would.
void focaliser(QWidget* w)
{
    // A widget gets the focus only in an active window, which is why ouvrir() waits for
    // activation. QVERIFY leaves this helper alone: the test is marked as failed, but its next
    // lines still run.
    w->setFocus(Qt::MouseFocusReason);
    QVERIFY(w->hasFocus());
}

// Picks the entry of that text, as the owner would, and lets its report arrive.
void choisir(MenuSobre* menu, const QString& texte)
{
    // Separators are skipped, since they are not entries that can be picked, and the first entry
    // with the exact text wins. An index of -1 makes the check below fail with the missing text in
    // its message.
    const qsizetype i = [&] {
        for (qsizetype k = 0; k < menu->entrees().size(); ++k) {
            if (!menu->entrees()[k].separateur && menu->entrees()[k].texte == texte)
                return k;
        }
        return qsizetype(-1);
    }();
    QVERIFY2(i >= 0, qPrintable(texte));
    menu->choisir(int(i));
    // The menu's report of a pick may be posted instead of delivered at once. Without this turn of
    // the event loop the caller would compare against a form that has not heard of the choice yet.
    QCoreApplication::processEvents();
}

// A guest of the directory by its names.
Client* ajouterClient(ObjectContext& context, const QString& prenom, const QString& nom)
{
    // Inserts without saving: callers that need the guest stored save the context themselves, once
    // for a group of guests.
    Client* c = context.insert<Client>();
    c->setFirstName(prenom);
    c->setLastName(nom);
    return c;
}

} // namespace

// The window of the reservation form, driven as the owner does: typing,
// Return, Escape, focus changes, clicks and picks; what it shows is what the
// form computed.
class ReservationViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newStayAsItOpens();
    void typingTheGuest();
    void cleaningFeeCommitsOnReturnOrFocusLoss();
    void escapeDropsTheTypedAmountThenCloses();
    void depositIsCappedWithItsNotice();
    void priceModesAndOfferedStay();
    void touristTaxBoxesAndExplanation();
    void summaryRowsFollowThePayments();
    void countsAndCapacityWarning();
    void datesMoveTogether();
    void noDatesModeOfACancelledStay();
    void accommodationPickerAndQuebecTitles();
    void amountTitlesReadWhole_data();
    void amountTitlesReadWhole();
    void programmaticUpdatesDoNotCountAsEdits();
    void otherSourceOpensTheSheet();
    void otherPaymentModeAsksForOne();
    void directoryPickFillsTheGuest();
    void directoryFollowsTheGuests_data();
    void directoryFollowsTheGuests();
    void refusalsKeepTheFormOpen();
    void returnSavesAndCloses();
    void footerButtons();
    void invoiceOfTheStay();
    void contractOfTheStay();
    void iCalendarExport();
    void storedStay();
    void windowColours();
    void wheelScrollsTheFormNotItsPickers();
    void windowTitleAndPlaceOverTheMainWindow();
    void longValuesShowTheirStart();
    void firstFrameShowsTheLoadedStay();

private:
    // Opens the form on a stored stay, or on a new one when given null. The caller owns the
    // window, and it must go before the sandbox does.
    std::unique_ptr<NewReservationView> ouvrir(Reservation* sejour = nullptr);

    // Declared for the whole test class but rebuilt around each test. The scheduler installed by
    // ouvrir() writes into it, so it has to outlive each window opened on it.
    std::unique_ptr<FormSandbox> m_box;
    // The accommodation the form opens on by default. It belongs to the current sandbox and means
    // nothing after cleanup.
    Settings* m_gite = nullptr;
};

// The figures are used by name later: five occupants exceed the capacity of 4, and 300 with
// "Empreinte bancaire" is the security deposit a new stay takes over from its accommodation.
void ReservationViewTest::init()
{
    m_box = std::make_unique<FormSandbox>();
    m_gite = m_box->addGite(QStringLiteral("Les Tilleuls"));
    m_gite->setMaxCapacity(4);
    m_gite->setSecurityDeposit(300);
    m_gite->setDepositDefaultMode(QStringLiteral("Empreinte bancaire"));
    QVERIFY(m_box->context().save());
}

void ReservationViewTest::cleanup()
{
    m_box.reset();
}

// The scheduler is replaced before the window is shown, so that work deferred from then on waits
// in the pending list and does not depend on real delays. A window that never becomes active gives
// only a warning here, because QVERIFY cannot be used in a function that returns a value; tests
// that need the focus then fail in focaliser().
std::unique_ptr<NewReservationView> ReservationViewTest::ouvrir(Reservation* sejour)
{
    auto vue = std::make_unique<NewReservationView>(m_box->context(), sejour);
    vue->form().utiliserPlanificateur([this](int delai, std::function<void()> travail) {
        m_box->pending.append({delai, std::move(travail)});
    });
    vue->show();
    vue->activateWindow();
    if (!QTest::qWaitForWindowActive(vue.get()))
        qWarning("the form's window is not active");
    return vue;
}

// A snapshot of the defaults, which the other tests take as their starting point. It reads the
// widgets and, where a text is long, compares it with what the form itself returns.
void ReservationViewTest::newStayAsItOpens()
{
    auto vue = ouvrir();
    QVERIFY(vue->isModal() || vue->windowModality() == Qt::WindowModal);
    QVERIFY(vue->width() >= 1080 && vue->height() >= 640);
    QCOMPARE(vue->titre()->text(), QStringLiteral("Nouvelle réservation"));
    QCOMPARE(vue->resume()->text(), QStringLiteral("Les Tilleuls · 2 mars → 3 mars 2026 · 1 nuit"));
    // The card shows its title in capitals, whereas the text function returns it in ordinary case.
    // Plain text format keeps the "&" from being read as markup.
    QCOMPARE(vue->carteTarif()->labelTitre()->text(), QStringLiteral("TARIF & TAXE DE SÉJOUR"));
    QCOMPARE(vue->carteTarif()->labelTitre()->textFormat(), Qt::PlainText);

    const SectionSejour* sejour = vue->sectionSejour();
    QCOMPARE(sejour->arrivee()->date(), QDate(2026, 3, 2));
    QCOMPARE(sejour->depart()->date(), QDate(2026, 3, 3));
    QCOMPARE(sejour->adultes()->text(), QStringLiteral("2"));
    QCOMPARE(sejour->mineurs()->text(), QStringLiteral("0"));
    QCOMPARE(sejour->statut()->texte(), QStringLiteral("Confirmée"));
    QCOMPARE(sejour->source()->texte(), QStringLiteral("Direct"));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its window. The
    // parent is tested because the row, and not just the menu inside it, is what disappears.
    QVERIFY(sejour->hebergement()->parentWidget()->isHidden()); // one accommodation only
    QVERIFY(sejour->boutonSansDates()->isHidden());

    const SectionTarif* tarif = vue->sectionTarif();
    QCOMPARE(tarif->saison()->texte(), QStringLiteral("Moyenne saison"));
    QCOMPARE(tarif->titreMontant()->text(), QStringLiteral("Montant, ménage inclus (€)"));
    QVERIFY(tarif->montant()->isHidden());
    // One night at 80 plus the cleaning fee of 40. The editable field is hidden and this label
    // takes its place as long as the price comes from the grid.
    QCOMPARE(tarif->montantLectureSeule()->text(), QStringLiteral("120,00") + euros);
    QCOMPARE(tarif->aideTarif()->text(), QStringLiteral("1 nuit + ménage 40,00") + euros);
    QCOMPARE(tarif->menage()->text(), QStringLiteral("40,00"));
    QCOMPARE(tarif->titreTaxe()->text(), QStringLiteral("Taxe de séjour (€)"));
    // Two adults for one night at 1.50. The field shows the calculated figure but stays disabled
    // until the manual box is ticked.
    QCOMPARE(tarif->taxe()->text(), QStringLiteral("3,00"));
    QVERIFY(!tarif->taxe()->isEnabled());
    QCOMPARE(tarif->explicationTaxe()->text(), vue->form().explicationTaxeSejour().texte);
    QVERIFY(tarif->propositionTaxe()->parentWidget()->isHidden());

    QCOMPARE(vue->sectionDepot()->montant()->text(), QStringLiteral("300,00"));
    QCOMPARE(vue->sectionDepot()->mode()->texte(), QStringLiteral("Empreinte bancaire"));
    QVERIFY(!vue->sectionDepot()->note()->isHidden());
    QCOMPARE(vue->sectionSolde()->modeReglement()->texte(), QStringLiteral("Non renseigné"));
    // A deposit of nothing leaves the field empty with a grey 0,00 behind it, so typing needs no
    // clearing first. Its paid box has no purpose without an amount and is disabled.
    QCOMPARE(vue->sectionAcompte()->montant()->text(), QString());
    QCOMPARE(vue->sectionAcompte()->montant()->placeholderText(), QStringLiteral("0,00"));
    QVERIFY(!vue->sectionAcompte()->casePaye()->isEnabled());

    // Rows are read back as "label|amount". The tax is added to the price here: 120 + 3 = 123, the
    // figure that also remains to be paid.
    QCOMPARE(vue->recapitulatif()->textesLignes(),
             (QStringList{QStringLiteral("Séjour|120,00") + euros, QStringLiteral("Taxe de séjour|3,00") + euros,
                          QStringLiteral("Total à régler|123,00") + euros}));
    QCOMPARE(vue->recapitulatif()->libelleReste()->text(), QStringLiteral("Reste à régler"));
    QCOMPARE(vue->recapitulatif()->montantReste()->text(), QStringLiteral("123,00") + euros);
    QVERIFY(vue->sectionClient()->nom()->hasFocus());
}

// Guest fields reach the form at each keystroke, unlike amounts and counts, which wait until they
// are committed. The name goes through taper() for its accent; the others are plain ASCII.
void ReservationViewTest::typingTheGuest()
{
    auto vue = ouvrir();
    SectionClient* client = vue->sectionClient();
    taper(client->nom(), QStringLiteral("Élodie Martin"));
    QCOMPARE(vue->form().voyageur().guestName, QStringLiteral("Élodie Martin"));
    QTest::keyClicks(client->telephone(), QStringLiteral("06 12"));
    QTest::keyClicks(client->email(), QStringLiteral("elodie@example.fr"));
    QTest::keyClicks(client->adresse(), QStringLiteral("3 rue des Lilas"));
    QCOMPARE(vue->form().voyageur().phone, QStringLiteral("06 12"));
    QCOMPARE(vue->form().voyageur().email, QStringLiteral("elodie@example.fr"));
    QCOMPARE(vue->form().voyageur().adresseClient, QStringLiteral("3 rue des Lilas"));
    // Names are plain text, whatever they hold.
    QTest::keyClicks(vue->notes(), QStringLiteral("<b>code</b> 1234"));
    QCOMPARE(vue->form().annexes().notes, QStringLiteral("<b>code</b> 1234"));
}

// Typing into an amount field changes only its text. The form takes the number on Return or when
// the focus leaves, then rewrites the field with two decimals and recomputes the price. Committing
// at each keystroke would recompute on half-typed figures such as the 6 of 60.
void ReservationViewTest::cleaningFeeCommitsOnReturnOrFocusLoss()
{
    auto vue = ouvrir();
    ChampSaisieMontant* menage = vue->sectionTarif()->menage();
    focaliser(menage);
    menage->selectAll();
    QTest::keyClicks(menage, QStringLiteral("60"));
    // Nothing moves while typing.
    QCOMPARE(vue->form().tarif().fraisMenage, 40.0);
    QCOMPARE(vue->sectionTarif()->montantLectureSeule()->text(), QStringLiteral("120,00") + euros);
    QTest::keyClick(menage, Qt::Key_Return);
    // Return was used up by the field. If it went on to the window, it would press the default
    // button and save the stay in the middle of an entry.
    QVERIFY(vue->isVisible());
    QCOMPARE(vue->form().tarif().fraisMenage, 60.0);
    // One night at 80 plus the new fee: 140 with 60, and 105,50 with 25,50 further down.
    QCOMPARE(vue->sectionTarif()->montantLectureSeule()->text(), QStringLiteral("140,00") + euros);
    QCOMPARE(vue->sectionTarif()->aideTarif()->text(), QStringLiteral("1 nuit + ménage 60,00") + euros);
    QCOMPARE(menage->text(), QStringLiteral("60,00"));

    // Leaving the field commits as well.
    menage->selectAll();
    QTest::keyClicks(menage, QStringLiteral("25,5"));
    focaliser(vue->sectionClient()->nom());
    QCOMPARE(vue->form().tarif().fraisMenage, 25.5);
    QCOMPARE(menage->text(), QStringLiteral("25,50"));
    QCOMPARE(vue->sectionTarif()->montantLectureSeule()->text(), QStringLiteral("105,50") + euros);

    // Unreadable text is not taken.
    focaliser(menage);
    menage->selectAll();
    QTest::keyClicks(menage, QStringLiteral("abc"));
    QTest::keyClick(menage, Qt::Key_Return);
    QCOMPARE(vue->form().tarif().fraisMenage, 25.5);
    // The last accepted value is put back in the field, so the text on screen cannot differ from
    // the amount the form will save.
    QCOMPARE(menage->text(), QStringLiteral("25,50"));
}

// Escape has two meanings, in order. With an entry under way it restores the field and stops
// there; with none, it reaches the window and closes it as rejected. Merging the two would lose a
// whole form over one mistyped amount.
void ReservationViewTest::escapeDropsTheTypedAmountThenCloses()
{
    auto vue = ouvrir();
    ChampSaisieMontant* menage = vue->sectionTarif()->menage();
    focaliser(menage);
    menage->selectAll();
    QTest::keyClicks(menage, QStringLiteral("99"));
    QTest::keyClick(menage, Qt::Key_Escape);
    QVERIFY(vue->isVisible());
    QCOMPARE(menage->text(), QStringLiteral("40,00"));
    QCOMPARE(vue->form().tarif().fraisMenage, 40.0);
    // Nothing typed any more: Escape is the form's "Annuler".
    QTest::keyClick(menage, Qt::Key_Escape);
    QVERIFY(!vue->isVisible());
    QCOMPARE(vue->result(), int(QDialog::Rejected));
    // The new stay was never put in the store while it was being filled in, so cancelling has
    // nothing to take back.
    QCOMPARE(m_box->context().count<Reservation>(), 0);
}

// The cap is the price of the stay without the tax: 500 becomes 120, not 123. The form corrects
// the amount and says so, because a silent change would leave the owner believing 500 was kept.
void ReservationViewTest::depositIsCappedWithItsNotice()
{
    auto vue = ouvrir();
    SectionAcompte* acompte = vue->sectionAcompte();
    focaliser(acompte->montant());
    QTest::keyClicks(acompte->montant(), QStringLiteral("500"));
    QTest::keyClick(acompte->montant(), Qt::Key_Return);
    QVERIFY(vue->isVisible());
    QCOMPARE(vue->form().reglements().montantAcompte, 120.0);
    QCOMPARE(acompte->montant()->text(), QStringLiteral("120,00"));
    QVERIFY(!acompte->notice()->isHidden());
    QCOMPARE(acompte->notice()->text(), QStringLiteral("L'acompte ne peut pas dépasser le montant du séjour (120,00") +
                                            euros + QStringLiteral(") : il a été ramené à ce montant."));
    QVERIFY(acompte->casePaye()->isEnabled());
    // The balance cannot be marked paid while the deposit is awaited.
    SectionSolde* solde = vue->sectionSolde();
    // The tax is still owed once the deposit covers the whole price: 123 − 120 = 3.
    QCOMPARE(solde->solde()->text(), QStringLiteral("3,00") + euros);
    QVERIFY(!solde->casePaye()->isEnabled());
    QCOMPARE(solde->casePaye()->toolTip(), QStringLiteral("Cochez d'abord l'acompte comme payé."));
    QCOMPARE(solde->message()->text(), QStringLiteral("Le solde pourra être noté payé une fois l'acompte reçu."));

    acompte->montant()->selectAll();
    QTest::keyClicks(acompte->montant(), QStringLiteral("50"));
    // Losing the focus commits just as Return does. The notice goes away because it described the
    // earlier entry, and 50 is below the cap.
    focaliser(vue->sectionClient()->nom());
    QCOMPARE(vue->form().reglements().montantAcompte, 50.0);
    QVERIFY(acompte->notice()->isHidden());

    QTest::mouseClick(acompte->casePaye(), Qt::LeftButton);
    QVERIFY(vue->form().reglements().isAcomptePaye);
    // Ticking the deposit is what unlocks the balance box; its explanation then has no reason to
    // remain.
    QVERIFY(solde->casePaye()->isEnabled());
    QVERIFY(solde->message()->isHidden());
}

// Three price modes share one place on screen: the grid price as a label, the manual price as a
// field, and the offered stay as a label at zero. The test passes from one to the next in a single
// window, so it also shows what each leaves behind.
void ReservationViewTest::priceModesAndOfferedStay()
{
    auto vue = ouvrir();
    SectionTarif* tarif = vue->sectionTarif();
    QCOMPARE(tarif->caseManuel()->text(), QStringLiteral("Montant saisi manuellement (tarif négocié)"));
    QTest::mouseClick(tarif->caseManuel(), Qt::LeftButton);
    QVERIFY(vue->form().tarif().isPriceManual);
    // The field starts from the 120 that the grid gave, so the owner adjusts a real figure. The
    // season is disabled since it no longer affects the price.
    QVERIFY(!tarif->montant()->isHidden());
    QVERIFY(tarif->montantLectureSeule()->isHidden());
    QVERIFY(!tarif->saison()->isEnabled());
    QCOMPARE(tarif->montant()->text(), QStringLiteral("120,00"));
    QCOMPARE(tarif->aideTarif()->text(),
             QStringLiteral("Montant saisi librement. Décochez pour revenir au tarif de la grille."));
    focaliser(tarif->montant());
    tarif->montant()->selectAll();
    QTest::keyClicks(tarif->montant(), QStringLiteral("95"));
    QTest::keyClick(tarif->montant(), Qt::Key_Return);
    QCOMPARE(vue->form().tarif().totalPrice, 95.0);

    QTest::mouseClick(tarif->caseInvite(), Qt::LeftButton);
    // Offering the stay cancels the manual mode and disables its box, as a free stay has no price
    // to negotiate. The tax goes as well, so nothing is left to pay and the balance box is hidden.
    QVERIFY(vue->form().estSejourOffert());
    QVERIFY(tarif->caseInvite()->isChecked());
    QVERIFY(!tarif->caseManuel()->isChecked());
    QVERIFY(!tarif->caseManuel()->isEnabled());
    QVERIFY(tarif->montant()->isHidden());
    QCOMPARE(tarif->montantLectureSeule()->text(), QStringLiteral("0,00") + euros);
    QCOMPARE(tarif->montantLectureSeule()->toolTip(),
             QStringLiteral("Séjour offert : décochez « Invité » pour revenir au tarif."));
    QCOMPARE(tarif->aideTarif()->text(),
             QStringLiteral("Séjour offert : aucun montant, aucune taxe de séjour. La réservation figure au "
                            "calendrier et bloque les dates. Décochez « Invité » pour revenir au tarif."));
    QCOMPARE(tarif->explicationTaxe()->text(),
             QStringLiteral("Séjour offert : pas de taxe de séjour (hébergement à titre gratuit)."));
    QCOMPARE(vue->recapitulatif()->libelleReste()->text(), QStringLiteral("Soldé"));
    QVERIFY(vue->sectionSolde()->casePaye()->isHidden());

    QTest::mouseClick(tarif->caseInvite(), Qt::LeftButton);
    QVERIFY(!vue->form().estSejourOffert());
    // Leaving the offered stay returns to the grid price of 120, not to the 95 typed before. The
    // security deposit was not touched by the round trip.
    QCOMPARE(tarif->montantLectureSeule()->text(), QStringLiteral("120,00") + euros);
    QCOMPARE(vue->sectionDepot()->montant()->text(), QStringLiteral("300,00"));

    // A paying platform: no "Invité", the payout box, the fee disabled at 0.
    choisir(vue->sectionSejour()->source(), QStringLiteral("Airbnb"));
    QCOMPARE(vue->form().sejour().source, QStringLiteral("Airbnb"));
    QVERIFY(tarif->caseInvite()->isHidden());
    QCOMPARE(tarif->caseManuel()->text(), QStringLiteral("Montant saisi manuellement (versement de la plateforme)"));
    QVERIFY(!tarif->menage()->isEnabled());
    QCOMPARE(tarif->menage()->text(), QString());
    QVERIFY(tarif->aideTarif()->text().startsWith(QStringLiteral("Réservation Airbnb : saisissez le montant")));
}

// Two boxes govern the tax. Collection by the platform wins over manual entry: it hides the other
// box, disables the field and takes the tax out of the summary.
void ReservationViewTest::touristTaxBoxesAndExplanation()
{
    auto vue = ouvrir();
    SectionTarif* tarif = vue->sectionTarif();
    QCOMPARE(tarif->caseTaxeCollectee()->text(), QStringLiteral("Taxe de séjour collectée par la plateforme"));
    QCOMPARE(tarif->caseTaxeManuelle()->text(), QStringLiteral("Taxe de séjour saisie manuellement"));
    QTest::mouseClick(tarif->caseTaxeManuelle(), Qt::LeftButton);
    QVERIFY(vue->form().tarif().taxeManuelle);
    QVERIFY(tarif->taxe()->isEnabled());
    QCOMPARE(tarif->explicationTaxe()->text(),
             QStringLiteral("Montant saisi librement. Décochez pour revenir au calcul."));
    focaliser(tarif->taxe());
    tarif->taxe()->selectAll();
    QTest::keyClicks(tarif->taxe(), QStringLiteral("7,5"));
    QTest::keyClick(tarif->taxe(), Qt::Key_Return);
    QCOMPARE(vue->form().tarif().taxeSejour, 7.5);
    // value(1) gives an empty string if the row is missing, so a short summary fails the
    // comparison and does not read past the end of the list.
    QCOMPARE(vue->recapitulatif()->textesLignes().value(1), QStringLiteral("Taxe de séjour|7,50") + euros);

    // The collected box can be ticked for any source, here a direct booking, and the explanation
    // simply names that source.
    QTest::mouseClick(tarif->caseTaxeCollectee(), Qt::LeftButton);
    QVERIFY(vue->form().tarif().taxeCollecteePlateforme);
    QVERIFY(tarif->caseTaxeManuelle()->isHidden());
    QVERIFY(!tarif->taxe()->isEnabled());
    QCOMPARE(tarif->explicationTaxe()->text(),
             QStringLiteral("Ne facturez pas la taxe : Direct la collecte et la reverse directement à la commune."));
    // The platform collects it: no tax row in the summary.
    QCOMPARE(vue->recapitulatif()->textesLignes().size(), 2);

    // 0 adults and no computation: the grey hint.
    QTest::mouseClick(tarif->caseTaxeCollectee(), Qt::LeftButton);
    // The manual box comes back once collection is unticked; this click leaves the tax to the
    // calculation again, which is what makes the missing adults matter.
    QTest::mouseClick(tarif->caseTaxeManuelle(), Qt::LeftButton);
    QLineEdit* adultes = vue->sectionSejour()->adultes();
    focaliser(adultes);
    adultes->selectAll();
    QTest::keyClicks(adultes, QStringLiteral("0"));
    // The count is committed by the move to another field. Without it the form would still hold
    // two adults and explain the tax for them.
    focaliser(vue->sectionClient()->nom());
    QCOMPARE(vue->form().sejour().nbAdultes, 0);
    QCOMPARE(tarif->explicationTaxe()->text(),
             QStringLiteral("Renseignez le nombre d'adultes pour calculer la taxe de séjour."));
}

// Amounts are entered through the form's own calls and payments through clicks, so the test also
// shows that the window follows changes it did not start. The figures match the summary() test of
// the texts: 1000 + 35 = 1035, less 300, leaves 735.
void ReservationViewTest::summaryRowsFollowThePayments()
{
    auto vue = ouvrir();
    NewReservationForm& f = vue->form();
    f.cliquerMontantManuel(true);
    f.modifierTexteSaisi(NewReservationForm::ChampMontant::montant, QStringLiteral("1000"));
    // Both validerSaisie and terminerSaisie take the text typed so far; the former stands for
    // Return, the latter for leaving the field.
    f.validerSaisie(NewReservationForm::ChampMontant::montant);
    // The tax is switched to manual before its text is given, since a calculated tax is not open
    // to typing.
    f.cliquerTaxeManuelle(true);
    f.modifierTexteSaisi(NewReservationForm::ChampMontant::taxe, QStringLiteral("35"));
    f.terminerSaisie(NewReservationForm::ChampMontant::taxe);
    f.modifierTexteSaisi(NewReservationForm::ChampMontant::acompte, QStringLiteral("300"));
    f.terminerSaisie(NewReservationForm::ChampMontant::acompte);
    QTest::mouseClick(vue->sectionAcompte()->casePaye(), Qt::LeftButton);
    QCOMPARE(
        vue->recapitulatif()->textesLignes(),
        (QStringList{QStringLiteral("Séjour|1") + QStringLiteral("\u202F") + QStringLiteral("000,00") + euros,
                     QStringLiteral("Taxe de séjour|35,00") + euros,
                     QStringLiteral("Total à régler|1") + QStringLiteral("\u202F") + QStringLiteral("035,00") + euros,
                     QStringLiteral("Acompte reçu|-300,00") + euros}));
    QCOMPARE(vue->recapitulatif()->montantReste()->text(), QStringLiteral("735,00") + euros);
    QTest::mouseClick(vue->sectionSolde()->casePaye(), Qt::LeftButton);
    QVERIFY(f.reglements().isPaid);
    QCOMPARE(vue->recapitulatif()->textesLignes().last(), QStringLiteral("Solde reçu|-735,00") + euros);
    QCOMPARE(vue->recapitulatif()->libelleReste()->text(), QStringLiteral("Soldé"));
    QCOMPARE(vue->recapitulatif()->montantReste()->text(), QStringLiteral("0,00") + euros);
    // Unticking the deposit withdraws the balance too.
    QTest::mouseClick(vue->sectionAcompte()->casePaye(), Qt::LeftButton);
    // A balance marked paid without its deposit would be the contradiction that the balance card
    // warns about. The click avoids creating it by withdrawing both.
    QVERIFY(!f.reglements().isPaid);
    QVERIFY(!vue->sectionSolde()->casePaye()->isChecked());
}

// Counts are typed as free text and read when committed. A negative number is brought up to 0,
// while a text that is no number is refused and the former count returns.
void ReservationViewTest::countsAndCapacityWarning()
{
    auto vue = ouvrir();
    SectionSejour* sejour = vue->sectionSejour();
    focaliser(sejour->adultes());
    sejour->adultes()->selectAll();
    QTest::keyClicks(sejour->adultes(), QStringLiteral("-3"));
    // Taken when committed, not at each keystroke.
    QCOMPARE(vue->form().sejour().nbAdultes, 2);
    focaliser(sejour->mineurs());
    QCOMPARE(vue->form().sejour().nbAdultes, 0);
    QCOMPARE(sejour->adultes()->text(), QStringLiteral("0"));

    sejour->mineurs()->selectAll();
    QTest::keyClicks(sejour->mineurs(), QStringLiteral("5"));
    QTest::keyClick(sejour->mineurs(), Qt::Key_Tab);
    QCOMPARE(vue->form().sejour().nbMineurs, 5);
    // No adult and 5 minors make 5 occupants for a capacity of 4. Minors count towards the
    // capacity, though the tax only asks for adults. It is a warning; nothing prevents the entry.
    QVERIFY(!sejour->texteCapacite()->parentWidget()->isHidden());
    QCOMPARE(sejour->texteCapacite()->text(), QStringLiteral("5 occupants déclarés pour une capacité de 4."));
    focaliser(sejour->mineurs());
    sejour->mineurs()->selectAll();
    QTest::keyClicks(sejour->mineurs(), QStringLiteral("quatre"));
    // Tab moves the focus and so commits, as a click elsewhere does.
    QTest::keyClick(sejour->mineurs(), Qt::Key_Tab);
    QCOMPARE(vue->form().sejour().nbMineurs, 5);
    QCOMPARE(sejour->mineurs()->text(), QStringLiteral("5"));
}

// Changing the arrival moves the whole stay and keeps its length; changing the departure alters
// the length and leaves the arrival alone. The other stay, from 13 to 15 March, is there to be
// overlapped.
void ReservationViewTest::datesMoveTogether()
{
    Reservation* autre = m_box->store.addStay(m_gite->giteID(), QDate(2026, 3, 13), QDate(2026, 3, 15));
    autre->setGuestName(QStringLiteral("Paul"));
    QVERIFY(m_box->context().save());
    auto vue = ouvrir();
    SectionSejour* sejour = vue->sectionSejour();
    sejour->arrivee()->setDate(QDate(2026, 3, 10));
    sejour->depart()->setDate(QDate(2026, 3, 17));
    // The stay runs from the 10th to the 17th, 7 nights. Arriving two days later pushes the
    // departure to the 19th, so the nights remain 7.
    sejour->arrivee()->setDate(QDate(2026, 3, 12));
    QCOMPARE(sejour->depart()->date(), QDate(2026, 3, 19));
    QCOMPARE(vue->resume()->text(), QStringLiteral("Les Tilleuls · 12 mars → 19 mars 2026 · 7 nuits"));
    QCOMPARE(sejour->titreChevauchement()->text(), QStringLiteral("Ces dates chevauchent une réservation existante :"));
    // The warning shows the form's own text, so the names and dates listed there are composed in
    // one place.
    QCOMPARE(sejour->texteChevauchement()->text(), vue->form().texteConflits());
    sejour->depart()->setDate(QDate(2026, 3, 20));
    QCOMPARE(sejour->arrivee()->date(), QDate(2026, 3, 12));
    QCOMPARE(vue->form().valeursCalculs().nuits, 8);
    // The departure follows the arrival into April, away from the other stay. Had it stayed on 20
    // March, the dates would have been reversed.
    sejour->arrivee()->setDate(QDate(2026, 4, 1));
    QVERIFY(sejour->titreChevauchement()->parentWidget()->isHidden());
}

// A cancelled stay may wait for new dates. The button that clears them exists only in that status
// and toggles between two wordings and two symbols.
void ReservationViewTest::noDatesModeOfACancelledStay()
{
    auto vue = ouvrir();
    SectionSejour* sejour = vue->sectionSejour();
    choisir(sejour->statut(), QStringLiteral("Annulée"));
    QCOMPARE(vue->form().sejour().status, QStringLiteral("Annulée"));
    QVERIFY(!sejour->boutonSansDates()->isHidden());
    QCOMPARE(sejour->boutonSansDates()->text(), QStringLiteral("Effacer les dates (à reprogrammer)"));
    QCOMPARE(sejour->boutonSansDates()->symbole(), QStringLiteral("xmark.circle"));
    QTest::mouseClick(sejour->boutonSansDates(), Qt::LeftButton);
    QVERIFY(vue->form().sejour().hasNoDates);
    QVERIFY(sejour->arrivee()->parentWidget()->isHidden());
    QVERIFY(!sejour->mentionSansDates()->isHidden());
    QCOMPARE(vue->resume()->text(), QStringLiteral("Les Tilleuls · sans dates"));
    // The calendar export needs dates, so its button goes while there are none.
    QVERIFY(vue->boutonExporter()->isHidden());
    QCOMPARE(sejour->boutonSansDates()->text(), QStringLiteral("Rétablir les dates"));
    QCOMPARE(sejour->boutonSansDates()->symbole(), QStringLiteral("arrow.uturn.left.circle"));

    // A confirmed stay cannot do without dates, so the change of status leaves the mode by itself.
    // The former dates come back, since the mode had only set them aside.
    choisir(sejour->statut(), QStringLiteral("Confirmée"));
    QVERIFY(!vue->form().sejour().hasNoDates);
    QVERIFY(!sejour->arrivee()->parentWidget()->isHidden());
    QCOMPARE(sejour->arrivee()->date(), QDate(2026, 3, 2));
    QVERIFY(sejour->boutonSansDates()->isHidden());
    QVERIFY(!vue->boutonExporter()->isHidden());
}

// The chalet comes second in the list, so it has to be selected before the window opens. The test
// then moves to the French accommodation and checks that titles, currency and header follow
// without the window being opened again.
void ReservationViewTest::accommodationPickerAndQuebecTitles()
{
    Settings* chalet = m_box->addGite(QStringLiteral("Chalet du Lac"), 1, QStringLiteral("quebec"));
    FormSandbox::setAssujetti(chalet);
    chalet->setCleaningFee(0);
    QVERIFY(m_box->context().save());
    FormSandbox::selectGite(chalet->giteID());
    auto vue = ouvrir();
    SectionSejour* sejour = vue->sectionSejour();
    QVERIFY(!sejour->hebergement()->parentWidget()->isHidden());
    QCOMPARE(sejour->hebergement()->texte(), QStringLiteral("Chalet du Lac"));
    // No "— Sélectionner —" once one is chosen.
    QCOMPARE(sejour->hebergement()->entrees().size(), 2);
    QCOMPARE(vue->carteTarif()->labelTitre()->text(), QStringLiteral("TARIF & TAXE SUR L'HÉBERGEMENT"));
    QCOMPARE(vue->sectionTarif()->titreMontant()->text(), QStringLiteral("Avant taxes, ménage inclus ($)"));
    QCOMPARE(vue->sectionTarif()->titreMenage()->text(), QStringLiteral("Frais de ménage ($)"));
    QCOMPARE(vue->sectionAcompte()->titre()->text(), QStringLiteral("Montant ($)"));
    const QStringList lignes = vue->recapitulatif()->textesLignes();
    // Rows 0 and 1 are the stay and the lodging tax, so the two sales taxes come next and the
    // total is fifth. value() keeps a missing row from ending in a crash.
    QVERIFY(lignes.value(2).startsWith(QStringLiteral("TPS (5 %)|")));
    QVERIFY(lignes.value(3).startsWith(QStringLiteral("TVQ (9,975 %)|")));
    QVERIFY(lignes.value(4).endsWith(QStringLiteral("$CA")));

    choisir(sejour->hebergement(), QStringLiteral("Les Tilleuls"));
    QCOMPARE(vue->form().sejour().giteID, m_gite->giteID());
    QCOMPARE(vue->carteTarif()->labelTitre()->text(), QStringLiteral("TARIF & TAXE DE SÉJOUR"));
    QCOMPARE(vue->sectionTarif()->titreMontant()->text(), QStringLiteral("Montant, ménage inclus (€)"));
    QCOMPARE(vue->resume()->text(), QStringLiteral("Les Tilleuls · 2 mars → 3 mars 2026 · 1 nuit"));
}

// The longest wordings are the ones at risk of being cut: the Québec "Avant taxes" title and the
// three-letter Swiss currency.
void ReservationViewTest::amountTitlesReadWhole_data()
{
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("montant");
    QTest::addColumn<QString>("acompte");
    QTest::newRow("Québec") << QStringLiteral("quebec") << QStringLiteral("Avant taxes, ménage inclus ($)")
                            << QStringLiteral("Montant ($)");
    QTest::newRow("Suisse") << QStringLiteral("suisse") << QStringLiteral("Montant, ménage inclus (CHF)")
                            << QStringLiteral("Montant (CHF)");
}

void ReservationViewTest::amountTitlesReadWhole()
{
    QFETCH(QString, pays);
    QFETCH(QString, montant);
    QFETCH(QString, acompte);
    Settings* gite = m_box->addGite(QStringLiteral("Chalet du Lac"), 1, pays);
    // Both rows are made liable. Québec needs it for its "Avant taxes" title; the Swiss titles
    // stay the same with it.
    FormSandbox::setAssujetti(gite);
    QVERIFY(m_box->context().save());
    FormSandbox::selectGite(gite->giteID());
    auto vue = ouvrir();
    // Widths mean something only after the layout has been applied, so the event loop gets a turn
    // before they are measured.
    QCoreApplication::processEvents();
    // At the form's own width, each title drawn whole, smaller if need be.
    const auto entier = [](QLabel* titre) {
        // A label that can shrink its text reports for itself whether the text fits, because its
        // drawn size may differ from its font. An ordinary label is measured: the text must not be
        // wider than the label.
        if (auto* r = qobject_cast<LibelleReductible*>(titre))
            return r->texteEntier();
        return QFontMetricsF(titre->font()).horizontalAdvance(titre->text()) <= titre->width();
    };
    QLabel* titreMontant = vue->sectionTarif()->titreMontant();
    QCOMPARE(titreMontant->text(), montant);
    QVERIFY2(entier(titreMontant), qPrintable(QString::number(titreMontant->width())));
    // The deposit and the security deposit share one title, and each has its own width to fit it
    // in. The width is printed on failure.
    for (QLabel* titre : {vue->sectionAcompte()->titre(), vue->sectionDepot()->titre()}) {
        QCOMPARE(titre->text(), acompte);
        QVERIFY2(entier(titre), qPrintable(QString::number(titre->width())));
    }
}

// The fee and the security deposit follow the accommodation until the owner changes them. Writing
// a value into a field can look like typing, so the window has to keep the two apart; otherwise
// the first refresh would freeze the defaults of the first accommodation.
void ReservationViewTest::programmaticUpdatesDoNotCountAsEdits()
{
    Settings* studio = m_box->addGite(QStringLiteral("Le Studio"), 1);
    studio->setCleaningFee(25);
    studio->setSecurityDeposit(150);
    QVERIFY(m_box->context().save());
    auto vue = ouvrir();
    // The window wrote the defaults it was shown; none of that is an edit.
    QVERIFY(!vue->form().tarif().menageModifié);
    QVERIFY(!vue->form().tarif().depotModifié);
    choisir(vue->sectionSejour()->hebergement(), QStringLiteral("Le Studio"));
    QCOMPARE(vue->sectionTarif()->menage()->text(), QStringLiteral("25,00"));
    QCOMPARE(vue->sectionDepot()->montant()->text(), QStringLiteral("150,00"));
    // This accommodation has no default mode of its own, and the one from Les Tilleuls does not
    // carry over.
    QCOMPARE(vue->sectionDepot()->mode()->texte(), QStringLiteral("Non précisé"));
    QVERIFY(!vue->form().tarif().menageModifié);
    QVERIFY(!vue->form().tarif().depotModifié);
    // A deposit mode picked by the owner is one.
    choisir(vue->sectionDepot()->mode(), QStringLiteral("Virement"));
    QVERIFY(vue->form().tarif().depotModifié);
    choisir(vue->sectionSejour()->hebergement(), QStringLiteral("Les Tilleuls"));
    // Les Tilleuls would bring back "Empreinte bancaire", but the owner's choice is kept because
    // the deposit now counts as edited.
    QCOMPARE(vue->sectionDepot()->mode()->texte(), QStringLiteral("Virement"));
}

// The last entry of the menu is an action and not a source. Picking it opens a sheet and the menu
// goes back to the current source, so "Autre…" can never be stored as the source of a stay.
void ReservationViewTest::otherSourceOpensTheSheet()
{
    auto vue = ouvrir();
    MenuSobre* source = vue->sectionSejour()->source();
    QCOMPARE(source->entrees().last().texte, QStringLiteral("Autre…"));
    QVERIFY(source->entrees()[source->entrees().size() - 2].separateur);
    choisir(source, QStringLiteral("Autre…"));
    QCOMPARE(source->texte(), QStringLiteral("Direct"));
    // The sheet is a child of the form's window, so it is found there. It may become visible a
    // little later than the pick, hence the waiting check.
    NewSourceSheet* feuille = vue->findChild<NewSourceSheet*>();
    QVERIFY(feuille);
    QTRY_VERIFY(feuille->isVisible());
    QVERIFY(feuille->versementBox()->isChecked());
    QVERIFY(!feuille->collecteBox()->isChecked());
    taper(feuille->nameField(), QStringLiteral("Gîtes de France"));
    QTest::mouseClick(feuille->addButton(), Qt::LeftButton);
    QCOMPARE(vue->form().sejour().source, QStringLiteral("Gîtes de France"));
    QCOMPARE(source->texte(), QStringLiteral("Gîtes de France"));
    QVERIFY(!vue->form().annexes().showNewSource);
    // The new source must be in the list and not only shown as current, so that it can be chosen
    // again.
    bool liste = false;
    for (const MenuSobre::Entree& e : source->entrees())
        liste = liste || e.texte == QStringLiteral("Gîtes de France");
    QVERIFY(liste);
    // A paying platform by default: its payout settings apply at once.
    QVERIFY(vue->form().tarif().isPriceManual);

    // Cancelled, the sheet changes nothing.
    choisir(source, QStringLiteral("Autre…"));
    // The sheet used before may still exist for a moment. The search is repeated until a visible
    // one is found, and the pointer is set within the check itself.
    feuille = nullptr;
    QTRY_VERIFY((feuille = vue->findChild<NewSourceSheet*>()) && feuille->isVisible());
    QTest::mouseClick(feuille->cancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(vue->form().sejour().source, QStringLiteral("Gîtes de France"));
    QVERIFY(!vue->form().annexes().showNewSource);
}

// The question is asked through the scheduler once the pick is over, so each pick is followed by
// runPending(). Before that call no prompt has been shown.
void ReservationViewTest::otherPaymentModeAsksForOne()
{
    auto vue = ouvrir();
    MenuSobre* mode = vue->sectionSolde()->modeReglement();
    // The answers are used in order: first a cancelled prompt, which leaves the mode as it was,
    // then a name with spaces around it, which is stored without them.
    m_box->alerts.answers = {std::nullopt, QStringLiteral("  Lydia ")};
    choisir(mode, QStringLiteral("Autre…"));
    m_box->runPending();
    QCOMPARE(m_box->alerts.promptsShown.size(), 1);
    QCOMPARE(mode->texte(), QStringLiteral("Non renseigné"));
    choisir(mode, QStringLiteral("Autre…"));
    m_box->runPending();
    QCOMPARE(vue->form().reglements().paymentMethod, QStringLiteral("Lydia"));
    QCOMPARE(mode->texte(), QStringLiteral("Lydia"));
    // A name typed by the owner gets an entry of its own, and the menu points to it. Without the
    // entry the menu would have no row to show as current.
    QCOMPARE(mode->entrees().value(mode->currentIndex()).texte, QStringLiteral("Lydia"));
    choisir(mode, QStringLiteral("Virement"));
    QCOMPARE(vue->form().reglements().paymentMethod, QStringLiteral("Virement"));
}

// The directory is ordered by last name: Bernard precedes Anne Durand even though "Anne" would
// come before "Bernard". The placeholder is entry 0, which makes three entries for two guests.
void ReservationViewTest::directoryPickFillsTheGuest()
{
    Client* c = m_box->context().insert<Client>();
    c->setFirstName(QStringLiteral("Anne"));
    c->setLastName(QStringLiteral("Durand"));
    c->setEmail(QStringLiteral("anne@example.fr"));
    Client* b = m_box->context().insert<Client>();
    b->setLastName(QStringLiteral("Bernard"));
    QVERIFY(m_box->context().save());
    auto vue = ouvrir();
    MenuSobre* repertoire = vue->sectionClient()->repertoire();
    QCOMPARE(repertoire->texte(), QStringLiteral("— Sélectionner dans le répertoire —"));
    // At the window's default width the whole placeholder shows, the other
    // fields keeping room of their own.
    QTRY_VERIFY(repertoire->width() >= repertoire->largeurPourTexte(repertoire->texte()));
    QVERIFY(vue->sectionClient()->nom()->width() > 100);
    QCOMPARE(repertoire->entrees().size(), 3);
    QCOMPARE(repertoire->entrees()[1].texte, QStringLiteral("Bernard"));
    QTest::keyClicks(vue->sectionClient()->telephone(), QStringLiteral("0102"));
    choisir(repertoire, QStringLiteral("Anne Durand"));
    QCOMPARE(vue->form().voyageur().selectedClient, c);
    QCOMPARE(repertoire->texte(), QStringLiteral("Anne Durand"));
    QCOMPARE(vue->sectionClient()->nom()->text(), QStringLiteral("Anne Durand"));
    QCOMPARE(vue->sectionClient()->email()->text(), QStringLiteral("anne@example.fr"));
    // The typed number is cleared because the guest has none on record; the contact details shown
    // are those of one person.
    QCOMPARE(vue->sectionClient()->telephone()->text(), QString());
    // The placeholder is a real choice that removes the link to the directory. The fields keep
    // their contents, so the owner can go on from them for someone who is not listed.
    choisir(repertoire, QStringLiteral("— Sélectionner dans le répertoire —"));
    QCOMPARE(vue->form().voyageur().selectedClient, nullptr);
    QCOMPARE(vue->sectionClient()->nom()->text(), QStringLiteral("Anne Durand"));
}

// Three changes, each made while the window is open and between two openings, give six rows. The
// expected lists also check the order: Bernard renamed to Paul Zola moves from first guest to
// last.
void ReservationViewTest::directoryFollowsTheGuests_data()
{
    QTest::addColumn<QString>("changement");
    QTest::addColumn<bool>("rouvert");
    QTest::addColumn<QStringList>("entrees");
    const QString aucun = QStringLiteral("— Sélectionner dans le répertoire —");
    for (const bool rouvert : {false, true}) {
        const char* quand = rouvert ? "between two openings" : "while open";
        QTest::addRow("guest added %s", quand)
            << QStringLiteral("ajout") << rouvert
            << QStringList{aucun, QStringLiteral("Bernard"), QStringLiteral("Anne Durand"),
                           QStringLiteral("Claire Martin")};
        QTest::addRow("guest renamed %s", quand)
            << QStringLiteral("renommage") << rouvert
            << QStringList{aucun, QStringLiteral("Anne Durand"), QStringLiteral("Paul Zola")};
        QTest::addRow("guest deleted %s", quand)
            << QStringLiteral("suppression") << rouvert << QStringList{aucun, QStringLiteral("Bernard")};
    }
}

// The menu must show the directory as it is now, whether it was read at opening or changed
// underneath an open window. A list kept from before would show a deleted guest or an old name.
void ReservationViewTest::directoryFollowsTheGuests()
{
    QFETCH(QString, changement);
    QFETCH(bool, rouvert);
    QFETCH(QStringList, entrees);
    Client* anne = ajouterClient(m_box->context(), QStringLiteral("Anne"), QStringLiteral("Durand"));
    Client* bernard = ajouterClient(m_box->context(), QString(), QStringLiteral("Bernard"));
    QVERIFY(m_box->context().save());
    auto vue = ouvrir();
    QCOMPARE(vue->sectionClient()->repertoire()->entrees().size(), 3);
    // The window is destroyed before the change is made, so it cannot take part in the update; a
    // second one is opened after the save.
    if (rouvert)
        vue.reset();

    if (changement == QLatin1String("ajout")) {
        ajouterClient(m_box->context(), QStringLiteral("Claire"), QStringLiteral("Martin"));
    } else if (changement == QLatin1String("renommage")) {
        bernard->setFirstName(QStringLiteral("Paul"));
        bernard->setLastName(QStringLiteral("Zola"));
    } else {
        m_box->context().deleteObject(anne);
    }
    QVERIFY(m_box->context().save());
    if (rouvert)
        vue = ouvrir();
    QCoreApplication::processEvents();

    // Looked up only now, because in the reopened case the earlier menu was destroyed with its
    // window.
    MenuSobre* repertoire = vue->sectionClient()->repertoire();
    QStringList textes;
    for (const MenuSobre::Entree& e : repertoire->entrees())
        textes.append(e.texte);
    QCOMPARE(textes, entrees);
    // The list the owner opens holds the same names.
    QCOMPARE(repertoire->count(), int(entrees.size()));
    for (int i = 0; i < repertoire->count(); ++i)
        QCOMPARE(repertoire->itemText(i), entrees.at(i));
    // The last guest listed is the one picked.
    choisir(repertoire, entrees.last());
    // Checks the guest behind the text. If texts and guests were shifted by one after a change,
    // the menu would look right while the wrong person was attached to the stay.
    QCOMPARE(clientsejour::nomComplet(vue->form().voyageur().selectedClient), entrees.last());
}

// Each refusal must leave the window open, the entries intact and the store empty. The three
// causes are met one after the other in the same form, each corrected before the next.
void ReservationViewTest::refusalsKeepTheFormOpen()
{
    auto vue = ouvrir();
    QTest::mouseClick(vue->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Nom manquant")});
    QCOMPARE(m_box->alerts.alertsShown.last().text, QStringLiteral("Veuillez renseigner le nom du voyageur."));
    QVERIFY(vue->isVisible());

    QTest::keyClicks(vue->sectionClient()->nom(), QStringLiteral("Jean"));
    // The arrival is 2 March, so a departure on the 1st comes before it. Changing the departure
    // does not move the arrival, which lets the contradiction arise.
    vue->sectionSejour()->depart()->setDate(QDate(2026, 3, 1));
    QTest::mouseClick(vue->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles().last(), QStringLiteral("Dates incohérentes"));
    vue->sectionSejour()->depart()->setDate(QDate(2026, 3, 4));

    // A deposit typed above the price and saved while still in its field is
    // capped first, then the price lowered below it is refused.
    ChampSaisieMontant* acompte = vue->sectionAcompte()->montant();
    focaliser(acompte);
    // The stay now has 2 nights, worth 2 × 80 + 40 = 200, so 150 fits at this point. No Return
    // follows: the text is still pending in the field when the price is lowered to 100.
    QTest::keyClicks(acompte, QStringLiteral("150"));
    vue->form().cliquerMontantManuel(true);
    vue->form().modifierTexteSaisi(NewReservationForm::ChampMontant::montant, QStringLiteral("100"));
    vue->form().validerSaisie(NewReservationForm::ChampMontant::montant);
    QTest::mouseClick(vue->boutonEnregistrer(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles().last(), QStringLiteral("Acompte trop élevé"));
    // The alert quotes both amounts, since either could be the mistaken one. Saving does not lower
    // the deposit by itself to make the stay valid.
    QCOMPARE(m_box->alerts.alertsShown.last().text,
             QStringLiteral("L'acompte (150,00") + euros + QStringLiteral(") dépasse le montant du séjour (100,00") +
                 euros + QStringLiteral("). Corrigez l'un ou l'autre avant d'enregistrer."));
    QVERIFY(vue->isVisible());
    QCOMPARE(m_box->context().count<Reservation>(), 0);
}

// Return in a plain text field reaches the default button, unlike Return in an amount field, which
// only commits.
void ReservationViewTest::returnSavesAndCloses()
{
    auto vue = ouvrir();
    QTest::keyClicks(vue->sectionClient()->nom(), QStringLiteral("Jean Dupont"));
    QTest::keyClick(vue->sectionClient()->nom(), Qt::Key_Return);
    QVERIFY(!vue->isVisible());
    QCOMPARE(vue->result(), int(QDialog::Accepted));
    const QList<Reservation*> sejours = m_box->context().fetch<Reservation>();
    QCOMPARE(sejours.size(), 1);
    QCOMPARE(sejours.first()->guestName(), QStringLiteral("Jean Dupont"));
    // The stored total includes the tax: 120 for the stay and 3 of tax. The form keeps the two
    // apart while it is open.
    QCOMPARE(sejours.first()->totalPrice(), 123.0);
}

// Contract, invoice and mail serve direct bookings only, where the owner deals with the guest. The
// export stays, as a calendar entry is useful for any source.
void ReservationViewTest::footerButtons()
{
    auto vue = ouvrir();
    QVERIFY(vue->boutonEnregistrer()->isDefault());
    QVERIFY(vue->boutonEnregistrer()->principal());
    QVERIFY(!vue->boutonAnnuler()->principal());
    QVERIFY(!vue->boutonContrat()->isHidden());
    QVERIFY(vue->boutonContrat()->isEnabled());
    QVERIFY(!vue->boutonFacture()->isHidden());
    QVERIFY(vue->boutonFacture()->isEnabled());
    QVERIFY(!vue->boutonMail()->isHidden());
    // The button is enabled without an address and answers with an alert, so the owner learns what
    // is missing.
    QTest::mouseClick(vue->boutonMail(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Adresse e-mail manquante")});

    // "Direct" exactly: another case hides the three.
    vue->form().modifierSejour().setSource(QStringLiteral("direct"));
    for (BoutonPied* b : {vue->boutonContrat(), vue->boutonFacture(), vue->boutonMail()})
        QVERIFY(b->isHidden());
    QVERIFY(!vue->boutonExporter()->isHidden());

    // The mail button did not save the stay: cancelling after it still leaves the store empty.
    QTest::mouseClick(vue->boutonAnnuler(), Qt::LeftButton);
    QVERIFY(!vue->isVisible());
    QCOMPARE(m_box->context().count<Reservation>(), 0);
}

// An invoice needs a stored stay, so its button saves the form first and then opens the invoice
// sheet on the result. The form keeps that stay in reservationPourFacture while the sheet is up
// and drops it when the sheet closes, whether saved or cancelled.
void ReservationViewTest::invoiceOfTheStay()
{
    FactureStore& factures = FactureStore::shared();
    // The invoice store is shared by the whole process and does not go with the sandbox. It is
    // emptied here, and again at the end, since the numbers expected below depend on it.
    QVERIFY(factures.setFactures({}));
    auto vue = ouvrir();

    // A refused save stops before any sheet.
    QTest::mouseClick(vue->boutonFacture(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Nom manquant")});
    QVERIFY(!vue->findChild<NouvelleFactureView*>());
    QVERIFY(!vue->form().annexes().reservationPourFacture);
    // Clears the refusal, so that later checks see only the alerts that come after it.
    m_box->alerts.alertsShown.clear();
    taper(vue->sectionClient()->nom(), QStringLiteral("Élise Martin"));

    QTest::mouseClick(vue->boutonFacture(), Qt::LeftButton);
    Reservation* sejour = vue->form().reservationCréée();
    QVERIFY(sejour);
    QCOMPARE(vue->form().annexes().reservationPourFacture, sejour);
    // The sheet is destroyed after it closes. QPointer turns null at that moment, which lets the
    // test wait for it below; a plain pointer would be left dangling.
    QPointer<NouvelleFactureView> feuille = vue->findChild<NouvelleFactureView*>();
    QVERIFY(feuille);
    QTRY_VERIFY(feuille->isVisible());
    QCOMPARE(feuille->titre()->text(), QStringLiteral("Nouvelle facture"));
    QCOMPARE(feuille->champNom()->text(), QStringLiteral("Élise Martin"));
    QCOMPARE(feuille->form().giteID(), m_gite->giteID());
    // Read before the invoice is saved, for comparison with the invoiced amount: both include the
    // tourist tax.
    const double total = sejour->totalPrice();
    QVERIFY(total > 0);
    QTest::mouseClick(feuille->boutonEnregistrer(), Qt::LeftButton);
    QTRY_VERIFY(!feuille);
    QVERIFY(!vue->form().annexes().reservationPourFacture);
    QVERIFY(vue->isVisible());

    QCOMPARE(factures.factures().size(), 1);
    const FactureSaisonniere& f = factures.factures().first();
    QCOMPARE(f.nomVoyageur, QStringLiteral("Élise Martin"));
    QCOMPARE(f.giteID, m_gite->giteID());
    QCOMPARE(f.montant, total);
    QCOMPARE(f.numero, QStringLiteral("2026-001"));
    // The confirmation comes after the sheet has gone, so the test waits for it instead of reading
    // the alerts at once.
    QTRY_COMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Confirmation")});
    QCOMPARE(m_box->alerts.alertsShown[0].text,
             QStringLiteral("Facture enregistrée avec succès. Elle est disponible dans l'onglet Factures."));
    QCOMPARE(m_box->alerts.alertsShown[0].style, AlertRequest::Style::Informational);

    // A second invoice of the same stay, cancelled: nothing more.
    QTest::mouseClick(vue->boutonFacture(), Qt::LeftButton);
    QCOMPARE(vue->form().annexes().reservationPourFacture, sejour);
    feuille = vue->findChild<NouvelleFactureView*>();
    QVERIFY(feuille);
    // Numbers run within the year: one invoice exists, so 2026-002 is proposed. Cancelling uses
    // nothing up, and the store still holds one invoice.
    QCOMPARE(feuille->champNumero()->text(), QStringLiteral("2026-002"));
    QTest::mouseClick(feuille->boutonAnnuler(), Qt::LeftButton);
    QTRY_VERIFY(!feuille);
    QVERIFY(!vue->form().annexes().reservationPourFacture);
    QCOMPARE(factures.factures().size(), 1);
    // The second click saved the same stay again. Without the link kept by the form, each invoice
    // would add a copy of the reservation.
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QVERIFY(factures.setFactures({}));
}

// Follows the contract from click to file. The stay is saved and the contract drawn during the
// click; the file and its confirmation come later, through the event loop.
void ReservationViewTest::contractOfTheStay()
{
    RecordingNotificationCentre notifications;
    QTemporaryDir racine;
    // The contract is written under the storage folder, found through a bookmark in the settings.
    // Pointing it to a temporary folder keeps the test out of the real documents.
    UserDefaults::standard().setData(datafolder::kCleSignetStockage, folderbookmark::create(racine.path()).value());
    m_gite->setOwnerName(QStringLiteral("Marie Roy"));
    QVERIFY(m_box->context().save());
    QList<std::pair<const Reservation*, const Settings*>> appels;
    QList<bool> sejourEnregistre;
    // Replaces the drawing of the document with a recorder that returns fixed bytes. These can be
    // compared with the file byte for byte, which a real PDF would not allow so simply.
    generationcontrat::setDessinForTesting(
        [&](const Reservation& sejour, const Settings* gite) -> std::optional<QByteArray> {
            // An object has a temporary identifier until it is saved, so this records whether the
            // save had taken place at the moment of drawing.
            sejourEnregistre.append(!sejour.objectID().isTemporary());
            appels.append({&sejour, gite});
            return QByteArray("%PDF-1.4 contrat");
        });
    auto vue = ouvrir();
    QVERIFY(vue->boutonContrat()->isEnabled());

    // A refused save produces nothing.
    QTest::mouseClick(vue->boutonContrat(), Qt::LeftButton);
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Nom manquant")});
    QVERIFY(appels.isEmpty());
    m_box->alerts.alertsShown.clear();

    taper(vue->sectionClient()->nom(), QStringLiteral("Élise Martin"));
    QTest::mouseClick(vue->boutonContrat(), Qt::LeftButton);
    Reservation* sejour = vue->form().reservationCréée();
    QVERIFY(sejour);
    QCOMPARE(appels.size(), 1);
    QCOMPARE(appels[0].first, sejour);
    QCOMPARE(appels[0].second, m_gite);
    // Drawn once the stay is saved.
    QCOMPARE(sejourEnregistre, QList<bool>{true});
    // No confirmation before the file is written, then one, posted.
    const QString contrat = QDir(racine.path())
                                .filePath(QStringLiteral("Documents/Contrats/") +
                                          generationcontrat::nomFichierContrat(textescontrat::nomLocataire(*sejour),
                                                                               m_gite, sejour->startDate()));
    // The file must not exist yet. A confirmation shown now would announce something that has not
    // happened, and the write could still fail.
    QVERIFY(!QFile::exists(contrat));
    QVERIFY(m_box->alerts.alertsShown.isEmpty());
    QTRY_COMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Confirmation")});
    QFile fichier(contrat);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), QByteArray("%PDF-1.4 contrat"));
    QCOMPARE(m_box->alerts.alertsShown[0].text,
             QStringLiteral("Contrat enregistré avec succès dans le dossier des documents."));
    QCOMPARE(m_box->alerts.alertsShown[0].style, AlertRequest::Style::Informational);
    // The form stays open, and a second contract updates the same stay.
    QVERIFY(vue->isVisible());
    QTest::mouseClick(vue->boutonContrat(), Qt::LeftButton);
    QCOMPARE(appels.size(), 2);
    QCOMPARE(appels[1].first, sejour);
    QCOMPARE(m_box->context().count<Reservation>(), 1);
    QTRY_COMPARE(m_box->alerts.alertsShown.size(), 2);
    // The replacement refers to local lists of this test, so it must be withdrawn before they go
    // out of scope.
    generationcontrat::setDessinForTesting({});
}

// Exports three times with one window: to a writable path, with the choice cancelled, and to a
// folder that does not exist.
void ReservationViewTest::iCalendarExport()
{
    auto vue = ouvrir();
    taper(vue->sectionClient()->nom(), QStringLiteral("Équipe Été-2026"));
    QTemporaryDir dir;
    QString propose;
    QString chemin = dir.filePath(QStringLiteral("sejour.ics"));
    // Stands in for the file dialog. It holds references to the local variables, so changing
    // chemin later changes what the next click receives.
    vue->utiliserChoixFichier([&](const QString& nom, std::function<void(const QString&)> choisi) {
        propose = nom;
        choisi(chemin);
    });
    QTest::mouseClick(vue->boutonExporter(), Qt::LeftButton);
    // The file name is reduced to plain ASCII: accents are dropped, and spaces and hyphens become
    // underscores. The summary inside the file keeps the guest's name as typed.
    QCOMPARE(propose, QStringLiteral("Reservation_Equipe_Ete_2026.ics"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    QVERIFY(texte.contains(QStringLiteral("\nSUMMARY:Réservation Les Tilleuls - Équipe Été-2026\n")));
    // In iCalendar the end date of an all-day event is excluded. An end on 3 March therefore
    // blocks the 2nd only and leaves the departure day free for the next arrival.
    QVERIFY(texte.contains(QStringLiteral("\nDTSTART;VALUE=DATE:20260302\nDTEND;VALUE=DATE:20260303\n")));
    QVERIFY(m_box->alerts.alertsShown.isEmpty());

    // Cancelled: nothing written, nothing said.
    chemin.clear();
    QTest::mouseClick(vue->boutonExporter(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(m_box->alerts.alertsShown.isEmpty());

    // A folder that cannot be written: "Export impossible" once the click is over.
    chemin = dir.filePath(QStringLiteral("absent/sejour.ics"));
    QTest::mouseClick(vue->boutonExporter(), Qt::LeftButton);
    // The alert waits in the scheduler until the click has been dealt with, so it does not appear
    // before this call.
    m_box->runPending();
    QCOMPARE(m_box->alertTitles(), QStringList{QStringLiteral("Export impossible")});
}

// No flag on the stay says that it is offered. The form infers it from a manual price with price,
// fee and tax at 0, which is why "Invité" is ticked on opening.
void ReservationViewTest::storedStay()
{
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 4));
    r->setGuestName(QStringLiteral("Famille Roux"));
    r->setSaison(QStringLiteral("moyenne"));
    r->setIsPriceManual(true);
    r->setTaxeSejourManuelle(true);
    r->setTotalPrice(0);
    r->setCleaningFee(0);
    r->setTaxeSejour(0);
    r->setIsPaid(false);
    QVERIFY(m_box->context().save());
    auto vue = ouvrir(r);
    QCOMPARE(vue->titre()->text(), QStringLiteral("Modifier la réservation"));
    QCOMPARE(vue->sectionClient()->nom()->text(), QStringLiteral("Famille Roux"));
    QCOMPARE(vue->sectionSejour()->arrivee()->date(), QDate(2026, 5, 1));
    QVERIFY(vue->sectionTarif()->caseInvite()->isChecked());
    // Just after opening, the payment is still shown as stored. The correction is part of the
    // deferred end of the load, and running it below makes the difference visible.
    QVERIFY(!vue->form().reglements().isPaid);
    // The end of the load: an offered stay shows as paid.
    m_box->runPending();
    QVERIFY(vue->form().reglements().isPaid);
    QCOMPARE(vue->recapitulatif()->libelleReste()->text(), QStringLiteral("Soldé"));
}

// Two separate checks: the palette holds the general window colour, while the pixel shows what is
// really painted. The point (5, 5) lies in the margin, outside the cards.
void ReservationViewTest::windowColours()
{
    auto vue = ouvrir();
    QCOMPARE(vue->palette().color(QPalette::Window), colors::toQColor(Palette::windowBackground()));
    const QImage image = vue->grab().toImage();
    // The form's own light background fills the window around the cards.
    QCOMPARE(image.pixelColor(5, 5).rgb(), colors::pageBackground().rgb());
}

// The window scrolls, so the pointer often passes over a menu or a date while the wheel turns. If
// these reacted, the owner would change a status or a date without noticing.
void ReservationViewTest::wheelScrollsTheFormNotItsPickers()
{
    auto vue = ouvrir();
    const auto molette = [](QWidget* w) {
        // One notch downwards: an angle of -120 is the usual step of a wheel. The event is sent
        // straight to the widget, as if the pointer were over it.
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    };
    molette(vue->sectionSejour()->statut());
    QCOMPARE(vue->form().sejour().status, QStringLiteral("Confirmée"));
    molette(vue->sectionSejour()->arrivee());
    QCOMPARE(vue->form().sejour().startDate.date(), QDate(2026, 3, 2));
    molette(vue->sectionTarif()->saison());
    QCOMPARE(vue->form().sejour().saison, Saison::moyenne);
}

// The inner blocks destroy each window before the next one opens. The last part uses the
// application's own opening function instead of the helper, because placing the form over its
// parent is done there.
void ReservationViewTest::windowTitleAndPlaceOverTheMainWindow()
{
    {
        auto vue = ouvrir();
        QCOMPARE(vue->windowTitle(), QStringLiteral("Nouvelle réservation — Tavronik"));
    }
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 4));
    QVERIFY(m_box->context().save());
    {
        auto vue = ouvrir(r);
        QCOMPARE(vue->windowTitle(), QStringLiteral("Modifier la réservation — Tavronik"));
    }
    // Opened from a window, the form is centred over it (inside the screen).
    QWidget principale;
    const QRect ecran = principale.screen()->availableGeometry();
    // Nearly the whole screen, less 20 pixels on each side, so that the form has room to be
    // centred within it.
    principale.setGeometry(ecran.adjusted(20, 20, -20, -20));
    principale.show();
    QPointer<NewReservationView> vue = NewReservationView::ouvrir(&principale, m_box->context());
    QVERIFY(vue);
    const QRect g = vue->geometry();
    // A small or virtual screen may not hold the form at all, and then its place proves nothing.
    // The one-pixel tolerance allows for the rounding of a centre when a width is even or odd.
    if (g.width() <= ecran.width() && g.height() <= ecran.height()) {
        if (g.width() <= principale.width())
            QVERIFY(qAbs(g.center().x() - principale.geometry().center().x()) <= 1);
        QVERIFY(ecran.contains(g.topLeft()));
    }
    // Deleted by hand before the main window goes out of scope, and well before the sandbox is
    // dropped in cleanup.
    delete vue.data();
}

// A line edit scrolls to keep its cursor in view. Left at the end of a long value, the cursor
// would hide the beginning, which is the useful part of an address or a number. The name is not
// checked because it has the focus on opening.
void ReservationViewTest::longValuesShowTheirStart()
{
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 4));
    r->setGuestName(QStringLiteral("Famille Roux-Delacroix de la Grande Maison du Bout du Chemin"));
    r->setEmail(QStringLiteral("famille.roux-delacroix.grande.maison@fournisseur-de-messagerie.example.fr"));
    r->setPhone(QStringLiteral("+33 6 12 34 56 78 (le soir après 19 heures, sinon laisser un message)"));
    QVERIFY(m_box->context().save());
    auto vue = ouvrir(r);
    // The fields the owner is not in show the start of their value.
    QCOMPARE(vue->sectionClient()->email()->cursorPosition(), 0);
    QCOMPARE(vue->sectionClient()->telephone()->cursorPosition(), 0);
}

// The overlap warning gets its text after the window is built, and a wrapped label needs its width
// to know its height. If the layout were not brought up to date in time, the first frame would
// show a list cut to a single line.
void ReservationViewTest::firstFrameShowsTheLoadedStay()
{
    Reservation* r = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 1), QDate(2026, 5, 10));
    r->setGuestName(QStringLiteral("Famille Roux"));
    for (int i = 0; i < 4; ++i) {
        // The neighbours stay on 2–3, 4–5, 6–7 and 8–9 May, each within the stay of 1 to 10 May,
        // so the warning has four entries to list.
        Reservation* autre = m_box->store.addStay(m_gite->giteID(), QDate(2026, 5, 2 + 2 * i), QDate(2026, 5, 3 + 2 * i));
        autre->setGuestName(QStringLiteral("Voisin %1").arg(i + 1));
    }
    QVERIFY(m_box->context().save());
    // Built directly and not through the helper, which waits for activation and so lets the event
    // loop run several turns. That would hide a late layout.
    NewReservationView vue(m_box->context(), r);
    vue.form().utiliserPlanificateur([this](int delai, std::function<void()> travail) {
        m_box->pending.append({delai, std::move(travail)});
    });
    vue.show();
    // One turn of the event loop, as before the window's first frame: the
    // warning already holds its four lines, not one line of them.
    QCoreApplication::processEvents();
    auto* encadre = vue.findChild<QWidget*>(QStringLiteral("avertissement-chevauchement"));
    QVERIFY(encadre && encadre->isVisible());
    QLabel* liste = nullptr;
    // The label is recognised by the last neighbour's name, so finding it also proves that the
    // list is complete to its end.
    for (QLabel* l : encadre->findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral("Voisin 4")))
            liste = l;
    QVERIFY(liste);
    // Compares the height given to the label with the height its text needs at the current width.
    // Both numbers are printed if the text is cut.
    QVERIFY2(liste->height() >= liste->heightForWidth(liste->width()),
             qPrintable(QStringLiteral("%1 < %2").arg(liste->height()).arg(liste->heightForWidth(liste->width()))));
}

// These tests create widgets and therefore need a graphical application, unlike the tests of the
// texts. The moc output is included after it for the same reason as there: the class is declared
// in this .cpp file.
TAVRONIK_TEST_MAIN_GUI(ReservationViewTest)
#include "tst_reservationview.moc"
